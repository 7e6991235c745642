/*
 * Turns short part descriptions into a working figure and records what that figure does with an
 * item. A test describes each part with RigPart; AddPart builds it under root and files it by name
 * in parts, where a later part finds the body it is hinged to. Start then initialises the unit and
 * runs two frames, after which Frames and Seconds move time on. Item makes a separate object whose
 * recorder the test reads afterwards.
 */
#pragma once
// Small figures assembled in code for the figure tests: a root with Unit and a handful of parts,
// each a BodyParts with the optional pieces a test asks for. An engine and a physics world per test;
// frames last 0.01 s so waits are measured finely.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/figures/Arms.h"
#include "game/figures/Balance.h"
#include "game/figures/BodyParts.h"
#include "game/figures/FigureTypes.h"
#include "game/figures/Grabbing.h"
#include "game/figures/HandItem.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/Unit.h"

namespace game::testing {

// An item that remembers what the figure asked of it.
class RecordingItem : public HandItem {
    BB_COMPONENT(RecordingItem)
public:
    // Only the base's fields are declared; the recorders below cannot be set from a template.
    static void Reflect(bb::TypeBuilder<RecordingItem>& t) { t.Base<HandItem>(); }
    // None of the overrides here calls HandItem's own version, so a test sees the calls without
    // the base class's effects.
    void OnPickup(Unit* unit, Grabbing* grabbing) override {
        user = unit;
        grabber = grabbing;
        // Without a grabber, Hand keeps its earlier value while user and grabber are still
        // overwritten.
        if (grabbing) Hand = &grabbing->transform();
        ++pickups;
    }
    // Counts and nothing more: user, grabber and Hand go on naming the last holder after a drop.
    void DisPickup() override { ++drops; }
    void FlipWithUser(Unit*) override { ++flips; }
    void UnActive() override { ++unactives; }
    // The second argument is not recorded.
    void ActiveItem(bool active, bool) override { activeCalls.push_back(active); }
    void UnAcativeItem() override { ++putDowns; }
    // The latest call decides: none yet means inactive, and true followed by false means inactive
    // too.
    bool IsActivityActive() const override { return !activeCalls.empty() && activeCalls.back(); }

    Unit* user = nullptr;
    Grabbing* grabber = nullptr;
    int pickups = 0, drops = 0, flips = 0, unactives = 0, putDowns = 0;
    std::vector<bool> activeCalls;
};

// What a test part carries; built with chained setters: RigPart("Head", {0, 1}).Hp(60, 40, 20).Weak().
struct RigPart {
    std::string name;
    bb::Vec2 position;
    float maxHp = 100, mediumHp = 60, lowHp = 30;
    bool weak = false;
    int meshSide = 0;  // a solid square picture this many texels wide (0: no mesh)
    MeshMaterial material = MeshMaterial::FLESH;
    bool balance = false;
    bool arm = false;
    bool grabber = false;
    std::string jointTo;  // hinge to this part when not empty

    RigPart(std::string n, bb::Vec2 p) : name(std::move(n)), position(p) {}
    // The two lower limits default to 60 and 30 whatever max is, so a part with a max of 60 or
    // less needs all three values to keep them in descending order.
    RigPart& Hp(float max, float medium = 60, float low = 30) {
        maxHp = max, mediumHp = medium, lowHp = low;
        return *this;
    }
    // The comma sets the flag first and then returns this object. Setters hand back a reference,
    // so a chain begun on a temporary lasts only to the end of the full expression: pass it
    // straight to AddPart.
    RigPart& Weak() { return weak = true, *this; }
    RigPart& Mesh(int side, MeshMaterial m = MeshMaterial::FLESH) {
        return meshSide = side, material = m, *this;
    }
    RigPart& WithBalance() { return balance = true, *this; }
    RigPart& WithArm() { return arm = true, *this; }
    RigPart& WithGrabber() { return grabber = true, *this; }
    RigPart& Joint(std::string to) { return jointTo = std::move(to), *this; }
};

class FigureRig : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.01f;

    void SetUp() override {
        bb::RegisterRenderTypes();
        RegisterFigureTypes();
        bb::TypeRegistry::Register<RecordingItem>();
        root = bb::GameObject::Create("Figure");
        unit = root->AddComponent<Unit>();
    }

    // The object is created inactive, given its optional components and values, and only then
    // activated and initialised. Changing that order would let the part start from default values.
    BodyParts* AddPart(const RigPart& wanted) {
        bb::GameObject* go = bb::GameObject::Create(wanted.name, &root->transform());
        go->SetActive(false);  // creation (Awake) waits until the values are in
        go->transform().SetPosition(bb::Vec3{wanted.position, 0});
        go->layer = 8;
        auto* rb = go->AddComponent<bb::Rigidbody2D>();
        // Without gravity the parts stay where the test puts them unless something pushes or pulls
        // them.
        rb->SetGravityScale(0);
        go->AddComponent<bb::BoxCollider2D>()->SetSize({0.3f, 0.3f});
        if (!wanted.jointTo.empty()) {
            auto* hinge = go->AddComponent<bb::HingeJoint2D>();
            // at() throws for an unknown name, so the part to hang from must have been added
            // earlier.
            hinge->SetConnectedBody(parts.at(wanted.jointTo)->rgBody.Get());
        }
        if (wanted.meshSide > 0) {
            // One flat colour at 50 texels per unit: Mesh(10) gives a picture 0.2 units wide,
            // whatever the 0.3 collider measures.
            auto picture = bb::Texture::Create(wanted.meshSide, wanted.meshSide);
            for (int y = 0; y < wanted.meshSide; ++y)
                for (int x = 0; x < wanted.meshSide; ++x) picture->SetPixel32(x, y, {230, 180, 150, 255});
            auto* renderer = go->AddComponent<bb::SpriteRenderer>();
            renderer->sprite = bb::Sprite::Create(picture, {0.5f, 0.5f}, 50);
            go->AddComponent<bb::SpriteMask>();
            auto* mesh = go->AddComponent<MeshCanBreak>();
            // The renderer's sprite and the mesh start from the same texture object.
            mesh->baseTexture = picture;
            mesh->meshMaterial = wanted.material;
        }
        if (wanted.balance) go->AddComponent<Balance>();
        if (wanted.arm) go->AddComponent<Arms>();
        // The part's own body serves as the hand that items get joined to.
        if (wanted.grabber) go->AddComponent<Grabbing>()->hand = rb;
        // Added after the optional components, so they are all on the object by the time the part
        // wakes.
        auto* part = go->AddComponent<BodyParts>();
        part->MaxBodyPartsHP = wanted.maxHp;
        part->MediumBodyPartsHP = wanted.mediumHp;
        part->LowBodyPartsHP = wanted.lowHp;
        part->IsWeakness = wanted.weak;
        part->Minor = bb::Color::FromBytes(200, 20, 30);
        part->Major = bb::Color::FromBytes(110, 8, 18);
        part->AngleHigh = {-90, 90, 0};
        go->SetActive(true);
        part->Init();
        // A second part of the same name takes over the entry, while the first stays under root.
        parts[wanted.name] = part;
        return part;
    }

    // InitAwake and the first frames: parts initialised, first activation done.
    void Start(const std::string& codeName = "Human") {
        unit->InitAwake(codeName);
        Frames(2);
    }

    void Frames(int n) { engine.RunFrames(n, kFrame); }
    // The cast cuts off decimals, so 0.5 is added to round to the nearest frame: a quotient of
    // 28.99 would otherwise run 28 frames instead of 29.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    // The item has no parent and no gravity, so it stays at its place until something moves it.
    RecordingItem* Item(const std::string& name, bool twoHand = false, bool head = false, float range = 1) {
        bb::GameObject* go = bb::GameObject::Create(name);
        go->AddComponent<bb::Rigidbody2D>()->SetGravityScale(0);
        auto* item = go->AddComponent<RecordingItem>();
        item->IsTwoHand = twoHand;
        item->IsHeadWeapon = head;
        item->RangeUse = range;
        // The two sides get different poses, so a test can tell which one the figure chose.
        item->ValueAnimATK_R = AnimWeapons::HandGunArmR;
        item->ValueAnimATK_L = AnimWeapons::HandGunArmL;
        return item;
    }

    bb::Engine engine;
    // Takes the engine by reference, so it must be declared after it: members are built in this
    // order and destroyed in reverse.
    bb::PhysicsWorld physics{engine};
    bb::GameObject* root = nullptr;
    Unit* unit = nullptr;
    std::map<std::string, BodyParts*> parts;
};

}  // namespace game::testing

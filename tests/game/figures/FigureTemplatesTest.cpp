// The shipped figure content: every kind of the catalogue has a template that builds cleanly, with
// the parts, joints, limits per facing, clothes slots and animation layers the figure relies on;
// the effects and clothes objects it spawns are catalogued too.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "game/config/CatalogueNames.h"
#include "game/figures/Arms.h"
#include "game/figures/BodyParts.h"
#include "game/figures/ClothesManager.h"
#include "game/figures/FigureTypes.h"
#include "game/figures/Grabbing.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/SimplifyAnimationUnit.h"
#include "game/figures/Unit.h"
#include "game/items/ItemTypes.h"
#include "game/pools/PoolTypes.h"
#include "game/resources/ResourceCollection.h"
#include "game/resources/ResourceTypes.h"
#include "game/save/SaveTypes.h"
#include "game/screens/ScreenTypes.h"

namespace game {
namespace {

// SetUp fills the type registries before a template is loaded and puts in a log sink that gathers
// every message above Info in problems. A test clears the list, builds one object and reads what
// that build complained about.
class FigureTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        bb::RegisterCoreTypes();
        bb::RegisterPhysicsTypes();
        bb::RegisterRenderTypes();
        RegisterPoolTypes();
        RegisterSaveTypes();
        RegisterResourceTypes();
        RegisterScreenTypes();
        RegisterFigureTypes();
        RegisterItemTypes();  // body parts carry penetration data (MaterialCustom), hands their fists
        // SetLogSink hands back the sink it replaces, which is kept for TearDown.
        previous_ = bb::SetLogSink([this](bb::LogLevel level, std::string_view text) {
            if (level != bb::LogLevel::Info) problems.emplace_back(text);
        });
    }
    // The sink holds a pointer to this fixture, so it has to come out before the fixture dies; a
    // later log line would otherwise write to a destroyed vector.
    void TearDown() override { bb::SetLogSink(previous_); }

    // The living kinds come first, then the monsters. The result holds views, not copies, so it
    // relies on the catalogue's names staying alive.
    static std::vector<std::string_view> Kinds() {
        std::vector<std::string_view> kinds(std::begin(catalogue::kLiving), std::end(catalogue::kLiving));
        kinds.insert(kinds.end(), std::begin(catalogue::kMonster), std::end(catalogue::kMonster));
        return kinds;
    }

    bb::Engine engine;
    std::vector<std::string> problems;

private:
    bb::LogSink previous_;
};

// Each kind goes through the same steps: build without complaints, count and check the parts, then
// try the things the unit creates on demand. No frame runs before the checks, so they see the
// figure just as Instantiate leaves it.
TEST_F(FigureTemplates, EveryKindBuildsAFigureTheDriverCanDescribe) {
    ObjectCollection objects = ObjectCollection::Load("Objects/ObjectCollection");
    // A kind added to or dropped from the catalogue fails here until the number is changed on
    // purpose.
    ASSERT_EQ(Kinds().size(), 10u);
    for (std::string_view kind : Kinds()) {
        SCOPED_TRACE(std::string(kind));
        const bb::Template* tmpl = objects.GetGameObj(kind);
        ASSERT_TRUE(tmpl) << "catalogued";
        // Cleared for each kind, so a complaint about one figure is not blamed on the next.
        problems.clear();
        bb::GameObject* go = bb::Instantiate(*tmpl);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        Unit* unit = go->GetComponent<Unit>();
        ASSERT_TRUE(unit);
        // Comparing the two answers checks both ways: a Zombie without the simplified unit fails,
        // and so does another kind that has it.
        EXPECT_EQ(dynamic_cast<SimplifyAnimationUnit*>(unit) != nullptr, kind == "Zombie");

        std::vector<BodyParts*> parts = go->GetComponentsInChildren<BodyParts>();
        ASSERT_EQ(parts.size(), 15u);
        int heads = 0, trunks = 0, weak = 0;
        for (BodyParts* p : parts) {
            const std::string& name = p->gameObject()->name;
            // A comparison adds 0 or 1, so these sums count names that contain the word; "BodyUp"
            // counts as a trunk.
            heads += name.find("Head") != std::string::npos;
            trunks += name.find("Body") != std::string::npos;
            weak += p->IsWeakness;
            EXPECT_TRUE(p->meshBreak && p->meshBreak->baseTexture) << name;
            EXPECT_TRUE(p->rgBody && p->polygonCollider) << name;
            EXPECT_FALSE(p->HurtOrNone().FxFreeze) << name << ": the ice is built at the first freeze";
            ASSERT_TRUE(p->FreezePicture()) << name << " has its ice overlay";
            EXPECT_FALSE(p->FreezePicture()->gameObject()->activeSelf()) << name;
            // The three limits have to descend strictly: equal values for two of them fail as
            // well.
            EXPECT_GT(p->MaxBodyPartsHP, p->MediumBodyPartsHP) << name;
            EXPECT_GT(p->MediumBodyPartsHP, p->LowBodyPartsHP) << name;
            // BodyUp is the part the others hang from in the end, so it alone may lack a joint.
            if (name != "BodyUp") {
                EXPECT_TRUE(p->joint2D) << name << " hangs on a hinge";
            }
        }
        EXPECT_EQ(heads, 1);
        EXPECT_EQ(trunks, 2);
        EXPECT_EQ(weak, 1) << "the head alone is weak";

        EXPECT_TRUE(unit->rgMainMovement && unit->head && unit->MainAnim);
        EXPECT_TRUE(unit->grabbingHead && unit->grabbingR && unit->grabbingL);
        EXPECT_TRUE(unit->RighHand && unit->LeftHand);
        // This has to be checked before SetTeamID and SetSuperUnit below, because those calls
        // create the two objects.
        EXPECT_FALSE(unit->TeamRenderer || unit->IconSuper) << "built when the figure joins a team, turns super";
        unit->SetTeamID(2);
        EXPECT_TRUE(unit->TeamRenderer && unit->TeamRenderer->sprite);
        EXPECT_EQ(unit->TeamRenderer->gameObject()->name, "TeamFlag");
        unit->SetSuperUnit(1);
        ASSERT_TRUE(unit->IconSuper);
        EXPECT_TRUE(unit->IconSuper->activeSelf());
        // A grabber switches its pick-up circle off at the first hold: it must not be the part's shape.
        for (const auto& grabber : {unit->grabbingHead, unit->grabbingR, unit->grabbingL}) {
            ASSERT_TRUE(grabber->collider2D) << grabber->gameObject()->name;
            EXPECT_TRUE(grabber->collider2D->isTrigger());
            const bb::Collider2D* pickup = grabber->collider2D.Get();
            // Compares addresses: if both were one collider, switching off the pick-up circle
            // would also take away the shape the part is hit by.
            EXPECT_NE(pickup, grabber->GetComponent<BodyParts>()->polygonCollider.Get());
        }
        // The left facing mirrors the right one: limits swap and change sign.
        for (auto [r, l] :
             {std::pair{unit->AngleArmR, unit->AngleArmL}, std::pair{unit->AngleLegR, unit->AngleLegL},
              std::pair{unit->AngleFootR, unit->AngleFootL}}) {
            // Right limits of (-30, 90) ask for left limits of (-90, 30): the old upper limit,
            // negated, becomes the new lower one.
            EXPECT_FLOAT_EQ(l.x, -r.y);
            EXPECT_FLOAT_EQ(l.y, -r.x);
        }
        for (const auto* joints : {&unit->ArmJoints, &unit->LegJoints, &unit->FootJoints}) {
            EXPECT_EQ(joints->size(), 2u);
            for (const auto& j : *joints) EXPECT_TRUE(j);
        }
        // Indexed by the numeric value of ClothesType, so the order here must follow the enum. The
        // eight slots add up to 13 renderers.
        const size_t slots[] = {1, 2, 2, 2, 2, 2, 1, 1};
        for (int t = 0; t < 8; ++t) {
            // Taken by reference, so that the last check in the loop sees the renderer that
            // ClothesRenderer has just stored in the same list.
            auto& renderers = unit->ClothesRenderers(static_cast<ClothesType>(t));
            EXPECT_EQ(renderers.size(), slots[t]) << ToStringCached(static_cast<ClothesType>(t));
            for (size_t i = 0; i < renderers.size(); ++i) {
                EXPECT_FALSE(renderers[i]) << "built when the figure is first dressed";
                EXPECT_TRUE(unit->ClothesRenderer(static_cast<ClothesType>(t), i));
                EXPECT_TRUE(renderers[i]);
            }
        }
        bb::Destroy(go);
        // Runs a frame after Destroy, so the engine can deal with the removal before the next kind
        // is built.
        engine.Frame(0.02f);
    }
}

// Layers, states and parameters are matched by name, since text is all that ties the animation
// data to the code. A state may lack a clip only if it is called "Rest".
TEST_F(FigureTemplates, TheAnimationSetsHaveEveryLayerTheFigureSwitches) {
    for (const char* set : {"Figures/HumanAnimator", "Figures/ZombieAnimator"}) {
        SCOPED_TRACE(set);
        auto controller = bb::AnimationLibrary::Instance().Controller(set);
        ASSERT_TRUE(controller);
        // Collected in a set, so the order of layers in the data does not matter.
        std::set<std::string> layers;
        for (const auto& layer : controller->layers) {
            layers.insert(layer.name);
            for (const auto& state : layer.states)
                EXPECT_TRUE(state.name == "Rest" || state.clip) << layer.name;
        }
        for (const char* name : {"MoveLayer", "SimplifyAttack", "ChoppingArmR", "HandGunArmL", "TwoHandDemo",
                                 "MagicL", "SnowmanAtkR", "ThrowingArmR", "StabbingArmL", "PiercingArmR"})
            EXPECT_TRUE(layers.count(name)) << name;
        for (const char* parameter : {"Walk", "Attack", "LookAt"}) {
            bool found = false;
            // The |= keeps an earlier match; plain assignment would let the last parameter decide.
            for (const auto& p : controller->parameters) found |= p.name == parameter;
            EXPECT_TRUE(found) << parameter;
        }
    }
    // Used without a null check because the loop above has already asserted that this same set
    // loads.
    auto human = bb::AnimationLibrary::Instance().Controller("Figures/HumanAnimator");
    // The enum's text must equal a layer name exactly, so renaming either side alone fails here.
    // These poses are looked up in the human set only.
    for (AnimWeapons pose : {AnimWeapons::PunchArmR, AnimWeapons::PunchArmL, AnimWeapons::HandGunArmR}) {
        bool found = false;
        for (const auto& layer : human->layers) found |= layer.name == ToStringCached(pose);
        EXPECT_TRUE(found) << ToStringCached(pose);
    }
}

TEST_F(FigureTemplates, EffectsAndClothesAreCatalogued) {
    ObjectCollection vfx = ObjectCollection::Load("Objects/VFXCollection");
    for (const char* name : {"FX_Blood", "BloodBreak", "FireFX"}) {
        const bb::Template* t = vfx.GetGameObj(name);
        ASSERT_TRUE(t) << name;
        problems.clear();
        // Building and destroying both happen between the clear and the check, so a complaint from
        // either one counts.
        bb::Destroy(bb::Instantiate(*t));
        EXPECT_TRUE(problems.empty()) << name << ": " << problems.front();
    }
    // Clothes and armour lie in the world as items.
    ObjectCollection objects = ObjectCollection::Load("Objects/ItemObjectCollection");
    SpriteCollection clothesSprites = SpriteCollection::Load("Sprites/SpritesCollectionClothes");
    for (const char* outfit : {"ClothesPolice", "ClothesChef", "ClothesSporty", "ArmorKnight", "ArmorRiot"}) {
        SCOPED_TRACE(outfit);
        const bb::Template* t = objects.GetGameObj(outfit);
        ASSERT_TRUE(t);
        bb::GameObject* go = bb::Instantiate(*t);
        EXPECT_EQ(go->layer, 19);
        auto* clothes = go->GetComponent<ClothesManager>();
        ASSERT_TRUE(clothes);
        EXPECT_EQ(clothes->packs.size(), 8u) << "one pack per slot";
        // The sprite name is the pack's code name plus an index: a pack "X" with two positions
        // needs "X0" and "X1". A pack without positions needs no sprite, so a slot that an outfit
        // leaves bare passes.
        for (const ClothesPack& pack : clothes->packs)
            for (size_t i = 0; i < pack.localPos.size(); ++i)
                EXPECT_TRUE(clothesSprites.GetSprite(pack.codeName + std::to_string(i)))
                    << pack.codeName << i;
        bb::Destroy(go);
    }
    SpriteCollection icons = SpriteCollection::Load("Sprites/SpritesCollectionIcon");
    // Looks for FlagTeam1 to FlagTeam9; there is no flag for team 0 in this check.
    for (int team = 1; team <= 9; ++team)
        EXPECT_TRUE(icons.GetSprite("FlagTeam" + std::to_string(team))) << team;
    // The kind's own name is the icon's key, without prefix or number.
    for (std::string_view kind : Kinds()) EXPECT_TRUE(icons.GetSprite(kind)) << kind;
}

}  // namespace
}  // namespace game

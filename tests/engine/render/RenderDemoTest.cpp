// A small scene with every kind of renderer, saved as render_demo.png in the build folder so a
// person can look at it; it also checks that the whole frame stays a handful of draw calls.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using namespace bb;

// A rounded box picture with a darker rim, like the game's body parts.
std::shared_ptr<Texture> PartPicture(int w, int h, Image::Rgba fill) {
    auto t = Texture::Create(w, h);
    // The rim has half the fill's brightness: a red of 200 becomes 100.
    Image::Rgba rim{static_cast<uint8_t>(fill.r / 2), static_cast<uint8_t>(fill.g / 2),
                    static_cast<uint8_t>(fill.b / 2), 255};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            // Corner pixels are never written and keep what the new texture held, which gives the
            // rounded look.
            if (corner) continue;
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            t->SetPixel32(x, y, edge ? rim : fill);
        }
    t->Apply();
    return t;
}

// Horizontal stripes three rows thick, starting with b: rows 0 to 2 get b, rows 3 to 5 get a.
std::shared_ptr<Texture> Striped(int w, int h, Image::Rgba a, Image::Rgba b) {
    auto t = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel32(x, y, (y / 3) % 2 ? a : b);
    t->Apply();
    return t;
}

// Renderers of one body part; clothes is null when the part was made without clothing.
struct Part {
    SpriteRenderer* body;
    SpriteRenderer* clothes;
};

// A body part with its clothes cut by the part's own mask, in its own band of orders.
Part AddPart(const char* name, Transform* parent, Vec2 at, float angle, std::shared_ptr<Texture> picture,
             std::shared_ptr<Texture> clothing, int band) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition({at, 0});
    go->transform().SetLocalRotation(angle);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(picture, {0.5f, 0.5f}, 50);
    r->sortingLayerName = "Unit";
    // A part uses the orders from band - 2 to band. For band 3 the body draws at 2, the mask
    // ranges from 1 to 3 and the clothes draw at 3. The next part starts at band 6 with a range
    // from 4 to 6, so bands must stay at least 3 apart or one part's mask would reach another's
    // clothes.
    r->sortingOrder = band - 1;
    auto* mask = go->AddComponent<SpriteMask>();
    // The mask shares the body's sprite, so a hole cut later in the picture opens the clothes at
    // the same place.
    mask->sprite = r->sprite;
    mask->isCustomRangeActive = true;
    mask->frontSortingLayerName = mask->backSortingLayerName = "Unit";
    mask->backSortingOrder = band - 2;
    mask->frontSortingOrder = band;
    SpriteRenderer* c = nullptr;
    if (clothing) {
        // Being a child of the part, the clothing takes on its position, rotation and any
        // mirroring without settings of its own.
        GameObject* cloth = GameObject::Create(std::string(name) + "Clothes", &go->transform());
        c = cloth->AddComponent<SpriteRenderer>();
        c->sprite = Sprite::Create(clothing, {0.5f, 0.5f}, 50);
        c->sortingLayerName = "Unit";
        c->sortingOrder = band;
        c->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    }
    return {r, c};
}

// Clears a square of side 2r, with the far edges excluded: centre 10 and r 4 clear x 6 to 13.
// There is no bounds check, so callers keep the square inside the texture.
void CutHole(const std::shared_ptr<Texture>& t, int cx, int cy, int r) {
    for (int y = cy - r; y < cy + r; ++y)
        for (int x = cx - r; x < cx + r; ++x) t->SetPixel(x, y, {0, 0, 0, 0});
    t->Apply();
}

TEST(RenderDemo, SceneWithEveryRendererIsAHandfulOfDrawCalls) {
    RegisterRenderTypes();
    Engine engine;
    RenderDeviceOptions options;
    options.headless = true;
    options.width = 960;
    options.height = 540;
    auto device = RenderDevice::Create(options);
    ASSERT_TRUE(device);
    RenderSystem system(*device);
    engine.AddSystem(&system);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition(Vec3{0, 1.5f, -10});
    auto* camera = cam->AddComponent<Camera>();
    // Half the visible height, so the view is 8 units tall and, at 960x540, about 14.2 wide.
    camera->orthographicSize = 4;
    camera->backgroundColor = Color::FromBytes(120, 170, 220);

    // Ground and crates.
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3{0, -2, 0});
    auto* g = ground->AddComponent<SpriteRenderer>();
    // The pivot is at the middle of the top edge, so the object's y of -2 is the ground surface.
    // 400 pixels at 25 per unit make 16 units, wider than the view.
    g->sprite = Sprite::Create(PartPicture(400, 40, {110, 85, 60, 255}), {0.5f, 1}, 25);
    g->sortingLayerName = "Ground";
    for (int i = 0; i < 6; ++i) {
        GameObject* crate = GameObject::Create("Crate");
        // Crates are 0.72 units wide and stand 0.75 apart, with every second one raised by 0.8.
        crate->transform().SetPosition(Vec3{-6.5f + i * 0.75f, -1.6f + (i % 2) * 0.8f, 0});
        crate->transform().SetLocalRotation(i * 11.0f);
        auto* r = crate->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(PartPicture(36, 36, {200, 150, 60, 255}), {0.5f, 0.5f}, 50);
        r->sortingLayerName = "Item";
    }

    // Two figures, the second mirrored, with clothes; blows cut holes through body and clothes.
    for (int f = 0; f < 2; ++f) {
        GameObject* figure = GameObject::Create("Figure");
        figure->transform().SetPosition(Vec3{f == 0 ? -1.5f : 2.0f, 0, 0});
        if (f == 1) figure->transform().SetLocalScale({-1, 1, 1});
        Transform* root = &figure->transform();
        // The figures start at bands 3 and 33. The highest band within a figure is its start plus
        // 12, so the first ends at 15 and the second's lowest mask order is 31, which keeps them
        // from mixing.
        int band = 3 + f * 30;
        auto torso = PartPicture(30, 56, {240, 200, 170, 255});
        Part t = AddPart("Torso", root, {0, 0.3f}, 0, torso,
                         Striped(30, 56, {40, 90, 200, 255}, {30, 60, 150, 255}), band);
        // The head gets no clothing, so it has a mask but adds nothing to the count of masked
        // renderers.
        AddPart("Head", root, {0, 1.05f}, f * 12.0f, PartPicture(28, 28, {240, 200, 170, 255}), nullptr,
                band + 3);
        auto leg = PartPicture(12, 50, {240, 200, 170, 255});
        AddPart("LegL", root, {-0.15f, -0.75f}, 8, leg, Striped(12, 50, {60, 60, 60, 255}, {80, 80, 80, 255}),
                band + 6);
        AddPart("LegR", root, {0.15f, -0.75f}, -14, PartPicture(12, 50, {240, 200, 170, 255}),
                Striped(12, 50, {60, 60, 60, 255}, {80, 80, 80, 255}), band + 9);
        AddPart("Arm", root, {0.45f, 0.35f}, 35, PartPicture(10, 44, {240, 200, 170, 255}),
                Striped(10, 44, {40, 90, 200, 255}, {30, 60, 150, 255}), band + 12);
        // Cut after the parts were built, so the change has to reach sprites already using these
        // textures. Only the left leg is hit, since the right one has a picture of its own.
        CutHole(torso, 10, 30, 4);
        CutHole(torso, 22, 12, 3);
        CutHole(leg, 6, 20, 3);
        (void)t;
    }

    // A rope, a bullet trail, a blood burst and sparks.
    auto* rope = GameObject::Create("Rope")->AddComponent<LineRenderer>();
    rope->positions = {{-4, 4, 0}, {-3.2f, 3.0f, 0}, {-2.0f, 2.6f, 0}, {-1.5f, 1.6f, 0}};
    rope->SetWidth(0.06f);
    rope->SetColor(Color::FromBytes(90, 60, 30));
    rope->sortingLayerName = "Item";
    GameObject* bullet = GameObject::Create("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->time = 1;
    trail->startWidth = 0.12f;
    trail->endWidth = 0;
    trail->startColor = Color::FromBytes(255, 240, 120);
    trail->endColor = Color::FromBytes(255, 120, 0, 0);
    trail->sortingLayerName = "Effect";
    // No engine frames run in this test, so the trail is fed by hand. The bullet goes from (6.5,
    // 3.2) to (2.5, 1.6) along a falling curve, and each position is set before Advance so that
    // the trail can pick it up.
    for (int i = 0; i <= 20; ++i) {
        bullet->transform().SetPosition(Vec3{6.5f - i * 0.2f, 3.2f - 0.02f * i * i * 0.2f, 0});
        trail->Advance(i * 0.02);
    }
    GameObject* blood = GameObject::Create("Blood");
    blood->transform().SetPosition(Vec3{-1.4f, 0.6f, 0});
    // Kept inactive until configured, so the burst starts with these settings and not the
    // defaults.
    blood->SetActive(false);
    auto* ps = blood->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->bursts = {Burst{0, MinMaxFloat{40}, 1, 0.01f, 1}};
    ps->startSpeed = MinMaxFloat{1, 3};
    ps->startSize = MinMaxFloat{0.06f, 0.14f};
    ps->startLifetime = 2;
    ps->startColor = MinMaxColor{Color::FromBytes(150, 0, 0), Color::FromBytes(220, 20, 20)};
    ps->gravityModifier = 0.5f;
    ps->shapeType = ParticleShape::Cone;
    ps->angle = 40;
    ps->radius = 0.05f;
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->sortingLayerName = "Effect";
    ps->randomSeed = 3;
    blood->SetActive(true);
    // A quarter of a second: the burst is over, but with a 2 s lifetime all 40 drops are still in
    // the air.
    for (int i = 0; i < 15; ++i) ps->Simulate(1.0f / 60);

    // An interface bar drawn over the world.
    system.AddOverlay([](ScreenDraw& screen) {
        // Overlay y counts from the bottom, so height - 48 puts the bar along the top edge. The
        // boxes start at height - 40 and are 32 high, leaving 8 pixels above and below.
        screen.FillRect({0, static_cast<float>(screen.height() - 48), static_cast<float>(screen.width()), 48},
                        Color::FromBytes(20, 20, 30, 200));
        for (int i = 0; i < 5; ++i)
            screen.FillRect({12.0f + i * 60, static_cast<float>(screen.height() - 40), 48, 32},
                            Color::FromBytes(230, 180, 40));
    });

    std::filesystem::path out =
        std::filesystem::path(BRAWLBOX_GENERATED_DIR).parent_path() / "render_demo.png";
    ASSERT_TRUE(system.SaveScreenshot(out));
    // Read after the screenshot, because saving it is what draws the frame these numbers describe.
    const RenderStats& s = system.stats();
    std::cout << "render demo: " << s.renderers << " renderers, " << s.drawCalls << " draw calls, "
              << s.triangles << " triangles, " << s.maskedRenderers << " masked, " << s.atlasPages
              << " atlas pages -> " << out << "\n";
    EXPECT_LE(s.drawCalls, 4);
    // Four clothed parts (torso, two legs, arm) on each of two figures.
    EXPECT_EQ(s.maskedRenderers, 8);
    // The screen size is global and would otherwise stay at 960x540 for later tests.
    Screen::SetSize(1280, 720);
}

}  // namespace

// Backdrop layers follow the camera by their factor, per axis, from where they were placed.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParallaxLayer.h"

namespace bb {
namespace {

// Each layer should end up at its placed position plus the camera's offset from the anchor times
// the factor, worked out separately for x and y. The test runs one frame with the camera on the
// anchor and one after a pan, and compares each layer with its row in the case table. Layers are
// stored in table order, so one index serves both.
TEST(ParallaxLayerTest, LayersMoveByTheirFactorOfTheCameraFromTheAnchor) {
    Engine engine;
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    Camera* cam = camObject->AddComponent<Camera>();
    camObject->transform().SetPosition(Vec3{0, 4, -10});

    struct Case {
        Vec2 factor;
        Vec3 placed;
    } cases[] = {
        {{0, 0}, {1, 2, 0}}, {{0.5f, 0.25f}, {0, 0, 0}}, {{1, 1}, {0, 4, 0}}, {{0.75f, 0}, {-3, 1, 0.5f}}};
    std::vector<GameObject*> layers;
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Layer");
        go->transform().SetLocalPosition(c.placed);
        auto* p = go->AddComponent<ParallaxLayer>();
        p->factor = c.factor;
        // Equal to the camera's starting x and y, so the first frame has a zero offset whatever
        // the factor.
        p->anchor = {0, 4};
        layers.push_back(go);
    }
    engine.RunFrames(1, 0.02f);
    for (size_t i = 0; i < layers.size(); ++i) {  // at the anchor every layer stands where placed
        Vec3 p = layers[i]->transform().position();
        EXPECT_FLOAT_EQ(p.x, cases[i].placed.x);
        EXPECT_FLOAT_EQ(p.y, cases[i].placed.y);
    }
    cam->transform().SetPosition(Vec3{10, 8, -10});  // the camera pans 10 right and 4 up
    engine.RunFrames(1, 0.02f);
    for (size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(i);
        Vec3 p = layers[i]->transform().position();
        // For factor (0.5, 0.25) placed at the origin, the pan of (10, 4) gives (5, 1).
        EXPECT_FLOAT_EQ(p.x, cases[i].placed.x + 10 * cases[i].factor.x);
        EXPECT_FLOAT_EQ(p.y, cases[i].placed.y + 4 * cases[i].factor.y);
        EXPECT_FLOAT_EQ(p.z, cases[i].placed.z);
    }
}

}  // namespace
}  // namespace bb

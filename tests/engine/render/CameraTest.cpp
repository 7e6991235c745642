// World <-> screen conversions of the orthographic camera, and what it draws.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace rendertest {
namespace {

using bb::Vec3;

// A camera placement and a screen size for the conversion test. The size is half the visible
// height in world units, so 5 shows 10 units from bottom to top.
struct ViewCase {
    Vec3 cameraAt;
    float size;
    int width, height;
};

// GoogleTest finds this through the argument's namespace and uses it to describe the parameter, so
// it has to stay in the same namespace as ViewCase.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << "camera(" << c.cameraAt.x << ", " << c.cameraAt.y << ") size " << c.size << " on " << c.width
        << "x" << c.height;
}

class CameraConversions : public ::testing::TestWithParam<ViewCase> {
protected:
    void SetUp() override { bb::RegisterRenderTypes(); }
    // The screen size is static and outlives the test, so a case's 800x600 would otherwise carry
    // over into whatever runs next.
    void TearDown() override { bb::Screen::SetSize(1280, 720); }
    bb::Engine engine;
};

TEST_P(CameraConversions, WorldAndScreenRoundTrip) {
    const ViewCase& c = GetParam();
    bb::Screen::SetSize(c.width, c.height);
    auto* go = bb::GameObject::Create("Cam");
    go->transform().SetPosition(c.cameraAt);
    auto* cam = go->AddComponent<bb::Camera>();
    cam->orthographicSize = c.size;

    // The camera's position is the screen centre; the top edge is `size` above it.
    Vec3 centre = cam->WorldToScreenPoint({c.cameraAt.x, c.cameraAt.y, 0});
    EXPECT_NEAR(centre.x, c.width / 2.0f, 1e-3);
    EXPECT_NEAR(centre.y, c.height / 2.0f, 1e-3);
    // With the camera at z = -10, a point at z = 0 is 10 in front of it.
    EXPECT_NEAR(centre.z, -c.cameraAt.z, 1e-4) << "z is the distance in front of the camera";
    Vec3 top = cam->WorldToScreenPoint({c.cameraAt.x, c.cameraAt.y + c.size, 0});
    EXPECT_NEAR(top.y, static_cast<float>(c.height), 1e-2);
    // Half the visible width is the size times the aspect: 5 * 1280 / 720 is about 8.89 units,
    // which lands on the right edge.
    Vec3 right = cam->WorldToScreenPoint({c.cameraAt.x + c.size * cam->aspect(), c.cameraAt.y, 0});
    EXPECT_NEAR(right.x, static_cast<float>(c.width), 1e-2);
    EXPECT_FLOAT_EQ(cam->aspect(), static_cast<float>(c.width) / c.height);

    // The z passed in is the distance from the camera, and it has to survive the trip as well as x
    // and y do.
    for (Vec3 s : {Vec3{0, 0, 10}, Vec3{17, 301, 10}, Vec3{c.width - 1.0f, 5, 3}}) {
        Vec3 w = cam->ScreenToWorldPoint(s);
        Vec3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, s.x, 1e-2);
        EXPECT_NEAR(back.y, s.y, 1e-2);
        EXPECT_NEAR(back.z, s.z, 1e-4);
    }
    // Viewport coordinates run from 0 to 1, so (0, 0) is the lower left corner of the view and
    // (0.5, 0.5) its centre.
    Vec3 corner = cam->ViewportToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.x, cam->ViewBounds().min.x, 1e-3);
    EXPECT_NEAR(corner.y, cam->ViewBounds().min.y, 1e-3);
    Vec3 vp = cam->WorldToViewportPoint({c.cameraAt.x, c.cameraAt.y, 0});
    EXPECT_NEAR(vp.x, 0.5f, 1e-4);
    EXPECT_NEAR(vp.y, 0.5f, 1e-4);
}

// The cases include a camera away from the origin, a different depth, and a portrait screen whose
// aspect is below 1.
INSTANTIATE_TEST_SUITE_P(Views, CameraConversions,
                         ::testing::Values(ViewCase{{0, 0, -10}, 5, 1280, 720},
                                           ViewCase{{3, 2, -10}, 5, 1280, 720},
                                           ViewCase{{-40, 12.5f, -3}, 17, 800, 600},
                                           ViewCase{{0, 0, -10}, 0.5f, 720, 1280}));

TEST_F(RenderScene, MainIsTheTaggedCameraAndAspectCanBeForced) {
    auto* other = bb::GameObject::Create("Other")->AddComponent<bb::Camera>();
    other->depth = -1;
    EXPECT_EQ(bb::Camera::main(), camera);
    EXPECT_EQ(bb::Camera::allCameras().front(), other) << "lower depth first";
    // With the tagged camera inactive, main() falls back to the remaining active one, though its
    // depth is lower.
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(bb::Camera::main(), other);
    camera->gameObject()->SetActive(true);

    // A forced aspect holds until ResetAspect, after which the value follows the screen's width
    // and height again.
    camera->SetAspect(1.0f);  // squeeze: 10 world units across the 200 pixels
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(bb::Screen::width()) / bb::Screen::height());
    bb::Destroy(other->gameObject());
}

TEST_F(RenderScene, CameraPositionAndSizeMoveThePicture) {
    // The view shows 10 units over 100 pixels, so this sprite is 10 pixels wide. Centred on column
    // 100 it covers columns 95 to 104, which makes 94 the first one outside.
    AddSprite("S", SolidTexture(10, 10, kRed), {5, 0});
    camera->transform().SetPosition(Vec3{5, 0, -10});
    Image frame = Draw();
    EXPECT_EQ(At(frame, 100, 50), kRed) << "what the camera looks at is in the centre";
    EXPECT_EQ(At(frame, 94, 50), kBlack);
    camera->orthographicSize = 2.5f;  // zoom in twice: the sprite covers 20 pixels
    frame = Draw();
    // At 20 pixels per unit the sprite covers columns 90 to 109, so 91 is inside and 89 outside.
    EXPECT_EQ(At(frame, 91, 50), kRed);
    EXPECT_EQ(At(frame, 89, 50), kBlack);
    camera->backgroundColor = Color::FromBytes(10, 20, 30);
    frame = Draw();
    EXPECT_EQ(At(frame, 0, 0), (Image::Rgba{10, 20, 30, 255}));
    EXPECT_EQ(system->stats().cameras, 1);
}

TEST_F(RenderScene, CamerasDrawInDepthOrderAndOnlyTheirLayers) {
    auto* world = AddSprite("World", SolidTexture(10, 10, kRed), {0, 0});
    auto* ui = AddSprite("Badge", SolidTexture(10, 10, kGreen), {3, 0});
    ui->gameObject()->layer = 5;
    // The two masks complement each other: this camera draws everything but layer 5 and the
    // overlay draws layer 5 alone, so neither sprite is drawn twice.
    camera->cullingMask = ~(1u << 5);
    // A second camera drawn later that shows only layer 5 and keeps what is already drawn.
    auto* overlay = bb::GameObject::Create("UICam")->AddComponent<bb::Camera>();
    overlay->transform().SetPosition(bb::Vec3{0, 0, -10});
    overlay->orthographicSize = camera->orthographicSize;
    overlay->depth = 1;
    overlay->cullingMask = 1u << 5;
    overlay->clearFlags = bb::CameraClearFlags::Nothing;
    Image frame = Draw();
    EXPECT_EQ(AtWorld(frame, 0, 0), kRed);
    EXPECT_EQ(AtWorld(frame, 3, 0), kGreen);
    EXPECT_EQ(system->stats().cameras, 2);
    EXPECT_EQ(system->stats().drawCalls, 1) << "both cameras' sprites share one atlas page";
    // A later camera that clears hides what the earlier one drew.
    overlay->clearFlags = bb::CameraClearFlags::SolidColor;
    overlay->backgroundColor = Color::FromBytes(0, 0, 255);
    frame = Draw();
    EXPECT_EQ(AtWorld(frame, 0, 0), kBlue);
    EXPECT_EQ(AtWorld(frame, 3, 0), kGreen);
    (void)world;
}

}  // namespace
}  // namespace rendertest

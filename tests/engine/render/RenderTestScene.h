#pragma once
// A headless device, a render system and an orthographic camera at 10 output pixels per world unit
// over a 200x100 target: world (0, 0) is pixel (100, 50) counted from the top-left.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace rendertest {

using bb::Color;
using bb::Image;

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr float kPixelsPerUnit = 10;  // texels per unit of the test sprites: one texel is one pixel
inline const Color kBackground = Color::FromBytes(0, 0, 0);

// A texture of one colour.
inline std::shared_ptr<bb::Texture> SolidTexture(int w, int h, Image::Rgba colour) {
    auto texture = bb::Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel32(x, y, colour);
    texture->Apply();
    return texture;
}

inline constexpr Image::Rgba kRed{255, 0, 0, 255};
inline constexpr Image::Rgba kGreen{0, 255, 0, 255};
inline constexpr Image::Rgba kBlue{0, 0, 255, 255};
inline constexpr Image::Rgba kWhite{255, 255, 255, 255};
inline constexpr Image::Rgba kBlack{0, 0, 0, 255};

class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        bb::RegisterRenderTypes();
        bb::RenderDeviceOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        device = bb::RenderDevice::Create(options, &error);
        ASSERT_TRUE(device) << error;
        system = std::make_unique<bb::RenderSystem>(*device);
        engine.AddSystem(system.get());
        bb::GameObject* cam = bb::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition(bb::Vec3{0, 0, -10});
        camera = cam->AddComponent<bb::Camera>();
        camera->orthographicSize = kHeight / (2 * kPixelsPerUnit);
        camera->backgroundColor = kBackground;
        target = std::make_unique<bb::RenderTarget>(*device, kWidth, kHeight);
        ASSERT_TRUE(target->valid());
    }
    void TearDown() override {
        if (system) engine.RemoveSystem(system.get());
        bb::Screen::SetSize(1280, 720);  // what other suites expect when they start
    }

    bb::SpriteRenderer* AddSprite(const char* name, std::shared_ptr<bb::Texture> texture, bb::Vec2 position,
                                  bb::Vec2 pivot = {0.5f, 0.5f}, bb::Transform* parent = nullptr) {
        bb::GameObject* go = bb::GameObject::Create(name, parent);
        go->transform().SetLocalPosition(bb::Vec3{position, 0});
        auto* r = go->AddComponent<bb::SpriteRenderer>();
        r->sprite = bb::Sprite::Create(std::move(texture), pivot, kPixelsPerUnit);
        return r;
    }

    Image Draw() {
        system->RenderTo(*target);
        return target->ReadPixels();
    }

    // Pixel at (x, y) counted from the top-left, as the picture is stored.
    static Image::Rgba At(const Image& image, int x, int y) { return image.GetPixel(x, y); }
    // Output pixel covering world point p.
    static Image::Rgba AtWorld(const Image& image, float wx, float wy) {
        return image.GetPixel(static_cast<int>(std::floor(kWidth / 2 + wx * kPixelsPerUnit)),
                              static_cast<int>(std::floor(kHeight / 2 - wy * kPixelsPerUnit)));
    }

    bb::Engine engine;
    std::unique_ptr<bb::RenderDevice> device;
    std::unique_ptr<bb::RenderSystem> system;
    std::unique_ptr<bb::RenderTarget> target;
    bb::Camera* camera = nullptr;
};

}  // namespace rendertest

namespace bb {
inline void PrintTo(const Image::Rgba& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace bb

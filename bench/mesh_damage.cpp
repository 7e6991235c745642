// Cost of a hit on a body part's picture: MakeAHole (half-size 2) + MakeABlood (0.12 units, a wound
// of radius 6 texels) on the generated Human upper torso (20 x 24 texels), against plain pixel work
// on the same picture measured in the same run:
//   - the same hole squares and wound discs written with a bare SetPixel loop, each texel once,
//     one Apply per hit (the least any hit can cost);
//   - one copy of the whole picture out and back per hit (what reading and writing the full pixel
//     array for every hit would cost at least).
// Each iteration is a volley of 12 hits at fixed points spread over the part; the picture is
// restored between volleys with the timer stopped, the same way for all three.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/figures/MeshTypes.h"

namespace {

constexpr int kHitsPerVolley = 12;
constexpr int kHoleRange = 2;
constexpr float kBloodRange = 0.12f;
const bb::Color kMinor = bb::Color::FromBytes(198, 22, 30);
const bb::Color kMajor = bb::Color::FromBytes(112, 8, 18);

// A stand-in of the same size when the generated art is missing: an outlined rounded torso.
std::shared_ptr<bb::Texture> FallbackPicture() {
    auto texture = bb::Texture::Create(20, 24);
    for (int y = 1; y < 23; ++y) {
        for (int x = 1; x < 19; ++x) {
            const bool edge = x == 1 || x == 18 || y == 1 || y == 22;
            texture->SetPixel32(x, y,
                                edge ? bb::Texture::Rgba{60, 40, 30, 255}
                                     : bb::Texture::Rgba{uint8_t(200 + x), uint8_t(150 + y), 120, 255});
        }
    }
    return texture;
}

std::shared_ptr<bb::Texture> PartPicture(std::string& source) {
    source = "Figures/Human/BodyUp";
    if (auto texture = bb::SpriteLibrary::Instance().FindTexture(source)) return texture;
    source = "stand-in 20x24";
    return FallbackPicture();
}

// One part in a scene of its own, and the fixed hit points over it.
struct Scene {
    Scene() {
        bb::RegisterRenderTypes();
        game::RegisterMeshTypes();
        picture = PartPicture(source);
        bb::GameObject* go = bb::GameObject::Create("BodyUp");
        auto* renderer = go->AddComponent<bb::SpriteRenderer>();
        renderer->sprite = bb::Sprite::Create(picture, {0.5f, 0.5f}, 50);
        auto* part = go->AddComponent<game::BodyParts>();
        part->Minor = kMinor;
        part->Major = kMajor;
        mesh = go->AddComponent<game::MeshCanBreak>();
        mesh->baseTexture = picture;
        mesh->Begin();
        const float halfW = picture->width() / 50.0f * 0.5f;
        const float halfH = picture->height() / 50.0f * 0.5f;
        for (int i = 0; i < kHitsPerVolley; ++i) {
            // A 3 x 4 grid, nudged so hits do not line up on texel edges.
            const float u = ((i % 3) + 0.5f) / 3.0f + 0.013f * i;
            const float v = ((i / 3) + 0.5f) / 4.0f - 0.011f * i;
            points.push_back({(u * 2 - 1) * halfW * 0.9f, (v * 2 - 1) * halfH * 0.9f});
            texels.push_back(mesh->World2Pixel(points.back()));
        }
        woundRadius = game::RoundHalfToEven(mesh->WidthPixel() * kBloodRange / mesh->WidthWorld());
        pristine = picture->GetPixels32();
    }

    bb::Engine engine;
    std::string source;
    std::shared_ptr<bb::Texture> picture;
    game::MeshCanBreak* mesh = nullptr;
    std::vector<bb::Vec2> points;
    std::vector<game::PixelCoord> texels;
    std::vector<bb::Texture::Rgba> pristine;
    int woundRadius = 0;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_MeshHit(benchmark::State& state) {
    Scene& s = TheScene();
    int visibleAfter = 0;
    for (auto _ : state) {
        for (bb::Vec2 p : s.points) {
            s.mesh->MakeAHole(p, kHoleRange);
            s.mesh->MakeABlood(p, kBloodRange);
        }
        state.PauseTiming();
        visibleAfter = s.mesh->VisiblePixelCount();
        s.mesh->Begin();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kHitsPerVolley);
    state.SetLabel(s.source);
    state.counters["visible_after_volley"] = visibleAfter;
    state.counters["visible_whole"] = s.mesh->VisiblePixelCount();
}
BENCHMARK(BM_MeshHit);

// The same squares and discs, each texel written once with SetPixel, one Apply per hit.
void BM_PlainPixelLoop(benchmark::State& state) {
    Scene& s = TheScene();
    auto texture = s.picture->Clone();
    const int r = s.woundRadius;
    for (auto _ : state) {
        for (game::PixelCoord c : s.texels) {
            for (int x = c.x - kHoleRange; x < c.x + kHoleRange; ++x)
                for (int y = c.y - kHoleRange; y < c.y + kHoleRange; ++y)
                    texture->SetPixel(x, y, {0, 0, 0, 0});
            for (int i = -r; i <= r; ++i) {
                const int n =
                    game::RoundHalfToEven(static_cast<float>(std::sqrt(double(r) * r - double(i) * i)));
                for (int j = -n; j <= n; ++j) texture->SetPixel(c.x + i, c.y + j, kMinor);
            }
            texture->Apply();
        }
        state.PauseTiming();
        texture->SetPixels32(s.pristine);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kHitsPerVolley);
}
BENCHMARK(BM_PlainPixelLoop);

// The whole picture read out and written back once per hit.
void BM_WholePictureCopy(benchmark::State& state) {
    Scene& s = TheScene();
    auto texture = s.picture->Clone();
    for (auto _ : state) {
        for (size_t hit = 0; hit < s.texels.size(); ++hit) {
            std::vector<bb::Texture::Rgba> pixels = texture->GetPixels32();
            pixels[hit].a = 0;
            texture->SetPixels32(pixels);
            texture->Apply();
        }
        state.PauseTiming();
        texture->SetPixels32(s.pristine);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kHitsPerVolley);
}
BENCHMARK(BM_WholePictureCopy);

}  // namespace

int main(int argc, char** argv) {
    return benchutil::RunWithRatios(argc, argv, [](const benchutil::RatioReporter& r) {
        r.PrintRatio("hit (MakeAHole + MakeABlood) / plain SetPixel loop over the same texels", "BM_MeshHit",
                     "BM_PlainPixelLoop");
        r.PrintRatio("hit (MakeAHole + MakeABlood) / one whole-picture copy", "BM_MeshHit",
                     "BM_WholePictureCopy");
    });
}

// Upright textured quads must show every texel whatever order their corners come in; the software
// renderer copies such quads and gets some corner orders wrong unless the batch reorders them.
#include <gtest/gtest.h>

#include "RenderTestScene.h"

namespace rendertest {
namespace {

using bb::Vec2;
using bb::Vertex;

// 4x4 texels, each its own colour: red = 50 * x, green = 50 * y (y from the bottom).
std::shared_ptr<bb::Texture> CodedTexture() {
    auto t = bb::Texture::Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            t->SetPixel32(x, y, {static_cast<uint8_t>(50 * x), static_cast<uint8_t>(50 * y), 100, 255});
    t->Apply();
    return t;
}

struct CornerCase {
    const char* what;
    int first;     // which corner of bottom-left, bottom-right, top-right, top-left comes first
    bool reverse;  // corners listed clockwise instead of counter-clockwise
    bool mirrorX;  // the picture mirrored by placing its corners
    bool mirrorY;
};

void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.what;
}

class UprightQuads : public RenderScene, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(UprightQuads, ShowEveryTexelInPlace) {
    const CornerCase& c = GetParam();
    auto texture = CodedTexture();
    // 40x40 screen pixels from (80, 30) (bottom-left origin): 10 pixels per texel.
    Vec2 pos[4] = {{80, 30}, {120, 30}, {120, 70}, {80, 70}};
    Vec2 texel[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    if (c.mirrorX)
        for (Vec2& p : pos) p.x = 200 - p.x;
    if (c.mirrorY)
        for (Vec2& p : pos) p.y = 100 - p.y;
    std::vector<Vertex> v;
    for (int i = 0; i < 4; ++i) {
        int k = c.reverse ? (c.first + 4 - i) % 4 : (c.first + i) % 4;
        v.push_back({pos[k], Color{}, texel[k]});
    }
    system->AddOverlay([&](bb::ScreenDraw& screen) {
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        screen.DrawTriangles(texture, v, kQuad);
    });
    Image frame = Draw();
    for (int ty = 0; ty < 4; ++ty) {
        for (int tx = 0; tx < 4; ++tx) {
            float sx = 80 + tx * 10 + 5, sy = 30 + ty * 10 + 5;  // cell centre, bottom-left origin
            if (c.mirrorX) sx = 200 - sx;
            if (c.mirrorY) sy = 100 - sy;
            Image::Rgba got = At(frame, static_cast<int>(sx), kHeight - 1 - static_cast<int>(sy));
            EXPECT_EQ(got,
                      (Image::Rgba{static_cast<uint8_t>(50 * tx), static_cast<uint8_t>(50 * ty), 100, 255}))
                << "texel " << tx << "," << ty;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, UprightQuads,
                         ::testing::Values(CornerCase{"bottom-left first", 0, false, false, false},
                                           CornerCase{"bottom-right first", 1, false, false, false},
                                           CornerCase{"top-right first", 2, false, false, false},
                                           CornerCase{"top-left first", 3, false, false, false},
                                           CornerCase{"clockwise from bottom-left", 0, true, false, false},
                                           CornerCase{"mirrored across", 0, false, true, false},
                                           CornerCase{"mirrored upside down", 1, false, false, true},
                                           CornerCase{"mirrored both ways", 2, true, true, true}));

TEST_F(RenderScene, QuarterTurnedSpritesShowEveryTexel) {
    auto* r = AddSprite("Turned", CodedTexture(), {0, 0}, {0, 0});
    r->transform().SetLocalScale({10, 10, 1});  // 10 pixels per texel
    r->transform().SetLocalRotation(90);        // texel x runs up the screen, texel y to the left
    Image frame = Draw();
    // Drawn as triangles: every texel shows, in the turned place.
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 4; ++tx)
            EXPECT_EQ(At(frame, 100 - ty * 10 - 5, 50 - tx * 10 - 5),
                      (Image::Rgba{static_cast<uint8_t>(50 * tx), static_cast<uint8_t>(50 * ty), 100, 255}))
                << "texel " << tx << "," << ty;
}

}  // namespace
}  // namespace rendertest

#pragma once
// The picture of one body part as it takes damage. The part shows a private copy of its texture in
// which blows cut square holes, bleeding paints wound discs and fire or acid eats the picture away
// spot by spot. The same picture feeds the part's sprite mask, so clothes vanish over the holes.
//
// A record keeps one entry per pixel that was visible when the mesh was built (plus every pixel
// corrosion painted); cleared pixels keep their entry as transparent. When no entry is visible the
// part counts as completely cleared: holes, wounds and corrosion stop. Holes are only visual.
//
// The copy and the record cost memory by the pixel, so they are made at the first damage: until
// then the part shows its shared picture, which looks the same, and only the count of visible
// pixels is kept.
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>

#include "engine/core/Reflection.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/figures/MeshTypes.h"
#include "game/util/Enums.h"

namespace game {

class BodyParts;

using PixelRecord = std::unordered_map<PixelCoord, bb::Color, PixelCoordHash>;

class MeshCanBreak : public bb::Component {
    BB_COMPONENT(MeshCanBreak)
public:
    static void Reflect(bb::TypeBuilder<MeshCanBreak>& t);

    std::shared_ptr<bb::Texture> baseTexture;        // the part's picture (32-bit, clamped)
    MeshMaterial meshMaterial = MeshMaterial::NONE;  // blows of a lower material cannot cut it
    std::shared_ptr<bb::Texture> cloneTexture;       // the working copy shown once damaged
    bb::Ref<bb::SpriteRenderer> sr;                  // the object's own when empty
    bb::Ref<bb::SpriteMask> mask;                    // the object's own when empty
    bb::Ref<BodyParts> bodyParts;                    // owner of the wound colours; own when empty
    float widthWorld = 0;                            // upright size in world units, 0 = not measured
    float heightWorld = 0;
    int widthPixel = 0;  // the displayed texture's size, 0 = not read yet
    int heightPixel = 0;
    bool isUpdateCol = false;  // corrosion bookkeeping
    bool isRandoming = false;  // a corrosion run is going on
    float pixelPerSize = 50;   // pixels per world unit of the sprite built from the copy

    // Same as Begin(); the body part calls it when it initialises.
    void Init();
    // Starts over from baseTexture: shows the intact picture; the working copy and the pixel record
    // are made again at the next damage.
    void Begin();
    // Whether the working copy and the record exist (the part was damaged since Begin).
    bool HasDamageCopy() const { return copyMade_; }

    // Whether a blow of this material cuts the mesh.
    bool IsContainMeshMaterial(MeshMaterial material) const;
    // No recorded pixel is visible (also before the first build). O(1).
    bool IsAllPixelClear() const { return visiblePixels_ == 0; }

    // A blow's square hole of half-size `range` pixels at a world point, ringed by one pixel of wound.
    void MakeAHole(bb::Vec2 point, int range);
    // A wound disc of radius `range` world units at a world point.
    void MakeABlood(bb::Vec2 point, float range);
    // One corrosion step: tints a random 6x6 spot, or erases one once everything carries the tint.
    void MakeRandomHole(bb::Color colorChange);

    // Sizes, measured at first use and cached until the next Begin().
    float WidthWorld();
    float HeightWorld();
    int WidthPixel();
    int HeightPixel();
    // The texel under a world point, as if the part were upright and unmirrored.
    PixelCoord World2Pixel(bb::Vec2 point);

    // The building blocks, each uploading the picture once.
    void BreakMeshSquare(PixelCoord c, int r);
    void ColorMeshDisc(PixelCoord c, int r);
    void TintMeshSquare(PixelCoord c, int r, bb::Color ColorChange);
    // The wound colour a visible pixel turns into: Major over Minor, Minor over anything else.
    bb::Color GetColorMeterial(bb::Color colour) const;

    // The record (empty until the first damage).
    const PixelRecord& KeysVer2() const { return keysVer2; }
    // Recorded pixels that are not clear.
    int VisiblePixelCount() const { return visiblePixels_; }

    // The damage as data (a saved scene): the record entries and texels that differ from the
    // intact picture, or null while undamaged. Loading puts the same damage on the part.
    bb::Json SaveDamage() const;
    void LoadDamage(const bb::Json& damage);

    void Awake() override;

private:
    void ResolvePieces();
    // Makes the working copy and the record if this is the first damage since Begin; false when
    // there is no picture to damage.
    bool EnsureCopy();
    void BuildRecord();
    void Show(const std::shared_ptr<bb::Texture>& picture);
    float ModPictureScale() const;
    // The same operations without the upload, so one hit uploads once.
    void CutSquare(PixelCoord c, int r);
    void PaintDisc(PixelCoord c, int r);
    void SetEntry(PixelCoord c, bb::Color colour);
    void ClearEntry(PixelCoord c);

    PixelRecord keysVer2;
    int visiblePixels_ = 0;
    bool copyMade_ = false;
    std::minstd_rand random_;
};

}  // namespace game

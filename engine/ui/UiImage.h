#pragma once
// The interface's picture: a sprite (by name), or a plain colour, optionally with round corners
// (a procedural nine-sliced shape), a bottom gradient, an outline ring and a drop shadow. Types:
// Simple (stretched to the rectangle, or fitted with preserveAspect), Sliced (corners kept,
// borders in sprite texels scaled by borderScale) and Filled (horizontal, vertical or radial360
// by fillAmount from fillOrigin). Registered as "Image" (the class is named apart from the
// engine's pixel-buffer Image).
//
// Templates: {"type": "Image", "sprite": "UI/Icons/Star", "color": "#ffffff", "style": "primary",
//   "radius": 28, "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": "Left",
//   "fillAmount": 0.5, "fillClockwise": true, "preserveAspect": false, "raycastTarget": true,
//   "sliceBorder": [8, 8, 8, 8], "borderScale": 1, "gradient": "#ffffffff",
//   "outlineWidth": 0, "outlineColor": "#000000", "shadowColor": "#00000000", "shadowOffset": [0, -8]}
// A "style" names an image style of the theme; it fills the fields the template leaves at their defaults.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiEnums.h"

namespace bb {

class UiImage final : public Graphic, public ILayoutElement {
public:
    static constexpr const char* kTypeName = "Image";
    const TypeInfo& GetType() const override { return TypeRegistry::Get<UiImage>(); }
    static void Reflect(TypeBuilder<UiImage>& t);

    std::shared_ptr<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float radius = 0;        // round corners in canvas units (plain colour images)
    RectOffset sliceBorder;  // sprite texels kept unstretched when sliced
    float borderScale = 1;   // canvas units per border texel
    Color gradient;          // multiplies the colour at the bottom edge
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0, -8};
    std::string style;

    // Sets the fields of a theme image style now.
    void ApplyStyle(const std::string& name);
    // Sets the size to the sprite's texels.
    void SetNativeSize();

    float preferredSize(Axis axis) const override;

    void Awake() override;

protected:
    void Populate(UiMesh& mesh, const UiDrawContext& context) override;

private:
    struct Source {
        std::shared_ptr<Texture> texture;
        Rect texels;
        RectOffset borderTexels;
        RectOffset borderLocal;
        bool sliced = false;
    };
    Source MakeSource(float extraRadius, Rect area, const UiDrawContext& context) const;
    Source MakeRingSource(Rect ring, const UiDrawContext& context) const;
    void BuildQuads(const Source& source, Rect area, std::vector<UiQuad>& out) const;
    void AddShape(UiMesh& mesh, const Source& source, Rect area, Color colour, bool gradientOn) const;
    void AddRadial(UiMesh& mesh, const Source& source, Rect area, Color colour) const;
    Rect FillRect(Rect area) const;
};

// Nine quads of a sliced picture; borders shrink in proportion when the area is too small.
void NineSlice(Rect local, Rect texels, RectOffset borderLocal, RectOffset borderTexels,
               std::vector<UiQuad>& out);

}  // namespace bb

#pragma once
// A text label drawn with the game's typeface. The words are rasterised once into a white picture
// (and an outline picture when outlined) at the canvas's pixel size and kept until the text, size,
// weight, wrap width, alignment or outline change; colour and alpha are applied when drawing, so
// colour changes and fades cost nothing. Alignment places the block in the rectangle (nine
// positions); wrapping breaks lines at the rectangle's width; best fit shrinks the size until the
// text fits. Labels do not catch touches unless raycastTarget is set.
//
// Templates: {"type": "Text", "text": "Play", "fontSize": 40, "bold": true, "color": "#ffffff",
//   "alignment": "MiddleCenter", "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow",
//   "lineSpacing": 1, "bestFit": false, "minFontSize": 12, "outlineWidth": 3,
//   "outlineColor": "#0b1430", "shadowColor": "#00000080", "shadowOffset": [0, -4], "style": "title"}
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiEnums.h"

namespace bb {

class Text final : public Graphic, public ILayoutElement {
    BB_COMPONENT(Text)
public:
    static void Reflect(TypeBuilder<Text>& t);
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 34;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;
    bool bestFit = false;
    float minFontSize = 12;
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0, -4};
    std::string style;

    void SetText(std::string value) { text = std::move(value); }
    void ApplyStyle(const std::string& name);

    // How many times the words were rasterised (the cache's misses).
    int renderCount() const { return renderCount_; }
    // Size of the laid-out words in canvas units (without outline).
    Vec2 textSize();
    // The font size used after best fit, in canvas units.
    float effectiveFontSize();
    // Width of the first `bytes` bytes of the first line, in canvas units (caret placement).
    float PrefixWidth(size_t bytes);

    float preferredSize(Axis axis) const override;

    void Awake() override;

protected:
    void Populate(UiMesh& mesh, const UiDrawContext& context) override;

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrap = 0;
        float alignX = 0;
        int outline = 0;
        float lineSpacing = 1;
        bool operator==(const Key&) const = default;
    };
    // What best fit depends on; its answer is kept until one of these changes.
    struct FitInputs {
        std::string text;
        float fontSize = 0, minFontSize = 0, lineSpacing = 1, scale = 0;
        bool bold = false;
        int wrap = 0;
        Vec2 size;
        bool operator==(const FitInputs&) const = default;
    };
    // The unwrapped width, kept for the layout's repeated questions.
    struct Measure {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        float lineSpacing = 1;
        int width = 0;
        bool operator==(const Measure& o) const {
            return text == o.text && pixelSize == o.pixelSize && bold == o.bold &&
                   lineSpacing == o.lineSpacing;
        }
    };
    float CanvasScale() const;
    Key MakeKey(float scale) const;
    int FitPixelSize(float scale, int wrap) const;
    void EnsureRendered(float scale);

    Key key_;
    bool rendered_ = false;
    TextLines lines_;
    std::shared_ptr<Texture> fill_, outline_;
    int pad_ = 0;
    float renderedScale_ = 1;
    int renderCount_ = 0;
    mutable FitInputs fitInputs_;
    mutable int fitSize_ = 0;
    mutable Measure unwrapped_;
};

}  // namespace bb

#pragma once
// Placement of an interface element inside its parent's rectangle, kept beside the object's
// Transform. The anchors are fractions of the parent's rectangle; the pivot is the fraction of
// this rectangle that sits at the anchored position (measured from the anchor reference point)
// and that the Transform's position follows. Sizes and positions are canvas units; the root
// canvas maps them to output pixels, so every Transform under a canvas lives in output pixels with
// the origin at the bottom-left corner and y going up.
//
// The Transform and the RectTransform stay in agreement both ways: setters here move the Transform
// at once, and a move of the Transform from outside (a tween, SetPosition) becomes the new anchored
// position at the next read or layout pass.
//
// Templates: {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//   "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "localScale": [1, 1, 1], "localRotation": 0,
//   "preset": "stretch"}
// "preset" sets anchors and pivot by name (center, top, bottom, left, right, topLeft, topRight,
// bottomLeft, bottomRight, stretch, topStretch, middleStretch, bottomStretch, leftStretch,
// centerStretch, rightStretch); on a stretched axis a sizeDelta left at its default becomes 0.
#include <array>
#include <optional>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiEnums.h"

namespace bb {

class RectTransform final : public Component {
    BB_COMPONENT(RectTransform)
public:
    static void Reflect(TypeBuilder<RectTransform>& t);
    static constexpr Vec2 kDefaultSize{100, 100};

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Sets the rectangle's size on one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Applies a named preset (see the file comment). False for an unknown name.
    bool ApplyPreset(std::string_view preset);

    // Rectangle in local space (the pivot at the origin), in canvas units.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // The parent's rectangle in its own local space (empty when the parent has none).
    Rect parentRect() const;
    // Corners in output pixels from the bottom-left: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    // Box around the world corners.
    Rect worldRect() const;
    bool ContainsWorldPoint(Vec2 world) const;
    Vec2 WorldToLocal(Vec2 world) const;

    // Layout groups drive one axis of a child: anchors on `anchor`, position and optionally size.
    void DriveAxis(int axis, float anchor, float anchoredPosition, std::optional<float> size);
    // Writes the pivot's place into the Transform, taking over an outside move first.
    void SyncTransform();

    void Awake() override;

private:
    bool DrivenByCanvas() const;
    Vec2 AnchorReference(const Rect& parent) const;
    void PullOutsideMove() const;
    void WriteTransform();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_;
    Vec2 sizeDelta_ = kDefaultSize;
    Vec3 initialScale_{1, 1, 1};  // template convenience, applied to the Transform at Awake
    float initialRotation_ = 0;
    std::string preset_;
    mutable Vec2 written_;  // the local position last written to (or read from) the Transform
    mutable bool synced_ = false;
};

// The object's RectTransform, added when missing (widgets call this at Awake).
RectTransform& RequireRectTransform(GameObject& object);

// Screen points (bottom-left origin, y up, as touches and cameras give them) are the interface's
// world space: these answer in a rectangle's local space (pivot at the origin, canvas units).
Vec2 ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);

}  // namespace bb

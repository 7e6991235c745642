#pragma once
// One pass over the interface: every enabled root canvas is laid out (placed on the output,
// content sizes fitted, layout groups run, positions written into Transforms), then its graphics
// are listed back to front: canvas layers by sortingOrder then hierarchy order, and inside a layer
// in hierarchy order (later siblings on top). Inactive objects and disabled graphics are left out;
// each item carries the clip of the masks above it and the canvas groups' alpha and ray blocking.
// The same list serves drawing (front to back is its reverse) and touch hit tests.
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Rect.h"

namespace bb {

class Canvas;
class Graphic;
class Transform;

struct UiDrawItem {
    Ref<Graphic> graphic;
    std::optional<Rect> clip;  // output pixels from the bottom-left
    float alpha = 1;
    bool blocksRaycasts = true;
    float scaleFactor = 1;
};

class UiFrame {
public:
    // Lays out and lists every enabled root canvas.
    static UiFrame Build();
    const std::vector<UiDrawItem>& items() const { return items_; }
    // Graphics that accept touches under the world point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 world) const;
    // The topmost one, or nullptr.
    Graphic* Raycast(Vec2 world) const;

private:
    void Collect(Transform& node, const Transform& layerRoot, std::optional<Rect> clip, float alpha,
                 bool blocks, float scale);
    std::vector<UiDrawItem> items_;
};

// Places a root canvas on the output, fits content sizes and runs its layout groups.
void LayoutCanvas(Canvas& root);
// Every enabled root canvas of active objects.
void UpdateCanvasLayouts();
// Enabled canvases that start a drawing layer, in drawing order.
std::vector<Canvas*> CanvasLayers();

std::optional<Rect> IntersectClip(std::optional<Rect> a, const Rect& b);

}  // namespace bb

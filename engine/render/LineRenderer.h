#pragma once
// A strip through a list of points: width and colour blend from the first point to the last.
// Points are world positions, or local to the object when useWorldSpace is false.
#include <vector>

#include "engine/render/Renderer.h"

namespace bb {

class LineRenderer : public Renderer {
    BB_COMPONENT(LineRenderer)
public:
    static void Reflect(TypeBuilder<LineRenderer>& t);

    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 position);  // ignored outside the list
    Vec3 GetPosition(int index) const;           // (0, 0, 0) outside the list
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color colour) { startColor = endColor = colour; }

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

private:
    std::vector<Vec2> WorldPoints() const;
};

// Builds the triangles of a strip of points with widths and colours that vary along it (shared by
// lines and trails). Joints are mitred, up to a limit beyond which they are bevelled by the width.
void AppendStrip(RenderContext& context, const std::vector<Vec2>& points, const std::vector<float>& widths,
                 const std::vector<Color>& colours, bool closed);

}  // namespace bb

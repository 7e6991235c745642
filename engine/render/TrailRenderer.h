#pragma once
// A fading strip behind a moving object: every frame the object's world position is recorded
// (a new point once it moved minVertexDistance from the last one); points older than `time`
// seconds are dropped. Width and colour blend from the head (start, at the object) to the tail.
#include <vector>

#include "engine/render/Renderer.h"

namespace bb {

class TrailRenderer : public Renderer {
    BB_COMPONENT(TrailRenderer)
public:
    static void Reflect(TypeBuilder<TrailRenderer>& t);

    float time = 5.0f;  // seconds a point lives
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;  // false: no new points, the existing ones still fade

    // Forgets every point (a pooled object reused elsewhere must not streak from its old place).
    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec2 GetPosition(int index) const;  // 0 is the oldest point

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;
    void OnEnable() override;
    void LateUpdate() override;

    // Records the object's position at this clock time and drops expired points (LateUpdate does it
    // with the game clock).
    void Advance(double now);

private:
    struct Point {
        Vec2 position;
        double born;
    };
    std::vector<Point> points_;
    double now_ = 0;
};

}  // namespace bb

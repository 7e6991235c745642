#pragma once
// The pointer's visual rope: a verlet chain of segments pinned to the pointer, falling under a
// light gravity, kept at its segment length by 50 constraint passes a step. Throwhook: a pointer
// tool that drops its hook template at the pointer at every press and lets it build itself.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/LineRenderer.h"

namespace bb {
class Template;
}

namespace game {

class Rope : public bb::Component {
    BB_COMPONENT(Rope)
public:
    static void Reflect(bb::TypeBuilder<Rope>& t);
    static constexpr int kPasses = 50;
    static constexpr float kGravity = -1.5f;

    struct Segment {
        bb::Vec2 posNow, posOld;
    };

    bb::Ref<bb::LineRenderer> lineRenderer;
    std::vector<Segment> segments;
    float ropeSegLen = 0.25f;
    int segmentLength = 35;
    float lineWidth = 0.1f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // One constraint pass with the first segment pinned at `pin`.
    void ApplyConstraint(bb::Vec2 pin);

private:
    bb::Vec2 Pointer() const;
};

class Throwhook : public bb::Component {
    BB_COMPONENT(Throwhook)
public:
    static void Reflect(bb::TypeBuilder<Throwhook>& t);

    const bb::Template* hook = nullptr;

    void Update() override;
};

}  // namespace game

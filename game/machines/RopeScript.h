#pragma once
// Ropes drawn with the rope tool between two bodies. A chain rope (RopeScript) is a row of small
// node bodies joined by stiff springs, drawn as a line through them; it goes when a body it hangs
// on announces its removal (DestroyRope), its joints 0.1 s later. A spring link (SolidsLink) is one
// spring with a frequency and damping, drawn as a straight line; it stays when its bodies go.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace bb {
class Template;
}

namespace game {

// The removal announcer of a body that ropes may hang on: OnDesTroy runs when its object goes
// (OnCheck, also bindable to other removal events in templates).
class DestroyRope : public bb::Component {
    BB_COMPONENT(DestroyRope)
public:
    static void Reflect(bb::TypeBuilder<DestroyRope>& t);

    bb::Event<> OnDesTroy;

    void OnCheck();
    void OnDestroy() override;

private:
    bool raised_ = false;
};

class RopeScript : public bb::Component {
    BB_COMPONENT(RopeScript)
public:
    static void Reflect(bb::TypeBuilder<RopeScript>& t);
    static constexpr float kLinkLength = 0.2f;       // rest length of every stiff link
    static constexpr float kJointDelay = 0.1f;       // joints outlive the removed rope this long
    ~RopeScript() override;

    float distance = 0.2f;                      // spacing of the nodes
    const bb::Template* nodeTemplate = nullptr;  // a node: a small body with a collider
    bb::Ref<bb::Rigidbody2D> Begin;              // the body where the stroke began
    bb::Ref<bb::Rigidbody2D> lastNode;           // the newest node (first the end body)
    bb::Ref<bb::LineRenderer> lineRenderer;
    std::vector<bb::Ref<bb::Rigidbody2D>> node;  // from the end body to Begin
    std::vector<bb::Ref<bb::Joint2D>> joints;    // every joint the rope added
    bb::Ref<game::DestroyRope> action1, action2;

    virtual void Init(bb::Rigidbody2D& begin, bb::Rigidbody2D& end, bb::Vec2 hitBegin, bb::Vec2 hitEnd, float dist);
    virtual void Ropping();
    virtual void CreateNode();
    virtual bb::Rigidbody2D* CreateHook(bb::Vec2 hit, bb::Rigidbody2D& body);
    void DestroyRope();
    // Nodes made between the end bodies.
    int CreatedNodes() const { return static_cast<int>(node.size()) - 2; }
    virtual const char* Kind() const { return "chain"; }

    void FixedUpdate() override;
    void LateUpdate() override;
    void OnRestored() override;

protected:
    bb::Joint2D* AddStiffLink(bb::Rigidbody2D& on, bb::Rigidbody2D& to);
    void Unsubscribe();
    virtual void DrawLine();
    int subscription1_ = 0, subscription2_ = 0;
};

class SolidsLink : public RopeScript {
    BB_COMPONENT(SolidsLink)
public:
    static void Reflect(bb::TypeBuilder<SolidsLink>& t);

    float Frequency = 2;
    float Damping = 0.3f;

    void Init(bb::Rigidbody2D& begin, bb::Rigidbody2D& end, bb::Vec2 hitBegin, bb::Vec2 hitEnd, float dist) override;
    void Ropping() override;
    const char* Kind() const override { return "spring"; }

protected:
    // Straight from the end body to Begin; hidden once either is gone.
    void DrawLine() override;
};

// Destroys the joints after a delay, whoever owned the rope by then.
void DestroyJointsLater(std::vector<bb::Ref<bb::Joint2D>> joints, float seconds);

}  // namespace game

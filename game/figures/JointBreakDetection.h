#pragma once
// Reports the joints that snap on its object.
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace game {

class JointBreakDetection : public bb::Component {
    BB_COMPONENT(JointBreakDetection)
public:
    static void Reflect(bb::TypeBuilder<JointBreakDetection>& t);

    bb::Event<bb::GameObject*> OnBreakJoint;  // with the joint's object

    void OnJointBreak2D(bb::Joint2D& joint) override;
};

}  // namespace game

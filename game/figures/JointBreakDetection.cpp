/*
 * Forwards the engine's joint-break callback to the OnBreakJoint listeners, handing them the
 * joint's game object instead of the joint.
 */
#include "game/figures/JointBreakDetection.h"

#include "engine/physics/Joint2D.h"

namespace game {

void JointBreakDetection::Reflect(bb::TypeBuilder<JointBreakDetection>& t) {
    t.Base<bb::Component>();
    t.Field("OnBreakJoint", &JointBreakDetection::OnBreakJoint);
}

void JointBreakDetection::OnJointBreak2D(bb::Joint2D& joint) {
    OnBreakJoint.Invoke(joint.gameObject());
}

}  // namespace game

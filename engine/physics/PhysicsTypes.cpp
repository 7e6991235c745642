/*
 * Hands the 2D body, collider and joint component classes to the type registry one by one, as
 * template arguments fixed at compile time. Nothing here discovers types by itself, so a new
 * component needs its header and its own line in the list.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RelativeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace bb {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<Rigidbody2D>();
    // PhysicsWorld handles shapes only through this general type, whose declaration arrives via
    // the other headers.
    TypeRegistry::Register<Collider2D>();
    TypeRegistry::Register<BoxCollider2D>();
    TypeRegistry::Register<CircleCollider2D>();
    TypeRegistry::Register<EdgeCollider2D>();
    TypeRegistry::Register<PolygonCollider2D>();
    TypeRegistry::Register<CapsuleCollider2D>();
    // Likewise the type through which PhysicsWorld builds, queues and breaks joints.
    TypeRegistry::Register<Joint2D>();
    TypeRegistry::Register<HingeJoint2D>();
    TypeRegistry::Register<FixedJoint2D>();
    TypeRegistry::Register<RelativeJoint2D>();
    TypeRegistry::Register<TargetJoint2D>();
    TypeRegistry::Register<WheelJoint2D>();
    TypeRegistry::Register<SpringJoint2D>();
    TypeRegistry::Register<DistanceJoint2D>();
}

}  // namespace bb

/*
 * Builds objects from JSON nodes with InstantiateNode and follows them through: the fields must
 * reach the components, the result must simulate, and the debug snapshot must describe it. Nodes
 * name their component types as strings, so the types are registered before each test. Values that
 * can't be used are expected back as messages in the error list.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/assets/Template.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsDebug.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PolygonCollider2D.h"

namespace bb::testing {
namespace {

class PhysicsTemplateTest : public PhysicsTest {
protected:
    // The engine and the physics world are members of the base fixture, so they already exist when
    // this runs.
    void SetUp() override { RegisterPhysicsTypes(); }
};

TEST_F(PhysicsTemplateTest, ComponentsAreBuiltFromTemplateFields) {
    Json node = Json::parse(R"({
        "name": "Lamp", "position": [0, 10], "layer": 9,
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Static"}
        ],
        "children": [{
            "name": "Shade", "position": [0, -1],
            "components": [
                {"type": "Rigidbody2D", "mass": 3, "gravityScale": 0.5, "drag": 0.1,
                 "constraints": "FreezeRotation", "collisionDetectionMode": "Continuous"},
                {"type": "PolygonCollider2D", "points": [[-0.5, 0], [0.5, 0], [0, 0.5]], "friction": 0.8},
                {"type": "HingeJoint2D", "connectedBody": ".", "anchor": [0, 0.5],
                 "useLimits": true, "limits": {"min": -30, "max": 30}, "breakForce": 500}
            ]
        }]
    })");
    std::vector<std::string> errors;
    GameObject* lamp = InstantiateNode(node, nullptr, "test", &errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
    auto* shade = lamp->transform().Find("Shade")->gameObject();
    auto* rb = shade->GetComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
    EXPECT_EQ(lamp->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
    auto* poly = shade->GetComponent<PolygonCollider2D>();
    EXPECT_EQ(poly->points().size(), 3u);
    EXPECT_FLOAT_EQ(poly->friction(), 0.8f);
    // The shade sits at (0, 10 - 1), so this point is (0, 0.2) in its own space, inside the
    // triangle.
    EXPECT_TRUE(poly->OverlapPoint({0, 9.2f}));
    auto* hinge = shade->GetComponent<HingeJoint2D>();
    // The "." in the node gives the root's body, not the one beside the hinge.
    EXPECT_EQ(hinge->connectedBody(), lamp->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(hinge->isLive());
    EXPECT_FLOAT_EQ(hinge->limits().max, 30.0f);
    EXPECT_FLOAT_EQ(hinge->breakForce(), 500.0f);

    Seconds(1);
    // The load is about 3 * 0.5 * 9.81 = 14.7 N, far from the break force of 500.
    EXPECT_NEAR(rb->position().y, 9.0f, 0.02f) << "hangs from its lamp";

    Json snapshot = PhysicsSnapshot(physics);
    ASSERT_EQ(snapshot["bodies"].size(), 2u);
    ASSERT_EQ(snapshot["joints"].size(), 1u);
    EXPECT_EQ(snapshot["joints"][0]["kind"], "HingeJoint2D");
    EXPECT_EQ(snapshot["joints"][0]["bodies"][1], "Lamp");
    EXPECT_EQ(snapshot["joints"][0]["broken"], false);
    // One second at 0.02 s a step; building the objects must not have run any.
    EXPECT_EQ(snapshot["steps"], 50);
    EXPECT_GE(snapshot["stepMs"].get<double>(), 0.0);
    // Without this flag the loop would pass silently if no body were called Shade.
    bool sawShade = false;
    for (const Json& b : snapshot["bodies"])
        if (b["name"] == "Shade") {
            sawShade = true;
            EXPECT_EQ(b["type"], "Dynamic");
            EXPECT_NEAR(b["position"][1].get<float>(), 9.0f, 0.02f);
        }
    EXPECT_TRUE(sawShade);
}

TEST_F(PhysicsTemplateTest, BadFieldValuesAreReported) {
    Json node = Json::parse(R"({"name": "Odd", "components": [
        {"type": "Rigidbody2D", "bodyType": "Floating"},
        {"type": "HingeJoint2D", "limits": {"min": "low"}}
    ]})");
    std::vector<std::string> errors;
    InstantiateNode(node, nullptr, "test", &errors);
    // One unknown enum name and one string in place of a number, in separate components: the first
    // error must not stop the second from being found.
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace bb::testing

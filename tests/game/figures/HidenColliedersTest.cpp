/*
 * Checks that a component listing colliders switches off collisions for the listed pairs and no
 * others. Figures are built from JSON, as templates are, so the names in the lists have to be
 * resolved to colliders in the tree. One test compares the ignore flag of every pair, the other
 * lets bodies fall to see the effect in the simulation.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/figures/HidenCollieders.h"
#include "game/figures/PoseTypes.h"

namespace game {
namespace {

using bb::Vec2;

class HidenColliedersWorld : public bb::testing::PhysicsTest {
protected:
    void SetUp() override {
        // The JSON names its components by type, so the types must be registered before Build
        // runs.
        bb::RegisterPhysicsTypes();
        RegisterPoseTypes();
    }
    // A load error fails the test with its first message, but the root is still returned and the
    // test goes on.
    bb::GameObject* Build(const char* json) {
        std::vector<std::string> errors;
        bb::GameObject* root = bb::InstantiateNode(bb::Json::parse(json), nullptr, "test", &errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
        return root;
    }
    // The result of Find is used unchecked, so path must name an existing child of root.
    static bb::Collider2D* Col(bb::GameObject* root, const char* path) {
        return root->transform().Find(path)->gameObject()->GetComponent<bb::Collider2D>();
    }
};

// Body gives no thisCol, so its own collider is paired with the list, which also contains Body
// itself. Leg names ArmA as thisCol: the pair is ArmA and ArmB, and Leg goes on colliding with
// everything.
TEST_F(HidenColliedersWorld, IgnoresExactlyTheListedPairs) {
    bb::GameObject* root = Build(R"({
        "name": "Figure",
        "children": [
            {"name": "Body", "components": [{"type": "BoxCollider2D"},
                {"type": "HidenCollieders", "colliders": ["ArmA", "ArmB", "Body"]}]},
            {"name": "ArmA", "components": [{"type": "CircleCollider2D"}]},
            {"name": "ArmB", "components": [{"type": "BoxCollider2D"}]},
            {"name": "Leg", "components": [{"type": "BoxCollider2D"},
                {"type": "HidenCollieders", "thisCol": "ArmA", "colliders": ["ArmB"]}]}
        ]})");
    const char* names[] = {"Body", "ArmA", "ArmB", "Leg"};
    const std::pair<std::string, std::string> ignored[] = {
        {"Body", "ArmA"}, {"Body", "ArmB"}, {"ArmA", "ArmB"}};
    for (const char* a : names)
        for (const char* b : names) {
            // A collider paired with itself is no pair, so Body's entry for itself is not judged.
            if (std::string(a) == b) continue;
            bool listed = false;
            // Matches either order, since ignoring works both ways. Four names give 12 ordered
            // pairs, and 6 of them must be ignored.
            for (const auto& [x, y] : ignored) listed = listed || (x == a && y == b) || (x == b && y == a);
            EXPECT_EQ(bb::Physics2D::GetIgnoreCollision(Col(root, a), Col(root, b)), listed)
                << a << " / " << b;
        }
}

// The floor is 1 high and centred at -0.5, so it spans -1 to 0. Ghost counts as through once its
// centre is below the underside; Ball, with a radius of 0.5, must come to rest with its centre at
// 0.5. Ball shows that the floor still stops what is not listed.
TEST_F(HidenColliedersWorld, IgnoredPairPassesThroughEachOther) {
    bb::GameObject* root = Build(R"({
        "name": "Scene",
        "children": [
            {"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [20, 1]},
                {"type": "HidenCollieders", "colliders": ["Ghost"]}]},
            {"name": "Ghost", "position": [-2, 2], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]},
            {"name": "Ball", "position": [2, 2], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]}
        ]})");
    Seconds(1.5f);
    EXPECT_LT(root->transform().Find("Ghost")->position().y, -1.0f) << "fell through the floor";
    EXPECT_NEAR(root->transform().Find("Ball")->position().y, 0.5f, 0.05f) << "rests on the floor";
}

}  // namespace
}  // namespace game

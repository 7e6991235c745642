/*
 * Builds a small figure from a JSON template and checks that the field names used in templates and
 * in animation curves reach the right component members. The fixture registers the types,
 * instantiates the figure and collects template errors, and the tests then find parts by child
 * path. One test reads the fields straight after instantiation; the other installs a controller
 * whose clip overwrites them and steps the world. A bool event on the root, bound by the template
 * to OnActive, flips the animator parameter that moves the controller between its two states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/figures/AnimatorEditorExtension.h"
#include "game/figures/Arms.h"
#include "game/figures/Balance.h"
#include "game/figures/Grabbing.h"
#include "game/figures/PoseTypes.h"

namespace game {
namespace {

// Raises a bool event, like the objects whose readiness a figure's animator follows.
class PoseTestSwitch : public bb::Component {
    BB_COMPONENT(PoseTestSwitch)
public:
    static void Reflect(bb::TypeBuilder<PoseTestSwitch>& t) {
        // The template binds its listener under this same string key, so renaming it here means
        // renaming it in kFigure too.
        t.Field("OnSwitch", &PoseTestSwitch::OnSwitch);
    }
    bb::Event<bool> OnSwitch;
};

class PoseTemplate : public bb::testing::PhysicsTest {
protected:
    // Registration has to come before InstantiateNode, because the template names its components
    // by type string.
    void SetUp() override {
        bb::RegisterPhysicsTypes();
        bb::RegisterAnimationTypes();
        RegisterPoseTypes();
        bb::TypeRegistry::Register<PoseTestSwitch>();
        std::vector<std::string> errors;
        root = bb::InstantiateNode(bb::Json::parse(kFigure), nullptr, "test", &errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
    }
    template <class T>
    T* Part(const char* path) const {
        // The path must name an existing child, since the result of Find is dereferenced at once.
        // The component itself may be absent, so tests assert on the returned pointer.
        return root->transform().Find(path)->gameObject()->GetComponent<T>();
    }

    // The bodies have gravityScale 0, so they do not fall while the world steps. Only the Head
    // entry sets ActiveName; the root leaves it out to show the default.
    static constexpr const char* kFigure = R"({
        "name": "Figure",
        "components": [
            {"type": "Animator"},
            {"type": "AnimatorEditorExtension", "animator": "."},
            {"type": "PoseTestSwitch", "OnSwitch": [{"target": ".", "component": "AnimatorEditorExtension", "method": "OnActive"}]}
        ],
        "children": [
            {"name": "Trunk", "components": [
                {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"},
                {"type": "Balance", "restingAngle": 12, "force": 40, "IsDisableInBreakJoint": true}]},
            {"name": "HandR", "position": [1, 0], "components": [
                {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2},
                {"type": "Arms", "speed": 0.25, "difference": [1, 0, 0], "IsDisableInBreakJoint": true},
                {"type": "Grabbing", "hand": "HandR"}]},
            {"name": "Head", "components": [
                {"type": "AnimatorEditorExtension", "animator": ".", "ActiveName": "Holding"}]}
        ]})";
    bb::GameObject* root = nullptr;
};

TEST_F(PoseTemplate, TemplatesSetTheFieldsByName) {
    auto* balance = Part<Balance>("Trunk");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->restingAngle, 12.0f);
    EXPECT_EQ(balance->force, 40.0f);
    EXPECT_EQ(balance->curForce, 40.0f) << "the strength in use follows the template's force";
    EXPECT_TRUE(balance->IsDisableInBreakJoint);
    // The template has no isDarg entry, so this is the component's own starting value.
    EXPECT_FALSE(balance->isDarg);

    auto* arms = Part<Arms>("HandR");
    ASSERT_NE(arms, nullptr);
    EXPECT_EQ(arms->speed, 0.25f);
    EXPECT_EQ(arms->difference, bb::Vec3(1, 0, 0));
    EXPECT_TRUE(arms->IsDisableInBreakJoint);

    auto* grab = Part<Grabbing>("HandR");
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(grab->hand.Get(), Part<bb::Rigidbody2D>("HandR"));
    // No collider is named in the template; the Grabbing component is expected to hold the one on
    // its own object.
    EXPECT_EQ(grab->collider2D.Get(), Part<bb::CircleCollider2D>("HandR"));

    EXPECT_EQ(root->GetComponent<AnimatorEditorExtension>()->ActiveName, "ReadyActive");
    EXPECT_EQ(Part<AnimatorEditorExtension>("Head")->ActiveName, "Holding");
}

// ReadyActive is the root extension's default ActiveName, so the event sets exactly the parameter
// that the transitions test. Each curve has equal keys at 0 and 1, which makes the expected values
// independent of the clip time sampled. The z of difference has no curve and stays at the
// template's 0, so the whole vector can be compared with (0, 1, 0).
TEST_F(PoseTemplate, ClipsDriveThePoseAndTheReadyEventSwitchesThem) {
    auto* animator = root->GetComponent<bb::Animator>();
    animator->SetController(bb::AnimatorController::FromJson("PoseTest", bb::Json::parse(R"({
        "parameters": [{"name": "ReadyActive", "type": "bool"}],
        "layers": [{"name": "Base", "default": "Idle",
            "states": [{"name": "Idle"}, {"name": "Ready", "clip": {"length": 1, "curves": [
                {"path": "Trunk", "component": "Balance", "field": "restingAngle", "keys": [[0, -25], [1, -25]]},
                {"path": "HandR", "component": "Arms", "field": "speed", "keys": [[0, 1], [1, 1]]},
                {"path": "HandR", "component": "Arms", "field": "difference.x", "keys": [[0, 0], [1, 0]]},
                {"path": "HandR", "component": "Arms", "field": "difference.y", "keys": [[0, 1], [1, 1]]}]}}],
            "transitions": [{"from": "Idle", "to": "Ready", "duration": 0, "conditions": [{"param": "ReadyActive", "mode": "true"}]},
                            {"from": "Ready", "to": "Idle", "duration": 0, "conditions": [{"param": "ReadyActive", "mode": "false"}]}]}]})")));
    root->GetComponent<PoseTestSwitch>()->OnSwitch.Invoke(true);
    EXPECT_TRUE(animator->GetBool("ReadyActive"));
    // The fields need the clip to be applied, and the hand's body then needs steps to turn to the
    // new pose.
    Step(3);
    auto* balance = Part<Balance>("Trunk");
    auto* arms = Part<Arms>("HandR");
    EXPECT_FLOAT_EQ(balance->restingAngle, -25.0f);
    EXPECT_EQ(arms->difference, bb::Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(arms->speed, 1.0f);
    EXPECT_NEAR(WrappedTurn(180, arms->Rb()->rotation()), 0.0f, 0.05f) << "the hand points up";

    root->GetComponent<PoseTestSwitch>()->OnSwitch.Invoke(false);
    EXPECT_FALSE(animator->GetBool("ReadyActive"));
    // One step is enough here, because the transition back has duration 0 and only the state name
    // is checked.
    Step();
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
}

}  // namespace
}  // namespace game

/*
 * Drives reflected component fields from animator states and checks the values that come out. A
 * controller parsed from JSON has a walk on the base layer and a short punch on a second layer of
 * weight 0.5, both aimed at the same leg angle. The tests advance time by calling Evaluate with
 * chosen steps, so the expected numbers follow from the key times and layer weights.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

using namespace bb;

namespace {
class Leg : public Component {
    BB_COMPONENT(Leg)
public:
    float restingAngle = 5;
    bool punching = false;
    Vec3 difference;
    static void Reflect(TypeBuilder<Leg>& t) {
        // Curves find these fields by their registered text, so a changed name has to be changed
        // in the JSON below as well.
        t.Field("restingAngle", &Leg::restingAngle).Field("punching", &Leg::punching).Field("difference", &Leg::difference);
    }
};

// Leg is registered here, ahead of parsing, because the curves refer to the component type and its
// fields by name.
std::shared_ptr<AnimatorController> WalkController() {
    TypeRegistry::Register<Leg>();
    return AnimatorController::FromJson("TestWalk", Json::parse(R"({
        "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Punch", "type": "trigger"}],
        "layers": [
          {"name": "Base", "default": "Idle",
           "states": [{"name": "Idle"},
                      {"name": "Walk", "clip": {"length": 1, "curves": [
                          {"path": "LegR", "component": "Leg", "field": "restingAngle", "keys": [[0, -20], [0.5, 20], [1, -20]]}]}}],
           "transitions": [{"from": "Idle", "to": "Walk", "duration": 0, "conditions": [{"param": "Walk", "mode": "true"}]},
                           {"from": "Walk", "to": "Idle", "duration": 0, "conditions": [{"param": "Walk", "mode": "false"}]}]},
          {"name": "Arms", "weight": 0.5, "default": "Rest",
           "states": [{"name": "Rest"},
                      {"name": "Hit", "clip": {"length": 0.2, "loop": false, "curves": [
                          {"path": "LegR", "component": "Leg", "field": "restingAngle", "keys": [[0, 100], [0.2, 100]]},
                          {"path": "LegR", "component": "Leg", "field": "punching", "keys": [[0, 1], [0.2, 1]]}]}}],
           "transitions": [{"from": "Rest", "to": "Hit", "duration": 0, "conditions": [{"param": "Punch", "mode": "trigger"}]},
                           {"from": "Hit", "to": "Rest", "duration": 0, "exitTime": 1}]}]})"));
}
}  // namespace

TEST(Animator, StatesDriveFieldsAndLayersBlendByWeight) {
    Engine engine;
    GameObject* root = GameObject::Create("Figure");
    Leg* leg = GameObject::Create("LegR", &root->transform())->AddComponent<Leg>();
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(WalkController());
    anim->Evaluate(0.1f);
    EXPECT_FLOAT_EQ(leg->restingAngle, 5);  // idle drives nothing
    anim->SetBool("Walk", true);
    anim->Evaluate(0.1f);  // the transition fires; the walk starts at its beginning
    EXPECT_EQ(anim->CurrentStateName(0), "Walk");
    EXPECT_NEAR(leg->restingAngle, -20, 1e-3f);
    // The walk is now at 0.25 s, midway between the keys at 0 s (-20) and 0.5 s (20), which gives
    // 0.
    anim->Evaluate(0.25f);
    EXPECT_NEAR(leg->restingAngle, 0, 1e-3f);  // a quarter into the swing
    int arms = anim->GetLayerIndex("Arms");
    ASSERT_EQ(arms, 1);
    anim->SetTrigger("Punch");
    // A step of zero still takes the transition but leaves the walk at 0.25 s, so the angle is 0 +
    // 0.5 * (100 - 0) = 50.
    anim->Evaluate(0.0f);
    EXPECT_EQ(anim->CurrentStateName(arms), "Hit");
    EXPECT_FALSE(anim->GetBool("Punch"));  // the trigger was used up
    EXPECT_NEAR(leg->restingAngle, 50, 1e-3f);  // half of the punch over the walk's 0
    // A bool has no halfway value: the curve's 1 arrives as true even at weight 0.5.
    EXPECT_TRUE(leg->punching);
    anim->SetLayerWeight(arms, 0);
    anim->Evaluate(0.0f);
    EXPECT_NEAR(leg->restingAngle, 0, 1e-3f);
    anim->SetLayerWeight(arms, 1);
    // The walk moves from 0.25 s to its key at 0.5 s. The step is longer than the 0.2 s punch, so
    // exitTime 1 is reached, and Rest has no clip that could mix into the walk's 20.
    anim->Evaluate(0.25f);  // the punch has run out and returns to rest
    EXPECT_EQ(anim->CurrentStateName(arms), "Rest");
    EXPECT_NEAR(leg->restingAngle, 20, 1e-3f);
    EXPECT_EQ(anim->GetLayerIndex("Missing"), -1);
}

TEST(Animator, DestroyedTargetsAreSkipped) {
    Engine engine;
    GameObject* root = GameObject::Create("Figure");
    GameObject* legObject = GameObject::Create("LegR", &root->transform());
    legObject->AddComponent<Leg>();
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(WalkController());
    anim->SetBool("Walk", true);
    anim->Evaluate(0.1f);
    Destroy(legObject);
    // Running a frame lets the destruction finish before the animator, which has already written
    // to this leg, is evaluated again.
    engine.Frame(1 / 60.f);
    anim->Evaluate(0.1f);  // must not write into the freed component
    SUCCEED();
}

TEST(Animator, CurvesDriveOneAxisOfAVectorField) {
    Engine engine;
    TypeRegistry::Register<Leg>();
    GameObject* root = GameObject::Create("Figure");
    Leg* leg = root->AddComponent<Leg>();
    auto* anim = root->AddComponent<Animator>();
    // These curves have no path, so they act on the animator's own object. A Vec3 has no w, so the
    // second curve must leave x, y and z alone.
    anim->SetController(AnimatorController::FromJson("TestAim", Json::parse(R"({"layers": [{"name": "Base",
        "states": [{"name": "Aim", "clip": {"curves": [
            {"component": "Leg", "field": "difference.y", "keys": [[0, -1]]},
            {"component": "Leg", "field": "difference.w", "keys": [[0, 9]]}]}}]}]})")));
    anim->Evaluate(0.1f);
    EXPECT_FLOAT_EQ(leg->difference.y, -1);
    EXPECT_FLOAT_EQ(leg->difference.x, 0);
    EXPECT_FLOAT_EQ(leg->difference.z, 0);
}

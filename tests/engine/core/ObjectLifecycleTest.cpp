/*
 * Steps an Engine frame by frame and checks when component hooks run, when destroyed objects
 * disappear and which objects an instance number or a scene change leaves reachable. Recorder
 * components append strings such as "a.Start" to the log behind Calls(), so order checks compare
 * that log with an exact list. Raw pointers are used only up to the frame that destroys their
 * object; past it, a Ref or the instance number stands in. A label must be set before a frame
 * runs, or its entries carry the default "r".
 */
#include <gtest/gtest.h>

#include "CoreTestTypes.h"
#include "engine/core/Engine.h"

using namespace bb;
using coretest::Calls;
using coretest::Recorder;

namespace {
// gtest builds a new fixture for each test, so each gets its own Engine. The log behind Calls() is
// not part of the fixture and would carry over, hence the clearing in SetUp.
struct ObjectLifecycle : ::testing::Test {
    Engine engine;
    void SetUp() override { Calls().clear(); }
};
}  // namespace

TEST_F(ObjectLifecycle, HooksRunInFrameOrderAndStartOnce) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>()->label = "a";  // Awake/OnEnable ran before the label was set
    engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);
    // The first two entries carry the default label because they were logged inside AddComponent.
    // Start and the first Update share a frame, and the second frame adds only an Update.
    std::vector<std::string> expected{"r.Awake", "r.OnEnable", "a.Start", "a.Update", "a.Update"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(ObjectLifecycle, InactiveObjectAwakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child sits under an inactive parent, so adding a component to it logs nothing yet. Awake
    // is put off, not skipped.
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Both hooks run inside SetActive, with no frame in between, which is also why Start is not in
    // the list.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Calls().back(), "r.OnDisable");
}

TEST_F(ObjectLifecycle, DestroyIsDeferredAndHandlesGoAbsent) {
    GameObject* go = GameObject::Create("A");
    GameObject* child = GameObject::Create("B", &go->transform());
    Recorder* r = child->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Ref<Recorder> rref(r);
    int id = go->GetInstanceID();
    // Only marks the object. Its child and the child's component go with it in the next Frame,
    // after which go, child and r dangle.
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    EXPECT_TRUE(go->IsDestroying());
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_EQ(Object::FindByInstanceID(id), nullptr);
    EXPECT_EQ(Calls().back(), "r.OnDestroy");
    // A new object may reuse the slot; the old handle must stay absent.
    GameObject::Create("C");
    EXPECT_FALSE(ref);
}

TEST_F(ObjectLifecycle, InstanceIdsAreUniquePositiveAndFindable) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    EXPECT_GT(a->GetInstanceID(), 0);
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_EQ(Object::FindByInstanceID(b->GetInstanceID()), b);
    EXPECT_EQ(a->InstanceIdText(), std::to_string(a->GetInstanceID()));
}

// Thousands of objects made and destroyed in a scattered order: every live one is still found by
// its number (the index grows and closes the gaps deletions leave), every dead one is not.
TEST_F(ObjectLifecycle, InstanceNumbersStayFindableThroughChurn) {
    std::vector<GameObject*> live;
    std::vector<int> dead;
    uint32_t seed = 12345;
    // Unsigned arithmetic wraps and the seed is fixed, so every run picks the same scattered order
    // and a failure can be repeated.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 1500; ++i) live.push_back(GameObject::Create("N"));
        // The bound is worked out again as live shrinks, so the loop stops after about a third: of
        // the first 1500 objects 500 are destroyed, since 500 is half of the 1000 left. The next
        // round starts from 2500 and destroys 833.
        for (size_t i = 0; i < live.size() / 2; ++i) {
            const size_t pick = next() % live.size();
            dead.push_back(live[pick]->GetInstanceID());
            Destroy(live[pick]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        engine.Frame(1 / 60.f);
        for (GameObject* go : live) ASSERT_EQ(Object::FindByInstanceID(go->GetInstanceID()), go);
        // dead keeps the numbers of earlier rounds too, so this also fails if a later object is
        // given an old number.
        for (int id : dead) ASSERT_EQ(Object::FindByInstanceID(id), nullptr);
    }
    EXPECT_EQ(Object::FindByInstanceID(0), nullptr);
    EXPECT_EQ(Object::FindByInstanceID(-7), nullptr);
}

TEST_F(ObjectLifecycle, SceneChangeReplacesObjectsButKeepsPersistentOnes) {
    engine.RegisterScene("One", [](Scene&) { GameObject::Create("InOne"); });
    engine.RegisterScene("Two", [](Scene&) { GameObject::Create("InTwo"); });
    ASSERT_TRUE(engine.LoadSceneNow("One"));
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>()->label = "k";
    // Keeper was made while One was loaded, so without this mark it would go when Two replaces
    // that scene.
    engine.DontDestroyOnLoad(keeper);
    Ref<GameObject> inOne(GameObject::Find("InOne"));
    ASSERT_TRUE(inOne);
    EXPECT_TRUE(engine.LoadScene("Two"));
    // LoadScene says whether the name is registered; the switch itself is checked only after a
    // frame.
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(inOne);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(engine.activeSceneName(), "Two");
    EXPECT_FALSE(engine.LoadScene("Missing"));
}

TEST_F(ObjectLifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Recorder {
        void Update() override {
            // Created in the middle of an Update pass. This override does not log, so S adds no
            // Update entry to the list compared below.
            if (!spawned) GameObject::Create("Late")->AddComponent<Recorder>()->label = "late";
            spawned = true;
        }
        bool spawned = false;
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    engine.Frame(1 / 60.f);
    Calls().clear();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"late.Start", "late.Update"}));
}

TEST_F(ObjectLifecycle, FixedStepsFollowScaledTime) {
    struct Stepper : Recorder {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* s = GameObject::Create("S")->AddComponent<Stepper>();
    engine.RunFrames(60);  // one second: 50 steps of 0.02 s
    // A frame of 1/60 s is shorter than a 0.02 s step, so some frames run none. Rounding may push
    // the last step past the end, hence the tolerance of one.
    EXPECT_NEAR(s->steps, 50, 1);
    Time::SetTimeScale(0);
    int before = s->steps;
    engine.RunFrames(60);
    EXPECT_EQ(s->steps, before);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_GT(Time::unscaledDeltaTime(), 0);
    Time::SetTimeScale(0.2f);
    engine.RunFrames(60);
    // At scale 0.2, one second of frames is 0.2 s of game time, and 0.2 / 0.02 gives 10 steps.
    EXPECT_NEAR(s->steps - before, 10, 1);
}

namespace {
// Declares no per-frame hook: the engine never visits it per frame.
class Quiet : public Component {
    BB_COMPONENT(Quiet)
public:
    static void Reflect(TypeBuilder<Quiet>&) {}
};
// Handles a collision event and a joint break, nothing per frame.
class Toucher : public Component {
    BB_COMPONENT(Toucher)
public:
    static void Reflect(TypeBuilder<Toucher>&) {}
    void OnCollisionStay2D(const Collision2D&) override {}
    void OnJointBreak2D(Joint2D&) override {}
};
// Registered, with a FixedUpdate of its own on top of Recorder's hooks.
class Stepper : public Recorder {
    BB_COMPONENT(Stepper)
public:
    static void Reflect(TypeBuilder<Stepper>& t) { t.Base<Recorder>(); }
    void FixedUpdate() override { Calls().push_back(label + ".FixedUpdate"); }
};
}  // namespace

TEST_F(ObjectLifecycle, HookFlagsFollowTheClassThatDeclaresThem) {
    EXPECT_EQ(TypeRegistry::Get<Quiet>().hooks, 0);
    EXPECT_EQ(TypeRegistry::Get<Recorder>().hooks, kHookStart | kHookUpdate);
    EXPECT_EQ(TypeRegistry::Get<coretest::Special>().hooks, kHookStart | kHookUpdate) << "inherited hooks count";
    EXPECT_EQ(TypeRegistry::Get<Stepper>().hooks, kHookStart | kHookUpdate | kHookFixedUpdate);
    EXPECT_EQ(TypeRegistry::Get<Toucher>().hooks, kHookCollision | kHookJointBreak)
        << "event handlers are hooks too, so physics visits only the types that have them";

    // A subclass that did not register itself is updated for hooks its registered base lacks.
    struct LateOnly : Quiet {
        void LateUpdate() override { Calls().push_back("late.LateUpdate"); }
    };
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Quiet>();
    go->AddComponent<LateOnly>();
    go->AddComponent<Stepper>()->label = "s";
    Calls().clear();
    engine.Frame(0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"s.Start", "s.Update", "late.LateUpdate"}))
        << "no FixedUpdate before the first Start";
    Calls().clear();
    // The frame is one whole fixed step long and Start has run by now, so FixedUpdate comes first,
    // ahead of Update.
    engine.Frame(0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"s.FixedUpdate", "s.Update", "late.LateUpdate"}));
}

TEST_F(ObjectLifecycle, StartsRunOldestFirstAndWaitWhileDisabled) {
    GameObject* go = GameObject::Create("A");
    Recorder* a = go->AddComponent<Recorder>();
    Recorder* b = go->AddComponent<Recorder>();
    Recorder* c = go->AddComponent<Recorder>();
    a->label = "a", b->label = "b", c->label = "c";
    c->SetEnabled(false);
    b->SetEnabled(false);
    b->SetEnabled(true);  // enabled again: still before c, after a
    Calls().clear();
    engine.Frame(0.02f);
    // The disabled c gets neither Start nor Update. Both Starts come before the first Update, not
    // in pairs per component.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
    Calls().clear();
    // OnEnable is logged here at once; the Start that was held back follows in the next frame,
    // ahead of the Updates.
    c->SetEnabled(true);
    engine.Frame(0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.OnEnable", "c.Start", "a.Update", "b.Update", "c.Update"}));
    // Disabled and enabled again after its start: no second Start.
    Calls().clear();
    c->SetEnabled(false);
    c->SetEnabled(true);
    engine.Frame(0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "a.Update", "b.Update", "c.Update"}));
}

TEST_F(ObjectLifecycle, PausedHooksArePassedOverAndComeBackInTheirPlace) {
    // "w" resumes "c" from its Update: c comes after it, so it runs in the same pass.
    struct Waker : Recorder {
        Recorder* sleeper = nullptr;
        void Update() override {
            Recorder::Update();
            // The wake flag lets the test choose the frame, and the pause check keeps c from being
            // resumed again later.
            if (sleeper && sleeper->hooksPaused() && wake) sleeper->SetHooksPaused(false);
        }
        bool wake = false;
    };
    GameObject* go = GameObject::Create("A");
    Recorder* a = go->AddComponent<Recorder>();
    auto* w = go->AddComponent<Waker>();
    Recorder* b = go->AddComponent<Recorder>();
    Recorder* c = go->AddComponent<Recorder>();
    a->label = "a", w->label = "w", b->label = "b", c->label = "c";
    w->sleeper = c;
    engine.Frame(0.02f);
    a->SetHooksPaused(true);
    c->SetHooksPaused(true);
    // Holes left by destroyed components make the lists compact themselves: paused ones stay paused.
    for (int i = 0; i < 100; ++i) Destroy(GameObject::Create("Gone")->AddComponent<Recorder>());
    engine.Frame(0.02f);
    Calls().clear();
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"w.Update", "b.Update", "w.Update", "b.Update"}));
    EXPECT_TRUE(a->enabled() && a->hooksPaused()) << "pausing leaves the enabled state alone";
    Calls().clear();
    w->wake = true;
    // Resumed between frames, a takes up its old first place instead of going to the end.
    a->SetHooksPaused(false);
    engine.Frame(0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Update", "w.Update", "b.Update", "c.Update"}))
        << "in registration order, and a component resumed during a pass runs in it when it comes later";
    // One destroyed while paused is gone from the passes.
    b->SetHooksPaused(true);
    Destroy(b);
    engine.Frame(0.02f);
    Calls().clear();
    engine.Frame(0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Update", "w.Update", "c.Update"}));
}

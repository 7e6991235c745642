/*
 * Exercises the object pools end to end: handing copies out, taking them back, delayed returns,
 * self-destroy timers, placement under parents, interface elements, trails and sorting. The
 * fixture registers the component types and makes one PoolManager before each test, and the free
 * functions such as Spawn and Despawn are expected to find that manager by themselves. Templates
 * are small JSON trees with probe components that record the events they hear, so a test reads its
 * results from the copies. Time moves only when a test calls Step, which makes each delay a whole
 * number of frames. Registration has to come before any template is spawned.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "game/pools/DestroySelfTimer.h"
#include "game/pools/IPoolObject.h"
#include "game/pools/ISortingSource.h"
#include "game/pools/MatchSortingParent.h"
#include "game/pools/ObjectManager.h"
#include "game/pools/PoolExtension.h"
#include "game/pools/PoolManager.h"
#include "game/pools/PoolTypes.h"

namespace game {
namespace {

// Counts the pool events it hears and what its object looked like at the time.
class PoolTestProbe : public bb::Component, public IPoolObject {
    BB_COMPONENT(PoolTestProbe)
public:
    static void Reflect(bb::TypeBuilder<PoolTestProbe>& t) { t.Base<bb::Component>(); }

    // The counters run on through reuse and are not reset by a hand-out, so a copy spawned twice
    // shows spawned 2 but still created 1.
    int created = 0, spawned = 0, despawned = 0;
    // Holds the state seen by the latest OnDespawn and stays false until one arrives, so true
    // proves both that the event came and that the object was still active.
    bool activeAtDespawn = false;
    bb::Vec3 positionAtSpawn;

    void OnCreated() override { ++created; }
    void OnSpawn() override {
        ++spawned;
        // Records the world position inside the event; a pool that placed the copy after sending
        // OnSpawn would leave the old position here.
        positionAtSpawn = transform().position();
    }
    void OnDespawn() override {
        ++despawned;
        activeAtDespawn = gameObject()->activeSelf();
    }
};

// A sorting source whose renderer is the sprite on its own object (when it has one).
class PoolTestSortingSource : public bb::Component, public ISortingSource {
    BB_COMPONENT(PoolTestSortingSource)
public:
    static void Reflect(bb::TypeBuilder<PoolTestSortingSource>& t) { t.Base<bb::Component>(); }
    bb::Renderer* SortingRenderer() const override { return GetComponent<bb::SpriteRenderer>(); }
};

// Keeps expected error lines out of the test output.
class QuietLog {
public:
    // SetLogSink hands back the sink it replaces, which is kept for the destructor. The lambda
    // captures this, so the object has to stay where it was built while its sink is installed.
    // Since count is declared before previous_, it is already 0 when the first line can arrive.
    QuietLog() : previous_(bb::SetLogSink([this](bb::LogLevel, std::string_view) { ++count; })) {}
    ~QuietLog() { bb::SetLogSink(std::move(previous_)); }
    int count = 0;

private:
    bb::LogSink previous_;
};

constexpr float kFrame = 0.125f;  // exact in binary, so sums of frames hit durations exactly

class PoolTest : public ::testing::Test {
protected:
    // Templates refer to components by type name, so the types are registered first. The manager
    // is made here as well, so that tests other than the one for a missing manager know which
    // instance the shortcuts will use.
    void SetUp() override {
        bb::RegisterCoreTypes();
        RegisterPoolTypes();
        bb::TypeRegistry::Register<PoolTestProbe>();
        bb::TypeRegistry::Register<bb::SpriteRenderer>();
        bb::TypeRegistry::Register<bb::TrailRenderer>();
        managerObject = bb::GameObject::Create("Pools");
        manager = managerObject->AddComponent<PoolManager>();
    }

    // A template with a probe on the root and on an active child.
    const bb::Template* ProbeTemplate(const std::string& key, bb::Json extra = bb::Json::object()) {
        bb::Json tree = {{"name", "Crate"},
                         {"components", {{{"type", "PoolTestProbe"}}}},
                         {"children", {{{"name", "Lid"}, {"components", {{{"type", "PoolTestProbe"}}}}}}}};
        // The update works on top-level keys: passing "components" replaces the root's whole list,
        // probe included, and passing "children" replaces the Lid. A caller that still needs the
        // probe has to list it again in extra.
        tree.update(extra);
        // The library is shared by the whole process, so each test uses its own key; the prefix
        // keeps them apart from other templates.
        return bb::TemplateLibrary::Instance().Add("PoolTest/" + key, tree);
    }
    // Dereferences without a check, so the object's template must put a probe on the root.
    // LidProbe likewise needs a child named Lid that carries one.
    static PoolTestProbe& Probe(bb::GameObject* go) { return *go->GetComponent<PoolTestProbe>(); }
    static PoolTestProbe& LidProbe(bb::GameObject* go) {
        return *go->transform().Find("Lid")->gameObject()->GetComponent<PoolTestProbe>();
    }
    // Every frame has the same length, so a delay of n * kFrame falls due on the n-th frame:
    // Step(4) passes exactly 0.5 seconds.
    void Step(int frames) { engine.RunFrames(frames, kFrame); }

    bb::Engine engine;
    // Plain pointers: after a test destroys managerObject and runs a frame, neither this nor
    // manager may be dereferenced.
    bb::GameObject* managerObject = nullptr;
    PoolManager* manager = nullptr;
};

// The idle copies form a stack. Here a goes back first and b second, so the next two spawns give b
// and then a.
TEST_F(PoolTest, CopiesAreNamedByCountAndTheLastReturnedComesOutFirst) {
    const bb::Template* t = ProbeTemplate("Reuse");
    bb::GameObject* a = Spawn(t, {});
    bb::GameObject* b = Spawn(t, {});
    // The name is the template's object name followed by the number of copies made before,
    // starting from 0.
    EXPECT_EQ(a->name, "Crate0");
    EXPECT_EQ(b->name, "Crate1");

    Despawn(a);
    Despawn(b);
    const Pool* pool = manager->FindPool(t);
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(pool->Holder(), nullptr);
    // Idle copies are parked under a holder object that carries the plain template name and sits
    // below the manager.
    EXPECT_EQ(pool->Holder()->name, "Crate");
    EXPECT_EQ(pool->Holder()->transform().parent(), &managerObject->transform());
    EXPECT_EQ(b->transform().parent(), &pool->Holder()->transform());
    EXPECT_FALSE(b->activeSelf());

    EXPECT_EQ(Spawn(t, {}), b);
    EXPECT_EQ(Spawn(t, {}), a);
    // Four spawns have taken place, but only the first two had to make a copy; reuse leaves the
    // count alone.
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(Probe(a).created, 1);
    EXPECT_EQ(Probe(a).spawned, 2);
    EXPECT_EQ(Probe(a).despawned, 1);
    // Events go to the children of the copy as well as to its root.
    EXPECT_EQ(LidProbe(a).spawned, 2);
}

TEST_F(PoolTest, InitPoolMakesIdleCopiesInAdvance) {
    // The template has a scale and position of its own, so the checks below show that idle copies
    // are reset and do not merely keep what the template gave them.
    const bb::Template* t = ProbeTemplate("Advance", {{"scale", 3}, {"position", {4, 4, 0}}});
    bb::GameObject* holder = bb::GameObject::Create("Holder");
    Pool pool(t, holder);
    // The size used when the constructor gets no third argument.
    EXPECT_EQ(pool.InitialPoolsize(), 10);
    Pool small(t, holder, 3);
    small.InitPool();
    ASSERT_EQ(small.PooledInstances().size(), 3u);
    for (const bb::Ref<bb::GameObject>& copy : small.PooledInstances()) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), &holder->transform());
        EXPECT_EQ(copy->transform().localPosition(), (bb::Vec3{}));
        EXPECT_EQ(copy->transform().localScale(), (bb::Vec3{1, 1, 1}));
        EXPECT_EQ(Probe(copy.Get()).created, 1);
        // Copies made in advance are put away through the normal return, so they have heard one
        // OnDespawn before their first use.
        EXPECT_EQ(Probe(copy.Get()).despawned, 1);
    }
    // The back of the list is the top of the stack, so this is the copy the next spawn must take.
    bb::GameObject* top = small.PooledInstances().back().Get();
    bb::GameObject* out = small.Spawn({});
    EXPECT_EQ(out, top);
    EXPECT_EQ(small.PooledInstances().size(), 2u);
    EXPECT_EQ(small.Count(), 0);  // nothing new had to be made
    // Holds still answers true after the copy has left PooledInstances, so it covers copies that
    // are handed out as well as idle ones.
    EXPECT_TRUE(small.Holds(out));
}

// Listeners may read their final position in OnSpawn and can still act as active objects in
// OnDespawn. Swapping either pair of steps in the pool breaks one of the two checks.
TEST_F(PoolTest, EventsComeAfterPlacementAndBeforeDeactivation) {
    const bb::Template* t = ProbeTemplate("Order");
    bb::GameObject* a = Spawn(t, {3, 4, 0});
    EXPECT_EQ(Probe(a).positionAtSpawn, (bb::Vec3{3, 4, 0}));
    Despawn(a);
    EXPECT_TRUE(Probe(a).activeAtDespawn);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(PoolTest, OnlyActivePartsOfTheCopyHearEvents) {
    const bb::Template* t = ProbeTemplate("Inactive");
    // The last argument asks for a copy that is left inactive. The creation event is still heard,
    // but OnSpawn is not, neither on the root nor on the Lid.
    DataPool<PoolTestProbe> data = SpawnSpecial<PoolTestProbe>(t, {}, nullptr, false);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data.IsItemCanTake);
    // MainScript is the requested component found on the copy's root, not the one on its child.
    EXPECT_EQ(data.MainScript.Get(), &Probe(data.Go.Get()));
    EXPECT_FALSE(data.Go->activeSelf());
    EXPECT_EQ(data.MainScript->created, 1);
    EXPECT_EQ(data.MainScript->spawned, 0);
    EXPECT_EQ(LidProbe(data.Go.Get()).spawned, 0);

    // A child that is inactive in the template hears nothing, not even its creation.
    const bb::Template* hidden = ProbeTemplate(
        "HiddenChild",
        {{"children",
          {{{"name", "Lid"}, {"active", false}, {"components", {{{"type", "PoolTestProbe"}}}}}}}});
    bb::GameObject* c = Spawn(hidden, {});
    // The root is active and hears its events as usual; the inactive child does not hold them
    // back.
    EXPECT_EQ(Probe(c).spawned, 1);
    EXPECT_EQ(LidProbe(c).created, 0);
    EXPECT_EQ(LidProbe(c).spawned, 0);
}

// A copy pushed twice would sit in the idle list twice and be handed to two users at once. The
// second call must therefore change neither the list nor the event count.
TEST_F(PoolTest, SecondDespawnIsIgnored) {
    const bb::Template* t = ProbeTemplate("Twice");
    bb::GameObject* a = Spawn(t, {});
    Despawn(a);
    Despawn(a);
    EXPECT_EQ(Probe(a).despawned, 1);
    EXPECT_EQ(manager->FindPool(t)->PooledInstances().size(), 1u);
    // Pushed once, so two spawns need two copies.
    EXPECT_EQ(Spawn(t, {}), a);
    EXPECT_NE(Spawn(t, {}), a);
}

TEST_F(PoolTest, DelayedReturnStaysPendingAcrossReuse) {
    const bb::Template* t = ProbeTemplate("Pending");
    bb::GameObject* a = Spawn(t, {});
    // Due after 4 * 0.125 = 0.5 seconds. The direct return on the next line does not cancel it,
    // and the entry is tied to the object rather than to one use of it.
    DespawnDelay(a, 4 * kFrame);
    Despawn(a);
    ASSERT_EQ(Spawn(t, {}), a);  // handed out again before the delay is up
    // 0.375 of the 0.5 seconds have passed, so the copy is still out; the fourth frame reaches 0.5
    // and returns it.
    Step(3);
    EXPECT_TRUE(a->activeSelf());
    Step(1);
    EXPECT_FALSE(a->activeSelf());  // returned in its new use
}

TEST_F(PoolTest, DelayedReturnOfZeroSecondsHappensNextFrame) {
    const bb::Template* t = ProbeTemplate("Zero");
    bb::GameObject* a = Spawn(t, {});
    // Even a zero delay goes through the pending list, so the copy stays active until the next
    // frame handles it.
    DespawnDelay(a, 0);
    EXPECT_TRUE(a->activeSelf());
    Step(1);
    EXPECT_FALSE(a->activeSelf());
    // A return that has fired is taken off the list; otherwise it would act again on a later use
    // of the same copy.
    EXPECT_TRUE(manager->DeSpamDelays().empty());
}

TEST_F(PoolTest, DelayedReturnWaitsWhileTimeIsStopped) {
    const bb::Template* t = ProbeTemplate("Paused");
    bb::GameObject* a = Spawn(t, {});
    bb::Time::SetTimeScale(0);
    DespawnDelay(a, 2 * kFrame);
    // Delays are measured in scaled time: 50 frames at scale 0 add nothing, so the full 0.25
    // seconds are still ahead when the scale goes back to 1 and two more frames are needed.
    Step(50);
    EXPECT_TRUE(a->activeSelf());
    bb::Time::SetTimeScale(1);
    Step(1);
    EXPECT_TRUE(a->activeSelf());
    Step(1);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(PoolTest, DelayedReturnThatReachedItsTimeExactlyFiresOnce) {
    // While time is stopped a zero delay is due at once (0 >= 0) and stays exactly at its time.
    const bb::Template* t = ProbeTemplate("Once");
    bb::GameObject* a = Spawn(t, {});
    bb::Time::SetTimeScale(0);
    DespawnDelay(a, 0);
    Step(1);
    ASSERT_FALSE(a->activeSelf());
    ASSERT_EQ(Spawn(t, {}), a);
    // An entry left in the list would still be due in these frames and would take the copy away
    // from its new user. Frames are run both with time stopped and with time running to cover both
    // cases.
    Step(5);
    bb::Time::SetTimeScale(1);
    Step(5);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(Probe(a).despawned, 1);
    EXPECT_TRUE(manager->DeSpamDelays().empty());
}

TEST_F(PoolTest, CopyHasUnitScaleAndTheTemplateRotation) {
    // The rotation of 30 must survive while the scale of 2.5 must not. The parent is turned,
    // scaled and moved, so a mix-up of local and world values shows in the numbers.
    const bb::Template* t = ProbeTemplate("Pose", {{"rotation", 30}, {"scale", 2.5}});
    bb::GameObject* parent = bb::GameObject::Create("Turned");
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({3, 3, 1});
    parent->transform().SetLocalPosition({1, 1, 0});

    // The first pass makes a new copy and returns it at the end; the second pass takes that same
    // copy from the pool. Both have to come out in the same pose.
    for (bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "reused copy" : "new copy");
        bb::GameObject* a = Spawn(t, {5, -2, 0}, &parent->transform());
        EXPECT_EQ(a->transform().parent(), &parent->transform());
        EXPECT_EQ(a->transform().localScale(), (bb::Vec3{1, 1, 1}));
        // Rotation and position are world values here, independent of the parent's turn of 90,
        // while the scale above is local. The comparison is approximate because the values pass
        // through the parent's rotation and scale.
        EXPECT_NEAR(a->transform().rotation(), 30, 1e-3);
        EXPECT_NEAR(a->transform().position().x, 5, 1e-4);
        EXPECT_NEAR(a->transform().position().y, -2, 1e-4);
        Despawn(a);
        // The return clears the local pose, the template's rotation included, so a hand-out has to
        // set the rotation again each time.
        EXPECT_EQ(a->transform().localPosition(), (bb::Vec3{}));
        EXPECT_EQ(a->transform().localEulerAngles(), (bb::Vec3{}));
    }
}

TEST_F(PoolTest, DestroySelfTimerCountsFromEachHandOut) {
    // This list replaces the default one, so the probe is named again next to the timer. The 0.5
    // seconds equal four frames.
    bb::Json timer = {
        {"components", {{{"type", "PoolTestProbe"}}, {{"type", "DestroySelfTimer"}, {"timer", 0.5}}}}};
    const bb::Template* t = ProbeTemplate("Timer", timer);
    bb::GameObject* a = Spawn(t, {});
    Step(3);
    EXPECT_TRUE(a->activeSelf());
    Step(1);
    ASSERT_FALSE(a->activeSelf());

    // Reused: the full time again, even after a return in the middle of a countdown.
    ASSERT_EQ(Spawn(t, {}), a);
    // The hand-out refills the countdown, which had run down to its end in the first use.
    EXPECT_FLOAT_EQ(a->GetComponent<DestroySelfTimer>()->remaining, 0.5f);
    // Two frames use up 0.25 seconds before the early return. If the rest were carried over, the
    // next use would end after two frames; instead it lasts the full four.
    Step(2);
    Despawn(a);
    ASSERT_EQ(Spawn(t, {}), a);
    Step(3);
    EXPECT_TRUE(a->activeSelf());
    Step(1);
    EXPECT_FALSE(a->activeSelf());
    // Two returns by the timer and one direct one in between.
    EXPECT_EQ(Probe(a).despawned, 3);
}

TEST_F(PoolTest, DestroySelfTimerSetterRestartsTheCountdown) {
    bb::Json timer = {{"components", {{{"type", "DestroySelfTimer"}, {"timer", 10}}}}};
    bb::GameObject* a = Spawn(ProbeTemplate("TimerSetter", timer), {});
    Step(1);
    // The new time replaces what is left of the 10 seconds and counts from now, so the copy goes
    // back after two more frames.
    a->GetComponent<DestroySelfTimer>()->SetTimer(2 * kFrame);
    Step(1);
    EXPECT_TRUE(a->activeSelf());
    Step(1);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(PoolTest, KillHandlesObjectsNoPoolHandedOut) {
    // Ref reads as empty once its object is gone, which a plain pointer could not tell; the checks
    // after the frame depend on that.
    bb::Ref<bb::GameObject> loose = bb::GameObject::Create("Loose");
    bb::Ref<bb::GameObject> sleeping = bb::GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    manager->Kill(nullptr);
    manager->Kill(loose.Get());
    manager->Kill(sleeping.Get());
    // Destruction is completed during the frame, so the results are read only afterwards.
    Step(1);
    EXPECT_FALSE(loose);    // unknown and active: destroyed
    EXPECT_TRUE(sleeping);  // inactive: ignored
}

TEST_F(PoolTest, InstanceIsEmptyOnceItsObjectIsDestroyed) {
    EXPECT_EQ(PoolManager::Instance(), manager);

    // A second manager gives way while the first lives.
    bb::Ref<bb::GameObject> second = bb::GameObject::Create("MorePools");
    second->AddComponent<PoolManager>();
    // The second manager marks its whole game object for destruction as soon as it is added, and
    // Instance keeps pointing to the first.
    EXPECT_TRUE(second->IsDestroying());
    EXPECT_EQ(PoolManager::Instance(), manager);

    bb::Destroy(managerObject);
    EXPECT_EQ(PoolManager::Instance(), nullptr);  // already on its way out
    Step(1);
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    EXPECT_FALSE(second);

    bb::GameObject* third = bb::GameObject::Create("NewPools");
    // With the earlier managers gone, a new one can take the place; the rule is one living manager
    // at a time, not one per run.
    auto* replacement = third->AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::Instance(), replacement);
}

TEST_F(PoolTest, ShortcutsMakeAManagerWhenTheSceneHasNone) {
    bb::Destroy(managerObject);
    // The frame finishes the destruction, so the spawn below really starts without a manager.
    Step(1);
    const bb::Template* t = ProbeTemplate("Lazy");
    bb::GameObject* a = Spawn(t, {});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(PoolManager::Instance(), nullptr);
    // The manager made on demand must also receive frame updates, since the pending return is
    // worked off there.
    DespawnDelay(a, 0);
    Step(1);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(PoolTest, PoolsAreKeyedByTemplateNotByName) {
    const bb::Template* first = ProbeTemplate("KeyA");
    const bb::Template* second = ProbeTemplate("KeyB");  // same object name "Crate"
    bb::GameObject* a = Spawn(first, {});
    bb::GameObject* b = Spawn(second, {});
    // Each pool counts for itself, so both first copies end in 0 even though their templates share
    // the object name.
    EXPECT_EQ(a->name, "Crate0");
    EXPECT_EQ(b->name, "Crate0");
    EXPECT_EQ(manager->Pools().size(), 2u);

    // Templates added later leave the earlier ones (and so their pools) intact.
    ProbeTemplate("KeyC");
    // Pools are found by the template's address, so the library must not move existing templates
    // when it grows.
    EXPECT_EQ(bb::TemplateLibrary::Instance().Find("PoolTest/KeyA"), first);
    Despawn(a);
    EXPECT_EQ(Spawn(first, {}), a);
    EXPECT_EQ(Spawn(first, {})->name, "Crate1");  // a new copy, made from the same template
    EXPECT_EQ(manager->Pools().size(), 2u);
}

TEST_F(PoolTest, AbsentTemplateSpawnsNothing) {
    QuietLog quiet;
    // Both calls give an empty result and log at least one line each, hence the count of 2 or more
    // below. No pool may be created for a null template.
    EXPECT_EQ(Spawn(nullptr, {}), nullptr);
    DataPool<PoolTestProbe> data = SpawnSpecial<PoolTestProbe>(nullptr, {});
    EXPECT_FALSE(data);
    EXPECT_FALSE(data.MainScript);
    EXPECT_GE(quiet.count, 2);
    EXPECT_TRUE(manager->Pools().empty());
}

TEST_F(PoolTest, LocalSpawnSetsTheLocalPosition) {
    const bb::Template* t = ProbeTemplate("Local");
    bb::GameObject* parent = bb::GameObject::Create("Panel");
    parent->transform().SetLocalPosition({10, 10, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    // With the parent at 10 and scaled by 2, the world position would be (12, 14); the given
    // numbers have to appear as the local position.
    bb::GameObject* local = SpawnLocal(t, {1, 2, 0}, &parent->transform());
    EXPECT_EQ(local->transform().localPosition(), (bb::Vec3{1, 2, 0}));
    EXPECT_EQ(local->transform().parent(), &parent->transform());
}

// The position of an interface spawn is measured from the element's anchors: a top-left-anchored
// element at (30, -40) sits 30 right of and 40 below the panel's top-left corner.
TEST_F(PoolTest, InterfaceSpawnSetsTheAnchoredPosition) {
    // The fixture does not register the interface types, and the template below names
    // RectTransform.
    bb::RegisterUiTypes();
    const bb::Template* t = ProbeTemplate(
        "Ui", {{"components",
                {{{"type", "RectTransform"}, {"preset", "topLeft"}, {"sizeDelta", {20, 10}}},
                 {{"type", "PoolTestProbe"}}}}});
    bb::GameObject* panel = bb::GameObject::Create("Panel");
    auto* panelRect = panel->AddComponent<bb::RectTransform>();
    panelRect->SetSizeDelta({200, 100});  // centred pivot: the top-left corner is (-100, 50)

    bb::GameObject* flat = UISpawn(t, bb::Vec2{30, -40}, &panel->transform());
    bb::GameObject* deep = UISpawn(t, bb::Vec3{5, 6, 7}, &panel->transform());
    auto* flatRect = flat->GetComponent<bb::RectTransform>();
    ASSERT_TRUE(flatRect);
    EXPECT_EQ(flatRect->anchoredPosition(), (bb::Vec2{30, -40}));
    // Corner plus offset: -100 + 30 = -70 and 50 - 40 = 10.
    EXPECT_EQ(flat->transform().localPosition().xy(), (bb::Vec2{-70, 10}));
    EXPECT_EQ(deep->GetComponent<bb::RectTransform>()->anchoredPosition(), (bb::Vec2{5, 6}));
    // Again from the corner: -100 + 5 = -95 and 50 + 6 = 56. The anchored position has only two
    // parts, so the depth of 7 goes straight into the local position.
    EXPECT_EQ(deep->transform().localPosition(), (bb::Vec3{-95, 56, 7}));
    EXPECT_EQ(deep->transform().parent(), &panel->transform());

    // A copy that is no interface element stays where the spawn put it.
    bb::GameObject* plain = UISpawn(ProbeTemplate("NotUi"), bb::Vec2{30, -40}, &panel->transform());
    EXPECT_EQ(plain->transform().localPosition().xy(), (bb::Vec2{0, 0}));
}

TEST_F(PoolTest, DestroyAllChildWithPoolEmptiesTheContainer) {
    const bb::Template* t = ProbeTemplate("Grid");
    bb::GameObject* list = bb::GameObject::Create("List");
    bb::GameObject* a = Spawn(t, {}, &list->transform());
    bb::GameObject* b = Spawn(t, {}, &list->transform());
    bb::Ref<bb::GameObject> plain = bb::GameObject::Create("Plain", &list->transform());

    // Children that came from a pool go back to it, and the others are destroyed.
    DestroyAllChildWithPool(list->transform());
    // Checked before any frame runs: the plain child has left the list at once, although its
    // object disappears only with the next frame.
    EXPECT_EQ(list->transform().childCount(), 0);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(a->transform().parent(), &manager->FindPool(t)->Holder()->transform());
    Step(1);
    EXPECT_FALSE(plain);
}

TEST_F(PoolTest, ObjectManagerReusesDeactivatedObjectsByName) {
    bb::TemplateLibrary::Instance().Add("PoolTest/Barrel", {{"name", "Barrel"}});
    auto* objects = bb::GameObject::Create("Objects")->AddComponent<ObjectManager>();
    // The manager looks objects up by name among these templates, which is why "Cone" below gives
    // null.
    objects->objectTemplates = {bb::TemplateLibrary::Instance().Find("PoolTest/Barrel")};

    bb::GameObject* first = objects->GetObject("Barrel");
    ASSERT_NE(first, nullptr);
    // No number is added here, unlike in the pools, since the name is what finds the object again.
    EXPECT_EQ(first->name, "Barrel");
    bb::GameObject* second = objects->GetObject("Barrel");  // the first is still in use
    EXPECT_NE(second, first);
    // There is no return call in this manager: switching an object off is what frees it for the
    // next request, which switches it on again.
    first->SetActive(false);
    EXPECT_EQ(objects->GetObject("Barrel"), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(objects->GetObject("Cone"), nullptr);
    // Neither the reuse nor the failed request added an entry.
    EXPECT_EQ(objects->pooledObjs.size(), 2u);
}

TEST_F(PoolTest, TrailIsClearedOnReturnSoAReusedCopyDoesNotStreak) {
    const bb::Template* t = bb::TemplateLibrary::Instance().Add(
        "PoolTest/Bullet", {{"name", "Bullet"},
                            {"components",
                             {{{"type", "TrailRenderer"}, {"minVertexDistance", 0.01}, {"time", 10}},
                              {{"type", "TrailClearWithPool"}}}}});
    bb::GameObject* a = Spawn(t, {});
    // Each step of 1 is far above the minimum distance of 0.01, and the 0.375 seconds are far
    // below the 10 seconds a point lives, so every frame leaves a point.
    for (float x : {1.0f, 2.0f, 3.0f}) {
        a->transform().SetPosition(bb::Vec3{x, 0, 0});
        Step(1);
    }
    auto* trail = a->GetComponent<bb::TrailRenderer>();
    ASSERT_GE(trail->positionCount(), 3);
    Despawn(a);
    EXPECT_EQ(trail->positionCount(), 0);

    // Had the old points stayed, the trail would now run from x = 3 to x = 10. Only the point at
    // the new place may exist after the first frame.
    ASSERT_EQ(Spawn(t, {10, 0, 0}), a);
    Step(1);
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), (bb::Vec2{10, 0}));
}

class MatchSortingParentTest : public PoolTest {
protected:
    // The base part runs first because it registers the types and creates the manager the spawns
    // use. Order 7 on the figure is what the expected 8 is derived from.
    void SetUp() override {
        PoolTest::SetUp();
        figure = bb::GameObject::Create("Figure");
        auto* sprite = figure->AddComponent<bb::SpriteRenderer>();
        sprite->sortingLayerName = "Figures";
        sprite->sortingOrder = 7;
        figure->AddComponent<PoolTestSortingSource>();
        arm = bb::GameObject::Create("Arm", &figure->transform());  // the source is not the direct parent
        bare = bb::GameObject::Create("Bare");
        bare->AddComponent<PoolTestSortingSource>();  // a source without a renderer
        sticker = bb::TemplateLibrary::Instance().Add(
            "PoolTest/Sticker",
            {{"name", "Sticker"},
             {"components", {{{"type", "SpriteRenderer"}}, {{"type", "MatchSortingParent"}}}}});
    }
    // Reads the sprite without a null check, so it is meant for objects that have a
    // SpriteRenderer.
    static std::pair<std::string, int> Sorting(bb::GameObject* go) {
        auto* sprite = go->GetComponent<bb::SpriteRenderer>();
        return {sprite->sortingLayerName, sprite->sortingOrder};
    }

    bb::GameObject* figure = nullptr;
    bb::GameObject* arm = nullptr;
    bb::GameObject* bare = nullptr;
    const bb::Template* sticker = nullptr;
};

TEST_F(MatchSortingParentTest, HandOutSortsJustAboveTheNearestSource) {
    using Sort = std::pair<std::string, int>;
    // The search passes the arm, finds the source on the figure and takes its layer with order 7 +
    // 1 = 8. The next two cases have no usable renderer, so the sprite keeps its defaults.
    EXPECT_EQ(Sorting(Spawn(sticker, {}, &arm->transform())), (Sort{"Figures", 8}));
    EXPECT_EQ(Sorting(Spawn(sticker, {}, &bare->transform())), (Sort{"Default", 0}));
    EXPECT_EQ(Sorting(Spawn(sticker, {}, nullptr)), (Sort{"Default", 0}));
}

TEST_F(MatchSortingParentTest, PlacedCopiesMatchAtTheirFirstFrameOnlyWhenAsked) {
    // Instantiate goes past the pools, so no hand-out triggers the matching here; what remains is
    // the first frame, and that looks at isAwake.
    bb::GameObject* asked = bb::Instantiate(*sticker, &arm->transform());
    // Has to be set before the first frame runs, because that is when the flag is read.
    asked->GetComponent<MatchSortingParent>()->isAwake = true;
    bb::GameObject* notAsked = bb::Instantiate(*sticker, &arm->transform());
    Step(1);
    EXPECT_EQ(Sorting(asked), (std::pair<std::string, int>{"Figures", 8}));
    EXPECT_EQ(Sorting(notAsked), (std::pair<std::string, int>{"Default", 0}));
}

}  // namespace
}  // namespace game

/*
 * Checks which collision and trigger events components receive, in which step, and with what data.
 * Small listener components do the work: one logs events, one notes the steps of its stays in an
 * outside list, and two change the scene from inside a handler. The tests let bodies fall onto or
 * through something and afterwards compare what was heard, often from both sides of the contact.
 * Log entries carry the world's step count, so order can be checked as well as totals. The last
 * test destroys, disables and creates objects during delivery, which later events and steps have
 * to survive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"

namespace bb::testing {
namespace {

// Writes down every physics event it receives, with the fixed step it came in.
class Recorder final : public Component {
public:
    struct Entry {
        std::string what;
        std::string other;
        long step;
    };
    void OnCollisionEnter2D(const Collision2D& c) override {
        Add("enter", c.collider);
        // Keeps the whole collision, so a test can look at points, normals and velocities after
        // the run.
        enters.push_back(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Add("stay", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c.collider); }
    void OnTriggerEnter2D(Collider2D& other) override { Add("trigger-enter", &other); }
    void OnTriggerStay2D(Collider2D& other) override { Add("trigger-stay", &other); }
    void OnTriggerExit2D(Collider2D& other) override { Add("trigger-exit", &other); }

    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : log) n += e.what == what;
        return n;
    }
    // Returns -1 when the event did not come. In a comparison such as First(a) < First(b) a
    // missing a would pass, so check Count as well.
    long First(const std::string& what) const {
        for (const Entry& e : log)
            if (e.what == what) return e.step;
        return -1;
    }
    // Overwrites the result on each match, so the latest one remains; -1 again means that there
    // was none.
    long Last(const std::string& what) const {
        long last = -1;
        for (const Entry& e : log)
            if (e.what == what) last = e.step;
        return last;
    }

    // Kept in order of arrival, which First, Last and the checks on front() depend on.
    std::vector<Entry> log;
    std::vector<Collision2D> enters;

private:
    void Add(const char* what, Collider2D* other) {
        // Reads the step from the current world, so events may be logged only while a PhysicsWorld
        // exists.
        long step = PhysicsWorld::Current()->stepCount();
        log.push_back({what, other ? other->name() : "?", step});
    }
};

class ContactEventTest : public PhysicsTest {};

TEST_F(ContactEventTest, TriggerReportsEnterStayAndExit) {
    GameObject* zone = StaticBox("Zone", {0, 5}, {4, 1});
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    // The zone covers y 4.5 to 5.5. With radius 0.25 the ball touches it at 5.75 and leaves at
    // 4.25, after falls of 2.25 and 3.75 units, or about 0.68 s and 0.87 s. That leaves some nine
    // steps inside, enough for several stays.
    Rigidbody2D* ball = Ball("Ball", {0, 8}, 0.25f);
    auto* ballLog = ball->gameObject()->AddComponent<Recorder>();

    Seconds(2);
    for (Recorder* r : {zoneLog, ballLog}) {
        EXPECT_EQ(r->Count("trigger-enter"), 1);
        EXPECT_GE(r->Count("trigger-stay"), 2);
        EXPECT_EQ(r->Count("trigger-exit"), 1);
        // Enter and stay must not share a step: the first stay comes in a later step than the
        // enter, and the last stay before the exit.
        EXPECT_LT(r->First("trigger-enter"), r->First("trigger-stay"));
        EXPECT_LT(r->Last("trigger-stay"), r->First("trigger-exit"));
        EXPECT_EQ(r->Count("enter"), 0) << "a trigger is no collision";
    }
    EXPECT_EQ(zoneLog->log.front().other, "Ball");
    EXPECT_EQ(ballLog->log.front().other, "Zone");
    EXPECT_LT(ball->position().y, 0.0f) << "it fell through";
}

// Writes the step of every stay it hears into a list that outlives it.
class StayLog final : public Component {
public:
    // The list is only borrowed. It must outlive the component, and this lets the test read it
    // after the component has been destroyed.
    explicit StayLog(std::vector<long>* steps) : steps_(steps) {}
    void OnCollisionStay2D(const Collision2D&) override { steps_->push_back(PhysicsWorld::Current()->stepCount()); }

private:
    std::vector<long>* steps_;
};

// Objects whose components handle no event are passed by; one that gains a handler while a
// contact lasts hears it from the next step on, and one whose handler goes hears nothing more.
TEST_F(ContactEventTest, AHandlerAddedOrRemovedMidContactHearsExactlyItsSteps) {
    StaticBox("Ground", {0, 0}, {20, 1});
    Rigidbody2D* ball = Ball("Ball", {0, 0.75f}, 0.25f);
    // The checks below expect one stay for each step, so the ball must not fall asleep. It starts
    // at 0.75, which is the ground's top at 0.5 plus its radius, and so rests from the beginning.
    ball->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    Seconds(0.5f);  // resting on the ground: a stay every step
    std::vector<long> first, second;
    auto* late = ball->gameObject()->AddComponent<StayLog>(&first);
    const long added = physics.stepCount();
    Seconds(0.2f);
    const long swapped = physics.stepCount();
    // Both changes are made between two steps, so the handover is sharp. The old handler hears its
    // last stay in step swapped and the new one its first in swapped + 1, with no step lost.
    ball->gameObject()->AddComponent<StayLog>(&second);
    Destroy(late);
    Seconds(0.2f);
    const long gone = physics.stepCount();
    for (Component* c : ball->gameObject()->components())
        if (dynamic_cast<StayLog*>(c)) Destroy(c);
    Seconds(0.2f);
    // Size is asserted first because front() and back() on an empty vector are undefined. With
    // 0.02 s steps, 0.2 s gives 10 entries, numbered added + 1 to added + 10.
    ASSERT_EQ(first.size(), static_cast<size_t>(swapped - added));
    EXPECT_EQ(first.front(), added + 1);
    EXPECT_EQ(first.back(), swapped);
    ASSERT_EQ(second.size(), static_cast<size_t>(gone - swapped));
    EXPECT_EQ(second.front(), swapped + 1);
    EXPECT_EQ(second.back(), gone) << "nothing after the last handler went";
}

TEST_F(ContactEventTest, CollisionCarriesContactPointsAndImpactVelocity) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<Recorder>();
    Rigidbody2D* ball = Ball("Ball", {0, 5.5f}, 0.5f);
    auto* ballLog = ball->gameObject()->AddComponent<Recorder>();
    Seconds(1.5f);

    ASSERT_EQ(groundLog->enters.size(), 1u);
    ASSERT_EQ(ballLog->enters.size(), 1u);
    // An event is told from the receiver's side: collider and rigidbody are the other party's,
    // otherCollider and otherRigidbody the receiver's own. The ground has no body, so its
    // otherRigidbody is null.
    const Collision2D& seenByGround = groundLog->enters[0];
    EXPECT_EQ(seenByGround.collider, ball->GetComponent<CircleCollider2D>());
    EXPECT_EQ(seenByGround.otherCollider, ground->GetComponent<BoxCollider2D>());
    EXPECT_EQ(seenByGround.rigidbody, ball);
    EXPECT_EQ(seenByGround.otherRigidbody, nullptr);
    EXPECT_EQ(seenByGround.gameObject, ball->gameObject());
    // Fell 5 m: about sqrt(2 g h) on arrival, measured before the bounce was solved.
    EXPECT_NEAR(seenByGround.relativeVelocity.Length(), std::sqrt(2 * 9.81f * 5), 0.5f);
    EXPECT_LT(seenByGround.relativeVelocity.y, 0.0f) << "incoming minus receiver: the ball moves down";
    ASSERT_EQ(seenByGround.contactCount, 1);
    EXPECT_NEAR(seenByGround.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.0f, 1e-3f) << "towards the receiver (the ground)";
    EXPECT_GT(seenByGround.contacts[0].normalImpulse, 0.0f);

    // The same contact heard by the ball has the parties swapped, and both the normal and the
    // relative velocity change sign.
    const Collision2D& seenByBall = ballLog->enters[0];
    EXPECT_EQ(seenByBall.collider, ground->GetComponent<BoxCollider2D>());
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(seenByBall.relativeVelocity.y, -seenByGround.relativeVelocity.y, 1e-4f);
    EXPECT_GT(ballLog->Count("stay"), 5);

    // The teleport lifts the ball off the ground, and the steps that follow let the contact end,
    // with one exit for each party.
    ball->transform().SetPosition(Vec2{0, 10});
    Step(2);
    EXPECT_EQ(ballLog->Count("exit"), 1);
    EXPECT_EQ(groundLog->Count("exit"), 1);
}

TEST_F(ContactEventTest, BodyObjectHearsItsChildColliders) {
    Ground();
    Rigidbody2D* body = DynamicBox("Body", {0, 3});
    auto* bodyLog = body->gameObject()->AddComponent<Recorder>();
    // The foot's underside is at 2 - 0.25 = 1.75 and the body's own at 2.5, so the foot lands
    // first. The event goes to the foot and to the object with the body, and otherCollider tells
    // the latter which of its colliders was hit.
    GameObject* foot = StaticBox("Foot", {0, 2}, {0.5f, 0.5f}, &body->transform());
    auto* footLog = foot->AddComponent<Recorder>();
    Seconds(2);
    EXPECT_EQ(footLog->Count("enter"), 1);
    EXPECT_EQ(bodyLog->Count("enter"), 1);
    ASSERT_FALSE(bodyLog->enters.empty());
    EXPECT_EQ(bodyLog->enters[0].otherCollider, foot->GetComponent<BoxCollider2D>());
    EXPECT_EQ(bodyLog->enters[0].otherRigidbody, body);
}

class SelfDisabler final : public Component {
public:
    void OnCollisionEnter2D(const Collision2D&) override { gameObject()->SetActive(false); }
};

// Handlers that destroy, disable and create things while events are being delivered.
class Vandal final : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++hits;
        // An object that disables itself is counted but spared, so the test can tell disabling
        // from destroying.
        if (c.gameObject->GetComponent<SelfDisabler>()) return;
        // The lines below still use the object and its components, so this handler relies on
        // Destroy leaving them in memory until it returns.
        Destroy(c.gameObject);
        if (spawn) {
            Rigidbody2D* spawned = GameObject::Create("Spawned")->AddComponent<Rigidbody2D>();
            spawned->gameObject()->AddComponent<CircleCollider2D>();
            // The position is set before the hinge is added, so the joint is made where the object
            // is meant to hang, well away from the others.
            spawned->transform().SetPosition(Vec2{20, 5});
            spawned->gameObject()->AddComponent<HingeJoint2D>();
            // Only the first hit spawns, which keeps the object found by name later unique.
            spawn = false;
        }
        if (c.rigidbody) c.rigidbody->SetEnabled(false);  // its body goes at once
        if (auto* joint = c.gameObject->GetComponent<Joint2D>()) Destroy(joint);
    }
    int hits = 0;
    bool spawn = true;
};

TEST_F(ContactEventTest, HandlersMayDestroyAndCreateObjects) {
    GameObject* ground = Ground();
    auto* vandal = ground->AddComponent<Vandal>();
    auto* groundLog = ground->AddComponent<Recorder>();
    std::vector<Rigidbody2D*> balls;
    for (int i = 0; i < 5; ++i) {
        Rigidbody2D* b = Ball("Ball" + std::to_string(i), {i * 1.5f - 3.0f, 2});
        Rigidbody2D* tag = Ball("Tag" + std::to_string(i), {i * 1.5f - 3.0f, 2.6f}, 0.1f);
        // The joint ties each ball to a small tag above it, so destroying the ball also has to
        // deal with a live joint whose other body remains.
        b->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(tag);
        balls.push_back(b);
    }
    Rigidbody2D* shy = Ball("Shy", {6, 2});
    shy->gameObject()->AddComponent<SelfDisabler>();
    // Two balls that hit each other and each destroy the other.
    Rigidbody2D* left = Ball("Left", {10, 5});
    // Left stays in place as a static body while Right drops onto it, so the two are sure to meet.
    // Neither spawns anything.
    left->SetBodyType(RigidbodyType2D::Static);
    left->gameObject()->AddComponent<Vandal>()->spawn = false;
    Rigidbody2D* right = Ball("Right", {10, 7});
    right->gameObject()->AddComponent<Vandal>()->spawn = false;

    Seconds(1.5f);
    // Five balls and Shy make 6 hits. Tags set free when their ball is destroyed may land too, so
    // this is a lower bound.
    EXPECT_GE(vandal->hits, 6);
    EXPECT_EQ(GameObject::Find("Ball0"), nullptr);
    // Whichever handler ran first destroyed the other; a doomed object hears no more events.
    EXPECT_TRUE((GameObject::Find("Left") == nullptr) != (GameObject::Find("Right") == nullptr));
    EXPECT_FALSE(shy->gameObject()->activeSelf());
    EXPECT_EQ(groundLog->Count("exit"), 1) << "the disabled ball left the ground; destroyed ones are gone";
    GameObject* spawned = GameObject::Find("Spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->GetComponent<HingeJoint2D>()->isLive());
    EXPECT_NEAR(spawned->transform().position().y, 5.0f, 0.05f) << "its joint holds it";
    // Brings back an object that was disabled inside a handler and runs on. No check follows; the
    // world only has to keep stepping with it.
    shy->gameObject()->SetActive(true);
    Seconds(0.5f);
}

}  // namespace
}  // namespace bb::testing

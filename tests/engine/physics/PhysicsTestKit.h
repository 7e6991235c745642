/*
 * Time moves only when a test calls Step or Seconds, which run the engine in frames of 0.02 s. The
 * builders return the new object or body, so a test can finish setting it up before the next
 * frame.
 */
#pragma once
// Small scene builders shared by the physics tests: a fresh engine and physics world per test.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace bb::testing {

class PhysicsTest : public ::testing::Test {
protected:
    // One fixed step per frame.
    void Step(int frames = 1) { engine.RunFrames(frames, 0.02f); }
    // Adding 0.5 rounds to the nearest frame, as the cast alone would cut off a quotient just
    // under a whole number.
    void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }

    GameObject* StaticBox(const std::string& name, Vec2 position, Vec2 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetPosition(position);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return go;
    }
    GameObject* Ground(float y = 0, float width = 40) {
        // y is the top surface: the box is 1 high, so its centre lies half a unit lower.
        return StaticBox("Ground", {0, y - 0.5f}, {width, 1});
    }

    Rigidbody2D* DynamicBox(const std::string& name, Vec2 position, Vec2 size = {1, 1}) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* rb = go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return rb;
    }
    Rigidbody2D* Ball(const std::string& name, Vec2 position, float radius = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* rb = go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return rb;
    }

    Engine engine;
    // Declared after the engine it refers to, so it is destroyed first.
    PhysicsWorld physics{engine};
};

}  // namespace bb::testing

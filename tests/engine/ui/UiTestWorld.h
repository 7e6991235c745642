/*
 * Gives interface tests an engine that they step by hand, one sixtieth of a second per frame. A
 * test builds a tree from JSON with Build, finds components by path with Get, and acts on it with
 * Tap and Drag, which feed touches to the input and run frames so that the event system can react.
 * Layout is updated on building and again whenever a rectangle is asked for, so positions are
 * current when a touch is aimed.
 */
#pragma once
// A running engine with input and the interface's event system, an output of a chosen size, and
// helpers to build interface trees from template JSON and to touch them.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

namespace uitest {

class UiWorld : public ::testing::Test {
protected:
    // Declared before the two systems that SetUp adds by address, so the engine is constructed
    // first and destroyed last.
    bb::Engine engine;
    bb::Input input;
    bb::EventSystem events;

    void SetUp() override {
        bb::RegisterUiTypes();
        SetOutput(1280, 720);
        engine.AddSystem(&input);
        engine.AddSystem(&events);
    }
    // The output size is not held by the fixture, so it is put back here; otherwise a test at
    // 1920x1080 would pass its size on to the next one.
    void TearDown() override { bb::Screen::SetSize(1280, 720); }

    void SetOutput(int w, int h) { bb::Screen::SetSize(w, h); }

    bb::GameObject* Build(const std::string& json) {
        std::vector<std::string> errors;
        bb::GameObject* go = bb::InstantiateNode(bb::Json::parse(json), nullptr, "ui test", &errors);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        bb::UpdateCanvasLayouts();
        return go;
    }
    template <class T>
    T* Get(bb::GameObject* root, const std::string& path) {
        bb::Transform* t = root->transform().Find(path);
        // EXPECT is used because gtest's ASSERT macros need a function returning void. A wrong
        // path fails the test and gives null, which the caller must not dereference.
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    bb::Rect WorldRect(bb::GameObject* root, const std::string& path) {
        bb::UpdateCanvasLayouts();
        auto* rt = Get<bb::RectTransform>(root, path);
        return rt ? rt->worldRect() : bb::Rect{};
    }
    bb::Vec2 Centre(bb::GameObject* root, const std::string& path) { return WorldRect(root, path).center(); }

    void Frame(int n = 1) { engine.RunFrames(n, 1.0f / 60.0f); }
    void Tap(bb::Vec2 p, int finger = 0) {
        // Press and release fall in separate frames, so the event system gets a frame with the
        // finger down before it goes up.
        input.BeginTouch(p, finger);
        Frame();
        input.EndTouch(p, finger);
        Frame();
    }
    // Press at `from`, move in steps to `to` (a frame each), release there.
    void Drag(bb::Vec2 from, bb::Vec2 to, int steps = 6, bool release = true) {
        input.BeginTouch(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // The cast comes before the division, otherwise i / steps would be an integer 0 until
            // the last step. At i == steps the touch is exactly at the end point.
            input.MoveTouch(bb::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
            Frame();
        }
        // Without the release the finger stays down, which leaves a drag in progress for the
        // caller to check.
        if (release) {
            input.EndTouch(to);
            Frame();
        }
    }
};

// A root canvas with the reference size.
inline std::string CanvasJson(const std::string& children, int sortingOrder = 0,
                              const std::string& name = "Canvas") {
    // The children are pasted in as raw JSON, so several siblings need commas between them, and
    // the name is not escaped.
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "sortingOrder": )" +
           std::to_string(sortingOrder) + R"(}], "children": [)" + children + "]}";
}

inline void ExpectRect(const bb::Rect& r, float x, float y, float w, float h, float tol = 0.05f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

}  // namespace uitest

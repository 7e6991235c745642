/*
 * Reflected components for tests: their lifecycle callbacks append to one shared list, while event
 * methods add to a counter. Tests register the types first, then build objects from code or JSON
 * and inspect the list or the counter.
 */
#pragma once
// Small components that record what the engine calls on them.
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Reflection.h"

namespace coretest {

// An inline function's static is one object for the whole program, so entries stay from test to
// test until something clears them.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public bb::Component {
    BB_COMPONENT(Recorder)
public:
    std::string label = "r";
    float speed = 0;
    int hits = 0;
    bb::Ref<bb::GameObject> other;
    bb::Event<> OnPoke;
    static void Reflect(bb::TypeBuilder<Recorder>& t) {
        t.Field("label", &Recorder::label).Field("speed", &Recorder::speed).Field("other", &Recorder::other);
        t.Field("OnPoke", &Recorder::OnPoke).Method("Hit", &Recorder::Hit).Method("AddHits", &Recorder::AddHits);
    }
    void Hit() { ++hits; }
    void AddHits(int n) { hits += n; }
    // The label is read at the time of the call, so relabelling a component changes its later
    // entries but not earlier ones.
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void Update() override { Calls().push_back(label + ".Update"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

class Special : public Recorder {
    BB_COMPONENT(Special)
public:
    bool armed = false;
    // Base links to Recorder's reflection, which lets lookups on Special find speed and Hit.
    static void Reflect(bb::TypeBuilder<Special>& t) { t.Base<Recorder>().Field("armed", &Special::armed); }
};

inline void RegisterTestTypes() {
    bb::TypeRegistry::Register<Recorder>();
    bb::TypeRegistry::Register<Special>();
}

}  // namespace coretest

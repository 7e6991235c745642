#pragma once
// The running game: scenes, the frame loop, the clock, coroutines, tweens and the systems that
// plug into the loop (physics, rendering, input, audio). One frame:
//   1 input (BeginFrame)  2 fixed steps of 0.02 s: FixedUpdate, then systems' FixedStep (physics and
//   its events)  3 Update, tweens, coroutines  4 LateUpdate  5 Render  6 end of frame: destroy queue,
//   pending scene load.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace bb {

class Component;
class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // The active scene is about to be replaced (its objects are still alive).
    virtual void SceneUnloading(Scene&) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game (the most recently created one still alive).
    static Engine* Current();

    TimeState& time() { return time_; }
    // Scaled seconds not yet stepped by the fixed steps; with time() the whole clock.
    double fixedAccumulator() const { return fixedAccumulator_; }
    void SetFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }
    // Called at the start of every frame, before the clock moves. It may change the frame's real
    // length (a replay feeds the recorded frames with the recorded clock).
    std::function<void(float& realDelta)> frameStarting;
    // Frames the host runs for each frame it shows (a fast replay asks for more); only the last
    // of them is drawn. Read again before each of them.
    int framesPerScreenFrame = 1;
    CoroutineScheduler& coroutines() { return coroutines_; }
    TweenManager& tweens() { return tweens_; }

    // Scenes. A scene is built by a registered builder or by the scene loader (JSON assets).
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Scenes from data: `exists` answers by name, `load` fills the fresh scene.
    void SetSceneLoader(std::function<bool(const std::string& name)> exists,
                        std::function<bool(const std::string& name, Scene&)> load);
    bool HasScene(const std::string& name) const;
    // Replaces the active scene at the end of this frame. Returns false when no such scene exists.
    bool LoadScene(const std::string& name);
    // Replaces it now (between frames: start-up, tests).
    bool LoadSceneNow(const std::string& name);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    const std::string& activeSceneName() const { return active_->name(); }
    // The scene LoadScene asked for this frame, or "" when none is waiting.
    const std::string& pendingSceneName() const { return pendingScene_; }
    void DontDestroyOnLoad(GameObject* object);
    Event<const std::string&> sceneLoaded;

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Runs one frame that lasted realDelta seconds.
    void Frame(float realDelta);
    void RunFrames(int count, float realDelta = 1.0f / 60.0f);

    // Component bookkeeping, used by GameObject.
    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    // The component was enabled (OnEnable delivered): its Start runs before the next Update pass
    // unless it has run already.
    void QueueStart(Component* component);
    void QueueDestroy(Object* object);
    // The component's hooksPaused() changed: its entries in the update passes follow.
    void HooksPausedChanged(Component* component);
    size_t componentCount() const { return liveComponents_; }

    // Walks every object of the loaded scenes (persistent first).
    void ForEachObject(const std::function<void(GameObject&)>& fn);

private:
    // Calls fn on each system there was when the call began, even if one adds or removes systems
    // meanwhile. The list is copied to the stack (the usual few systems cost no allocation).
    template <class Fn>
    void ForEachSystem(Fn&& fn) {
        constexpr size_t kOnStack = 16;
        if (systems_.size() > kOnStack) {
            for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) fn(s);
            return;
        }
        EngineSystem* copy[kOnStack];
        const size_t count = systems_.size();
        std::copy(systems_.begin(), systems_.end(), copy);
        for (size_t i = 0; i < count; ++i) fn(copy[i]);
    }
    void FixedSteps();
    void RunStarts();
    // Heap order of the start queue: the oldest component on top.
    static bool StartsLater(const Component* a, const Component* b);
    enum HookList { kUpdateList, kLateUpdateList, kFixedUpdateList, kHookLists };
    void RunUpdates(HookList list, void (Component::*hook)());
    void FlushDestroyQueue();
    void CompactComponents();
    void SwapScene(const std::string& name);

    TimeState time_;
    CoroutineScheduler coroutines_;
    TweenManager tweens_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::map<std::string, SceneBuilder> builders_;
    std::function<bool(const std::string&)> loaderExists_;
    std::function<bool(const std::string&, Scene&)> loader_;
    std::string pendingScene_;
    std::vector<EngineSystem*> systems_;
    // Per hook, the components whose type has it, in registration order; holes are 0. A paused
    // component's entry has its lowest bit set, so the passes skip it without reading it.
    static constexpr uintptr_t kPausedEntry = 1;
    static uintptr_t EntryOf(const Component* c) {
        return reinterpret_cast<uintptr_t>(c) | (c->hooksPaused() ? kPausedEntry : 0);
    }
    static Component* ComponentOf(uintptr_t entry) { return reinterpret_cast<Component*>(entry & ~kPausedEntry); }
    std::vector<uintptr_t> hookLists_[kHookLists];
    size_t hookListLive_[kHookLists] = {};
    // Enabled components waiting for their Start, a min-heap on registration order.
    std::vector<Component*> startQueue_;
    std::vector<Component*> startDeferred_;
    uint64_t nextOrder_ = 1;
    size_t liveComponents_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    double fixedAccumulator_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace bb

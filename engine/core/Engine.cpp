/*
 * Drives the game one frame at a time: Frame moves the clock, then runs fixed steps, first Starts,
 * updates, tweens, coroutines and rendering, and leaves destruction, scene changes and list
 * compaction to the end, when no update pass is walking the lists. Components are registered into
 * one list per update hook, keep their index in each, and leave a zero behind when they go, so
 * indices stay valid during a pass. QueueDestroy and LoadScene only record a request;
 * FlushDestroyQueue and SwapScene carry it out.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace bb {

namespace {
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}
}  // namespace

Engine::Engine() {
    // Engines form a chain through previous_, so the destructor can make the earlier one current
    // again; this holds when they die in reverse order of creation.
    previous_ = CurrentEngine();
    CurrentEngine() = this;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    active_ = std::make_unique<Scene>("Empty");
}

Engine::~Engine() {
    // Objects go first (their OnDestroy may still use tweens and coroutines).
    active_->DestroyAll();
    persistent_->DestroyAll();
    tweens_.KillAll();
    // Freed here and not by member destruction, which would come after Current() changed and the
    // hook lists, declared later than the scenes, were gone.
    active_.reset();
    persistent_.reset();
    CurrentEngine() = previous_;
}

Engine* Engine::Current() { return CurrentEngine(); }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }
void Engine::SetSceneLoader(std::function<bool(const std::string&)> exists,
                            std::function<bool(const std::string&, Scene&)> load) {
    loaderExists_ = std::move(exists);
    loader_ = std::move(load);
}

bool Engine::HasScene(const std::string& name) const {
    return builders_.count(name) || (loaderExists_ && loaderExists_(name));
}

bool Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        LogError("no scene named " + name);
        return false;
    }
    // Only the name is kept until the frame ends, so a second call in the same frame replaces the
    // first.
    pendingScene_ = name;
    return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        LogError("no scene named " + name);
        return false;
    }
    SwapScene(name);
    return true;
}

void Engine::SwapScene(const std::string& name) {
    ForEachSystem([&](EngineSystem* s) { s->SceneUnloading(*active_); });
    active_->DestroyAll();
    // Anything queued for destruction goes before the assignment below frees the old scene.
    FlushDestroyQueue();
    active_ = std::make_unique<Scene>(name);
    if (auto it = builders_.find(name); it != builders_.end()) {
        it->second(*active_);
    } else if (!loader_ || !loader_(name, *active_)) {
        LogError("scene could not be loaded: " + name);
    }
    sceneLoaded.Invoke(name);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform().root();
    root->gameObject()->MoveToScene(persistent_.get());
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
// A round already under way works on a copy and may still call the removed system, which must stay
// alive until that round ends.
void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

namespace {
// Indexed by HookList, so the order must match that enum.
constexpr uint8_t kListHooks[] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate};
}  // namespace

bool Engine::StartsLater(const Component* a, const Component* b) { return a->order_ > b->order_; }

void Engine::RegisterComponent(Component* component) {
    const TypeInfo& type = component->GetType();
    // A subclass that did not register itself may add hooks of its own: it gets every hook.
    component->hooks_ = type.cppType == typeid(*component) ? type.hooks : uint8_t{kAllHooks};
    // Numbers begin at 1 because 0 marks a component that is not registered.
    component->order_ = nextOrder_++;
    for (int l = 0; l < kHookLists; ++l) {
        if (!(component->hooks_ & kListHooks[l])) continue;
        component->hookSlots_[l] = static_cast<int>(hookLists_[l].size());
        hookLists_[l].push_back(EntryOf(component));
        ++hookListLive_[l];
    }
    ++liveComponents_;
}

void Engine::UnregisterComponent(Component* component) {
    if (component->order_ == 0) return;  // never registered, or gone already
    component->order_ = 0;
    if (component->gameObject_) component->gameObject_->hooksStale_ = true;
    --liveComponents_;
    for (int l = 0; l < kHookLists; ++l) {
        int& slot = component->hookSlots_[l];
        if (slot >= 0 && slot < static_cast<int>(hookLists_[l].size()) &&
            ComponentOf(hookLists_[l][slot]) == component) {
            // A hole instead of an erase: the other components' slots and a pass in progress rely
            // on fixed indices.
            hookLists_[l][slot] = 0;
            --hookListLive_[l];
        }
        slot = -1;
    }
    if (component->startQueued_) {
        component->startQueued_ = false;
        if (std::erase(startQueue_, component)) std::make_heap(startQueue_.begin(), startQueue_.end(), StartsLater);
        std::erase(startDeferred_, component);
    }
}

void Engine::QueueStart(Component* component) {
    if (component->started_ || component->startQueued_ || component->order_ == 0) return;
    if (!(component->hooks_ & kFrameHooks)) {
        component->started_ = true;  // no hook to run ever: it counts as started at once
        return;
    }
    component->startQueued_ = true;
    startQueue_.push_back(component);
    std::push_heap(startQueue_.begin(), startQueue_.end(), StartsLater);
}

// Rewrites the entry in place, so a component paused in the middle of a pass is skipped if its
// turn has not come.
void Engine::HooksPausedChanged(Component* component) {
    for (int l = 0; l < kHookLists; ++l) {
        const int slot = component->hookSlots_[l];
        if (slot >= 0 && slot < static_cast<int>(hookLists_[l].size()) &&
            ComponentOf(hookLists_[l][slot]) == component)
            hookLists_[l][slot] = EntryOf(component);
    }
}

void Engine::QueueDestroy(Object* object) { destroyQueue_.emplace_back(object); }

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) {
    for (Scene* scene : {persistent_.get(), active_.get()}) {
        for (size_t i = 0; i < scene->objects_.size(); ++i) fn(*scene->objects_[i]);
    }
}

void Engine::Frame(float realDelta) {
    if (frameStarting) frameStarting(realDelta);
    TimeState& t = time_;
    // With a cap of 0.1, a stall of 0.5 s counts as 0.1 and the game slows instead of jumping; a
    // negative length counts as 0.
    t.unscaledDeltaTime = std::clamp(realDelta, 0.0f, t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    ++t.frameCount;

    ForEachSystem([](EngineSystem* s) { s->BeginFrame(); });
    FixedSteps();
    // Starts follow the fixed steps, so a component started here can get its first Update this
    // frame but its first FixedUpdate only in a later one.
    RunStarts();
    RunUpdates(kUpdateList, &Component::Update);
    tweens_.Update(t.deltaTime, t.unscaledDeltaTime);
    coroutines_.ResumeAfterUpdate();
    ForEachSystem([](EngineSystem* s) { s->AfterUpdate(); });
    RunUpdates(kLateUpdateList, &Component::LateUpdate);
    ForEachSystem([](EngineSystem* s) { s->Render(); });
    coroutines_.ResumeEndOfFrame();
    FlushDestroyQueue();
    ForEachSystem([](EngineSystem* s) { s->EndFrame(); });
    if (!pendingScene_.empty()) {
        // Emptied before the swap, so a LoadScene call made while the new scene is built is kept
        // for the next frame.
        std::string name = std::exchange(pendingScene_, {});
        SwapScene(name);
    }
    CompactComponents();
}

void Engine::RunFrames(int count, float realDelta) {
    for (int i = 0; i < count; ++i) Frame(realDelta);
}

void Engine::FixedSteps() {
    TimeState& t = time_;
    fixedAccumulator_ += t.deltaTime;
    // Never more than the frame cap's worth of steps, so a slow frame cannot snowball.
    int maxSteps = static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime) + 1;
    int steps = 0;
    // At 60 frames a second and steps of 0.02, six frames give five steps: the sums before
    // stepping are 0.0167, 0.0333, 0.03, 0.0267, 0.0233 and 0.02. The small tolerance keeps
    // rounding from delaying that last one; a slightly negative rest carries over.
    while (fixedAccumulator_ + 1e-6 >= t.fixedDeltaTime && steps < maxSteps) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        RunUpdates(kFixedUpdateList, &Component::FixedUpdate);
        ForEachSystem([&](EngineSystem* s) { s->FixedStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
        coroutines_.ResumeAfterFixedStep();
    }
    // Reaching the limit drops the time still owed instead of carrying it into the next frame.
    if (steps >= maxSteps) fixedAccumulator_ = 0;
}

namespace {
constexpr size_t kKeptStartRoom = 256;
}  // namespace

void Engine::RunStarts() {
    // Start runs once, before the first Update, for every component that is active by now, oldest
    // first. One enabled during this pass joins it when it is newer than the one starting; an
    // older one waits for the next frame.
    uint64_t cursor = 0;
    while (!startQueue_.empty()) {
        std::pop_heap(startQueue_.begin(), startQueue_.end(), StartsLater);
        Component* c = startQueue_.back();
        startQueue_.pop_back();
        // If order 5, while starting, enables 9 and 3, then 9 starts in this pass and 3 is
        // deferred; its startQueued_ stays set, so it is not queued twice.
        if (c->order_ < cursor) {
            startDeferred_.push_back(c);
            continue;
        }
        cursor = c->order_;
        c->startQueued_ = false;
        // One disabled since it was queued is queued again when it is next enabled.
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled() && !c->IsDestroying()) {
            // Set before the call, so a component that disables and enables itself inside Start is
            // not queued again.
            c->started_ = true;
            c->Start();
        }
    }
    for (Component* c : startDeferred_) {
        startQueue_.push_back(c);
        std::push_heap(startQueue_.begin(), startQueue_.end(), StartsLater);
    }
    startDeferred_.clear();
    // A burst of spawns grows the queue to thousands; once drained it gives the room back.
    if (startQueue_.empty() && startQueue_.capacity() > kKeptStartRoom) std::vector<Component*>().swap(startQueue_);
}

void Engine::RunUpdates(HookList list, void (Component::*hook)()) {
    std::vector<uintptr_t>& entries = hookLists_[list];
    size_t count = entries.size();  // components made during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        const uintptr_t entry = entries[i];
        if (!entry || (entry & kPausedEntry)) continue;  // a hole, or paused: not even read
        Component* c = ComponentOf(entry);
        // enabledCalled_ is "enabled and active in the hierarchy" without a visit to the object.
        if (c->started_ && c->enabledCalled_ && !c->IsDestroying()) (c->*hook)();
    }
}

void Engine::FlushDestroyQueue() {
    // Destroying may queue more (OnDestroy destroying others), so loop until quiet.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                go->DestroyNow();
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject* owner = c->gameObject();
                for (size_t i = 0; i < owner->components_.size(); ++i) {
                    if (owner->components_[i] != c) continue;
                    // OnDisable pairs with enabledCalled_ and OnDestroy with awoken_, so a
                    // component that is not enabled at this point skips the first.
                    if (c->enabledCalled_) {
                        c->enabledCalled_ = false;
                        c->OnDisable();
                    }
                    if (c->awoken_) c->OnDestroy();
                    coroutines_.StopAll(c);
                    // The hook lists and the owner hold raw pointers, so both let go before the
                    // delete.
                    UnregisterComponent(c);
                    owner->components_.erase(owner->components_.begin() + i);
                    owner->hooksStale_ = true;
                    delete c;
                    break;
                }
            }
        }
    }
}

void Engine::CompactComponents() {
    for (int l = 0; l < kHookLists; ++l) {
        std::vector<uintptr_t>& list = hookLists_[l];
        // Packs only lists of 64 or more entries that are at least half holes: 100 entries with 40
        // live are packed, with 60 live they are left.
        if (list.size() < 64 || hookListLive_[l] * 2 > list.size()) continue;
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            // Live entries slide down in order and each component learns its new index; the paused
            // bit travels with the entry.
            ComponentOf(list[r])->hookSlots_[l] = static_cast<int>(w);
            list[w++] = list[r];
        }
        list.resize(w);
    }
}

}  // namespace bb

#pragma once
// Waiting routines for components: `co_await WaitForSeconds{1.5f};` inside a function returning
// Coroutine. They resume on the main thread after Update and end with the component that owns them.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace bb {

class Component;

struct WaitForSeconds {
    float seconds;
};  // game time: stops while the time scale is 0
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};  // resumes after LateUpdate of this frame
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Coroutine {
public:
    enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, FixedUpdate, Until, Child };
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;     // clock value at which the wait ends
        long suspendFrame = -1;  // frame of the suspension: waits never end in the same frame
        std::function<bool()> condition;
        std::shared_ptr<bool> childDone;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitUntil w);
        // Awaiting another routine runs it (owned by the same component) and waits for its end.
        std::suspend_always await_transform(Coroutine child);
        Component* owner = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Runs every routine of the engine. One per engine.
class CoroutineScheduler {
public:
    ~CoroutineScheduler();
    // Runs the routine to its first wait now, then keeps it until it ends.
    void Start(Component* owner, Coroutine routine);
    void StopAll(const Component* owner);
    // Resumes the routines whose wait of this kind is over.
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();
    void ResumeAfterFixedStep();
    size_t RunningCount() const;

private:
    struct Entry {
        Ref<Component> owner;
        Coroutine::Handle handle;
        bool stopped = false;
    };
    void Resume(Entry& entry);
    bool Ready(const Coroutine::promise_type& p, Coroutine::WaitKind phase) const;
    void Pass(Coroutine::WaitKind phase);
    void Sweep();
    std::vector<Entry> entries_;
    int running_ = 0;  // depth of resumes in progress
};

}  // namespace bb

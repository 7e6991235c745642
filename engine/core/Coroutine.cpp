/*
 * Runs waiting routines without threads: awaiting a wait type stores the kind of wait and its end
 * in the promise and suspends, and the scheduler resumes the handle once that wait is over. Start
 * gives a routine its first run and keeps it in entries_ if it has not ended. Each Pass serves one
 * phase of the frame, marks ended or ownerless routines as stopped, and leaves their destruction
 * to Sweep.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace bb {

namespace {
long Frame() { return Time::frameCount(); }
double ScaledClock() { return Engine::Current()->time().time; }
double RealClock() { return Engine::Current()->time().unscaledTime; }
}  // namespace

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    // The end is fixed as a clock value at the await: 1.5 seconds awaited at time 2.0 gives 3.5,
    // and the first pass at or after that resumes.
    resumeAt = ScaledClock() + w.seconds;
    suspendFrame = Frame();
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    resumeAt = RealClock() + w.seconds;
    suspendFrame = Frame();
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    suspendFrame = Frame();
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    suspendFrame = Frame();
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = WaitKind::FixedUpdate;
    suspendFrame = Frame();
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    suspendFrame = Frame();
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(Coroutine child) {
    wait = WaitKind::Child;
    suspendFrame = -1;  // a finished child lets the parent go on in the same pass
    auto h = child.Release();
    // The shared flag is taken before Start, which destroys the child's frame if the child ends in
    // its first run; the flag outlives it.
    childDone = h.promise().done;
    if (owner) {
        Engine::Current()->coroutines().Start(owner, Coroutine(h));
    } else {
        h.destroy();
        *childDone = true;
    }
    return {};
}

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

void CoroutineScheduler::Start(Component* owner, Coroutine routine) {
    if (!routine.valid() || !owner) return;
    // Runs on a local entry that joins entries_ only if the routine is still waiting afterwards;
    // one that ends at once is destroyed here.
    Entry entry{owner, routine.Release()};
    entry.handle.promise().owner = owner;
    Resume(entry);
    if (entry.handle && !entry.handle.done() && !entry.stopped) {
        entries_.push_back(entry);
    } else if (entry.handle) {
        entry.handle.destroy();
    }
}

void CoroutineScheduler::Resume(Entry& entry) {
    ++running_;
    entry.handle.promise().wait = Coroutine::WaitKind::None;
    entry.handle.resume();
    --running_;
    // The promise holds the exception, so it is logged here and ends the routine instead of
    // leaving the frame loop.
    if (auto error = entry.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            LogError(std::string("coroutine stopped by an error: ") + ex.what());
        } catch (...) {
            LogError("coroutine stopped by an unknown error");
        }
        entry.stopped = true;
    }
}

void CoroutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner.Get() == owner || e.handle.promise().owner == owner) e.stopped = true;
    // A frame must not be destroyed while it is being resumed, so in that case entries are only
    // marked and a later sweep frees them.
    if (running_ == 0) Sweep();
}

bool CoroutineScheduler::Ready(const Coroutine::promise_type& p, Coroutine::WaitKind phase) const {
    using K = Coroutine::WaitKind;
    if (p.wait == K::Child) return phase == K::NextFrame && *p.childDone;
    // End-of-frame and fixed-step waits are exempt: one begun in Update may end in this very
    // frame, and several fixed steps can share a frame.
    if (p.suspendFrame == Frame() && p.wait != K::EndOfFrame && p.wait != K::FixedUpdate) return false;
    switch (p.wait) {
        case K::Seconds: return phase == K::NextFrame && ScaledClock() >= p.resumeAt;
        case K::Realtime: return phase == K::NextFrame && RealClock() >= p.resumeAt;
        case K::NextFrame: return phase == K::NextFrame;
        case K::Until: return phase == K::NextFrame && p.condition && p.condition();
        case K::EndOfFrame: return phase == K::EndOfFrame;
        case K::FixedUpdate: return phase == K::FixedUpdate;
        default: return false;
    }
}

void CoroutineScheduler::Pass(Coroutine::WaitKind phase) {
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        Component* owner = e.owner.Get();
        // An inactive owner ends its routines for good; activating it again does not bring them
        // back.
        if (!owner || owner->IsDestroying() || !owner->gameObject()->activeInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (!Ready(e.handle.promise(), phase)) continue;
        Entry copy = e;  // entries_ may grow while it runs
        Resume(copy);
        // Written back by index, because e may dangle once entries_ has grown.
        if (copy.stopped) entries_[i].stopped = true;
        if (copy.handle.done()) entries_[i].stopped = true;
    }
    Sweep();
}

void CoroutineScheduler::Sweep() {
    std::vector<Coroutine::Handle> finished;
    std::erase_if(entries_, [&](Entry& e) {
        if (!e.stopped) return false;
        finished.push_back(e.handle);
        return true;
    });
    // Frames are destroyed only after the erase, since destructors of their locals may call back
    // into the scheduler.
    for (auto h : finished) h.destroy();
}

void CoroutineScheduler::ResumeAfterUpdate() { Pass(Coroutine::WaitKind::NextFrame); }
void CoroutineScheduler::ResumeEndOfFrame() { Pass(Coroutine::WaitKind::EndOfFrame); }
void CoroutineScheduler::ResumeAfterFixedStep() { Pass(Coroutine::WaitKind::FixedUpdate); }

size_t CoroutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.stopped ? 0 : 1;
    return n;
}

}  // namespace bb

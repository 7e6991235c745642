#pragma once
// The pool contract: behaviours on pooled objects hear when their copy is made, handed out and taken
// back. Components implement it next to bb::Component; the pool finds them with dynamic_cast.

namespace game {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    // Each hand-out, after the copy has been placed and activated.
    virtual void OnSpawn() = 0;
    // Each return, before the copy is deactivated.
    virtual void OnDespawn() = 0;
    // Once per copy, right after it is made.
    virtual void OnCreated() = 0;
};

}  // namespace game

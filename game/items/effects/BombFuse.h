#pragma once
// The fuse of a simple bomb: lit by the item's use (its OnActive), it waits `delay` seconds of game
// time and then fires OnExplode, which the template binds to its effect's Use. A bomb goes off once;
// with RemoveAfter it then leaves the world (effects that remove or pool themselves turn it off).
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace game {

class BombFuse : public bb::Component {
    BB_COMPONENT(BombFuse)
public:
    static void Reflect(bb::TypeBuilder<BombFuse>& t);

    float delay = 2;
    bool isLit = false;
    bool isExploded = false;
    bool RemoveAfter = true;
    float RemoveDelay = 0;  // seconds between going off and leaving (an effect still showing on it)
    bb::Event<> OnExplode;

    // Lights the fuse; a lit or spent fuse ignores it.
    void Ignite();
    // Goes off now.
    void Explode();

    void OnDisable() override;

private:
    bb::Coroutine Burn();
    bb::Coroutine RemoveLater();
};

}  // namespace game

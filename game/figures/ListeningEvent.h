#pragma once
// The notification hub of a body part's object: others (ropes and links) add callbacks that run
// when the part dies or its joint snaps. Announces itself to the registry under its object's id.
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace game {

class ListeningEvent : public bb::Component {
    BB_COMPONENT(ListeningEvent)
public:
    static void Reflect(bb::TypeBuilder<ListeningEvent>& t);
    // The callback list named like the engine's destroy hook leaves that hook unreachable here,
    // so the hub withdraws from the registry in its destructor.
    ~ListeningEvent() override;

    bb::Event<> OnDestroy;     // the part died
    bb::Event<> OnBreakJoint;  // the part's joint snapped

    void Awake() override;

private:
    int registeredId_ = 0;
};

}  // namespace game

#pragma once
// The car-mode driver's head: when its trigger meets the ground ("Platform") the run is over.
#include "engine/core/Reflection.h"

namespace game {

class HeadScrpit : public bb::Component {
    BB_COMPONENT(HeadScrpit)
public:
    static void Reflect(bb::TypeBuilder<HeadScrpit>& t) { t.Base<bb::Component>(); }
    void OnTriggerEnter2D(bb::Collider2D& other) override;
};

}  // namespace game

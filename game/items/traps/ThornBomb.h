#pragma once
// A bomb that shoots spikes: Use() makes one spike at every spike marker, turned outwards from the
// bomb and pushed away from it, harder the farther out its marker sits. A spike that meets nothing
// (one shot into the ground the bomb lies on) goes back to its pool after DurationChild.
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Reflection.h"

namespace game {

class ThornBomb : public bb::Component {
    BB_COMPONENT(ThornBomb)
public:
    static void Reflect(bb::TypeBuilder<ThornBomb>& t);

    std::vector<bb::Ref<bb::Transform>> directions;  // one marker per spike
    const bb::Template* Child = nullptr;             // spike template
    float Vantoc = 0;                                // push per unit of marker distance
    float DurationChild = 3;                         // seconds before a spike that hit nothing goes

    void Use();
};

}  // namespace game

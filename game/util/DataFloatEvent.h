#pragma once
// The argument of events that carry one number: a hold button's value, a vehicle's move.
namespace game {

struct DataFloatEvent {
    float data = 0;
};

}  // namespace game

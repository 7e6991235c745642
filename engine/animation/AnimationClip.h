#pragma once
// Animation data: clips whose curves drive reflected component fields, and the controller that
// arranges clips in states of named layers. Both are JSON assets under "Animations/".
//
// Clip:       {"length": 1, "loop": true,
//              "curves": [{"path": "LegR", "component": "Balance", "field": "restingAngle",
//                          "smooth": true, "keys": [[0, -20], [0.5, 20], [1, -20]]}]}
// Controller: {"parameters": [{"name": "Walk", "type": "bool"}, {"name": "Speed", "type": "float", "default": 1},
//                             {"name": "PunchArmR", "type": "trigger"}],
//              "layers": [{"name": "Base", "weight": 1, "default": "Idle",
//                          "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk", "speedParam": "Speed"}],
//                          "transitions": [{"from": "Idle", "to": "Walk", "duration": 0.2,
//                                           "conditions": [{"param": "Walk", "mode": "true"}]},
//                                          {"from": "Punch", "to": "Idle", "exitTime": 1}]}]}
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace bb {

struct AnimationCurve {
    std::string path;       // object below the animator ("" is the animator's own object)
    std::string component;  // registered component type
    std::string field;      // reflected float, int or bool field
    bool smooth = false;    // cubic between keys instead of straight lines
    std::vector<std::pair<float, float>> keys;  // (time, value), sorted by time
    float Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationCurve> curves;
    static std::shared_ptr<AnimationClip> FromJson(const std::string& name, const Json& j);
};

enum class AnimatorParamType { Bool, Float, Int, Trigger };

struct AnimatorCondition {
    std::string param;
    std::string mode;  // "true", "false", "greater", "less", "equals", "notequal", "trigger"
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // a state name, or "Any"
    std::string to;
    float duration = 0.1f;          // cross-fade seconds
    float exitTime = -1;            // normalised time after which it may fire (-1: any time)
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: the state drives nothing
    float speed = 1;
    std::string speedParam;  // float parameter multiplying the speed
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorParameter {
    std::string name;
    AnimatorParamType type = AnimatorParamType::Float;
    float defaultValue = 0;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    static std::shared_ptr<AnimatorController> FromJson(const std::string& name, const Json& j);
};

// Clips and controllers loaded once by name from "Animations/NAME" (controllers may also be added in code).
class AnimationLibrary {
public:
    static AnimationLibrary& Instance();
    std::shared_ptr<AnimationClip> Clip(const std::string& name);
    std::shared_ptr<AnimatorController> Controller(const std::string& name);
    void AddClip(std::shared_ptr<AnimationClip> clip);
    void AddController(std::shared_ptr<AnimatorController> controller);

private:
    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::vector<std::shared_ptr<AnimatorController>> controllers_;
};

}  // namespace bb

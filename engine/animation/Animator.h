#pragma once
// The animation controller of a figure or item: bool/float/int parameters, triggers and named layers
// with weights. Each layer plays one state (cross-fading on transitions); its clip's curves write
// component fields below the animator's object. Higher layers blend over lower ones by weight.
// A curve is bound to its field the first time its state plays (a direct address from then on);
// names of states and parameters in transitions are resolved when the controller is set.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Reflection.h"

namespace bb {

class Animator : public Component {
    BB_COMPONENT(Animator)
public:
    std::string controllerName;  // asset name under "Animations/"
    float speed = 1;
    static void Reflect(TypeBuilder<Animator>& t);

    void SetController(std::shared_ptr<AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    int GetLayerIndex(const std::string& layerName) const;  // -1 when absent
    int layerCount() const { return static_cast<int>(layers_.size()); }
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    // Name of the state the layer plays (the target while cross-fading).
    std::string CurrentStateName(int layer) const;
    float CurrentNormalizedTime(int layer) const;
    // Jumps to a state by name at once.
    void Play(const std::string& state, int layer = 0);

    // Advances by dt seconds and writes the fields (called every frame by Update).
    void Evaluate(float dt);

    // Where the controller is (parameters, and per layer its state, times, fade and weight), for
    // saved scenes; null without a controller.
    Json SaveState() const;
    void LoadState(const Json& state);

    void Awake() override;
    void Update() override;

private:
    struct Binding {
        void* address = nullptr;
        enum class Kind : uint8_t { Float, Int, Bool } kind = Kind::Float;  // the field's type
        Ref<Component> owner;
    };
    // A transition with its names resolved to indices.
    struct ResolvedCondition {
        int param;  // -1: no such parameter, the transition never fires
        int mode;   // index into the modes ConditionsHold knows, -1 unknown
        float threshold;
        bool trigger;
    };
    struct ResolvedTransition {
        int from;  // first state with the name, kFromAny, or -1 when no state has it
        int to;    // -1 when no state has the name
        float duration, exitTime;
        std::vector<ResolvedCondition> conditions;
    };
    // What follows from the controller alone, resolved once and shared by every animator that
    // plays it. States of all layers are numbered in one row: layer l's state s is stateBase[l] + s.
    struct ControllerTables;
    static constexpr int kFromAny = -2;
    static constexpr int kUnbound = -2;  // a curve not bound yet (-1: its field is not there)
    struct LayerRun {
        int state = -1;
        float time = 0;
        int previous = -1;  // state faded out during a transition
        float previousTime = 0;
        float fade = 0, fadeDuration = 0;
        float weight = 1;
        // What the last look at the transitions saw: with the same parameters and state, and no
        // transition from the state waiting for an exit time, none can fire.
        uint64_t checkedParams = 0;
        int checkedState = -3;
        bool checkTimed = false;
    };
    int FindParam(const std::string& name) const;
    int FindState(const AnimatorLayer& layer, const std::string& name) const;
    void CheckTransitions(int layerIndex);
    bool ConditionsHold(const ResolvedTransition& t) const;
    int Bind(const AnimationCurve& curve);  // index into bindings_, -1 when the field is not there
    // The binding of each curve of a state's clip, bound on first use.
    std::span<const int> CurveBindings(int layer, int state);
    static std::shared_ptr<const ControllerTables> TablesFor(const std::shared_ptr<AnimatorController>& controller);

    std::shared_ptr<AnimatorController> controller_;
    std::shared_ptr<const ControllerTables> tables_;  // of controller_
    std::vector<float> params_;
    uint64_t paramsVersion_ = 1;  // grows whenever a parameter changes
    std::vector<LayerRun> layers_;
    std::vector<Binding> bindings_;
    // Per state (numbered as in the tables): where its curves' bindings start in boundCurves_,
    // -1 until it first plays.
    std::vector<int> curveStart_;
    std::vector<int> boundCurves_;  // per curve of each played state: index into bindings_ or -1
    // Scratch of one evaluation: the mixed value per binding and the bindings touched, in order.
    std::vector<float> mixValue_;
    std::vector<uint32_t> mixStamp_;
    std::vector<int> mixTouched_;
    uint32_t evaluation_ = 0;
};

}  // namespace bb

/*
 * Plays a controller's layered states and writes the sampled curve values into reflected component
 * fields. Each evaluation moves the layers' clocks on, lets at most one transition per layer fire,
 * and mixes the layers' curves in a scratch array before any field is written. Parameters carry a
 * version number, which lets a layer skip its transition check when nothing it depends on has
 * changed. Names are resolved to indexes once per controller and shared among animators, while
 * curve targets are bound per animator when a state is first applied. Nothing plays until
 * SetController has been given a controller.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Time.h"

namespace bb {

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controllerName).Field("speed", &Animator::speed);
    t.Property("state", &Animator::SaveState, &Animator::LoadState);
}

// Each layer is stored as seven values that LoadState reads back by position. States are stored as
// indexes, so the result fits only a controller with the same order of states. Without a
// controller it is a JSON null, which LoadState ignores.
Json Animator::SaveState() const {
    if (!controller_) return nullptr;
    Json layers = Json::array();
    for (const LayerRun& l : layers_)
        layers.push_back({l.state, l.time, l.previous, l.previousTime, l.fade, l.fadeDuration, l.weight});
    return {{"params", params_}, {"layers", std::move(layers)}};
}

// Parameters and layers are matched by count alone. A different number of layers leaves the layers
// as they were, even though the parameters may already have been loaded.
void Animator::LoadState(const Json& state) {
    if (!controller_ || !state.is_object()) return;
    const Json& params = state.value("params", Json());
    if (params.is_array() && params.size() == params_.size())
        for (size_t i = 0; i < params_.size(); ++i) ReadNumberAs(params[i], params_[i]);
    ++paramsVersion_;
    const Json& layers = state.value("layers", Json());
    if (!layers.is_array() || layers.size() != layers_.size()) return;
    const int states = static_cast<int>(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        const Json& l = layers[i];
        if (!l.is_array() || l.size() != 7) continue;
        LayerRun& run = layers_[i];
        const int count = i < static_cast<size_t>(states) ? static_cast<int>(controller_->layers[i].states.size()) : 0;
        int s = run.state, p = run.previous;
        ReadNumberAs(l[0], s);
        ReadNumberAs(l[2], p);
        // These index the controller's states later, so values outside the list are refused: with
        // 3 states, -1 to 2 pass, where -1 stands for no state.
        if (s >= -1 && s < count) run.state = s;
        if (p >= -1 && p < count) run.previous = p;
        ReadNumberAs(l[1], run.time);
        ReadNumberAs(l[3], run.previousTime);
        ReadNumberAs(l[4], run.fade);
        ReadNumberAs(l[5], run.fadeDuration);
        ReadNumberAs(l[6], run.weight);
        // No layer is ever in state -3, so the next CheckTransitions cannot take its shortcut
        // here.
        run.checkedState = -3;
    }
}

void Animator::Awake() {
    if (!controller_ && !controllerName.empty()) SetController(AnimationLibrary::Instance().Controller(controllerName));
}

namespace {
int ParamIndex(const AnimatorController& controller, const std::string& name) {
    for (size_t i = 0; i < controller.parameters.size(); ++i)
        if (controller.parameters[i].name == name) return static_cast<int>(i);
    return -1;
}
int StateIndex(const AnimatorLayer& layer, const std::string& name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

struct Animator::ControllerTables {
    std::shared_ptr<AnimatorController> controller;  // kept, so its address names it while shared
    std::vector<std::vector<ResolvedTransition>> transitions;  // per layer
    // The per-state lists below run through all layers: with layers of 2 and 3 states the bases
    // are 0 and 2, so state 1 of the second layer is entry 3.
    std::vector<int> stateBase;                                // per layer
    std::vector<int> speedParam;                               // per state: parameter or -1
    std::vector<int> sameName;                                 // per state: the first state of its name
};

// The cache holds only weak references. The tables own their controller, so while they live no
// other controller can have its address; once the last animator lets go, the entry expires and is
// removed at the next build.
std::shared_ptr<const Animator::ControllerTables> Animator::TablesFor(
    const std::shared_ptr<AnimatorController>& controller) {
    // Controllers are not changed once loaded, so the tables of one stay right for as long as some
    // animator holds them.
    static std::vector<std::pair<const AnimatorController*, std::weak_ptr<const ControllerTables>>> cache;
    for (auto& [key, weak] : cache)
        if (key == controller.get())
            if (std::shared_ptr<const ControllerTables> tables = weak.lock()) return tables;
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });

    auto tables = std::make_shared<ControllerTables>();
    tables->controller = controller;
    // The position in this list is the case number in ConditionsHold, so both must change
    // together. A mode not listed stays -1, and its transition cannot fire.
    static const char* const kModes[] = {"true", "trigger", "false", "greater", "less", "equals", "notequal"};
    for (const AnimatorLayer& l : controller->layers) {
        std::vector<ResolvedTransition>& resolved = tables->transitions.emplace_back();
        resolved.reserve(l.transitions.size());
        for (const AnimatorTransition& t : l.transitions) {
            ResolvedTransition r;
            r.from = t.from == "Any" ? kFromAny : StateIndex(l, t.from);
            r.to = StateIndex(l, t.to);
            r.duration = t.duration;
            r.exitTime = t.exitTime;
            for (const AnimatorCondition& c : t.conditions) {
                ResolvedCondition rc{ParamIndex(*controller, c.param), -1, c.threshold, false};
                for (int m = 0; m < static_cast<int>(std::size(kModes)); ++m)
                    if (c.mode == kModes[m]) rc.mode = m;
                rc.trigger = rc.param >= 0 && controller->parameters[rc.param].type == AnimatorParamType::Trigger;
                r.conditions.push_back(rc);
            }
            resolved.push_back(std::move(r));
        }
        tables->stateBase.push_back(static_cast<int>(tables->speedParam.size()));
        for (const AnimatorState& st : l.states) {
            tables->speedParam.push_back(st.speedParam.empty() ? -1 : ParamIndex(*controller, st.speedParam));
            // Transitions name their source state, so states sharing a name share the first one's
            // index: Idle, Walk, Walk gives 0, 1, 1, and a transition from Walk applies to both.
            tables->sameName.push_back(StateIndex(l, st.name));
        }
    }
    cache.emplace_back(controller.get(), tables);
    return tables;
}

// Starts over: parameters take the new controller's defaults and each layer its default state.
// Bindings and curve lists go too, as their indexes belong to the old controller's states. Null
// leaves the animator empty.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    tables_.reset();
    params_.clear();
    layers_.clear();
    bindings_.clear();
    curveStart_.clear();
    boundCurves_.clear();
    mixValue_.clear();
    mixStamp_.clear();
    if (!controller_) return;
    tables_ = TablesFor(controller_);
    params_.reserve(controller_->parameters.size());
    for (auto& p : controller_->parameters) params_.push_back(p.defaultValue);
    layers_.reserve(controller_->layers.size());
    for (auto& l : controller_->layers) {
        LayerRun run;
        run.state = FindState(l, l.defaultState);
        run.weight = l.weight;
        layers_.push_back(run);
    }
    curveStart_.assign(tables_->speedParam.size(), -1);
}

int Animator::FindParam(const std::string& name) const { return controller_ ? ParamIndex(*controller_, name) : -1; }

int Animator::FindState(const AnimatorLayer& layer, const std::string& name) const { return StateIndex(layer, name); }

void Animator::SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0; }
// The other parameter setters end here. The version rises only on a real change, so setting the
// same value every frame causes no fresh transition checks. An unknown name does nothing.
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = FindParam(name); i >= 0 && params_[i] != value) {
        params_[i] = value;
        ++paramsVersion_;
    }
}
float Animator::GetFloat(const std::string& name) const {
    int i = FindParam(name);
    return i >= 0 ? params_[i] : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
// Stays set until a transition uses it up or the parameter is set back to 0, however many
// evaluations pass.
void Animator::SetTrigger(const std::string& name) { SetFloat(name, 1); }
void Animator::ResetTrigger(const std::string& name) { SetFloat(name, 0); }
bool Animator::HasParameter(const std::string& name) const { return FindParam(name) >= 0; }

int Animator::GetLayerIndex(const std::string& layerName) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) layers_[layer].weight = Clamp01(weight);
}
float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return {};
    return controller_->layers[layer].states[layers_[layer].state].name;
}

// Counts in clip lengths: 0.75 s into a 0.5 s clip is 1.5. Evaluate wraps the time of a looping
// clip before it checks transitions, so an exit time of 1 is not reached there. A state without a
// clip counts as 1 s long.
float Animator::CurrentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return 0;
    const AnimatorState& s = controller_->layers[layer].states[layers_[layer].state];
    float length = s.clip && s.clip->length > 0 ? s.clip->length : 1;
    return layers_[layer].time / length;
}

void Animator::Play(const std::string& state, int layer) {
    if (layer < 0 || layer >= layerCount()) return;
    int s = FindState(controller_->layers[layer], state);
    if (s < 0) return;
    layers_[layer] = {s, 0, -1, 0, 0, 0, layers_[layer].weight};
}

// All conditions must hold, so a transition without conditions passes. An unknown parameter fails
// the whole transition.
bool Animator::ConditionsHold(const ResolvedTransition& t) const {
    for (const ResolvedCondition& c : t.conditions) {
        if (c.param < 0) return false;
        float v = params_[c.param];
        bool ok = false;
        switch (c.mode) {
            case 0:  // true
            case 1:  // trigger
                ok = v != 0;
                break;
            case 2: ok = v == 0; break;
            case 3: ok = v > c.threshold; break;
            case 4: ok = v < c.threshold; break;
            case 5: ok = v == c.threshold; break;
            case 6: ok = v != c.threshold; break;
            default: ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::CheckTransitions(int layerIndex) {
    LayerRun& run = layers_[layerIndex];
    // Whether a transition fires depends on the parameters and the state, and on the time for
    // transitions with an exit time: with none of these changed the answer is the last one (none).
    if (run.checkedParams == paramsVersion_ && run.checkedState == run.state && !run.checkTimed) return;
    run.checkedParams = paramsVersion_;
    run.checkedState = run.state;
    run.checkTimed = false;
    const ControllerTables& tables = *tables_;
    const int base = tables.stateBase[layerIndex];
    for (const ResolvedTransition& t : tables.transitions[layerIndex]) {
        bool fromHere = t.from == kFromAny || (run.state >= 0 && t.from == tables.sameName[base + run.state]);
        if (!fromHere) continue;
        int target = t.to;
        // An "Any" transition into the current state is skipped, or it would start that state
        // over.
        if (target < 0 || (t.from == kFromAny && target == run.state)) continue;
        if (t.exitTime >= 0) {
            run.checkTimed = true;
            if (CurrentNormalizedTime(layerIndex) < t.exitTime) continue;
        }
        if (!ConditionsHold(t)) continue;
        // Layers are checked in index order, so a trigger used here already reads 0 for the layers
        // after this one.
        for (const ResolvedCondition& c : t.conditions)  // triggers are used up by the transition
            if (c.trigger && params_[c.param] != 0) params_[c.param] = 0, ++paramsVersion_;
        run.previous = run.state;
        run.previousTime = run.time;
        run.state = target;
        run.time = 0;
        run.fadeDuration = t.duration;
        run.fade = 0;
        return;
    }
}

int Animator::Bind(const AnimationCurve& curve) {
    Transform* t = transform().Find(curve.path);
    const TypeInfo* type = TypeRegistry::Find(curve.component);
    Component* c = t && type ? FindComponentOfType(*t->gameObject(), *type) : nullptr;
    if (!c) return -1;
    void* address = nullptr;
    Binding::Kind kind = Binding::Kind::Float;
    if (const FieldInfo* f = c->GetType().FindField(curve.field)) {
        if (f->type == typeid(float) || f->type == typeid(int) || f->type == typeid(bool)) {
            address = f->address(c);
            kind = f->type == typeid(int) ? Binding::Kind::Int : f->type == typeid(bool) ? Binding::Kind::Bool : Binding::Kind::Float;
        }
    } else {
        // One axis of a vector field: "difference.x".
        size_t dot = curve.field.rfind('.');
        const FieldInfo* vec = dot == std::string::npos ? nullptr : c->GetType().FindField(curve.field.substr(0, dot));
        int axis = dot == std::string::npos ? -1 : std::string("xyz").find(curve.field.substr(dot + 1));
        // The length test admits just one letter after the dot, as find would also accept an empty
        // rest or "xy" at position 0. Adding the axis to the address relies on x, y and z being
        // consecutive floats.
        if (vec && curve.field.size() == dot + 2 && axis >= 0 &&
            ((vec->type == typeid(Vec2) && axis < 2) || vec->type == typeid(Vec3)))
            address = static_cast<float*>(vec->address(c)) + axis;
    }
    if (!address) return -1;
    // Curves of several clips that drive one field share its binding, so the layers mix there.
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].address == address && bindings_[i].owner) return static_cast<int>(i);
    // The address is usable only while the owner is alive. A new component placed where a dead one
    // was gets an entry of its own, since dead entries are not matched above.
    bindings_.push_back({address, kind, Ref<Component>(c)});
    return static_cast<int>(bindings_.size() - 1);
}

// Binds on first use and appends one entry per curve, -1 included, so entry i belongs to curve i.
// A curve that finds no target is not tried again until SetController runs. The span points into
// boundCurves_, so it holds only until another state is bound.
std::span<const int> Animator::CurveBindings(int layer, int state) {
    const AnimatorState& s = controller_->layers[layer].states[state];
    if (!s.clip) return {};
    int& start = curveStart_[tables_->stateBase[layer] + state];
    const size_t count = s.clip->curves.size();
    if (start < 0) {
        start = static_cast<int>(boundCurves_.size());
        for (const AnimationCurve& curve : s.clip->curves) boundCurves_.push_back(Bind(curve));
    }
    return std::span<const int>(boundCurves_).subspan(static_cast<size_t>(start), count);
}

void Animator::Update() { Evaluate(Time::deltaTime() * speed); }

void Animator::Evaluate(float dt) {
    if (!controller_) return;
    // Per binding: the value the layers agree on so far, starting from the field's own value.
    if (++evaluation_ == 0) {  // the stamps wrapped: start them over
        std::fill(mixStamp_.begin(), mixStamp_.end(), 0u);
        evaluation_ = 1;
    }
    mixTouched_.clear();
    // Reads the field the first time a curve touches it in this evaluation; later touches see the
    // value mixed so far. The stamps save clearing the scratch each time.
    auto slot = [&](int index) -> float& {
        if (mixStamp_[index] == evaluation_) return mixValue_[index];
        mixStamp_[index] = evaluation_;
        mixTouched_.push_back(index);
        const Binding& b = bindings_[index];
        mixValue_[index] = b.kind == Binding::Kind::Float ? *static_cast<float*>(b.address)
                           : b.kind == Binding::Kind::Int ? static_cast<float>(*static_cast<int*>(b.address))
                                                          : (*static_cast<bool*>(b.address) ? 1.0f : 0.0f);
        return mixValue_[index];
    };
    for (int li = 0; li < layerCount(); ++li) {
        LayerRun& run = layers_[li];
        const AnimatorLayer& layer = controller_->layers[li];
        auto advance = [&](int state, float& time) {
            const AnimatorState& s = layer.states[state];
            const int param = tables_->speedParam[tables_->stateBase[li] + state];
            // A speedParam that names no parameter gives rate 0 and freezes the state. With speed
            // 2, parameter 0.5 and dt 0.02 the time moves by 0.02.
            float rate = s.speed * (s.speedParam.empty() ? 1.0f : param >= 0 ? params_[param] : 0.0f);
            time += dt * rate;
            if (s.clip && s.clip->loop && s.clip->length > 0) time = std::fmod(time, s.clip->length);
        };
        if (run.state >= 0) advance(run.state, run.time);
        CheckTransitions(li);  // a new state starts at its time 0 in this very evaluation
        // Tested only after the check, because an "Any" transition can bring a layer without a
        // state into one.
        if (run.state < 0) continue;
        float fadeIn = 1;
        // If the transition fired just now, fade is still 0 and previousTime was already moved on
        // as run.time above, so it must not advance twice.
        if (run.previous >= 0 && run.fade > 0) advance(run.previous, run.previousTime);
        if (run.previous >= 0) {
            run.fade += dt;
            // The fade runs on dt and not on the state's speed: duration 0.1 and dt 0.02 give 0.2,
            // then 0.4.
            fadeIn = run.fadeDuration > 0 ? Clamp01(run.fade / run.fadeDuration) : 1;
            if (fadeIn >= 1) run.previous = -1;
        }
        // A layer without weight still keeps its clock and transitions running, so it is in step
        // when its weight rises.
        if (run.weight <= 0) continue;
        auto apply = [&](int state, float time, float w) {
            const AnimatorState& s = layer.states[state];
            if (!s.clip || w <= 0) return;
            const std::span<const int> bound = CurveBindings(li, state);
            if (mixValue_.size() < bindings_.size()) {  // new bindings: room in the scratch
                // New stamps are 0, which evaluation_ never is at this point, so the new slots
                // count as untouched.
                mixValue_.resize(bindings_.size());
                mixStamp_.resize(bindings_.size());
            }
            const std::vector<AnimationCurve>& curves = s.clip->curves;
            for (size_t i = 0; i < curves.size(); ++i) {
                const int b = bound[i];
                if (b < 0 || !bindings_[b].owner) continue;  // no such field, or its component is gone
                float& v = slot(b);
                v = Lerp(v, curves[i].Evaluate(time), w);
            }
        };
        // The old state goes in at the full layer weight and the new one is mixed over it. With
        // old value 10, new value 20, weight 1 and fadeIn 0.25, the field's slot becomes 10, then
        // 12.5.
        if (run.previous >= 0) apply(run.previous, run.previousTime, run.weight);
        apply(run.state, run.time, run.weight * fadeIn);
    }
    // Each touched field is written once, after all layers have mixed. Ints are rounded and bools
    // turn true from 0.5 up. An index gets into mixTouched_ only after its owner was checked in
    // this same evaluation.
    for (int index : mixTouched_) {
        const Binding& b = bindings_[index];
        const float value = mixValue_[index];
        if (b.kind == Binding::Kind::Float)
            *static_cast<float*>(b.address) = value;
        else if (b.kind == Binding::Kind::Int)
            *static_cast<int*>(b.address) = static_cast<int>(std::lround(value));
        else
            *static_cast<bool*>(b.address) = value >= 0.5f;
    }
}

}  // namespace bb

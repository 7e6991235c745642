#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/core/Time.h"

namespace bb {

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controllerName).Field("speed", &Animator::speed);
}

void Animator::Awake() {
    if (!controller_ && !controllerName.empty()) SetController(AnimationLibrary::Instance().Controller(controllerName));
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    layers_.clear();
    bindings_.clear();
    if (!controller_) return;
    for (auto& p : controller_->parameters) params_.push_back(p.defaultValue);
    for (auto& l : controller_->layers) {
        LayerRun run;
        run.state = FindState(l, l.defaultState);
        run.weight = l.weight;
        layers_.push_back(run);
    }
}

int Animator::FindParam(const std::string& name) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->parameters.size(); ++i)
        if (controller_->parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindState(const AnimatorLayer& layer, const std::string& name) const {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0; }
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = FindParam(name); i >= 0) params_[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
    int i = FindParam(name);
    return i >= 0 ? params_[i] : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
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

bool Animator::ConditionsHold(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        int p = FindParam(c.param);
        if (p < 0) return false;
        float v = params_[p];
        bool ok = c.mode == "true" || c.mode == "trigger" ? v != 0
                  : c.mode == "false"                      ? v == 0
                  : c.mode == "greater"                    ? v > c.threshold
                  : c.mode == "less"                       ? v < c.threshold
                  : c.mode == "equals"                     ? v == c.threshold
                  : c.mode == "notequal"                   ? v != c.threshold
                                                           : false;
        if (!ok) return false;
    }
    return true;
}

void Animator::CheckTransitions(int layerIndex) {
    const AnimatorLayer& layer = controller_->layers[layerIndex];
    LayerRun& run = layers_[layerIndex];
    for (const AnimatorTransition& t : layer.transitions) {
        bool fromHere = t.from == "Any" || (run.state >= 0 && layer.states[run.state].name == t.from);
        if (!fromHere) continue;
        int target = FindState(layer, t.to);
        if (target < 0 || (t.from == "Any" && target == run.state)) continue;
        if (t.exitTime >= 0 && CurrentNormalizedTime(layerIndex) < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        for (const AnimatorCondition& c : t.conditions)  // triggers are used up by the transition
            if (int p = FindParam(c.param); p >= 0 && controller_->parameters[p].type == AnimatorParamType::Trigger)
                params_[p] = 0;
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
    std::string key = curve.path + "|" + curve.component + "|" + curve.field;
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].key == key) return bindings_[i].owner ? static_cast<int>(i) : -1;
    Binding b;
    b.key = key;
    Transform* t = transform().Find(curve.path);
    const TypeInfo* type = TypeRegistry::Find(curve.component);
    Component* c = t && type ? FindComponentOfType(*t->gameObject(), *type) : nullptr;
    const FieldInfo* f = c ? c->GetType().FindField(curve.field) : nullptr;
    if (f && (f->type == typeid(float) || f->type == typeid(int) || f->type == typeid(bool))) {
        b.address = f->address(c);
        b.type = f->type;
        b.owner = c;
    } else if (c && !f) {
        // One axis of a vector field: "difference.x".
        size_t dot = curve.field.rfind('.');
        const FieldInfo* vec = dot == std::string::npos ? nullptr : c->GetType().FindField(curve.field.substr(0, dot));
        int axis = dot == std::string::npos ? -1 : std::string("xyz").find(curve.field.substr(dot + 1));
        if (vec && curve.field.size() == dot + 2 && axis >= 0 &&
            ((vec->type == typeid(Vec2) && axis < 2) || vec->type == typeid(Vec3))) {
            b.address = static_cast<float*>(vec->address(c)) + axis;
            b.type = typeid(float);
            b.owner = c;
        }
    }
    bindings_.push_back(b);
    return b.owner ? static_cast<int>(bindings_.size() - 1) : -1;
}

void Animator::Update() { Evaluate(Time::deltaTime() * speed); }

void Animator::Evaluate(float dt) {
    if (!controller_) return;
    // Per binding: the value the layers agree on so far, starting from the field's own value.
    struct Mix {
        int binding;
        float value;
    };
    std::vector<Mix> mix;
    auto slot = [&](int index) -> float& {
        for (Mix& m : mix)
            if (m.binding == index) return m.value;
        const Binding* b = &bindings_[index];
        float current = b->type == typeid(float) ? *static_cast<float*>(b->address)
                        : b->type == typeid(int) ? static_cast<float>(*static_cast<int*>(b->address))
                                                 : (*static_cast<bool*>(b->address) ? 1.0f : 0.0f);
        mix.push_back({index, current});
        return mix.back().value;
    };
    for (int li = 0; li < layerCount(); ++li) {
        LayerRun& run = layers_[li];
        const AnimatorLayer& layer = controller_->layers[li];
        auto advance = [&](const AnimatorState& s, float& time) {
            float rate = s.speed * (s.speedParam.empty() ? 1.0f : GetFloat(s.speedParam));
            time += dt * rate;
            if (s.clip && s.clip->loop && s.clip->length > 0) time = std::fmod(time, s.clip->length);
        };
        if (run.state >= 0) advance(layer.states[run.state], run.time);
        CheckTransitions(li);  // a new state starts at its time 0 in this very evaluation
        if (run.state < 0) continue;
        float fadeIn = 1;
        if (run.previous >= 0 && run.fade > 0) advance(layer.states[run.previous], run.previousTime);
        if (run.previous >= 0) {
            run.fade += dt;
            fadeIn = run.fadeDuration > 0 ? Clamp01(run.fade / run.fadeDuration) : 1;
            if (fadeIn >= 1) run.previous = -1;
        }
        if (run.weight <= 0) continue;
        auto apply = [&](const AnimatorState& s, float time, float w) {
            if (!s.clip || w <= 0) return;
            for (const AnimationCurve& curve : s.clip->curves) {
                int b = Bind(curve);
                if (b < 0) continue;
                float& v = slot(b);
                v = Lerp(v, curve.Evaluate(time), w);
            }
        };
        if (run.previous >= 0) apply(layer.states[run.previous], run.previousTime, run.weight);
        apply(layer.states[run.state], run.time, run.weight * fadeIn);
    }
    for (const Mix& m : mix) {
        const Binding& b = bindings_[m.binding];
        if (!b.owner) continue;  // its component is gone
        if (b.type == typeid(float))
            *static_cast<float*>(b.address) = m.value;
        else if (b.type == typeid(int))
            *static_cast<int*>(b.address) = static_cast<int>(std::lround(m.value));
        else
            *static_cast<bool*>(b.address) = m.value >= 0.5f;
    }
}

}  // namespace bb

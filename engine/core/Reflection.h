#pragma once
// The registry of component types: name, factory, fields (read from templates, written by the
// inspector, driven by animation curves) and bindable methods (targets of events bound by name).
//
// A component declares itself with BB_COMPONENT(Type) in its class and a static
//   static void Reflect(bb::TypeBuilder<Type>& t) { t.Base<Parent>(); t.Field("MaxHp", &Type::MaxHp); }
// and is registered once with TypeRegistry::Register<Type>() (each library has a Register function).
#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Math.h"

namespace bb {

using Json = nlohmann::json;

// State of one template instantiation: references by path are resolved once the whole tree exists.
struct LoadContext {
    GameObject* root = nullptr;
    GameObject* self = nullptr;  // the object whose component is being filled
    std::vector<std::function<void()>> fixups;
    std::vector<std::string> errors;
    // The nodes built from stay alive for the run (a template of the library): children marked
    // on demand may be left out, and their paths from the root are kept here.
    bool stableNodes = false;
    std::vector<std::string> onDemandPaths;
    // Object at a path relative to the root ("" or "." is the root itself).
    GameObject* Resolve(std::string_view path) const;
    // Whether the path names an object left out to be built on demand (or one inside it).
    bool IsOnDemand(std::string_view path) const;
    void Error(std::string text) { errors.push_back(std::move(text)); }
};

// What a field holds, for the saved-scene writer: plain values are written as they are, references
// as handles to the objects they point at, and event bindings (made by templates) not at all.
enum class FieldKind : uint8_t { Value, Ref, RefList, Event, Property };

struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    FieldKind kind = FieldKind::Value;
    std::function<void*(void*)> address;  // the field inside a component (empty for a property)
    std::function<void(void*, const Json&, LoadContext&)> read;
    std::function<Json(const void*)> write;
    // Ref and RefList fields: the objects referred to (nullptr for an empty handle), and setting
    // them again (an object of the wrong kind leaves an empty handle).
    std::function<std::vector<Object*>(const void*)> getRefs;
    std::function<void(void*, const std::vector<Object*>&)> setRefs;
    template <class F>
    F* Address(Component* c) const {
        return type == typeid(F) ? static_cast<F*>(address(c)) : nullptr;
    }
};

struct MethodInfo {
    std::string name;
    std::any invoker;  // std::function<void(Component*, Args...)>
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);  // the C++ class the entry was built for
    uint8_t hooks = kAllHooks;               // the ComponentHooks the class overrides
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(const TypeInfo& other) const;
};

// How a field type reads from and writes to JSON. Other modules add specialisations
// (sprites, templates, ...).
template <class T, class Enable = void>
struct FieldCodec;

template <class... Args>
class Event;

namespace reflection_detail {
template <class F>
struct RefTraits {
    static constexpr FieldKind kKind = FieldKind::Value;
};
template <class U>
struct RefTraits<Ref<U>> {
    static constexpr FieldKind kKind = FieldKind::Ref;
    using Target = U;
};
template <class U>
struct RefTraits<std::vector<Ref<U>>> {
    static constexpr FieldKind kKind = FieldKind::RefList;
    using Target = U;
};
template <class... A>
struct RefTraits<Event<A...>> {
    static constexpr FieldKind kKind = FieldKind::Event;
};
template <class U>
U* CastTo(Object* o) {
    return o ? dynamic_cast<U*>(o) : nullptr;
}
}  // namespace reflection_detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class B>
    TypeBuilder& Base();
    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        return AddField<F>(
            std::move(name), [member](T& obj) -> F& { return obj.*member; },
            [member](const T& obj) -> const F& { return obj.*member; });
    }
    // A member of a block the component makes on first use (state only some components ever
    // need): `make` reaches the block, making it, and `peek` reads it without making it (a block
    // of defaults when there is none). Saves and templates see a field like any other.
    template <class B, class F>
    TypeBuilder& Field(std::string name, B& (T::*make)(), const B& (T::*peek)() const, F B::*member) {
        return AddField<F>(
            std::move(name), [make, member](T& obj) -> F& { return (obj.*make)().*member; },
            [peek, member](const T& obj) -> const F& { return (obj.*peek)().*member; });
    }
    // State that is not one member (a damage record, a picture): written by `save`, read back by
    // `load`. Saved scenes keep it; templates may set it too.
    TypeBuilder& Property(std::string name, Json (T::*save)() const, void (T::*load)(const Json&)) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldKind::Property;
        f.read = [load](void* obj, const Json& j, LoadContext&) {
            (static_cast<T*>(static_cast<Component*>(obj))->*load)(j);
        };
        f.write = [save](const void* obj) -> Json {
            return (static_cast<const T*>(static_cast<const Component*>(obj))->*save)();
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class... A>
    TypeBuilder& Method(std::string name, void (T::*method)(A...)) {
        std::function<void(Component*, std::decay_t<A>...)> fn = [method](Component* c, std::decay_t<A>... a) {
            (static_cast<T*>(c)->*method)(a...);
        };
        info_.methods.push_back({std::move(name), std::any(std::move(fn))});
        return *this;
    }

private:
    static T& Of(void* obj) { return *static_cast<T*>(static_cast<Component*>(obj)); }
    static const T& Of(const void* obj) { return *static_cast<const T*>(static_cast<const Component*>(obj)); }
    // `get` reaches the field for changing it, `peek` for reading it.
    template <class F, class Get, class Peek>
    TypeBuilder& AddField(std::string name, Get get, Peek peek) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = typeid(F);
        f.address = [get](void* obj) -> void* { return &get(Of(obj)); };
        f.read = [get](void* obj, const Json& j, LoadContext& ctx) { FieldCodec<F>::Read(get(Of(obj)), j, ctx); };
        f.write = [peek](const void* obj) -> Json { return FieldCodec<F>::Write(peek(Of(obj))); };
        using Traits = reflection_detail::RefTraits<F>;
        f.kind = Traits::kKind;
        if constexpr (Traits::kKind == FieldKind::Ref) {
            using U = typename Traits::Target;
            f.getRefs = [peek](const void* obj) {
                return std::vector<Object*>{static_cast<Object*>(peek(Of(obj)).Get())};
            };
            f.setRefs = [get](void* obj, const std::vector<Object*>& refs) {
                get(Of(obj)) = Ref<U>(refs.empty() ? nullptr : reflection_detail::CastTo<U>(refs[0]));
            };
        } else if constexpr (Traits::kKind == FieldKind::RefList) {
            using U = typename Traits::Target;
            f.getRefs = [peek](const void* obj) {
                std::vector<Object*> out;
                for (const Ref<U>& r : peek(Of(obj))) out.push_back(static_cast<Object*>(r.Get()));
                return out;
            };
            f.setRefs = [get](void* obj, const std::vector<Object*>& refs) {
                auto& list = get(Of(obj));
                list.clear();
                for (Object* o : refs) list.emplace_back(reflection_detail::CastTo<U>(o));
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& info_;
};

class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Get() {
        static TypeInfo* info = Build<T>();
        return *info;
    }
    template <class T>
    static void Register() {
        Get<T>();
    }
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo& Unregistered();
    static std::vector<const TypeInfo*> All();

    // The hooks (frame hooks and event handlers) some class from T up to (not including) Component
    // declares. A member pointer to a
    // hook names the class whose declaration is nearest, so this is known at compile time.
    template <class T>
    static constexpr uint8_t HooksOf() {
        using Hook = void (Component::*)();
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::Start), Hook>) hooks |= kHookStart;
        if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) hooks |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks |= kHookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks |= kHookFixedUpdate;
        using CollisionHook = void (Component::*)(const Collision2D&);
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), CollisionHook> ||
                      !std::is_same_v<decltype(&T::OnCollisionStay2D), CollisionHook> ||
                      !std::is_same_v<decltype(&T::OnCollisionExit2D), CollisionHook>)
            hooks |= kHookCollision;
        using TriggerHook = void (Component::*)(Collider2D&);
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerHook> ||
                      !std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerHook> ||
                      !std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerHook>)
            hooks |= kHookTrigger;
        if constexpr (!std::is_same_v<decltype(&T::OnJointBreak2D), void (Component::*)(Joint2D&)>)
            hooks |= kHookJointBreak;
        return hooks;
    }

private:
    static void Add(TypeInfo* info);
    template <class T>
    static TypeInfo* Build() {
        auto* info = new TypeInfo();  // lives for the whole run, like the type itself
        info->name = T::kTypeName;
        info->cppType = typeid(T);
        info->hooks = HooksOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info->create = [] { return std::unique_ptr<Component>(new T()); };
        TypeBuilder<T> builder(*info);
        T::Reflect(builder);
        Add(info);
        return info;
    }
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &TypeRegistry::Get<B>();
    return *this;
}

// Put in a component's class body (public section follows).
#define BB_COMPONENT(Type)                                                                                  \
public:                                                                                                     \
    static constexpr const char* kTypeName = #Type;                                                         \
    const ::bb::TypeInfo& GetType() const override { return ::bb::TypeRegistry::Get<Type>(); }              \
                                                                                                            \
private:

// The component of the given registered type (or a subtype) on the object.
Component* FindComponentOfType(GameObject& object, const TypeInfo& type);

// Applies the JSON fields to a component; unknown keys are reported in ctx.errors.
void ReadFields(Component& component, const Json& fields, LoadContext& ctx);
Json WriteFields(const Component& component);

// ---- Codecs of the core value types ----

// A JSON number as T when it is one and fits (a float beyond FLT_MAX or a fraction for an integer
// does not); otherwise nothing and the value is left alone.
template <class T>
bool ReadNumberAs(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else {
        if (j.is_boolean()) {
            out = static_cast<T>(j.get<bool>());
            return true;
        }
        if (!j.is_number()) return false;
        if constexpr (std::is_integral_v<T>) {
            if (j.is_number_unsigned()) {
                auto u = j.get<unsigned long long>();
                if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
                out = static_cast<T>(u);
                return true;
            }
            double d = j.get<double>();
            if (j.is_number_integer()) {
                long long i = j.get<long long>();
                if constexpr (std::is_signed_v<T>) {
                    if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return false;
                } else {
                    if (i < 0 || static_cast<unsigned long long>(i) > std::numeric_limits<T>::max()) return false;
                }
                out = static_cast<T>(i);
                return true;
            }
            if (d != std::trunc(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d > static_cast<double>(std::numeric_limits<T>::max()))
                return false;
            out = static_cast<T>(d);
            return true;
        } else {
            double d = j.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(d);
            return true;
        }
    }
}

// JSON has no infinities: a float field writes them (and NaN) as the texts "Infinity",
// "-Infinity" and "NaN", and reads those texts back (an unbreakable joint's break force).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static void Read(T& v, const Json& j, LoadContext& ctx) {
        if constexpr (std::is_floating_point_v<T>) {
            if (j.is_string()) {
                const std::string& s = j.get_ref<const std::string&>();
                if (s == "Infinity") v = std::numeric_limits<T>::infinity();
                else if (s == "-Infinity") v = -std::numeric_limits<T>::infinity();
                else if (s == "NaN") v = std::numeric_limits<T>::quiet_NaN();
                else ctx.Error("expected a number that fits, got " + JsonExcerpt(j));
                return;
            }
        }
        if (!ReadNumberAs(j, v)) ctx.Error("expected a number that fits, got " + JsonExcerpt(j));
    }
    static Json Write(const T& v) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(v)) return "NaN";
            if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
        }
        return v;
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& v, const Json& j, LoadContext& ctx) {
        if (j.is_string())
            v = j.get<std::string>();
        else if (j.is_null())
            v.clear();
        else
            ctx.Error("expected a text, got " + JsonExcerpt(j));
    }
    static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(Vec2& v, const Json& j, LoadContext& ctx);
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
    static void Read(Vec3& v, const Json& j, LoadContext& ctx);
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Color> {
    // [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static void Read(Color& v, const Json& j, LoadContext& ctx);
    static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// Enums: a number, or a constant name through ParseEnumName(text, value) found by argument lookup.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(T& v, const Json& j, LoadContext& ctx) {
        if (j.is_number_integer()) {
            v = static_cast<T>(j.get<long long>());
        } else if (j.is_string()) {
            if constexpr (requires(T t) { ParseEnumName(std::string_view{}, t); }) {
                if (!ParseEnumName(j.get<std::string>(), v)) ctx.Error("unknown constant " + JsonExcerpt(j));
            } else {
                ctx.Error("enum field needs a number, got " + JsonExcerpt(j));
            }
        } else {
            ctx.Error("expected an enum constant, got " + JsonExcerpt(j));
        }
    }
    static Json Write(const T& v) { return static_cast<long long>(v); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list, got " + JsonExcerpt(j));
            return;
        }
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(v[i], j[i], ctx);
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const T& e : v) out.push_back(FieldCodec<T>::Write(e));
        return out;
    }
};

// References by path from the template root: "Body/Head", or {"path": "Body", "component": "Unit"}.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        std::string path = j.is_object() ? j.value("path", "") : j.is_string() ? j.get<std::string>() : "";
        if (!j.is_string() && !j.is_object()) {
            ctx.Error("expected a path, got " + JsonExcerpt(j));
            return;
        }
        Ref<T>* target = &v;
        ctx.fixups.push_back([target, path, &ctx] {
            GameObject* go = ctx.Resolve(path);
            if (!go) {
                if (!ctx.IsOnDemand(path)) ctx.Error("no object at path '" + path + "'");
                return;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = go;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *target = &go->transform();
            } else {
                T* c = go->GetComponent<T>();
                if (!c) ctx.Error("no " + std::string(T::kTypeName) + " at path '" + path + "'");
                *target = c;
            }
        });
    }
    static Json Write(const Ref<T>& v) {
        T* p = v.Get();
        return p ? Json(p->GetInstanceID()) : Json(nullptr);
    }
};

// Binds an event to component methods by name:
//   [{"target": "Body", "component": "Shooter", "method": "OnActiveItem", "arg": 2.5}]
// The method takes the event's arguments, nothing, or one constant argument.
template <class... Args>
struct FieldCodec<Event<Args...>> {
    static void Read(Event<Args...>& ev, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list of bindings, got " + JsonExcerpt(j));
            return;
        }
        for (const Json& b : j) {
            Event<Args...>* target = &ev;
            ctx.fixups.push_back([target, b, &ctx] { Bind(*target, b, ctx); });
        }
    }
    static Json Write(const Event<Args...>& ev) { return Json(static_cast<int>(ev.ListenerCount())); }

private:
    template <class A>
    static bool BindConstant(Event<Args...>& ev, const MethodInfo& m, Ref<Component> ref, const Json& arg) {
        auto* fn = std::any_cast<std::function<void(Component*, A)>>(&m.invoker);
        if (!fn) return false;
        ev.AddListener([f = *fn, ref, value = arg.get<A>()](Args...) {
            if (Component* c = ref.Get()) f(c, value);
        });
        return true;
    }
    static void Bind(Event<Args...>& ev, const Json& b, LoadContext& ctx) {
        std::string path = b.value("target", "");
        std::string typeName = b.value("component", "");
        std::string method = b.value("method", "");
        GameObject* go = ctx.Resolve(path);
        const TypeInfo* type = TypeRegistry::Find(typeName);
        Component* c = go && type ? FindComponentOfType(*go, *type) : nullptr;
        const MethodInfo* m = c ? c->GetType().FindMethod(method) : nullptr;
        if (!m) {
            ctx.Error("cannot bind " + typeName + "." + method + " at '" + path + "'");
            return;
        }
        Ref<Component> ref(c);
        if (b.contains("arg")) {
            const Json& arg = b["arg"];
            bool ok = (arg.is_boolean() && BindConstant<bool>(ev, *m, ref, arg)) ||
                      (arg.is_number_integer() && BindConstant<int>(ev, *m, ref, arg)) ||
                      (arg.is_number() && BindConstant<float>(ev, *m, ref, arg)) ||
                      (arg.is_string() && BindConstant<std::string>(ev, *m, ref, arg));
            if (!ok) ctx.Error("method " + method + " does not take " + JsonExcerpt(arg));
            return;
        }
        if (auto* full = std::any_cast<std::function<void(Component*, Args...)>>(&m->invoker)) {
            ev.AddListener([f = *full, ref](Args... a) {
                if (Component* comp = ref.Get()) f(comp, a...);
            });
        } else if (auto* none = std::any_cast<std::function<void(Component*)>>(&m->invoker)) {
            ev.AddListener([f = *none, ref](Args...) {
                if (Component* comp = ref.Get()) f(comp);
            });
        } else {
            ctx.Error("method " + method + " does not match the event");
        }
    }
};

}  // namespace bb

/*
 * Holds the name-to-type map and moves component state between JSON and C++ members by way of the
 * type descriptions. Reading looks up each JSON key along the type's base chain and calls that
 * field's reader, which collects problems in the LoadContext; writing walks the same chain from
 * the base down. References and event bindings only queue fixups while being read, and those call
 * Resolve once the object tree exists.
 */
#include "engine/core/Reflection.h"

#include <map>

namespace bb {

namespace {
// Built on the first call, so types can register during static initialisation of another source
// file.
std::map<std::string, TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, TypeInfo*, std::less<>> types;
    return types;
}

// Needs hex digits at i, since std::stoi throws when it finds none; "80" gives 128 / 255, about
// 0.502.
float HexByte(std::string_view s, size_t i) { return std::stoi(std::string(s.substr(i, 2)), nullptr, 16) / 255.0f; }
}  // namespace

GameObject* LoadContext::Resolve(std::string_view path) const {
    if (!root) return nullptr;
    Transform* t = root->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

bool LoadContext::IsOnDemand(std::string_view path) const {
    // After the prefix the path must end or go on with a slash: "Body" covers "Body/Head" but not
    // "Bodyguard".
    for (const std::string& p : onDemandPaths)
        if (path.starts_with(p) && (path.size() == p.size() || path[p.size()] == '/')) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    // Nearest class first, so a subclass field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

void TypeRegistry::Add(TypeInfo* info) { Types()[info->name] = info; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Unregistered() {
    static TypeInfo info = [] {
        TypeInfo t;
        t.name = "Unregistered";
        return t;
    }();
    return info;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : Types()) out.push_back(info);
    return out;
}

Component* FindComponentOfType(GameObject& object, const TypeInfo& type) {
    for (Component* c : object.components())
        if (!c->IsDestroying() && c->GetType().IsA(type)) return c;
    return nullptr;
}

void ReadFields(Component& component, const Json& fields, LoadContext& ctx) {
    const TypeInfo& type = component.GetType();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "id" || key == "enabled" || key == "remove") continue;
        const FieldInfo* f = type.FindField(key);
        if (!f) {
            ctx.Error(type.name + " has no field '" + key + "'");
            continue;
        }
        size_t before = ctx.errors.size();
        f->read(&component, it.value(), ctx);
        // Prefixes just the errors this field added; those from queued fixups come later and go
        // without it.
        for (size_t i = before; i < ctx.errors.size(); ++i) ctx.errors[i] = type.name + "." + key + ": " + ctx.errors[i];
    }
    // Applied last, so SetEnabled runs once the plain fields hold their loaded values; a value
    // that is not a boolean is skipped without an error.
    if (fields.contains("enabled") && fields["enabled"].is_boolean()) component.SetEnabled(fields["enabled"].get<bool>());
}

Json WriteFields(const Component& component) {
    Json out = Json::object();
    out["type"] = component.GetType().name;
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &component.GetType(); t; t = t->base) chain.push_back(t);
    // Base first, so a subclass field overwrites a base field of the same name, the same winner
    // FindField picks.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields) out[f.name] = f.write(&component);
    return out;
}

namespace {

// Component `index` of [a, b, c] or {"x"/"X": a, ...}: false when present but not a float.
bool ReadComponent(const Json& j, size_t index, const char* lower, const char* upper, float& out) {
    if (j.is_array()) return index >= j.size() || ReadNumberAs(j[index], out);
    if (j.contains(lower)) return ReadNumberAs(j[lower], out);
    if (j.contains(upper)) return ReadNumberAs(j[upper], out);
    return true;
}

}  // namespace

void FieldCodec<Vec2>::Read(Vec2& v, const Json& j, LoadContext& ctx) {
    // Filled as a copy, so a bad y cannot leave a new x behind. Axes an object omits keep their
    // value: {"y": 2} on (1, 5) gives (1, 2).
    Vec2 read = v;
    bool ok = (j.is_array() && j.size() >= 2) || j.is_object();
    ok = ok && ReadComponent(j, 0, "x", "X", read.x) && ReadComponent(j, 1, "y", "Y", read.y);
    if (ok)
        v = read;
    else
        ctx.Error("expected [x, y], got " + JsonExcerpt(j));
}

void FieldCodec<Vec3>::Read(Vec3& v, const Json& j, LoadContext& ctx) {
    // An array without z resets it to 0, while an object keeps it: on (5, 5, 5), [1, 2] gives (1,
    // 2, 0) and {"x": 1} gives (1, 5, 5).
    Vec3 read = j.is_array() ? Vec3{v.x, v.y, 0.0f} : v;
    bool ok = (j.is_array() && j.size() >= 2) || j.is_object();
    ok = ok && ReadComponent(j, 0, "x", "X", read.x) && ReadComponent(j, 1, "y", "Y", read.y) &&
         ReadComponent(j, 2, "z", "Z", read.z);
    if (ok)
        v = read;
    else
        ctx.Error("expected [x, y, z], got " + JsonExcerpt(j));
}

void FieldCodec<Color>::Read(Color& v, const Json& j, LoadContext& ctx) {
    if (j.is_array() && j.size() >= 3) {
        // Three elements mean opaque, whatever alpha v had.
        Color read{v.r, v.g, v.b, 1.0f};
        if (ReadNumberAs(j[0], read.r) && ReadNumberAs(j[1], read.g) && ReadNumberAs(j[2], read.b) &&
            (j.size() < 4 || ReadNumberAs(j[3], read.a))) {
            v = read;
            return;
        }
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Checking every digit here keeps HexByte from throwing on bad text.
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            v = {HexByte(s, 1), HexByte(s, 3), HexByte(s, 5), s.size() == 9 ? HexByte(s, 7) : 1.0f};
            return;
        }
    }
    ctx.Error("expected a colour, got " + JsonExcerpt(j));
}

}  // namespace bb

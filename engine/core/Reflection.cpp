#include "engine/core/Reflection.h"

#include <map>

namespace bb {

namespace {
std::map<std::string, TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, TypeInfo*, std::less<>> types;
    return types;
}

float HexByte(std::string_view s, size_t i) { return std::stoi(std::string(s.substr(i, 2)), nullptr, 16) / 255.0f; }
}  // namespace

GameObject* LoadContext::Resolve(std::string_view path) const {
    if (!root) return nullptr;
    Transform* t = root->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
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
        for (size_t i = before; i < ctx.errors.size(); ++i) ctx.errors[i] = type.name + "." + key + ": " + ctx.errors[i];
    }
    if (fields.contains("enabled") && fields["enabled"].is_boolean()) component.SetEnabled(fields["enabled"].get<bool>());
}

Json WriteFields(const Component& component) {
    Json out = Json::object();
    out["type"] = component.GetType().name;
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &component.GetType(); t; t = t->base) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields) out[f.name] = f.write(&component);
    return out;
}

void FieldCodec<Vec2>::Read(Vec2& v, const Json& j, LoadContext& ctx) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) {
        v = {j[0].get<float>(), j[1].get<float>()};
    } else if (j.is_object()) {
        v = {j.value("x", j.value("X", v.x)), j.value("y", j.value("Y", v.y))};
    } else {
        ctx.Error("expected [x, y], got " + j.dump());
    }
}

void FieldCodec<Vec3>::Read(Vec3& v, const Json& j, LoadContext& ctx) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) {
        v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 && j[2].is_number() ? j[2].get<float>() : 0.0f};
    } else if (j.is_object()) {
        v = {j.value("x", j.value("X", v.x)), j.value("y", j.value("Y", v.y)), j.value("z", j.value("Z", v.z))};
    } else {
        ctx.Error("expected [x, y, z], got " + j.dump());
    }
}

void FieldCodec<Color>::Read(Color& v, const Json& j, LoadContext& ctx) {
    if (j.is_array() && j.size() >= 3) {
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
        return;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            v = {HexByte(s, 1), HexByte(s, 3), HexByte(s, 5), s.size() == 9 ? HexByte(s, 7) : 1.0f};
            return;
        }
    }
    ctx.Error("expected a colour, got " + j.dump());
}

}  // namespace bb

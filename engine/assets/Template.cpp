#include "engine/assets/Template.h"

#include <filesystem>

#include "engine/assets/TextAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace bb {

namespace {

bool SameComponent(const Json& a, const Json& b) {
    return a.value("type", "") == b.value("type", "") && a.value("id", "") == b.value("id", "");
}

void MergeList(Json& out, const Json& over, const char* key, bool (*same)(const Json&, const Json&),
               bool recurse) {
    if (!over.contains(key)) return;
    Json& list = out[key];
    if (!list.is_array()) list = Json::array();
    for (const Json& entry : over[key]) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Json& e) { return same(e, entry); });
        bool remove = entry.value("remove", false);
        if (it == list.end()) {
            if (!remove) list.push_back(entry);
        } else if (remove) {
            list.erase(it);
        } else if (recurse) {
            *it = MergeTemplateNodes(*it, entry);
        } else {
            it->merge_patch(entry);
        }
    }
}

bool SameChild(const Json& a, const Json& b) { return a.value("name", "") == b.value("name", ""); }

Vec3 ReadVec3(const Json& j, Vec3 fallback, bool scalarIsUniform, LoadContext& ctx, const char* what) {
    Vec3 v = fallback;
    bool read = true;
    if (float f = 0; ReadNumberAs(j, f)) {
        v = scalarIsUniform ? Vec3{f, f, f} : Vec3{fallback.x, fallback.y, f};
    } else if (j.is_number()) {
        read = false;  // beyond a float
    } else {
        LoadContext local;
        FieldCodec<Vec3>::Read(v, j, local);
        read = local.errors.empty();
    }
    // Beyond the world's bounds a pose poisons the physics (and a scale of 1e30 is a typo).
    if (!read || !InWorldBounds(v.xy()) || !std::isfinite(v.z) || std::fabs(v.z) > kWorldLimit) {
        ctx.Error(std::string(what) + " " + JsonExcerpt(j) + " is outside the world's bounds (" +
                  std::to_string(static_cast<int>(kWorldLimit)) + ")");
        return fallback;
    }
    return v;
}

GameObject* Build(const Json& node, Transform* parent, LoadContext& ctx) {
    GameObject* go = GameObject::Create(node.value("name", "GameObject"), parent);
    go->SetBuilding(true);
    if (!ctx.root) ctx.root = go;
    go->layer = node.value("layer", 0);
    go->tag = node.value("tag", "Untagged");
    Transform& t = go->transform();
    if (node.contains("position")) t.SetLocalPosition(ReadVec3(node["position"], {}, false, ctx, "position"));
    if (node.contains("rotation")) t.SetLocalEulerAngles(ReadVec3(node["rotation"], {}, false, ctx, "rotation"));
    if (node.contains("scale")) t.SetLocalScale(ReadVec3(node["scale"], {1, 1, 1}, true, ctx, "scale"));
    if (node.contains("components")) {
        go->ReserveComponents(1 + node["components"].size());
        for (const Json& cj : node["components"]) {
            std::string typeName = cj.value("type", "");
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type || !type->create) {
                ctx.Error("unknown component type '" + typeName + "' on " + go->name);
                continue;
            }
            Component* c = go->AddComponent(type->create());
            ctx.self = go;
            ReadFields(*c, cj, ctx);
        }
    }
    if (node.contains("children"))
        for (const Json& child : node["children"]) Build(child, &t, ctx);
    if (node.contains("active")) go->SetActive(node["active"].get<bool>());
    return go;
}

}  // namespace

Json MergeTemplateNodes(const Json& base, const Json& over) {
    Json out = base;
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it.key() == "children" || it.key() == "components" || it.key() == "base") continue;
        out[it.key()] = it.value();
    }
    out.erase("base");
    MergeList(out, over, "components", &SameComponent, false);
    MergeList(out, over, "children", &SameChild, true);
    return out;
}

TemplateLibrary& TemplateLibrary::Instance() {
    static TemplateLibrary library;
    return library;
}

void TemplateLibrary::Reload() {
    loaded_ = false;
    raw_.clear();
    byStem_.clear();
    resolved_.clear();
    errors_.clear();
    EnsureLoaded();
}

void TemplateLibrary::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    namespace fs = std::filesystem;
    for (const fs::path& root : AssetRoots()) {
        fs::path dir = root / "Templates";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& entry : fs::recursive_directory_iterator(dir, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::string rel = fs::relative(entry.path(), dir).replace_extension().generic_string();
            auto text = ReadFileBytes(entry.path());
            std::string error;
            Json tree = TryParseJsonText(text ? *text : std::string(), "template " + entry.path().string(), &error)
                            .value_or(Json());
            if (!error.empty()) {
                errors_.push_back(error);
                continue;
            }
            if (!tree.is_object()) {
                errors_.push_back("template " + entry.path().string() + " is not a JSON object");
                continue;
            }
            raw_[rel] = std::move(tree);
            std::string stem = entry.path().stem().string();
            if (byStem_.count(stem) && byStem_[stem] != rel)
                errors_.push_back("two templates named " + stem + ": " + byStem_[stem] + " and " + rel);
            byStem_[stem] = rel;
        }
    }
    for (auto& e : errors_) LogError(e);
}

const Json* TemplateLibrary::Raw(std::string_view name) const {
    if (auto it = raw_.find(name); it != raw_.end()) return &it->second;
    if (auto it = byStem_.find(name); it != byStem_.end()) return &raw_.find(it->second)->second;
    return nullptr;
}

Json TemplateLibrary::Resolve(const Json& node, std::vector<std::string>& chain) {
    Json out = node;
    if (node.contains("base") && node["base"].is_string()) {
        std::string baseName = node["base"].get<std::string>();
        const Json* base = Raw(baseName);
        if (!base || std::find(chain.begin(), chain.end(), baseName) != chain.end()) {
            errors_.push_back((base ? "template base cycle through " : "missing template base ") + baseName);
            LogError(errors_.back());
            out.erase("base");
        } else {
            chain.push_back(baseName);
            Json resolvedBase = Resolve(*base, chain);
            chain.pop_back();
            out = MergeTemplateNodes(resolvedBase, node);
        }
    }
    if (out.contains("children") && out["children"].is_array())
        for (Json& child : out["children"]) child = Resolve(child, chain);
    return out;
}

const Template* TemplateLibrary::Find(std::string_view name) {
    EnsureLoaded();
    if (auto it = resolved_.find(name); it != resolved_.end()) return it->second.get();
    const Json* raw = Raw(name);
    if (!raw) return nullptr;
    auto t = std::make_unique<Template>(std::string(name), ResolveNamed(name, *raw));
    return (resolved_[std::string(name)] = std::move(t)).get();
}

Json TemplateLibrary::ResolveNamed(std::string_view name, const Json& raw) {
    std::vector<std::string> chain{std::string(name)};
    Json tree = Resolve(raw, chain);
    if (!tree.contains("name")) {
        std::string n(name);
        tree["name"] = n.substr(n.find_last_of('/') + 1);
    }
    return tree;
}

const Template* TemplateLibrary::Add(const std::string& name, Json tree) {
    EnsureLoaded();
    raw_[name] = std::move(tree);
    byStem_[name.substr(name.find_last_of('/') + 1)] = name;
    // Bases may have changed. Re-resolve in place rather than dropping the resolved templates:
    // pools and catalogues hold their addresses and key on them.
    for (auto& [key, t] : resolved_)
        if (const Json* raw = Raw(key)) t->tree_ = ResolveNamed(key, *raw);
    return Find(name);
}

std::vector<std::string> TemplateLibrary::Names() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (auto& [k, v] : raw_) out.push_back(k);
    return out;
}

GameObject* InstantiateNode(const Json& node, Transform* parent, const std::string& what,
                            std::vector<std::string>* errors) {
    Json resolved = node;
    if (node.contains("base")) {
        std::vector<std::string> chain;
        const Template* base = TemplateLibrary::Instance().Find(node.value("base", ""));
        if (base) {
            resolved = MergeTemplateNodes(base->tree(), node);
        } else {
            LogError(what + ": missing template base " + node.value("base", ""));
        }
    }
    LoadContext ctx;
    GameObject* root = Build(resolved, parent, ctx);
    for (size_t i = 0; i < ctx.fixups.size(); ++i) ctx.fixups[i]();
    for (const std::string& e : ctx.errors) LogError(what + ": " + e);
    if (errors) errors->insert(errors->end(), ctx.errors.begin(), ctx.errors.end());
    root->AwakeTree();
    return root;
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    GameObject* go = InstantiateNode(t.tree(), parent, "template " + t.name());
    if (go) go->templateName = t.name();
    return go;
}

void InstallSceneLoader(Engine& engine) {
    engine.SetSceneLoader(
        [](const std::string& name) { return FindAssetFile("Scenes/" + name).has_value(); },
        [](const std::string& name, Scene& target) {
            auto text = LoadTextAsset("Scenes/" + name);
            if (!text) return false;
            std::string error;
            Json scene = TryParseJsonText(*text, "scene " + name, &error).value_or(Json());
            if (!error.empty() || !scene.is_object()) {
                LogError(error.empty() ? "scene " + name + " is not a JSON object" : error);
                return false;
            }
            if (scene.contains("killDepth")) {
                float depth = 0;
                if (ReadNumberAs(scene["killDepth"], depth) && std::fabs(depth) <= kWorldLimit)
                    target.killDepth = depth;
                else
                    LogError("scene " + name + ": killDepth must be a height, got " + JsonExcerpt(scene["killDepth"]));
            }
            for (const Json& node : scene.value("objects", Json::array()))
                InstantiateNode(node, nullptr, "scene " + name);
            return true;
        });
}

void FieldCodec<const Template*>::Read(const Template*& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.Error("expected a template name, got " + JsonExcerpt(j));
        return;
    }
    v = TemplateLibrary::Instance().Find(j.get<std::string>());
    if (!v) ctx.Error("no template named " + j.get<std::string>());
}

}  // namespace bb

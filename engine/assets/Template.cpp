/*
 * Loads object templates from JSON, flattens their inheritance and builds game objects from the
 * result. The library keeps raw trees by relative path; the first Find of a name merges its bases
 * into one tree and caches it. Build makes the objects, BuildTree then runs the delayed reference
 * fixups, and the callers wake the tree last. Instantiated objects remember their JSON node
 * through a BuildOrigin, so children marked onDemand can be built later, which is why replaced
 * trees are retired, not freed.
 */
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

// Applies over's list to the one in out: base [A, B] with over [B marked remove, C] gives [A, C].
// With recurse a match is merged as a whole node; otherwise it gets a JSON merge patch, in which a
// null deletes a field.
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

// A single number is shorthand: scale 2 means (2, 2, 2), while position 5 or rotation 90 sets only
// z. A value that cannot be read or lies out of bounds is reported and gives the whole fallback,
// not a half-read vector.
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

// Works depth first and reports problems in ctx without stopping: an unknown component type is
// skipped and the rest of the object is still built.
GameObject* Build(const Json& node, Transform* parent, LoadContext& ctx) {
    GameObject* go = GameObject::Create(node.value("name", "GameObject"), parent);
    go->SetBuilding(true);
    // The first node built becomes the root unless the caller set one, as BuildOnDemand does to
    // keep the template's root.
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
    if (node.contains("children")) {
        bool leftOut = false;
        for (const Json& child : node["children"]) {
            // Leaving a child out needs a node that stays at its address, since the origin points
            // to it. Without stableNodes the flag is ignored and the child is built along with the
            // rest.
            if (ctx.stableNodes && child.is_object() && child.value("onDemand", false)) {
                std::string path = child.value("name", "GameObject");
                for (const Transform* p = &t; p && p->gameObject() != ctx.root; p = p->parent())
                    path = p->gameObject()->name + "/" + path;
                ctx.onDemandPaths.push_back(std::move(path));
                leftOut = true;
                continue;
            }
            Build(child, &t, ctx);
        }
        // BuildOnDemand finds the left-out children through this origin. The root is passed over
        // because Instantiate gives it one that carries the template's name.
        if (leftOut && go != ctx.root) go->SetOrigin(TemplateLibrary::Instance().OriginOf(node, ""));
    }
    if (node.contains("active")) go->SetActive(node["active"].get<bool>());
    return go;
}

// Builds a tree from a node and wakes it: references by path are resolved once it all exists.
GameObject* BuildTree(const Json& node, Transform* parent, LoadContext& ctx, const std::string& what,
                      std::vector<std::string>* errors) {
    GameObject* root = Build(node, parent, ctx);
    for (size_t i = 0; i < ctx.fixups.size(); ++i) ctx.fixups[i]();
    for (const std::string& e : ctx.errors) LogError(what + ": " + e);
    if (errors) errors->insert(errors->end(), ctx.errors.begin(), ctx.errors.end());
    return root;
}

Transform* ChildNamed(const GameObject& parent, std::string_view name) {
    for (Transform* child : parent.transform().children())
        if (child->gameObject()->name == name && !child->gameObject()->IsDestroying()) return child;
    return nullptr;
}

}  // namespace

// Returns a new tree. Ordinary keys are replaced whole, so an override's position is not merged
// per axis; components and children are matched entry by entry. The base key is dropped, so a
// merged node is not expanded a second time.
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

// Old templates move to the retired list before the maps are cleared, so pointers from an earlier
// Find stay valid but keep showing the old tree. A later Find creates a new Template.
void TemplateLibrary::Reload() {
    for (auto& [name, t] : resolved_) retiredTemplates_.push_back(std::move(t));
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
            // Templates/Enemies/Orc.json becomes Enemies/Orc, with the stem Orc as its short name.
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
            // The same relative path under a later root replaces the earlier tree. Two different
            // paths with one stem are reported, and the later one takes the short name.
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

// Expands the base first, lays the node over it, then does the same for the children. chain holds
// only the names being expanded right now, so siblings may share a base, but Orc based on Monster
// based on Orc is reported and the inner reference dropped.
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

// Caches under the name as asked, so Orc and Enemies/Orc get an entry each. The pointer outlives
// Add, which swaps the tree inside, and Reload, which retires the template.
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
        // Enemies/Orc becomes Orc. Without a slash find_last_of gives npos, and npos + 1 wraps to
        // 0, so the whole name is kept.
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
        if (const Json* raw = Raw(key)) {
            // Objects built earlier hold origins pointing into the old tree, so it is kept alive;
            // their on-demand children still come from it.
            retiredTrees_.push_back(std::move(t->tree_));
            t->tree_ = std::make_unique<Json>(ResolveNamed(key, *raw));
        }
    return Find(name);
}

// Objects built from the same node share one origin, found by the node's address. The node must
// not be freed: a new tree at a reused address would inherit the old origin.
const BuildOrigin* TemplateLibrary::OriginOf(const Json& node, const std::string& templateName) {
    std::unique_ptr<BuildOrigin>& origin = origins_[&node];
    if (!origin) origin = std::make_unique<BuildOrigin>(BuildOrigin{templateName, &node});
    return origin.get();
}

std::vector<std::string> TemplateLibrary::Names() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (auto& [k, v] : raw_) out.push_back(k);
    return out;
}

// Works on a local copy that is gone on return, so stableNodes stays off and on-demand children
// are built at once. With a missing base the node is built from its own keys.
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
    GameObject* root = BuildTree(resolved, parent, ctx, what, errors);
    root->AwakeTree();
    return root;
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    // The library's tree lives for the run: the tree is built straight from it, and what it has
    // on demand waits until it is asked for.
    LoadContext ctx;
    ctx.stableNodes = true;
    GameObject* go = BuildTree(t.tree(), parent, ctx, "template " + t.name(), nullptr);
    // Set before AwakeTree, so components that ask for on-demand children while waking find the
    // origin.
    go->SetOrigin(TemplateLibrary::Instance().OriginOf(t.tree(), t.name()));
    go->AwakeTree();
    return go;
}

// Returns the living child of that name or builds it from the parent's template node. A child
// listed without onDemand was built from the start; once destroyed it is not recreated, and the
// result is null.
GameObject* BuildOnDemand(GameObject& parent, std::string_view name) {
    if (Transform* existing = ChildNamed(parent, name)) return existing->gameObject();
    const BuildOrigin* origin = parent.origin();
    if (!origin || !origin->node || !origin->node->contains("children")) return nullptr;
    // Its place among its siblings is the template's, counting those that are there.
    const Json* found = nullptr;
    int index = 0;
    for (const Json& child : (*origin->node)["children"]) {
        if (!child.is_object()) continue;
        const std::string childName = child.value("name", "GameObject");
        if (childName == name) {
            if (child.value("onDemand", false)) found = &child;
            break;
        }
        // With Body, Hat, Cape and Boots in the template, Hat and Cape on demand, Cape gets index
        // 1, between Body and Boots; Hat, built later, also gets 1 and lands before Cape.
        if (ChildNamed(parent, childName)) ++index;
    }
    if (!found) return nullptr;
    LoadContext ctx;
    ctx.stableNodes = true;
    ctx.root = &parent;  // references inside resolve from the template's root the parent hangs on
    std::string what = "on-demand child " + std::string(name);
    for (Transform* t = &parent.transform(); t; t = t->parent())
        if (!t->gameObject()->templateName().empty()) {
            ctx.root = t->gameObject();
            what = "template " + ctx.root->templateName() + ": " + what;
            break;
        }
    GameObject* go = BuildTree(*found, &parent.transform(), ctx, what, nullptr);
    go->transform().SetSiblingIndex(index);
    go->AwakeTree();
    return go;
}

// Descends one name at a time, building on-demand children on the way. Empty parts and dots stay
// on the current object, and a part that cannot be found ends in null.
GameObject* FindOrBuild(GameObject& from, std::string_view path) {
    GameObject* current = &from;
    while (current && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (!part.empty() && part != ".") current = BuildOnDemand(*current, part);
    }
    return current;
}

// Takes the path from the template's JSON, not from the live field. The entry may be a string or
// an object with a path; index chooses from a list and must be 0 otherwise.
GameObject* BuildReferenced(const Component& component, std::string_view field, size_t index) {
    const Json* named = TemplateFieldOf(component, field);
    if (named && named->is_array()) named = index < named->size() ? &(*named)[index] : nullptr;
    else if (index != 0) named = nullptr;
    if (named && named->is_object()) named = named->contains("path") ? &(*named)["path"] : nullptr;
    if (!named || !named->is_string()) return nullptr;
    // Template paths start at the root of the tree the component was instantiated in.
    for (Transform* t = &component.gameObject()->transform(); t; t = t->parent())
        if (!t->gameObject()->templateName().empty())
            return FindOrBuild(*t->gameObject(), named->get_ref<const std::string&>());
    return nullptr;
}

// Null without an origin, and Build gives inner objects one only when it left a child out. The
// match by position assumes that components of one type keep their template order.
const Json* TemplateFieldOf(const Component& component, std::string_view field) {
    const GameObject* go = component.gameObject();
    const BuildOrigin* origin = go ? go->origin() : nullptr;
    if (!origin || !origin->node || !origin->node->contains("components")) return nullptr;
    // The n-th component of its type on the object is the n-th entry of that type.
    const std::string& type = component.GetType().name;
    int ordinal = 0;
    for (const Component* c : go->components()) {
        if (c == &component) break;
        if (c->GetType().name == type) ++ordinal;
    }
    for (const Json& entry : (*origin->node)["components"]) {
        // The countdown runs only for entries of the right type, as the type test comes first. For
        // the second component of a type ordinal is 1: the first entry lowers it to 0, the second
        // matches.
        if (!entry.is_object() || entry.value("type", "") != type || ordinal-- != 0) continue;
        auto it = entry.find(field);
        return it != entry.end() ? &*it : nullptr;
    }
    return nullptr;
}

// Registers one callback that tells whether a scene exists and one that fills it. Missing or
// malformed text gives false before anything is built; build errors inside single objects are
// logged and the load still succeeds.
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
            // InstantiateNode calls AwakeTree on each object before the next one is built, so
            // waking code cannot count on objects listed later in the scene.
            for (const Json& node : scene.value("objects", Json::array()))
                InstantiateNode(node, nullptr, "scene " + name);
            return true;
        });
}

// Null clears the field, a value of another type leaves it as it was, and an unknown name sets it
// to null; the last two are reported.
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

#pragma once
// Templates: the objects things are spawned from, described as JSON trees.
//
//   { "name": "Crate", "base": "Block", "layer": 9, "tag": "Item", "active": true,
//     "position": [x, y, z], "rotation": z or [x, y, z], "scale": [x, y, z] or s,
//     "components": [ {"type": "Rigidbody2D", "mass": 2}, ... ],
//     "children": [ { "name": "Lid", ... } ] }
//
// "base" inherits another template: fields of matching components (same "type", and same "id" when
// given) are overridden, children are matched by name and merged, the rest is added; an entry
// with "remove": true deletes the inherited one. Any child may also have a "base".
//
// A child with "onDemand": true (a picture that shows only after some event) is left out when the
// template is instantiated and built, in its template place among its siblings, the first time
// code asks for it (BuildOnDemand, FindOrBuild). Until then references to it are empty.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace bb {

class Engine;

class Template {
public:
    Template(std::string name, Json tree) : name_(std::move(name)), tree_(std::make_unique<Json>(std::move(tree))) {}
    const std::string& name() const { return name_; }
    const Json& tree() const { return *tree_; }  // with every base merged in

private:
    friend class TemplateLibrary;
    std::string name_;
    std::unique_ptr<Json> tree_;
};

class TemplateLibrary {
public:
    // The library of the run; loads every JSON file under "Templates/" of the asset roots on first use.
    static TemplateLibrary& Instance();

    // By path under Templates/ without extension ("UI/Screens/ScreenMain") or by file name ("Human").
    const Template* Find(std::string_view name);
    // Adds or replaces a template given in code (tests, generated content). Templates already
    // handed out stay valid and are re-resolved in place.
    const Template* Add(const std::string& name, Json tree);
    std::vector<std::string> Names();
    // Problems met while loading (bad JSON, missing bases); empty when all is well.
    const std::vector<std::string>& errors() const { return errors_; }
    void Reload();

    // The origin objects built from this node of a template tree carry (one per node, kept for
    // the whole run, like every tree the library resolved: objects built from it point into it).
    const BuildOrigin* OriginOf(const Json& node, const std::string& templateName);

private:
    void EnsureLoaded();
    const Json* Raw(std::string_view name) const;
    Json Resolve(const Json& node, std::vector<std::string>& chain);
    Json ResolveNamed(std::string_view name, const Json& raw);

    bool loaded_ = false;
    std::map<std::string, Json, std::less<>> raw_;            // by path
    std::map<std::string, std::string, std::less<>> byStem_;  // file name -> path
    std::map<std::string, std::unique_ptr<Template>, std::less<>> resolved_;
    std::vector<std::unique_ptr<Json>> retiredTrees_;
    std::vector<std::unique_ptr<Template>> retiredTemplates_;
    std::map<const Json*, std::unique_ptr<BuildOrigin>> origins_;
    std::vector<std::string> errors_;
};

// Merges an override node into a base node (both template trees).
Json MergeTemplateNodes(const Json& base, const Json& over);

// Builds a fresh object tree from the template (active components get Awake and OnEnable).
// Content problems are logged with the template name; the tree is built as far as it goes.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// Builds from a node that may itself name a "base" template.
GameObject* InstantiateNode(const Json& node, Transform* parent, const std::string& what,
                            std::vector<std::string>* errors = nullptr);

// The child of that name of `parent`; when there is none and the template `parent` was built from
// has it on demand, builds it (inactive objects stay inactive, active ones wake at once).
GameObject* BuildOnDemand(GameObject& parent, std::string_view name);
// The object at a path of names below `from` ("Head/Clothes"), built on demand on the way.
GameObject* FindOrBuild(GameObject& from, std::string_view path);
// What the template gave this field of a component whose object has a template origin, or null.
const Json* TemplateFieldOf(const Component& component, std::string_view field);
// The object a reference field's template path names (the index-th path of a list), built on
// demand; null when the template names none or it is not there (a part that broke off).
GameObject* BuildReferenced(const Component& component, std::string_view field, size_t index = 0);

// Scenes from "Scenes/NAME.json": {"objects": [node, ...]}.
void InstallSceneLoader(Engine& engine);

// A template field is written as the template's name.
template <>
struct FieldCodec<const Template*> {
    static void Read(const Template*& v, const Json& j, LoadContext& ctx);
    static Json Write(const Template* v) { return v ? Json(v->name()) : Json(nullptr); }
};

}  // namespace bb

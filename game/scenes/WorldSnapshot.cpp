/*
 * Turns the live world into one JSON document and builds it back. Capturing picks the outermost
 * things, gives every live object and component under them a handle, then writes each tree with
 * references replaced by those handles. Loading clears the world, stops time, spawns each thing
 * from its template and leaves a loader component behind; at the end of a later frame the loader
 * makes each tree match the saved one, builds a fresh handle table and writes fields, poses and
 * body motion over the new objects. The position of a thing in the "things" list is its number in
 * the handles, so both directions must keep that order. The document has to pass the check first,
 * because the spawning code uses its keys and templates without testing them.
 */
#include "game/scenes/WorldSnapshot.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/Template.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/figures/ApplyDataSetupMod.h"
#include "game/figures/Unit.h"
#include "game/items/ItemController.h"
#include "game/items/MaterialController.h"
#include "game/machines/BuildingObject.h"
#include "game/machines/GroupController.h"
#include "game/machines/MachineController.h"
#include "game/pools/PoolExtension.h"
#include "game/save/GameManager.h"
#include "engine/input/Input.h"
#include "game/scenes/PopupScenes.h"
#include "game/scenes/SceneFiles.h"
#include "game/screens/PopupPause.h"
#include "game/screens/ScreenMain.h"
#include "game/vehicles/DrivingController.h"
#include "game/world/BattleManager.h"

namespace game {

namespace {

// CheckWorld refuses a document whose number is higher than this, and lets equal or lower ones
// through.
constexpr int kFormat = 1;

// Null counts as not live, so callers can pass the result of Ref::Get() straight in.
bool Live(const bb::GameObject* go) { return go && !go->IsDestroying(); }

// ---- Handles: where an object sits among the saved things ----

// "3/0.2" is child 2 of child 0 of thing 3; "3/" is thing 3 itself.
std::string ObjectHandle(size_t thing, const std::string& path) { return std::to_string(thing) + "/" + path; }

// The n-th component of this type name on its object.
int Ordinal(const bb::Component& c) {
    // Counts the components of the same type name that come before this one. With Transform,
    // HingeJoint2D, SpringJoint2D, HingeJoint2D on the object, the second hinge gets 1.
    int n = 0;
    for (bb::Component* other : c.gameObject()->components()) {
        if (other == &c) return n;
        if (other->GetType().name == c.GetType().name) ++n;
    }
    return n;
}

// Walks up to the root and puts each parent's name in front, giving "Root/Arm/Hand". Resolve hands
// the same text to GameObject::Find.
std::string ScenePath(const bb::GameObject& go) {
    std::string path = go.name;
    for (const bb::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

// Every object of the saved things with its handle, both ways.
class HandleTable {
public:
    // Registers the object under its plain handle, its transform under "#Transform" without an
    // ordinal, and its components under type name and ordinal, so several joints of one type on
    // the same object stay apart.
    void Add(bb::GameObject& go, const std::string& handle) {
        objects_[handle] = &go;
        handles_[&go] = handle;
        handles_[&go.transform()] = handle + "#Transform";
        for (bb::Component* c : go.components())
            if (!c->IsDestroying())
                handles_[c] = handle + "#" + c->GetType().name + "#" + std::to_string(Ordinal(*c));
    }
    // The handle of an object (outside the saved things: "~" and its path in the scene).
    bb::Json HandleOf(bb::Object* o) const {
        // A null reference is saved as JSON null, which Resolve turns back into null because it is
        // not a string.
        if (!o) return nullptr;
        if (auto it = handles_.find(o); it != handles_.end()) return it->second;
        // Outside the saved things only the map's own objects are kept: a spawned effect or a
        // pooled copy elsewhere is gone by the time the scene is loaded.
        auto lasting = [](bb::GameObject* go) {
            if (!Live(go)) return false;
            // One template name anywhere up the chain is enough to rule the object out: a plain
            // child of a spawned effect is just as short-lived as the effect itself.
            for (bb::Transform* t = &go->transform(); t; t = t->parent())
                if (!t->gameObject()->templateName().empty()) return false;
            return true;
        };
        // The three casts mirror the three handle shapes: bare path, path with "#Transform", and
        // path with type and ordinal. A reference that will not last is saved as null instead of a
        // path that leads nowhere.
        if (auto* go = dynamic_cast<bb::GameObject*>(o)) return lasting(go) ? bb::Json("~" + ScenePath(*go)) : bb::Json();
        if (auto* t = dynamic_cast<bb::Transform*>(o))
            return lasting(t->gameObject()) ? bb::Json("~" + ScenePath(*t->gameObject()) + "#Transform") : bb::Json();
        if (auto* c = dynamic_cast<bb::Component*>(o))
            return lasting(c->gameObject()) ? bb::Json("~" + ScenePath(*c->gameObject()) + "#" + c->GetType().name + "#" +
                                                       std::to_string(Ordinal(*c)))
                                            : bb::Json();
        return nullptr;
    }
    // The reverse of HandleOf. "3/0.2#SpringJoint2D#1" splits into object "3/0.2", type
    // "SpringJoint2D" and n = 1, so the second spring on that object is returned. Whatever cannot
    // be found gives null, not an error.
    bb::Object* Resolve(const bb::Json& handle) const {
        if (!handle.is_string()) return nullptr;
        const std::string& h = handle.get_ref<const std::string&>();
        const size_t hash = h.find('#');
        // Without a '#' the position is npos, and substr then takes the whole handle as the object
        // part.
        const std::string objectPart = h.substr(0, hash);
        bb::GameObject* go = nullptr;
        if (!objectPart.empty() && objectPart[0] == '~') {
            // Paths outside the saved things are looked up in the scene as it is at load time, so
            // they only link up when the same map is there.
            go = bb::GameObject::Find(objectPart.substr(1));
        } else if (auto it = objects_.find(objectPart); it != objects_.end()) {
            go = it->second;
        }
        if (!go) return nullptr;
        if (hash == std::string::npos) return go;
        const std::string rest = h.substr(hash + 1);
        if (rest == "Transform") return &go->transform();
        const size_t second = rest.find('#');
        const std::string type = rest.substr(0, second);
        // Stays 0, the first component of the type, when the handle has no ordinal or it is not a
        // number.
        int n = 0;
        if (second != std::string::npos) {
            const std::string count = rest.substr(second + 1);
            std::from_chars(count.data(), count.data() + count.size(), n);
        }
        // The order of the tests matters: n is only counted down when the type already matched, so
        // components of other types do not use up the ordinal.
        for (bb::Component* c : go->components())
            if (!c->IsDestroying() && c->GetType().name == type && n-- == 0) return c;
        return nullptr;
    }

    // Filled by CaptureWorld before any tree is written, and only used for the "registered" mark.
    // The table built while loading leaves it empty.
    std::unordered_set<const ItemController*> registeredItems;
    bool IsRegisteredItem(const ItemController* item) const { return registeredItems.contains(item); }

private:
    // One map for each direction: Resolve reads objects_, HandleOf reads handles_. Both hold raw
    // pointers, so a table must not outlive the single capture or restore it was built for.
    std::unordered_map<std::string, bb::GameObject*> objects_;
    std::unordered_map<const bb::Object*, std::string> handles_;
};

// The path grows by one child index per level, with a dot only from the second level on: thing 3
// itself is "3/", its child 0 is "3/0", and child 2 of that is "3/0.2".
void AddTree(HandleTable& table, bb::GameObject& go, size_t thing, const std::string& path) {
    table.Add(go, ObjectHandle(thing, path));
    int i = 0;
    for (bb::Transform* child : go.transform().children()) {
        if (Live(child->gameObject()))
            AddTree(table, *child->gameObject(), thing, path.empty() ? std::to_string(i) : path + "." + std::to_string(i));
        ++i;
    }
}

bb::Json Vec3Json(bb::Vec3 v) { return bb::Json::array({v.x, v.y, v.z}); }
// Anything but an array of three gives the whole fallback. Callers rely on this for missing keys,
// which reach here as JSON null.
bb::Vec3 ReadVec3(const bb::Json& j, bb::Vec3 fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    bb::Vec3 v = fallback;
    bb::ReadNumberAs(j[0], v.x);
    bb::ReadNumberAs(j[1], v.y);
    bb::ReadNumberAs(j[2], v.z);
    return v;
}

// ---- Writing ----

bb::Json FieldValue(const bb::FieldInfo& f, const bb::Component& c, const HandleTable& table) {
    // Serves both directions: capture stores this value, and WriteFields compares it with the
    // saved one to see whether anything differs. A Ref field must give at least one entry from
    // getRefs, even if that entry is null.
    if (f.kind == bb::FieldKind::Ref) return table.HandleOf(f.getRefs(&c).front());
    if (f.kind == bb::FieldKind::RefList) {
        bb::Json list = bb::Json::array();
        // Null entries are kept, so the other entries hold their place in the list.
        for (bb::Object* o : f.getRefs(&c)) list.push_back(table.HandleOf(o));
        return list;
    }
    return f.write(&c);
}

// Walks from the component's own type up through its bases. When a derived type and a base share a
// field name, the derived one is met first and wins. Event fields are left out, and WriteFields
// skips them as well.
bb::Json ComponentJson(const bb::Component& c, const HandleTable& table) {
    bb::Json fields = bb::Json::object();
    for (const bb::TypeInfo* t = &c.GetType(); t; t = t->base)
        for (const bb::FieldInfo& f : t->fields)
            if (f.kind != bb::FieldKind::Event && !fields.contains(f.name)) fields[f.name] = FieldValue(f, c, table);
    bb::Json out = {{"type", c.GetType().name}, {"fields", std::move(fields)}};
    // Written only when false; WriteFields takes a missing key as enabled.
    if (!c.enabled()) out["enabled"] = false;
    return out;
}

// Poses are local, so a child's numbers only mean something under the same parent. Active, layer,
// tag and template are written only when they differ from the default, and the loader's fallbacks
// have to stay the same defaults.
bb::Json ObjectJson(bb::GameObject& go, const HandleTable& table) {
    bb::Transform& t = go.transform();
    bb::Json node = {{"name", go.name},
                     {"pos", Vec3Json(t.localPosition())},
                     {"rot", Vec3Json(t.localEulerAngles())},
                     {"scale", Vec3Json(t.localScale())}};
    if (!go.activeSelf()) node["active"] = false;
    if (go.layer != 0) node["layer"] = static_cast<int>(go.layer);
    if (go.tag != "Untagged") node["tag"] = go.tag;
    if (!go.templateName().empty()) node["template"] = go.templateName();
    // Marks items that the registry lists although they sit under a parent; Finish adds them to
    // the registry again from this mark.
    if (const ItemController* item = go.GetComponent<ItemController>(); item && table.IsRegisteredItem(item))
        node["registered"] = "ITEM";
    bb::Json components = bb::Json::array();
    for (bb::Component* c : go.components()) {
        if (c->IsDestroying()) continue;
        components.push_back(ComponentJson(*c, table));
        if (auto* rb = dynamic_cast<bb::Rigidbody2D*>(c)) {
            bb::BodyState s;
            // Seven values in a fixed order: position x and y, angle, velocity x and y, angular
            // velocity, awake. PlaceObject reads them by index and ignores an array of any other
            // length, so both places must change together.
            if (rb->GetState(s))
                node["body"] = bb::Json::array({s.position.x, s.position.y, s.angle, s.velocity.x, s.velocity.y,
                                                s.angularVelocity, s.awake});
        }
    }
    node["components"] = std::move(components);
    bb::Json children = bb::Json::array();
    for (bb::Transform* child : t.children())
        if (Live(child->gameObject())) children.push_back(ObjectJson(*child->gameObject(), table));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

// How a thing came into the world, so it comes back the same way.
std::string RouteOf(const bb::GameObject& go, const BattleManager& registry) {
    // The first match wins, so the order decides for an object that fits several routes. The names
    // are also listed in CheckWorld and branched on in BeginRestoreWorld; a new route needs all
    // three.
    if (go.GetComponent<Unit>()) return "UNIT";
    if (go.GetComponent<ItemController>()) return "ITEM";
    if (go.GetComponent<DrivingController>()) return "DRIVING";
    if (go.transform().parent() == &registry.transform()) return "CHILD";
    return "OBJECT";
}

// ---- Reading ----

const bb::Json& Children(const bb::Json& node) {
    // A static empty array, so the function can return a reference even when the key is missing or
    // holds something else. Callers can loop without testing.
    static const bb::Json none = bb::Json::array();
    auto it = node.find("children");
    return it != node.end() && it->is_array() ? *it : none;
}
const bb::Json& Components(const bb::Json& node) {
    static const bb::Json none = bb::Json::array();
    auto it = node.find("components");
    return it != node.end() && it->is_array() ? *it : none;
}

// One live object paired with its saved node. The JSON pointers lead into the document owned by
// the loader, which must not be changed or freed while a list of these is in use.
struct Pending {
    bb::GameObject* go = nullptr;
    const bb::Json* node = nullptr;
    bool created = false;  // made by the loader (inactive until its fields are in)
    std::vector<std::pair<bb::Component*, const bb::Json*>> components;
};

// Makes the live tree under `go` hold exactly the saved objects and components: missing ones are
// made (from their template when they had one), extra ones go.
void Reconcile(bb::GameObject& go, const bb::Json& node, bool created, std::vector<Pending>& out) {
    // Works in three steps: pair up the components, record the pair, then do the same for the
    // children. The list ends up with parents ahead of their children, which the later passes
    // inherit.
    Pending p{&go, &node, created, {}};
    // A separate list, because components are added to the object while the saved ones are being
    // matched.
    std::vector<bb::Component*> unused;
    for (bb::Component* c : go.components())
        if (!c->IsDestroying()) unused.push_back(c);
    for (const bb::Json& saved : Components(node)) {
        const std::string type = saved.value("type", "");
        // Takes the first unused component of the type, so the saved order within a type is kept.
        // With two saved hinges and one live hinge, the first saved one takes the live hinge and
        // the second is created.
        auto it = std::find_if(unused.begin(), unused.end(), [&](bb::Component* c) { return c->GetType().name == type; });
        bb::Component* c = nullptr;
        if (it != unused.end()) {
            c = *it;
            unused.erase(it);
        } else if (const bb::TypeInfo* info = bb::TypeRegistry::Find(type); info && info->create) {
            // A component added at run time (a weld, a rope's spring); on a live object it wakes
            // before its fields are in and is measured again once they are.
            c = go.AddComponent(info->create());
        }
        // A type that is not registered or has no create function leaves c null, and that saved
        // component is dropped.
        if (c) p.components.emplace_back(c, &saved);
    }
    // What is left has no saved counterpart. The transform is spared even if the document did not
    // list it, since an object cannot do without one.
    for (bb::Component* c : unused)
        if (dynamic_cast<bb::Transform*>(c) == nullptr) bb::Destroy(c);
    out.push_back(p);

    // Copied out first, because creating and reordering children below changes the list being
    // read.
    std::vector<bb::Transform*> liveChildren;
    for (bb::Transform* child : go.transform().children())
        if (Live(child->gameObject())) liveChildren.push_back(child);
    int index = 0;
    for (const bb::Json& savedChild : Children(node)) {
        const std::string name = savedChild.value("name", "");
        const std::string tmplName = savedChild.value("template", "");
        // Name and template must both match. Among identical siblings the first one left is taken,
        // so they pair up in order.
        auto it = std::find_if(liveChildren.begin(), liveChildren.end(), [&](bb::Transform* t) {
            return t->gameObject()->name == name && t->gameObject()->templateName() == tmplName;
        });
        bb::GameObject* child = nullptr;
        bool made = false;
        if (it != liveChildren.end()) {
            child = (*it)->gameObject();
            liveChildren.erase(it);
        } else {
            // Without a usable template an empty object is made, and the recursion fills in its
            // components and children. Only such an object counts as made by the loader; one
            // instantiated from a template is already complete and is treated like any live
            // object.
            const bb::Template* tmpl = tmplName.empty() ? nullptr : bb::TemplateLibrary::Instance().Find(tmplName);
            child = tmpl ? bb::Instantiate(*tmpl, &go.transform()) : bb::GameObject::Create(name, &go.transform());
            made = tmpl == nullptr;
            if (made) child->SetActive(false);
        }
        // Handles number children by position, so each one must sit at its saved index before
        // AddTree runs. This also pushes the extra children behind the saved ones.
        child->transform().SetSiblingIndex(index++);
        Reconcile(*child, savedChild, made, out);
    }
    for (bb::Transform* extra : liveChildren) bb::Destroy(extra->gameObject());
}

// Writes only the fields whose current value differs from the saved one, and collects the
// components touched this way so that Finish can call OnRestored on them. The table must already
// hold every object of every thing, or references between things would come back null.
void WriteFields(const Pending& p, const HandleTable& table, std::vector<bb::Component*>& changed) {
    for (auto [c, saved] : p.components) {
        auto fieldsIt = saved->find("fields");
        bool any = false;
        if (fieldsIt != saved->end() && fieldsIt->is_object()) {
            bb::LoadContext ctx;
            ctx.self = p.go;
            for (auto f = fieldsIt->begin(); f != fieldsIt->end(); ++f) {
                const bb::FieldInfo* info = c->GetType().FindField(f.key());
                if (!info || info->kind == bb::FieldKind::Event) continue;  // a field this build lacks
                // References are compared as handles, not as pointers: a joint already linked to
                // the right body gives the same text as the file and is left alone.
                if (FieldValue(*info, *c, table) == f.value()) continue;
                any = true;
                if (info->kind == bb::FieldKind::Ref || info->kind == bb::FieldKind::RefList) {
                    std::vector<bb::Object*> refs;
                    if (info->kind == bb::FieldKind::Ref) {
                        // A handle that no longer resolves is passed on as null, so the field is
                        // cleared instead of keeping the link the spawn gave it.
                        refs.push_back(table.Resolve(f.value()));
                    } else if (f.value().is_array()) {
                        for (const bb::Json& h : f.value()) refs.push_back(table.Resolve(h));
                    }
                    info->setRefs(c, refs);
                } else {
                    info->read(c, f.value(), ctx);
                }
            }
            // Read errors are logged with the object and component, and the rest of the load goes
            // on.
            for (const std::string& e : ctx.errors)
                bb::LogWarning("saved scene: " + p.go->name + " " + c->GetType().name + ": " + e);
        }
        const bool enabled = saved->value("enabled", true);
        if (c->enabled() != enabled) c->SetEnabled(enabled);
        // Components on objects the loader made are left out: those objects are still inactive
        // here and wake with their fields already in. A change of the enabled flag alone does not
        // count either.
        if (any && !p.created) changed.push_back(c);
    }
}

// Sets absolute values only, so Finish can run it twice. Missing layer and tag fall back to the
// defaults that ObjectJson leaves out, not to what the template set.
void PlaceObject(const Pending& p) {
    const bb::Json& node = *p.node;
    bb::Transform& t = p.go->transform();
    p.go->name = node.value("name", p.go->name);
    p.go->layer = node.value("layer", 0);
    p.go->tag = node.value("tag", "Untagged");
    const bb::Vec3 scale = ReadVec3(node.value("scale", bb::Json()), t.localScale());
    const bb::Vec3 was = t.localScale();
    if (scale.x != was.x || scale.y != was.y || scale.z != was.z) t.SetLocalScale(scale);
    t.SetLocalPosition(ReadVec3(node.value("pos", bb::Json()), t.localPosition()));
    t.SetLocalEulerAngles(ReadVec3(node.value("rot", bb::Json()), t.localEulerAngles()));
    // The body's own state goes in after the transform and so has the last word on position, angle
    // and motion. Without a valid seven-value array the transform's pose stands alone.
    auto body = node.find("body");
    if (body == node.end() || !body->is_array() || body->size() != 7) return;
    if (auto* rb = p.go->GetComponent<bb::Rigidbody2D>()) {
        bb::BodyState s;
        const bb::Json& b = *body;
        bb::ReadNumberAs(b[0], s.position.x);
        bb::ReadNumberAs(b[1], s.position.y);
        bb::ReadNumberAs(b[2], s.angle);
        bb::ReadNumberAs(b[3], s.velocity.x);
        bb::ReadNumberAs(b[4], s.velocity.y);
        bb::ReadNumberAs(b[5], s.angularVelocity);
        bb::ReadNumberAs(b[6], s.awake);
        rb->SetState(s);
    }
}

// ---- The loader: spawns now, writes the state once the spawned things have initialised ----

class WorldRestore : public bb::Component {
    BB_COMPONENT(WorldRestore)
public:
    // Registers no fields of its own: the document, the list and the frame count are working state
    // for one load.
    static void Reflect(bb::TypeBuilder<WorldRestore>& t) { t.Base<bb::Component>(); }
    bb::Json world;
    // Holds an entry even for a thing that failed to spawn, so the indices keep matching.
    std::vector<bb::Ref<bb::GameObject>> things;  // parallel to world["things"]
    int frames = 0;
    void Update() override {
        // Counts updates, not seconds, since the time scale is 0 during a load. Comparing with ==
        // starts the coroutine once, on the second update, even if more updates follow.
        if (++frames == kRestoreFrames) StartCoroutine(FinishAtEndOfFrame());
    }

private:
    // After every other update of the frame, so what the things do in their own updates (with
    // the world stopped) does not touch the restored state before it is seen.
    bb::Coroutine FinishAtEndOfFrame() {
        co_await bb::WaitForEndOfFrame{};
        Finish();
        // Once the loader is gone, the reference in restoring is empty and IsRestoring() turns
        // false.
        bb::Destroy(this);
    }
    void Finish();
};

// The one load in progress, if there is one. BeginRestoreWorld uses it to stop an earlier load
// before starting the next.
bb::Ref<WorldRestore> restoring;

// The passes depend on each other, and each runs over all things before the next begins. Trees are
// completed first so that every object exists, then the handle table is built, then fields are
// written, since a field may point into a thing later in the list. Activation, poses, OnRestored
// and registration follow. Merging two loops into one would break references between things.
void WorldRestore::Finish() {
    const bb::Json& list = world["things"];
    std::vector<Pending> pending;
    HandleTable table;
    for (size_t i = 0; i < things.size(); ++i) {
        bb::GameObject* go = things[i].Get();
        // A thing that failed to spawn or is already gone is skipped without shifting the others;
        // references to it resolve to null.
        if (!Live(go)) continue;
        Reconcile(*go, list[i]["tree"], false, pending);
    }
    // Uses the index in the saved list, not a running count of live things, because the saved
    // handles were numbered that way.
    for (size_t i = 0; i < things.size(); ++i)
        if (bb::GameObject* go = things[i].Get(); Live(go)) AddTree(table, *go, i, "");
    std::vector<bb::Component*> changed;
    for (const Pending& p : pending) WriteFields(p, table, changed);
    // Objects the loader made come alive with their fields in place.
    for (const Pending& p : pending)
        if (p.created && p.node->value("active", true)) p.go->SetActive(true);
    // Poses before the components rebuild what hangs on them (a joint measures from the poses).
    for (const Pending& p : pending) PlaceObject(p);
    // Checked again here because an earlier OnRestored call may have destroyed a component further
    // down the list.
    for (bb::Component* c : changed)
        if (!c->IsDestroying()) c->OnRestored();
    // Once more: new fixtures move a body's centre of mass, and Box2D keeps the centre's velocity.
    for (const Pending& p : pending) PlaceObject(p);
    // Items made inside another thing (a weapon in a hand) are registered as the spawn did, and
    // blocks inside a group at once (their own start comes a frame later).
    if (BattleManager* registry = BattleManager::Instance()) {
        // Covers pieces inside a thing; outermost figures, items and vehicles were already
        // registered when they were spawned.
        for (const Pending& p : pending) {
            if (p.node->value("registered", "") == "ITEM") {
                if (auto* item = p.go->GetComponent<ItemController>()) registry->AddItem(item);
            } else if (auto* block = p.go->GetComponent<BuildingObject>()) {
                registry->AddBuildingObject(block);
            }
        }
    }
    // Objects that came with the spawn are switched on or off only now, after their fields, poses
    // and registration are done.
    for (const Pending& p : pending)
        if (!p.created && p.go->activeSelf() != p.node->value("active", true)) p.go->SetActive(p.node->value("active", true));
    if (ScreenMain* screen = ScreenMain::Instance()) screen->UpdateTotalChar();
    // Ends the stop set by BeginRestoreWorld, as the last step, so the world does not move on a
    // half-written state. A missing value means normal speed; a world saved at 0 stays stopped.
    float timeScale = 1;
    if (world.contains("timeScale")) bb::ReadNumberAs(world["timeScale"], timeScale);
    bb::Time::SetTimeScale(timeScale);
}

}  // namespace

// Gathers candidates from the registry's children and then from each of its lists, drops repeats,
// and finally removes whatever is not an outermost thing. The order of the result is the numbering
// used in handles.
std::vector<bb::GameObject*> WorldThings(BattleManager& registry) {
    std::vector<bb::GameObject*> out;
    std::unordered_set<const bb::GameObject*> seen;
    auto add = [&](bb::GameObject* go) {
        // insert reports false for an object already met. That is common, as a figure can be a
        // cached spawn and in the units list at once.
        if (!Live(go) || !seen.insert(go).second) return;
        out.push_back(go);
    };
    for (bb::Transform* child : registry.transform().children()) {
        bb::GameObject* go = child->gameObject();
        // The map is not a spawned thing; references to its objects are saved as "~" paths
        // instead.
        if (std::find(registry.Maps.begin(), registry.Maps.end(), go) != registry.Maps.end()) continue;
        if (go->GetComponent<WorldRestore>()) continue;
        add(go);
    }
    for (const auto& ref : registry.CacheSpawns) add(ref.Get());
    for (const auto& ref : registry.units)
        if (Unit* u = ref.Get()) add(u->gameObject());
    for (const auto& ref : registry.items)
        if (ItemController* i = ref.Get()) add(i->gameObject());
    for (const auto& ref : registry.drivings)
        if (DrivingController* d = ref.Get()) add(d->gameObject());
    for (const auto& ref : registry.materials)
        if (MaterialController* m = ref.Get()) add(m->gameObject());
    for (const auto& ref : registry.machines)
        if (MachineController* m = ref.Get()) add(m->gameObject());
    // Blocks snapped together hang under their group's object: the group is saved whole, with
    // its blocks inside it and their links to it.
    for (GroupController* group : registry.Groups()) add(group->gameObject());
    // Only whole things: a piece inside another saved thing goes with it; things that were not
    // spawned from a template (none the player can make) cannot come back and are left out.
    std::erase_if(out, [&](bb::GameObject* go) {
        // A weapon in a hand is in the items list, but its figure is further up and also in seen,
        // so the weapon is saved inside the figure's tree. The set is not trimmed while erasing,
        // so the outcome does not depend on the order of the list.
        for (bb::Transform* p = go->transform().parent(); p; p = p->parent())
            if (seen.contains(p->gameObject())) return true;
        return go->templateName().empty();
    });
    return out;
}

bb::Json CaptureWorld(BattleManager& registry) {
    const std::vector<bb::GameObject*> things = WorldThings(registry);
    HandleTable table;
    // All things get their handles before the first tree is written; otherwise thing 0 could not
    // name a body in thing 5.
    for (size_t i = 0; i < things.size(); ++i) AddTree(table, *things[i], i, "");
    for (const auto& ref : registry.items)
        if (ItemController* item = ref.Get(); item && item->transform().parent())
            table.registeredItems.insert(item);
    // Remembers which things were in the spawn cache. On load, plain objects go back into it only
    // if they carry this mark.
    std::unordered_set<const bb::GameObject*> history;
    for (const auto& ref : registry.CacheSpawns) history.insert(ref.Get());
    bb::Json list = bb::Json::array();
    for (bb::GameObject* go : things) {
        bb::Json thing = {{"route", RouteOf(*go, registry)}, {"tree", ObjectJson(*go, table)}};
        if (history.contains(go)) thing["history"] = true;
        list.push_back(std::move(thing));
    }
    // The map name is empty when no engine is running. BeginRestoreWorld does not load the map or
    // read this key.
    bb::Json world = {{"format", kFormat},
                      {"map", bb::Engine::Current() ? bb::Engine::Current()->activeSceneName() : ""},
                      {"timeScale", bb::Time::timeScale()},
                      {"things", std::move(list)}};
    if (bb::Camera* cam = registry.Camera())
        world["camera"] = {{"at", Vec3Json(cam->transform().position())}, {"size", cam->orthographicSize}};
    return world;
}

// The component types a saved scene may make: those the game's templates use, and the joints and
// lines the game adds at run time. A file cannot make anything else (a screen, a manager).
const std::unordered_set<std::string>& MakeableTypes() {
    // Built on the first call and kept from then on, so the template library must be loaded by
    // then; templates added later do not extend the set.
    static const std::unordered_set<std::string> types = [] {
        std::unordered_set<std::string> out = {"FixedJoint2D",  "SpringJoint2D", "TargetJoint2D",
                                               "DistanceJoint2D", "HingeJoint2D", "RelativeJoint2D",
                                               "WheelJoint2D",  "LineRenderer",  "AudioSource",   "Transform"};
        std::function<void(const bb::Json&)> walk = [&](const bb::Json& node) {
            if (!node.is_object()) return;
            if (auto c = node.find("components"); c != node.end() && c->is_array())
                for (const bb::Json& comp : *c)
                    if (comp.is_object() && comp.contains("type") && comp["type"].is_string())
                        out.insert(comp["type"].get<std::string>());
            if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
                for (const bb::Json& child : *ch) walk(child);
        };
        bb::TemplateLibrary& library = bb::TemplateLibrary::Instance();
        // rfind with position 0 tests for a prefix: "UI/Bar" is skipped, while "Props/UI/Bar" is
        // not. This keeps component types used only by screens and popups out of the set.
        for (const std::string& name : library.Names())
            if (name.rfind("UI/", 0) != 0 && name.rfind("Popups/", 0) != 0)
                if (const bb::Template* t = library.Find(name)) walk(t->tree());
        return out;
    }();
    return types;
}

// Collects as many problems as it can in one go. It stops early only when there is no object or no
// list of things, as nothing further could be walked.
std::vector<std::string> CheckWorld(const bb::Json& world) {
    std::vector<std::string> problems;
    if (!world.is_object()) return {"not a saved world"};
    if (!world.contains("format") || !world["format"].is_number_integer())
        problems.push_back("no format number");
    else if (world["format"].get<long long>() > kFormat)
        problems.push_back("made by a newer version of the game (format " + world["format"].dump() + ")");
    if (!world.contains("things") || !world["things"].is_array()) {
        problems.push_back("no list of things");
        return problems;
    }
    // Counts each unknown name, so a missing template used by three objects gives a single line
    // ending in "(3 times)". The map also keeps the lines sorted.
    std::map<std::string, int> unknown;
    std::function<void(const bb::Json&)> walk = [&](const bb::Json& node) {
        if (!node.is_object()) {
            ++unknown["(an object that is not a JSON object)"];
            return;
        }
        // A nested object may lack a template, and is then rebuilt from its components. If it
        // names one, that template must exist.
        if (auto t = node.find("template"); t != node.end()) {
            if (!t->is_string() || !bb::TemplateLibrary::Instance().Find(t->get<std::string>()))
                ++unknown["template " + (t->is_string() ? t->get<std::string>() : t->dump())];
        }
        for (const bb::Json& c : Components(node))
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string() ||
                !bb::TypeRegistry::Find(c["type"].get<std::string>()) ||
                !MakeableTypes().contains(c["type"].get<std::string>()))
                ++unknown["component " + (c.is_object() && c.contains("type") ? c["type"].dump() : c.dump()).substr(0, 60)];
        for (const bb::Json& child : Children(node)) walk(child);
    };
    // The outermost object of a thing needs a template, because BeginRestoreWorld dereferences the
    // one it finds. A thing without it is reported, and its tree is not walked.
    for (const bb::Json& thing : world["things"]) {
        if (!thing.is_object() || !thing.contains("tree") || !thing["tree"].is_object() ||
            !thing["tree"].contains("template")) {
            problems.push_back("a thing without a template");
            continue;
        }
        const std::string route = thing.value("route", "");
        if (route != "UNIT" && route != "ITEM" && route != "DRIVING" && route != "CHILD" && route != "OBJECT")
            problems.push_back("unknown kind of thing " + bb::JsonExcerpt(thing.value("route", bb::Json())));
        walk(thing["tree"]);
    }
    for (const auto& [what, count] : unknown)
        problems.push_back("unknown " + what + (count > 1 ? " (" + std::to_string(count) + " times)" : ""));
    return problems;
}

// Spawns everything in this call, but leaves the saved state to the loader, so the new objects can
// initialise first. Only the camera is put in place right away.
void BeginRestoreWorld(BattleManager& registry, const bb::Json& world) {
    // An earlier load is dropped, or its Finish would still write into a world that has been
    // cleared.
    if (WorldRestore* running = restoring.Get()) bb::Destroy(running);
    registry.ClearCacheObj();
    bb::Time::SetTimeScale(0);
    auto* loader = bb::GameObject::Create("WorldRestore", &registry.transform())->AddComponent<WorldRestore>();
    restoring = loader;
    // The loader keeps its own copy, since Finish runs frames later, when the caller's document
    // may be gone.
    loader->world = world;
    for (const bb::Json& thing : world["things"]) {
        const bb::Json& tree = thing["tree"];
        const bb::Template* tmpl = bb::TemplateLibrary::Instance().Find(tree.value("template", ""));
        const std::string route = thing.value("route", "");
        // Only a starting position: PlaceObject later writes the saved local pose exactly.
        bb::Vec3 at = ReadVec3(tree.value("pos", bb::Json()), {});
        bb::GameObject* go = nullptr;
        if (route == "UNIT") {
            DataPool<Unit> data = SpawnSpecial<Unit>(tmpl, at);
            if (Unit* unit = data.MainScript.Get()) {
                registry.AddUnit(unit);
                // A figure initialises as its record says: a mod figure needs its mod first.
                std::string codeName;
                // These two texts are taken from the saved components ahead of time, because
                // InitAwake needs them now while the fields are only written in Finish.
                for (const bb::Json& c : Components(tree)) {
                    const bb::Json fields = c.value("fields", bb::Json::object());
                    if (!fields.is_object()) continue;
                    auto text = [&](const char* key) {
                        auto it = fields.find(key);
                        return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
                    };
                    const bb::Json type = c.value("type", bb::Json());
                    if (type == "Unit") codeName = text("codeName");
                    if (type == "ApplyDataSetupMod")
                        if (auto* applier = unit->GetComponent<ApplyDataSetupMod>()) applier->SetMod(text("IdMod"));
                }
                // The name is empty if the saved tree has no Unit component with a codeName text.
                unit->InitAwake(codeName);
            }
            go = data.Go.Get();
        } else if (route == "ITEM") {
            DataPool<ItemController> data = SpawnSpecial<ItemController>(tmpl, at);
            if (data.MainScript) registry.AddItem(data.MainScript.Get());
            go = data.Go.Get();
        } else if (route == "DRIVING") {
            DataPool<DrivingController> data = SpawnSpecial<DrivingController>(tmpl, at);
            if (data.MainScript) {
                // A vehicle goes into both the drivings list and the spawn cache, whatever its
                // "history" mark says; that mark is read only for plain objects.
                registry.drivings.emplace_back(data.MainScript.Get());
                registry.AddCacheSpawn(data.Go.Get());
            }
            go = data.Go.Get();
        } else if (route == "CHILD") {
            go = bb::Instantiate(*tmpl, &registry.transform());
            if (go) go->transform().SetPosition(at);
        } else {
            go = bb::Instantiate(*tmpl);
            if (go) {
                go->transform().SetPosition(at);
                if (thing.value("history", false)) registry.AddCacheSpawn(go);
            }
        }
        // Added even when go is null, so that index i here and in the document mean the same
        // thing.
        loader->things.emplace_back(go);
    }
    // A document without a camera leaves the view as it is, and a missing position or size keeps
    // the current one.
    if (bb::Camera* cam = registry.Camera(); cam && world.contains("camera")) {
        const bb::Json& c = world["camera"];
        cam->transform().SetPosition(ReadVec3(c.value("at", bb::Json()), cam->transform().position()));
        if (c.contains("size")) bb::ReadNumberAs(c["size"], cam->orthographicSize);
    }
}

// True from BeginRestoreWorld until the loader has finished and destroyed itself.
bool IsRestoring() { return static_cast<bool>(restoring); }

void RegisterSceneTypes() {
    bb::TypeRegistry::Register<WorldRestore>();
    bb::TypeRegistry::Register<PopupScenes>();
    bb::TypeRegistry::Register<SceneSlotRow>();
    // PopupPause opens the scenes popup through this callback, which passes on whether the player
    // is saving or loading.
    PopupPause::OpenScenes = [](bool saving) { PopupScenes::Create(saving); };
    RegisterSceneFiles();
}

}  // namespace game

/*
 * Hands out objects by name, reusing inactive ones before copying a template. Every copy stays
 * listed while in use, and its active state alone tells whether it is free.
 */
#include "game/pools/ObjectManager.h"

#include <algorithm>
#include <string>

namespace game {

bb::GameObject* ObjectManager::GetObject(std::string_view type) {
    // Objects gone with their scene (or destroyed directly) leave the list.
    std::erase_if(pooledObjs, [](const bb::Ref<bb::GameObject>& r) { return !r || r->IsDestroying(); });
    for (const bb::Ref<bb::GameObject>& r : pooledObjs) {
        if (r->name == type && !r->activeInHierarchy()) {
            r->SetActive(true);
            return r.Get();
        }
    }
    const bb::Template* tmpl = FindTemplate(type);
    if (!tmpl) return nullptr;
    bb::GameObject* copy = bb::Instantiate(*tmpl);
    copy->SetActive(true);
    // The search above compares names, so the copy must carry exactly the requested one to be
    // found again.
    copy->name = std::string(type);
    pooledObjs.emplace_back(copy);
    return copy;
}

const bb::Template* ObjectManager::FindTemplate(std::string_view type) const {
    // Empty entries are skipped, a template without a "name" entry goes by its own name, and the
    // first match wins.
    for (const bb::Template* t : objectTemplates)
        if (t && t->tree().value("name", t->name()) == type) return t;
    return nullptr;
}

}  // namespace game

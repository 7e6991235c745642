#pragma once
// A name-keyed reuse list: an object goes back to the list by being deactivated, and GetObject hands
// out an inactive one of that name before making a new copy.
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Reflection.h"

namespace game {

class ObjectManager : public bb::Component {
    BB_COMPONENT(ObjectManager)
public:
    static void Reflect(bb::TypeBuilder<ObjectManager>& t) {
        t.Base<bb::Component>();
        t.Field("objectTemplates", &ObjectManager::objectTemplates);
    }

    std::vector<const bb::Template*> objectTemplates;  // found by their object names
    std::vector<bb::Ref<bb::GameObject>> pooledObjs;   // every object made so far

    // An inactive object named `type`, activated; else a new active copy of the template of that
    // name; nullptr when no template has that name.
    bb::GameObject* GetObject(std::string_view type);

private:
    const bb::Template* FindTemplate(std::string_view type) const;
};

}  // namespace game

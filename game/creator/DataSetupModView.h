#pragma once
// The creator's model of a template figure: the setup being edited and one view per body part.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/creator/ChildDataView.h"

namespace game {

struct DataSetupMod;

class DataSetupModView : public bb::Component {
    BB_COMPONENT(DataSetupModView)
public:
    static void Reflect(bb::TypeBuilder<DataSetupModView>& t);

    DataSetupMod* dataSetupMod = nullptr;                  // the setup being edited
    std::vector<bb::Ref<ChildDataView>> bodyPartsModList;  // every part view under the model when empty

    void Awake() override;
    // Binds the model to the setup: each entry initialises the part view of its key.
    void Init(DataSetupMod* setup, const std::string& modId);
    // The part view of that code name, or nullptr.
    ChildDataView* ViewOf(const std::string& codeName) const;
};

}  // namespace game

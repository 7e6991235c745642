#include "engine/render/Renderer.h"

#include <set>

#include "engine/render/SortingLayers.h"

namespace bb {

namespace {
std::vector<Renderer*>& Listed() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Base<Component>();
    t.Field("sortingLayerName", &Renderer::sortingLayerName);
    t.Field("sortingOrder", &Renderer::sortingOrder);
}

namespace {
// One copy of each layer name renderers were drawn with: a renderer keeps a pointer to it instead
// of a string of its own. Names are few (the layer list and what templates and mods write).
const std::string& KeptLayerName(const std::string& name) {
    static std::set<std::string, std::less<>> names;
    return *names.insert(name).first;
}
}  // namespace

int Renderer::sortingLayerID() const {
    SortingLayers& layers = SortingLayers::Instance();
    if (cachedLayerId_ < 0 || *cachedLayerName_ != sortingLayerName || cachedGeneration_ != layers.generation()) {
        cachedLayerId_ = layers.IdOrDefault(sortingLayerName);  // may load the list, so before the generation
        cachedLayerName_ = &KeptLayerName(sortingLayerName);
        cachedGeneration_ = layers.generation();
    }
    return cachedLayerId_;
}

void Renderer::SetSortingLayerID(int id) {
    std::string name = SortingLayers::Instance().NameOf(id);
    sortingLayerName = name.empty() ? "Default" : name;
}

const std::vector<Renderer*>& Renderer::All() {
    return Listed();
}

void Renderer::OnEnable() {
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(Listed().size());
    Listed().push_back(this);
}

void Renderer::Unlist() {
    if (listIndex_ < 0) return;
    auto& list = Listed();
    list[listIndex_] = list.back();
    list[listIndex_]->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
    visibleFrame_ = 0;
}

void Renderer::OnDisable() {
    Unlist();
}
void Renderer::OnDestroy() {
    Unlist();
}
Renderer::~Renderer() {
    Unlist();
}

}  // namespace bb

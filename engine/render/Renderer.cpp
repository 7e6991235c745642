#include "engine/render/Renderer.h"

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

int Renderer::sortingLayerID() const {
    SortingLayers& layers = SortingLayers::Instance();
    if (cachedLayerId_ < 0 || cachedLayerName_ != sortingLayerName ||
        cachedGeneration_ != layers.generation()) {
        cachedLayerId_ = layers.IdOrDefault(sortingLayerName);  // may load the list, so before the generation
        cachedLayerName_ = sortingLayerName;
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

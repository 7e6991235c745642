#pragma once
// Base of everything drawn in the world: sprites, lines, trails, particles. Drawing order is the
// sorting layer's rank, then sortingOrder, then depth (larger z is farther and drawn first), then
// creation order. Enabled renderers on active objects register themselves with the render system.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/Rect.h"

namespace bb {

class RenderContext;

class Renderer : public Component {
    BB_COMPONENT(Renderer)
public:
    static void Reflect(TypeBuilder<Renderer>& t);

    std::string sortingLayerName = "Default";  // a name of Config/SortingLayers
    int sortingOrder = 0;                      // order inside the layer

    // The layer as its id (its rank in the layer list); unknown names count as Default.
    int sortingLayerID() const;
    void SetSortingLayerID(int id);

    // World-space box of what this renderer draws; empty when it draws nothing.
    virtual Bounds bounds() const = 0;
    // Drawn by a camera in the last rendered frame.
    bool isVisible() const { return visibleFrame_ == drawnFrame_ && listIndex_ >= 0; }

    // Appends this renderer's geometry (world space) to the frame.
    virtual void Draw(RenderContext& context) = 0;

    // The enabled renderers of active objects, in no particular order.
    static const std::vector<Renderer*>& All();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Renderer() override;

private:
    friend class RenderSystem;
    void Unlist();
    mutable int cachedLayerId_ = -1;
    mutable const std::string* cachedLayerName_ = nullptr;  // the name the id is for (kept once per name)
    mutable int cachedGeneration_ = -1;
    int listIndex_ = -1;
    uint64_t visibleFrame_ = 0;      // the drawn frame that showed it
    static inline uint64_t drawnFrame_ = 1;  // counts the frames the render system drew
};

}  // namespace bb

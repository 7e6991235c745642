#pragma once
// What a renderer draws into: the frame's geometry batch, mapped from world space to the output,
// and facts about the view it draws for.
#include "engine/render/GeometryBatch.h"
#include "engine/render/Rect.h"

namespace bb {

class Camera;
class MaskCompositor;

class RenderContext {
public:
    RenderContext(GeometryBatch& batch, MaskCompositor& masks, RenderStats& stats)
        : batch_(batch), masks_(masks), stats_(stats) {}

    GeometryBatch& batch() { return batch_; }
    MaskCompositor& masks() { return masks_; }
    RenderStats& stats() { return stats_; }

    const Camera* camera = nullptr;  // the camera drawing
    Bounds view;                     // world area in view
    float pixelsPerUnit = 1;         // output pixels per world unit

private:
    GeometryBatch& batch_;
    MaskCompositor& masks_;
    RenderStats& stats_;
};

}  // namespace bb

#pragma once
// What the last rendered frame cost.
namespace bb {

struct RenderStats {
    int drawCalls = 0;  // SDL_RenderGeometry calls
    int triangles = 0;
    int vertices = 0;
    int renderers = 0;  // world renderers drawn (summed over cameras)
    int culled = 0;     // renderers outside the view or the camera's layers
    int cameras = 0;
    int maskedRenderers = 0;  // sprites drawn through masks
    int maskRebuilds = 0;     // masked pictures recomputed this frame
    int textureUploads = 0;   // texture uploads to the GPU this frame
    int atlasPages = 0;       // atlas pages alive
};

}  // namespace bb

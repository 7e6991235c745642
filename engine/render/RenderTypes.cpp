/*
 * Lists the render module's component types for the type registry, one call each.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParallaxLayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace bb {

// The abstract base Renderer is registered beside the concrete types. A new component type needs
// its own line here to be registered with them.
void RegisterRenderTypes() {
    TypeRegistry::Register<Renderer>();
    TypeRegistry::Register<SpriteRenderer>();
    TypeRegistry::Register<SpriteMask>();
    TypeRegistry::Register<LineRenderer>();
    TypeRegistry::Register<TrailRenderer>();
    TypeRegistry::Register<ParticleSystem>();
    TypeRegistry::Register<Camera>();
    TypeRegistry::Register<ParallaxLayer>();
}

}  // namespace bb

/*
 * Makes Animator known to the type registry through one call.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"

namespace bb {
void RegisterAnimationTypes() { TypeRegistry::Register<Animator>(); }
}  // namespace bb

#include "game/figures/FigureTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/core/Reflection.h"
#include "game/figures/ActivityUnit.h"
#include "game/figures/ApplyDataSetupMod.h"
#include "game/figures/BodyParts.h"
#include "game/figures/ClothesManager.h"
#include "game/figures/DeadEffectImpact.h"
#include "game/figures/HandItem.h"
#include "game/figures/JointBreakDetection.h"
#include "game/figures/ListeningEvent.h"
#include "game/figures/MeshTypes.h"
#include "game/figures/PoseTypes.h"
#include "game/figures/SimplifyAnimationUnit.h"
#include "game/figures/Unit.h"
#include "game/pools/MatchSortingParent.h"

namespace game {

void RegisterFigureTypes() {
    // A figure's animation set is an Animator: make sure its type is known before templates are read.
    bb::RegisterAnimationTypes();
    bb::TypeRegistry::Register<Unit>();
    bb::TypeRegistry::Register<SimplifyAnimationUnit>();
    bb::TypeRegistry::Register<ActivityUnit>();
    bb::TypeRegistry::Register<BodyParts>();
    bb::TypeRegistry::Register<ListeningEvent>();
    bb::TypeRegistry::Register<JointBreakDetection>();
    bb::TypeRegistry::Register<DeadEffectImpact>();
    bb::TypeRegistry::Register<ClothesManager>();
    bb::TypeRegistry::Register<HandItem>();
    bb::TypeRegistry::Register<ApplyDataSetupMod>();
    // The figures' freeze overlays sort against their part.
    bb::TypeRegistry::Register<MatchSortingParent>();
    RegisterMeshTypes();
    RegisterPoseTypes();
}

}  // namespace game

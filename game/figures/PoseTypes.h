#pragma once

namespace game {
// Registers the pose behaviours (Balance, Arms, Grabbing, HidenCollieders, AnimatorEditorExtension).
void RegisterPoseTypes();
}  // namespace game

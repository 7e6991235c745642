#pragma once
// Registers the customize screen's components with the type registry.
namespace game {
void RegisterCustomizeTypes();
}

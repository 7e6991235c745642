#pragma once
// Installs the sandbox screen's view of the map: the world registry and the touch layer.
namespace game {
void InstallSandboxWorldLink();
}

#pragma once
// The machines' sounds: a Tesla coil's arc, a cannon's boom and a ray gun's zap.
#include "tools/soundgen/Dsp.h"

namespace soundgen {

Buffer TeslaZap();
Buffer CannonBoom();
Buffer RayGunZap();

}  // namespace soundgen

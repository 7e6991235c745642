#pragma once
// The flying machines' sounds: a drone's rotors spinning up and a UFO's beam.
#include "tools/soundgen/Dsp.h"

namespace soundgen {

Buffer DroneStart();
Buffer UfoBeam();

}  // namespace soundgen

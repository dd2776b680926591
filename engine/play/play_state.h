// Engine state of the round loop: the shoe being dealt, the hands of the
// round and the per-seat progress that carries from round to round.
#pragma once

#include <cstdint>

namespace zbg {

struct PlayState {};

}  // namespace zbg

// The Standard build's own steps: one tracked player at a table of up to
// seven seats. The engine members of this build hand over to them; they are
// defined only in the Standard build.
#pragma once

#include <cstdint>
#include <string>

#include "engine/class/build_traits.h"

namespace zbg {
inline namespace ZBG_NS {

class ZbG;

namespace standard {

// The set-up pair, the rules, the shoe, the seats and the logs.
void preSim(ZbG& g, std::string& name);
// A complete run set-up; sets Abort to -1 when it gives up.
void newSim(ZbG& g, std::string& name);
// The bet tables, the rebate, the progression and the back-counting rule sets.
void newSim2(ZbG& g);
void doPreWong(ZbG& g, int32_t k, int32_t p, int32_t mm);
// One chunk of rounds.
void doSim(ZbG& g);

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg

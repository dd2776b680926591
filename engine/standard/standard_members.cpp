// The round-loop members of the Standard build: DoSim plays its chunks; the
// several-seat members of the other builds are empty here.
#include "engine/class/zbg.h"
#include "engine/standard/standard.h"

namespace zbg {
inline namespace ZBG_NS {

static_assert(kBuild.standardEngine, "engine/standard is the Standard build's own code");

void ZbG::DoSim() { standard::doSim(*this); }
void ZbG::DoSimMInit() {}
void ZbG::DoSimM() {}

}  // namespace ZBG_NS
}  // namespace zbg

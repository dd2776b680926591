// The round loop: dealing, counting, betting, playing and settling.
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

void ZbG::DoSim() {}
void ZbG::DoSimM() {}
void ZbG::DoSimMInit() {}
int32_t ZbG::GetNextCard() { return 0; }
int32_t ZbG::DoNC(int32_t&, int32_t&, int32_t&) { return 0; }

}  // namespace ZBG_NS
}  // namespace zbg

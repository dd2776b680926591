// Custom bonuses and side bets, real shuffles, cut-card placement, the
// continuous shuffler and the hand and session logs.
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

void ZbG::DoKLog(int32_t&, double&) {}
void ZbG::DoKLogW(int32_t&, int32_t&) {}
void ZbG::DoKLog3(int32_t&, int32_t&, int16_t&) {}

}  // namespace ZBG_NS
}  // namespace zbg

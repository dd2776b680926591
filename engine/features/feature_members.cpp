// Custom bonuses and side bets, real shuffles, cut-card placement, the
// continuous shuffler and the hand and session logs.
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

void ZbG::stshufClean() {}
int32_t ZbG::StShuf() { return 0; }
int32_t ZbG::PMIt(float, float) { return 0; }
void ZbG::DoBonus(int16_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&,
                  int32_t&, int32_t&, int32_t&, int32_t&) {}
int16_t ZbG::DoCut() { return 0; }
void ZbG::DoKLog(int32_t&, double&) {}
void ZbG::DoKLogW(int32_t&, int32_t&) {}
void ZbG::DoKLog3(int32_t&, int32_t&, int16_t&) {}
void ZbG::DoCSM() {}
void ZbG::DoCSM2() {}
int32_t ZbG::DoZbSHuf() { return 0; }
void ZbG::NormalBonuses(int16_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&) {}

}  // namespace ZBG_NS
}  // namespace zbg

// The members of the optional features a build with a round loop does not
// carry, empty: the build's round loop never reaches them (its run set-up
// refuses a set-up that asks for them), but every library answers the whole
// interface. Each group is compiled only into the builds without the feature.
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

#if ZBG_ABSENT_CUSTOM_RULES
static_assert(!kBuild.customRules);
void ZbG::DoBonus(int16_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&,
                  int32_t&, int32_t&, int32_t&, int32_t&, int32_t&) {}
#endif

#if ZBG_ABSENT_REAL_SHUFFLE
static_assert(!kBuild.realShuffle);
int32_t ZbG::PMIt(float, float) { return 0; }
int32_t ZbG::StShuf() { return 0; }
void ZbG::stshufClean() {}
int32_t ZbG::DoZbSHuf() { return 0; }
#endif

#if ZBG_ABSENT_CUT_CARD_PLACEMENT
static_assert(!kBuild.cutCardPlacement);
int16_t ZbG::DoCut() { return 0; }
#endif

#if ZBG_ABSENT_CONTINUOUS_SHUFFLER
static_assert(!kBuild.continuousShuffler);
void ZbG::DoCSM() {}
void ZbG::DoCSM2() {}
#endif

}  // namespace ZBG_NS
}  // namespace zbg

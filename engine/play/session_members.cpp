// Sessions: bankrolls, session ends and the deviation of session results.
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

int32_t ZbG::DoSD(int32_t&, int32_t&, int32_t&) { return 0; }
void ZbG::DoCalcSDs() {}

}  // namespace ZBG_NS
}  // namespace zbg

// Custom bonuses and side bets, real shuffles, cut-card placement, the
// continuous shuffler and the hand and session logs.
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {


}  // namespace ZBG_NS
}  // namespace zbg

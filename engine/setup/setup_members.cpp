// Reading the set-up, the decision and true-count tables and the betting
// strategies of a run.
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {


}  // namespace ZBG_NS
}  // namespace zbg

// The Standard run set-up: the tracked player's strategies compiled into
// index tables, the counts, the true-count tables and the table-wide state.
#include "engine/class/zbg.h"
#include "engine/standard/standard.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

void newSim(ZbG& g, std::string& name) { g.standard = StandardState{}; }

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg

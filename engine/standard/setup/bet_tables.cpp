// The Standard bet tables and back-counting rule sets.
#include "engine/class/zbg.h"
#include "engine/standard/standard.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

void newSim2(ZbG& g) {}
void doPreWong(ZbG& g, int32_t k, int32_t p, int32_t mm) {}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg

// Reading the set-up pair for a Standard run.
#include "engine/class/zbg.h"
#include "engine/standard/standard.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

void preSim(ZbG& g, std::string& name) {}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg

// One chunk of the Standard round loop.
#include "engine/class/zbg.h"
#include "engine/standard/round/frame.h"
#include "engine/standard/round/variant.h"
#include "engine/standard/standard.h"
#include "engine/standard/table/table.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

void doSim(ZbG& g) {
    g.props.Rounds = 0;
    g.props.xnumshuffle = 0;
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg

// What can change a run while it plays; see run_control.h.
#include "common/run/run_control.h"

#include "engine/class/zbg_interface.h"

namespace zb {

namespace {
constexpr std::int32_t kAbortEngine = -1;
}

void RunControl::requestAbort() {
    if (engine_) engine_->put_Abort(kAbortEngine);
    aborted_ = true;
}

}  // namespace zb

// The stand-in for windows the program has not wired; see setup_windows.h.
#include "app/setup/logic/setup_windows.h"

namespace zb::setup {

SetupWindows::AttachResult UnwiredSetupWindows::attachPlayingStrategy(const AttachRequest& request) {
    unavailable("The strategy chooser");
    // Nothing chosen: the seat keeps what it had.
    AttachResult kept;
    kept.strategy = request.strategy;
    kept.cancelled = true;
    return kept;
}

int UnwiredSetupWindows::definePlayingStrategy(int strategy, bool) {
    unavailable("The playing-strategy editor");
    return strategy;
}

SetupWindows::MultiResult UnwiredSetupWindows::playMultiStrategy(int, int) {
    unavailable("The multi-strategy window");
    return {};
}

SetupWindows::BetResult UnwiredSetupWindows::betStrategyEditor(const BetRequest& request) {
    unavailable("The betting-strategy editor");
    BetResult kept;
    kept.strategy = request.strategy;
    kept.cancelled = true;
    return kept;
}

SetupWindows::MultiResult UnwiredSetupWindows::betMultiStrategy(int, int) {
    unavailable("The multi-strategy window");
    return {};
}

}  // namespace zb::setup

// How the set-up window moves between its pages; see page_transitions.h.
#include "app/setup/logic/page_transitions.h"

#include "app/setup/logic/main_toolbar.h"

namespace zb::setup {

// Gives pages ascending positions, from 1 for the start page to 60 for the archive, so that
// transitionEffect can compare two of them, while an index without a case keeps the previous
// position and so moves Forward.
int PagePosition(int pageIndex, int previous) {
    switch (pageIndex) {
        case kStartPage:
            return 1;
        case kConfigurationPage:
            return 5;
        case kSetupPage:
            return 8;
        case kRulesPage:
            return 10;
        case kPayoffsPage:
            return 20;
        case kPlayingPage:
            return 30;
        case kBettingPage:
            return 40;
        case kTcCalcPage:
            return 50;
        case kIndexesPage:
            return 55;
        case kArchivePage:
            return 60;
        default:
            return previous;  // the nuances page
    }
}

TransitionEffect transitionEffect(int position, int previous) {
    // Position 0 stands for no page shown yet and is tested first, as any page would otherwise
    // count as Forward. Going from 30 to 8 is Backward.
    if (previous == 0) return TransitionEffect::FirstTime;
    if (position < previous) return TransitionEffect::Backward;
    return TransitionEffect::Forward;
}

int assistantScreenFor(int pageIndex, const std::string& currentPageName) {
    constexpr int kOpenConfigurationScreen = 50;
    if (pageIndex == kConfigurationPage && currentPageName == "open") return kOpenConfigurationScreen;
    return pageIndex;
}

bool pageGreets(int pageIndex) {
    return pageIndex != kStartPage;
}

bool resetsSeatTabs(int simulatorType) {
    return simulatorType != 1 && simulatorType != 4;
}

BlinkStep nuancesBlink(bool show) {
    // The phases alternate: true gives plain and then false, false gives lit and then true.
    return {"Nuances", !show, !show};
}

}  // namespace zb::setup

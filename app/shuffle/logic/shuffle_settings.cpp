// The designer's settings fields; see shuffle_settings.h.
#include "app/shuffle/logic/shuffle_settings.h"

namespace zb::shuffle {

bool applyFirstUseDefaults(SettingsRecord& settings) {
    if (DefaultTopStrip(settings) != 0) return false;
    DefaultGrabUnit(settings) = 1;
    DefaultGrabSpread(settings) = 6;
    DefaultTopStrip(settings) = 13;
    DefaultBottomStrip(settings) = 13;
    DefaultStripSpread(settings) = 3;
    DefaultPlugSpread(settings) = 6;
    KeepPilesNeat(settings) = kTrue;
    DefaultRiffleSpread(settings) = 1;
    DefaultRiffleSize(settings) = 2;
    return true;
}

ShuffleOptions designerOptions(const SimSetupRecord& setup, const SeatSetupRecord& seats) {
    ShuffleOptions options;
    options.precision = setup.ShufflePrecision;
    options.matchUnevenGrabs = setup.ShuffleDefaultMatch == kTrue;
    for (std::size_t k = 0; k < 4; ++k)
        options.seatRiffleEnd[k] = seats.ShuffleStackSizes[k];
    return options;
}

}  // namespace zb::shuffle

// The designer's settings fields; see shuffle_settings.h.
#include "app/shuffle/logic/shuffle_settings.h"

namespace zb::shuffle {

// Fills the designer's defaults into a settings record, takes back a misplaced set of them and
// gathers the options for a run. A top strip of 0 is the mark for "never set", and
// applyFirstUseDefaults writes nothing without it. seedComplexToolDefaults builds on that function
// and repairMisplacedDesignerDefaults on both. They change only the record they are given; storing
// it is left to the caller, who learns from the result whether anything was written.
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

bool seedComplexToolDefaults(SettingsRecord& settings) {
    bool wrote = applyFirstUseDefaults(settings);
    // Tested apart from the first-use defaults, so either part can be written alone. A single
    // nonzero percentage keeps all four as they are.
    if (DefaultRiffle(settings, 1) == 0 && DefaultRiffle(settings, 2) == 0 && DefaultRiffle(settings, 3) == 0 &&
        DefaultRiffle(settings, 4) == 0) {
        DefaultRiffle(settings, 1) = 80;
        DefaultRiffle(settings, 2) = 17;
        DefaultRiffle(settings, 3) = 3;
        wrote = true;
    }
    return wrote;
}

bool repairMisplacedDesignerDefaults(SettingsRecord& settings) {
    // The field at 1158 between the grab plus-or-minus and the top strip.
    std::int16_t& afterGrabSpread = settings.ShuffleDesignerOptions[2];
    constexpr std::int16_t kMisplacedGrabUnit = 13;
    constexpr std::int16_t kMisplacedPlugUnit = 3;
    constexpr std::int16_t kMisplacedAfterGrabSpread = 6;
    if (DefaultPlugUnit(settings) != kMisplacedPlugUnit || afterGrabSpread != kMisplacedAfterGrabSpread)
        return false;
    // Clearing the two telltale values also makes a second call return false at once.
    afterGrabSpread = 0;
    DefaultPlugUnit(settings) = 0;
    if (DefaultGrabUnit(settings) == kMisplacedGrabUnit) {
        // The designer fields as the first use sets them; strips the user
        // set (that write never touched them) stay.
        const std::int16_t topStrip = DefaultTopStrip(settings);
        const std::int16_t bottomStrip = DefaultBottomStrip(settings);
        // Without this 0 the next call would return at once whenever a top strip is set. A top
        // strip of 20 is zeroed, becomes 13 and is put back to 20; one of 0 keeps the 13.
        DefaultTopStrip(settings) = 0;
        applyFirstUseDefaults(settings);
        if (topStrip != 0) DefaultTopStrip(settings) = topStrip;
        if (bottomStrip != 0) DefaultBottomStrip(settings) = bottomStrip;
    }
    if (RiffleEnd(settings, 1) == 80 && RiffleEnd(settings, 2) == 17 && RiffleEnd(settings, 3) == 3 &&
        RiffleEnd(settings, 4) == 0)
        for (int k = 1; k <= 4; ++k) RiffleEnd(settings, k) = 0;
    seedComplexToolDefaults(settings);
    return true;
}

ShuffleOptions designerOptions(const SimSetupRecord& setup, const SeatSetupRecord& seats) {
    ShuffleOptions options;
    options.precision = setup.ShufflePrecision;
    // Only -1 turns matching on; a stored 1 reads as off.
    options.matchUnevenGrabs = setup.ShuffleDefaultMatch == kTrue;
    for (std::size_t k = 0; k < 4; ++k)
        options.seatRiffleEnd[k] = seats.ShuffleStackSizes[k];
    return options;
}

}  // namespace zb::shuffle

// The viewer's settings cells (viewer_settings.h).
#include "app/quillam/viewer/viewer_settings.h"

#include <array>
#include <bit>
#include <stdexcept>

namespace zb::quillam {

// Reads and writes the viewer's cells directly in the settings record, and fills in those still at
// zero. The opening runs the table defaults, then the first-opening defaults, then the
// corrections; the last two depend on that order, since the corrections bring the first opening's
// window size down to the screen flag. Negative cell numbers are refused here, before the cast
// would make them huge; the upper end is left to at().
std::size_t ViewerSettings::index(int k) {
    if (k < 0) throw std::out_of_range("viewer settings cell");
    return static_cast<std::size_t>(k);
}

float ViewerSettings::ViewerRiskOfRuin() const {
    // The integer field holds the float's bit pattern, so 13.5 is stored as 0x41580000; a numeric
    // cast would give a wrong percentage.
    return std::bit_cast<float>(s_.QmViewerLong);
}

void ViewerSettings::setViewerRiskOfRuin(float percent) {
    s_.QmViewerLong = std::bit_cast<std::int32_t>(percent);
}

std::int16_t& ViewerSettings::WidgetSlots(int k) {
    // Holds k to the viewer's ten slots whatever the array's own length; a negative k passes this
    // test and is stopped by index().
    if (k >= kWidgetSlotCount) throw std::out_of_range("viewer widget slot");
    return s_.QmWidgets.at(index(k));
}

void applyTableDefaults(ViewerSettings& cells) {
    bool levelsEmpty = true;
    // Five levels are tested but four are written, so a table with only level 4 filled in counts
    // as the user's own and is kept.
    for (int i = 0; i <= 4; ++i)
        levelsEmpty = levelsEmpty && cells.SimplifyLevels(i) == 0;
    if (levelsEmpty) {
        const std::array<float, 4> levels{2, 4, 6, 8};
        for (int i = 0; i < 4; ++i)
            cells.SimplifyLevels(i) = levels[static_cast<std::size_t>(i)];
    }
    if (cells.PenChartRange(0) == 0) {
        // First and last shuffle point of the chart for 1, 2, 4, 6 and 8 decks.
        const std::array<std::int16_t, 10> ranges{13, 26, 26, 52, 26, 78, 26, 130, 52, 156};
        for (int i = 0; i < 10; ++i)
            cells.PenChartRange(i) = ranges[static_cast<std::size_t>(i)];
    }
}

bool applyFirstOpeningDefaults(ViewerSettings& cells) {
    if (cells.ViewerOptionCells(0) != 0) return false;
    cells.ViewerOptionCells(0) = 1;
    cells.ViewerCells(0) = 0;    // "S17"
    cells.ViewerCells(1) = 1;    // "Six"
    cells.ViewerCells(2) = 78;   // shuffle point
    cells.ViewerCells(3) = 1;    // back-counting entry
    cells.ViewerCells(4) = 100;  // rounds per hour
    cells.ViewerCells(7) = 1;    // chip size
    cells.ViewerCells(8) = 12;   // spread
    cells.ViewerCells(14) = 16;  // risk position
    cells.ViewerCells(15) = 12;  // Kelly position
    cells.ViewerBankroll() = 10000;
    cells.ViewerOptionCells(3) = 2;   // 66.7%
    cells.ViewerOptionCells(4) = 6;   // "90%"
    cells.ViewerOptionCells(5) = 10;  // 99.7%
    cells.ViewerOptionCells(7) = 8;   // hours per day
    cells.ViewerAmounts(1) = 5000;    // trip bankroll
    cells.ViewerAmounts(2) = 50;      // hours
    cells.ViewerAmounts(3) = 500;     // actual result
    cells.ViewerAmounts(4) = 500;     // goal
    // Larger than either screen flag (0 or 1), so the corrections that follow always replace it
    // with the flag.
    cells.ViewerWindowSize() = 99;
    return true;
}

void applyEveryOpeningCorrections(ViewerSettings& cells, int largeScreen) {
    if (cells.ViewerWindowSize() > largeScreen)
        cells.ViewerWindowSize() = static_cast<std::int16_t>(largeScreen);
    if (cells.ViewerRiskOfRuin() == 0) cells.setViewerRiskOfRuin(13.5F);
    if (cells.ViewerKellyFactor() == 0) cells.ViewerKellyFactor() = 1.0F;
    // A list with no choice has index -1, and closing saves Combo1's index as it stands.
    if (cells.ViewerCells(0) == -1) cells.ViewerCells(0) = 0;
}

}  // namespace zb::quillam

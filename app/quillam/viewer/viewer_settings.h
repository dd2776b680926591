// The viewer's cells of the settings record under the viewer's own names,
// and the changes the opening makes to them before it restores anything.
//
// Each cell is a field of the settings record (common/records/settings_record.h):
//   ViewerCells         QmSettings        21 x int16 at 872
//   SimplifyLevels      QmValues          11 x float at 972
//   ViewerBankroll      QmBankroll        int32 at 1028
//   ViewerRiskOfRuin    QmViewerLong      float at 1032 (the field's four bytes
//                                         reinterpreted, never converted)
//   ViewerKellyFactor   QmKellyFraction   float at 1036
//   SummaryColumnHidden QmColumns         20 x int16 at 1194
//   ValuesInUnits       QmDisplayOption   int16 at 1332
//   ViewerOptionCells   QmViewInts        31 x int16 at 1334
//   ViewerAmounts       QmViewLongs       8 x int32 at 1396
//   SavedCustomBets     QmViewFlags       40 x int16 at 1428
//   ViewerWindowSize    QmWidgetSize      int16 at 1508
//   WidgetSlots         QmWidgets[0..9]   10 x int16 at 1510
//   PenChartRange       QmCustomCharts    10 x int16 at 1570
//   SummaryAtTop        QmCustomizeOption int16 at 1592
//
// Promises: an index outside a cell array throws std::out_of_range; nothing
// here saves the record.
#pragma once

#include <cstdint>

#include "common/records/settings_record.h"

namespace zb::quillam {

class ViewerSettings {
public:
    explicit ViewerSettings(SettingsRecord& settings) : s_(settings) {}

    std::int16_t& ViewerCells(int k) { return s_.QmSettings.at(index(k)); }
    float& SimplifyLevels(int k) { return s_.QmValues.at(index(k)); }
    std::int32_t& ViewerBankroll() { return s_.QmBankroll; }
    float ViewerRiskOfRuin() const;
    void setViewerRiskOfRuin(float percent);
    float& ViewerKellyFactor() { return s_.QmKellyFraction; }
    std::int16_t& SummaryColumnHidden(int k) { return s_.QmColumns.at(index(k)); }
    std::int16_t& ValuesInUnits() { return s_.QmDisplayOption; }
    std::int16_t& ViewerOptionCells(int k) { return s_.QmViewInts.at(index(k)); }
    std::int32_t& ViewerAmounts(int k) { return s_.QmViewLongs.at(index(k)); }
    std::int16_t& SavedCustomBets(int k) { return s_.QmViewFlags.at(index(k)); }
    std::int16_t& ViewerWindowSize() { return s_.QmWidgetSize; }
    std::int16_t& WidgetSlots(int k);
    std::int16_t& PenChartRange(int k) { return s_.QmCustomCharts.at(index(k)); }
    std::int16_t& SummaryAtTop() { return s_.QmCustomizeOption; }

    SettingsRecord& record() { return s_; }

private:
    static std::size_t index(int k);
    SettingsRecord& s_;
};

inline constexpr int kWidgetSlotCount = 10;

// The table defaults of the opening: the simplification levels 2, 4, 6, 8
// when cells 0 to 4 are all 0, and the penetration chart ranges when their
// cell 0 is 0.
void applyTableDefaults(ViewerSettings& cells);
// The first opening's defaults, written once: they apply only while
// ViewerOptionCells(0) is 0, which they set to 1. True when they applied.
bool applyFirstOpeningDefaults(ViewerSettings& cells);
// The corrections of every opening: the window size lowered to the screen
// flag, a risk of 0 read as 13.5, a Kelly factor of 0 as 1, rule set -1 as 0.
void applyEveryOpeningCorrections(ViewerSettings& cells, int largeScreen);

}  // namespace zb::quillam

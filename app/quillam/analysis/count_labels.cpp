// The small methods the table reader, the calculation and the window's
// handlers share: count labels, the default bet ramps and the rounds of
// every depth column.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/analysis/batch_analysis.h"
#include "common/format/number_format.h"

namespace zb::quillam {

namespace {

// Units of the default ramps in grid rows 2..13 (row 2 the lowest slot,
// count -1); 100 stands for the top bet, which the spread caps.
constexpr std::array<int, 12> kSingleDeckRamp{1, 1, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
constexpr std::array<int, 12> kDoubleDeckRamp{1, 1, 1, 2, 100, 100, 100, 100, 100, 100, 100, 100};
constexpr std::array<int, 12> kShoeRamp{1, 1, 1, 2, 4, 6, 100, 100, 100, 100, 100, 100};
constexpr int kFirstRampRow = 2;
constexpr int kLastRampRow = 13;
constexpr int kLastDefaultRow = 20;

}  // namespace

std::string BatchAnalysis::HalfCStr(int x, const ViewerControls& controls) const {
    return halfCountText(x, values_.seatHalfCounts || controls.optHalf.checked);
}

void BatchAnalysis::DoHalves(ViewerControls& controls) const {
    const double entry = controls.XP[kEntryCount].value;
    controls.PNL21.caption = controls.optHalf.checked
                                 ? entryCountText(static_cast<int>(wholeWithin(entry, -32768, 32767)), true)
                                 : plainNumberText(entry);
}

void BatchAnalysis::DoSpread(ViewerControls& controls, const ViewerFlags& flags) {
    // 1. The minimum bet and the spread.
    const double minimumBet = controls.XP[kMinimumBet].value;
    const double spread = controls.XP[kSpread].value;
    auto& defBets = values_.DefBets;
    auto& custBets = values_.CustBets;

    // 2. The deck word: the summary panel's while it is open.
    const std::string deck = flags.PanelOpen ? controls.OptDecks2 : controls.optDecks.text();
    controls.XP[kPenetration].step = (deck == "Single" || deck == "Double") ? 2 : 1;

    // 3. The default ramp of the deck count, and the table deck count.
    const std::array<int, 12>* ramp = nullptr;
    if (deck == "Single") {
        ramp = &kSingleDeckRamp;
        values_.NumDecks = 1;
    } else if (deck == "Double" || deck == "Three") {
        ramp = &kDoubleDeckRamp;
        values_.NumDecks = 2;
    } else if (deck == "Four" || deck == "Five") {
        ramp = &kShoeRamp;
        values_.NumDecks = 4;
    } else if (deck == "Six" || deck == "Seven") {
        ramp = &kShoeRamp;
        values_.NumDecks = 6;
    } else if (deck == "Eight") {
        ramp = &kShoeRamp;
        values_.NumDecks = 8;
    }
    if (ramp)
        for (int r = kFirstRampRow; r <= kLastRampRow; ++r)
            defBets[static_cast<std::size_t>(r)] = (*ramp)[static_cast<std::size_t>(r - kFirstRampRow)];

    // 4. The rows above take the top row's bet.
    for (int r = kLastRampRow + 1; r <= kLastDefaultRow; ++r)
        defBets[static_cast<std::size_t>(r)] = defBets[kLastRampRow];

    // 5. Capped at the spread and turned into money; a Custom bet typed in
    //    the Custom grid replaces the default ("0" and the text must read as
    //    a whole number; an empty cell is 0).
    for (int r = kFirstRampRow; r <= tables_.LastRow && r <= 40; ++r) {
        auto& def = defBets[static_cast<std::size_t>(r)];
        if (static_cast<double>(def) > spread) def = wholeWithin(spread, INT32_MIN, INT32_MAX);
        const std::int64_t money = wholeWithin(minimumBet * static_cast<double>(def), INT32_MIN, INT32_MAX);
        custBets[static_cast<std::size_t>(r)] = money;
        def = money;
        if (r < controls.GCB.rows()) {
            const std::optional<double> typed = fmt::readShownNumber("0" + controls.GCB.text(r, 0));
            if (typed && std::fabs(*typed) < 2147483647.5)
                custBets[static_cast<std::size_t>(r)] = fmt::roundHalfEven(*typed);
        }
    }

    // 6. The largest bet in units.
    values_.MaxBet = static_cast<int>(wholeWithin(spread, -32768, 32767));
}

void BatchAnalysis::DoSums(const ViewerControls& controls) {
    // 1. The first slot played: the slot of the back-counting entry count.
    int bcStart = 0;
    if (controls.optBC.checked) {
        const int lowIndex = tables_.recordA.LowestCountPlus41;
        const int lowOffset = lowIndex == 0 ? -3 : lowIndex - 43;
        bcStart =
            static_cast<int>(wholeWithin(controls.XP[kEntryCount].value, -32768, 32767)) + 1 - lowOffset - 3;
        if (controls.optHalf.checked) bcStart *= 2;
        bcStart = std::max(bcStart, 0);
    }
    // 2.-3. Rounds of each column over every slot and over the played ones,
    //       each running sum held as a Single.
    values_.RoundsByCol.fill(0);
    values_.PlayedByCol.fill(0);
    for (int i = 0; i <= 104; ++i) {
        float all = 0;
        for (int s = 0; s <= tables_.MaxSlot; ++s)
            all = static_cast<float>(
                all + tables_.OccTab[static_cast<std::size_t>(s)][static_cast<std::size_t>(i + 1)]);
        values_.RoundsByCol[static_cast<std::size_t>(i)] = all;
    }
    for (int i = 0; i <= 104; ++i) {
        float played = 0;
        for (int s = bcStart; s <= tables_.MaxSlot; ++s)
            played = static_cast<float>(
                played + tables_.OccTab[static_cast<std::size_t>(s)][static_cast<std::size_t>(i + 1)]);
        values_.PlayedByCol[static_cast<std::size_t>(i)] = played;
    }
}

}  // namespace zb::quillam

// What the program decides while it starts, without any window; see startup_rules.h.
#include "app/setup/logic/startup_rules.h"

#include <array>
#include <utility>

#include "common/records/settings_record.h"

namespace zb::setup {

bool companionModeRequested(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        // The blank goes between arguments, so "/" followed by "Qm" becomes "/ Qm" and doesn't
        // match. The search is for a substring, though: "/Qmx" or "a/Qm" inside one argument does.
        if (!line.empty()) line += ' ';
        line += argument;
    }
    return line.find("/Qm") != std::string::npos;
}

int ScreenSizeClass(int height) {
    if (height == 600) return 1;
    // Both ends count: 768 and 2000 give 2, while 767 and 2001 fall through to 0, as does 601.
    if (height >= 768 && height <= 2000) return 2;
    return 0;
}

ScreenScale screenScale(int screenTwipsPerPixel) {
    ScreenScale scale;
    scale.FontScale = screenTwipsPerPixel == 15 ? 1.25 : 1.0;
    // 1.25 * 12 is exactly 15 in binary floating point, so the cast loses nothing. The offset
    // below tests this result: 15 gives 15 * 28 = 420, and 12 gives 0.
    scale.TwipsPerPixel = static_cast<int>(scale.FontScale * 12);
    scale.FormOffset = scale.TwipsPerPixel == 15 ? scale.TwipsPerPixel * 28 : 0;
    return scale;
}

bool applyFirstColumnChoice(SettingsRecord& settings) {
    // The column's own value serves as the mark: -1 means the choice has been made. A second call
    // then returns before it touches the chart type, so a chart type chosen later is kept while
    // the column stays at -1.
    if (settings.ResultsColumns[1] == -1) return false;
    settings.ResultsColumns[1] = -1;
    settings.DefaultChartType = -1;  // charts are drawn flat
    return true;
}

bool takeLowColourWarning(SettingsRecord& settings, bool lowColourScreen) {
    // An ordinary screen returns without setting the mark, so the warning is still due if the same
    // settings file is later used on a low-colour screen.
    if (!lowColourScreen || settings.StartupState == -1) return false;
    settings.StartupState = -1;
    return true;
}

namespace {

// Builds one slot for each number from 0 to `kLastResultsTable`, 271 in all. Numbers missing from
// the list, such as 29 or 31 to 100, keep the empty string that `ResultsTableTitle` hands out for
// a table without a title.
std::array<std::string, kLastResultsTable + 1> makeTitles() {
    std::array<std::string, kLastResultsTable + 1> titles;
    const std::pair<int, const char*> known[] = {
        {0, "Summary"},
        {1, "Hand Types"},
        {2, "Win, Loss & Tied Percentages by Hand Type"},
        {3, "Hand Depth"},
        {4, "Win, Loss & Tied Percentages by Hand Depth"},
        {5, "Streaks - Hands in a Row"},
        {6, "Number of each Dealt Hand"},
        {7, "Units Won/Lost by each Dealt Hand"},
        {8, "Advantages for each Dealt Hand (TBA)"},
        {9, "Average Bet for each Dealt Hand"},
        {10, "Total Bet by each Dealt Hand"},
        {11, "Percentage of Total Hands for each Dealt Hand"},
        {12, "True Count Won/Lost"},
        {13, "Running Count Won/Lost"},
        {14, "Win, Loss & Tied Percentages by True Count"},
        {15, "Win, Loss & Tied Percentages by Running Count"},
        {16, "Bankroll Excursions"},
        {17, "Total Streaks and Bonuses"},
        {18, "Cumulative True Count"},
        {19, "Cumulative Running Count"},
        {20, "Cumulative Distributions by TC"},
        {21, "Cumulative Distributions by RC"},
        {22, "Cumulative Hand Depth"},
        {23, "Cumulative Win, Loss & Tied by Depth"},
        {24, "Streaks - Units per Hour "},
        {25, "Win Rate per Hour for each Dealt Hand"},
        {26, "Won/Lost per Hand for each Dealt Hand"},
        {27, "Standard Deviations"},
        {28, "Variances"},
        {30, "Streaks - Hours in a Row"},
        {101, "Floating Advantage"},
        {102, "Floating Advantage"},
        {103, "Counting by Inference by Hand Length"},
        {104, "Counting by Inference by Drawn Card"},
        {110, "True Count Distributions"},
        {111, "Running Count Distributions"},
        {112, "True Count Contributions"},
        {113, "Running Count Contributions"},
        {116, "Cumulative Contributions by TC"},
        {117, "Cumulative Contributions by RC"},
        {121, "Units Bet"},
        {122, "Win, Loss & Tied Percentages by Units Bets"},
        {126, "Bonuses"},
        {127, "Custom Bonuses"},
        {128, "Session Totals"},
        {129, "Custom Side Bets"},
        {130, "Custom Side Bets"},
        {131, "Custom Side Bets"},
        {132, "Dealer Totals"},
        {133, "Dealer Totals Percents"},
        {134, "Miscellaneous Stats"},
        {200, "Hands Won"},
        {201, "Hands Lost"},
        {202, "Hands Pushed"},
        {203, "Hands Won (excluding pushes)"},
        {204, "Hands Lost (excluding pushes)"},
        {205, "Advantages for each Dealt Hand (IBA)"},
        {206, "Total Bet / Initial Bet"},
        {207, "Session Data Extended"},
        {220, "Side Bet Probabilities"},
    };
    // The index isn't checked, so each number listed above must lie within 0 to
    // `kLastResultsTable`; a title for table 271 needs that constant raised first.
    for (const auto& [table, title] : known)
        titles[static_cast<std::size_t>(table)] = title;
    return titles;
}

}  // namespace

const std::string& ResultsTableTitle(int table) {
    static const std::array<std::string, kLastResultsTable + 1> titles = makeTitles();
    static const std::string none;
    // Numbers such as -1 and 271 are turned away before the cast to an unsigned index. The caller
    // gets a reference to a static string on either path, so it may keep it.
    if (table < 0 || table > kLastResultsTable) return none;
    return titles[static_cast<std::size_t>(table)];
}

}  // namespace zb::setup

// Tables 103 and 104, counting by inference: for the unseen hands to the
// player's right, by the dealer's up card and the length of the unbusted hand
// (103) or the card drawn when one card was drawn (104), the average inferred
// count, the distribution of the hands and the distribution of the units bet.
// Not per seat.
#include <array>
#include <string>

#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

constexpr int kSectionRows[3] = {2, 13, 24};
constexpr const char* kSectionNames[3] = {"Count", "Hand Distribution", "Bet Distribution"};

}  // namespace

void fillCountingByInference(TableJob& job) {
    GridDescription& g = job.grid();
    const bool byLength = job.table == 103;
    // 1-5. The grid, its headers and the up-card rows of the three sections.
    g.setCols(byLength ? 8 : 11);
    g.setRows(35);
    g.setFixedRows(2);
    g.paint({2, 1, 34, g.cols() - 1}, colours::kGreen, colours::kBlack);
    g.paint({0, 1, 1, g.cols() - 1}, colours::kLightGrey, colours::kBlack);
    const int TW = job.metrics.twipsPerPixel * job.metrics.gridWidth;
    if (byLength) {
        const int width = twipsOf(TW / 5.0 - 2 * job.T());
        for (int c = 0; c < 8; ++c)
            g.setColWidth(c, c == 3 || c == 5 || c == 7 ? 0 : width);
        g.setText(1, 0, "Upcard");
        for (int c = 1; c < 8; ++c)
            g.setText(0, c, "Cards in Unbusted Hand");
        writeRow(g, 1, 1, {"Pat Hand", "Three", "Three", "Four", "Four", "More", "More"});
    } else {
        for (int c = 0; c < 11; ++c)
            g.setColWidth(c, twipsOf(TW / 11.0 - job.T()));
        for (int c = 1; c <= 10; ++c)
            g.setText(0, c, "Drawn Card");
        g.setText(1, 1, "Ace");
        for (int c = 2; c <= 10; ++c)
            g.setText(1, c, std::to_string(c));
    }
    for (int c = 0; c < g.cols(); ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    g.setMergeRow(0, true);
    for (int first : kSectionRows) {
        g.setText(first + 1, 0, "Ace");
        for (int card = 2; card <= 10; ++card)
            g.setText(first + card, 0, std::to_string(card));
    }
    // 6. All hands and all units bet of the table.
    const int classes = byLength ? 7 : 10;
    const int stride = byLength ? 7 : 20;
    const int countSum = byLength ? step::kCbiCountSum : step::kCbiDrawCountSum;
    const int handsStep = byLength ? step::kCbiHands : step::kCbiDrawHands;
    const int unitsStep = byLength ? step::kCbiUnitsBet : step::kCbiDrawUnitsBet;
    double allHands = 0, allUnits = 0;
    for (int u = 1; u <= 10; ++u)
        for (int j = 0; j < classes; ++j) {
            allHands += job.figures.dbl(handsStep, (u - 1) * stride + j);
            allUnits += job.figures.dbl(unitsStep, (u - 1) * stride + j);
        }
    // 7. Each cell with hands: the average count and the two shares.
    const char* sharePattern = byLength ? "0.00" : "#.0";
    for (int u = 1; u <= 10; ++u)
        for (int j = 0; j < classes; ++j) {
            const int index = (u - 1) * stride + j;
            const double hands = job.figures.dbl(handsStep, index);
            if (hands == 0) continue;
            const double sum = job.figures.dbl(countSum, index);
            g.setText(u + 2, j + 1, job.text(sum / hands, "0.0"));
            if (sum < 0) markRed(g, u + 2, j + 1);
            if (allHands != 0) g.setText(u + 13, j + 1, job.text(hands * 100 / allHands, sharePattern) + "%");
            if (allUnits != 0)
                g.setText(u + 24, j + 1,
                          job.text(job.figures.dbl(unitsStep, index) * 100 / allUnits, sharePattern) + "%");
        }
    // 8-9. The section rows, grey across the table.
    for (int k = 0; k < 3; ++k) {
        const int r = kSectionRows[k];
        for (int c = 1; c < g.cols(); ++c)
            g.setText(r, c, kSectionNames[k]);
        g.setMergeRow(r, true);
        g.paint({r, 1, r, g.cols() - 1}, colours::kLightGrey, colours::kBlack);
    }
}

}  // namespace zb::results

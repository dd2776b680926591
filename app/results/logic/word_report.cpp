// The blocks of the word-processor document; see word_report.h.
#include "app/results/logic/word_report.h"

#include "app/results/logic/results_report.h"

namespace zb::results {

namespace {

// Turns report texts and grids into lists of headings and tables, where the order of the blocks is
// the reading order. Grid cells are copied as text, so a finished block no longer depends on its
// grid. Two copiers serve the table blocks: one takes a grid whole, the other filters rows and
// columns.
constexpr int kConfigurationRows = 9;

WordTable wholeGrid(const grid::GridDescription* g) {
    WordTable t;
    // A null grid yields a table without rows, and the caller still adds it as a block.
    if (!g) return t;
    for (int r = 0; r < g->rows(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < g->cols(); ++c)
            row.push_back(g->text(r, c));
        t.rows.push_back(std::move(row));
    }
    return t;
}

WordTable shownGrid(const grid::GridDescription* g, int table) {
    WordTable t;
    if (!g) return t;
    for (int r = 0; r < g->rows(); ++r) {
        // The table number goes along with the row because the content test takes both.
        if (!htmlRowHasContent(*g, r, table)) continue;
        std::vector<std::string> row;
        // A width of zero marks a hidden column. The test depends on the column alone, so every
        // kept row has the same number of cells.
        for (int c = 0; c < g->cols(); ++c)
            if (g->colWidth(c) != 0) row.push_back(g->text(r, c));
        t.rows.push_back(std::move(row));
    }
    return t;
}

}  // namespace

std::vector<WordBlock> wordTitleBlocks(const std::string& productWord, const std::string& setupName,
                                       const std::string& dateAndTime) {
    return {WordHeading{"Orvanta " + productWord + " V6.0", kWordTitlePoints, true},
            WordHeading{setupName, kWordNamePoints, true}, WordHeading{dateAndTime, kWordDatePoints, true}};
}

std::vector<WordBlock> wordConfigurationBlocks(const std::array<std::string, 8>& configurationValues,
                                               const std::vector<report::RuleEntry>& rules) {
    std::vector<WordBlock> blocks;
    blocks.push_back(WordHeading{"Configuration", kWordHeadingPoints, true});
    WordTable configuration;
    // The loop runs over the labels but also indexes the eight values, so there must never be more
    // labels than values.
    for (std::size_t i = 0; i < kConfigurationLabels.size(); ++i)
        configuration.rows.push_back({kConfigurationLabels[i], configurationValues[i]});
    // Pads with blank pairs up to the fixed row count; eight labels leave one blank row.
    while (static_cast<int>(configuration.rows.size()) < kConfigurationRows)
        configuration.rows.push_back({"", ""});
    blocks.push_back(std::move(configuration));
    blocks.push_back(WordHeading{"Rules", kWordHeadingPoints, true});
    for (const report::RuleEntry& rule : rules)
        if (rule.marked) blocks.push_back(WordHeading{rule.text, kWordTextPoints, false});
    blocks.push_back(WordHeading{"", kWordTextPoints, false});
    // This heading closes the list, with no block beneath it here.
    blocks.push_back(WordHeading{"Player Options", kWordHeadingPoints, true});
    return blocks;
}

std::vector<WordBlock> wordTableBlocks(const HtmlTableInputs& in, bool includeDescriptions) {
    std::vector<WordBlock> blocks;
    blocks.push_back(WordHeading{in.seatPrefix + in.title, kWordHeadingPoints, true});
    if (includeDescriptions) {
        // A copy, so the cumulative note is added without changing the caller's inputs.
        std::string description = in.description;
        if (htmlCumulativeTable(in.table)) description += kCumulativeNote;
        blocks.push_back(WordHeading{description, kWordTextPoints, true});
    }
    // Table 0 is the summary, whose two grids keep their empty rows and zero-width columns.
    if (in.table == 0) {
        blocks.push_back(wholeGrid(in.summary));
        blocks.push_back(WordHeading{"Strategies", kWordHeadingPoints, true});
        blocks.push_back(wholeGrid(in.strategies));
    } else {
        blocks.push_back(shownGrid(in.grid, in.table));
    }
    if (!in.note.empty()) blocks.push_back(WordHeading{in.note, kWordTextPoints, false});
    return blocks;
}

}  // namespace zb::results

// The comparison series and its table (comparison_table.h).
#include "app/quillam/viewer/comparison_table.h"

#include <cmath>
#include <limits>
#include <vector>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/viewer/viewer_state.h"
#include "common/format/number_format.h"

namespace zb::quillam::comparison {

namespace {

// The two bankrolls act as markers as well as amounts. DoVSKOrsk2 recognises a series run by
// comparing the typed bankroll with them, so the texts ShowComparisonSeries types must parse to
// exactly these values. Their ratio is 100, which is the divisor that scales an optimal bet down
// to the small bankroll.
constexpr double kLargeBankroll = 1000000;
constexpr double kSmallBankroll = 10000;
// The table works with 25 columns while it is being filled and is cut to 22 when finished. Column
// 21, the last one kept, is where the tenth results column lands (9 + 12).
constexpr int kTableColumns = 25;
constexpr int kFinishedColumns = 22;
constexpr int kColumnTwips = 800;
constexpr int kFirstBetListColumn = 5;
constexpr grid::Colour kLightGrey = grid::colours::kLightGrey;
const char* const kLineBreak = "\r";

// The play-all spreads of the three blocks by deck list position; 0: the
// spread stays as the user had it.
int playAllSpread(int deckPosition, int block) {
    static constexpr int spreads[5][3] = {{8, 12, 16}, {8, 12, 16}, {4, 6, 8}, {2, 3, 4}, {0, 0, 0}};
    if (deckPosition < 0 || deckPosition > 4) return 0;
    return spreads[deckPosition][block];
}

// The options behave as one exclusive choice, so all are cleared before the wanted one is set.
void select(ViewerControls& c, SimplifyOption option) {
    c.OptSimp.fill(false);
    c.OptSimp[option] = true;
}

// Takes off the last byte whatever it is, so "1.25%" becomes "1.25". A text that has already lost
// its sign would lose a digit, which is why finish may run only once on a table.
std::string withoutLast(const std::string& text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

// Text that does not parse as a number comes back unchanged, so empty cells and words survive the
// formatting.
std::string formattedIfNumber(const std::string& text, const char* pattern) {
    const auto value = numberOfText(text);
    return value ? fmt::formatNumber(*value, pattern) : text;
}

// Drops currency signs and blanks but keeps digits, points and thousands commas, so "$1,250.00"
// becomes "1,250.00".
std::string withoutMoneySigns(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '$' || ch == ' ') continue;
        // The euro, yen and pound signs in UTF-8.
        static const std::string signs[] = {"\u20ac", "\u00a5", "\u00a3"};
        bool sign = false;
        for (const std::string& s : signs)
            if (text.compare(i, s.size(), s) == 0) {
                // A sign takes several bytes and the loop itself adds one, so only the remainder
                // is skipped here: 2 for the three bytes of the euro sign.
                i += s.size() - 1;
                sign = true;
                break;
            }
        if (!sign) out += ch;
    }
    return out;
}

// Cells beyond the last row or column are dropped silently, so the fixed texts can be laid on a
// table smaller than the full layout. Only the upper bounds are tested.
void setIfThere(grid::GridDescription& g, int row, int col, std::string text) {
    if (row < g.rows() && col < g.cols()) g.setText(row, col, std::move(text));
}

std::string textIfThere(const grid::GridDescription& g, int row, int col) {
    return row < g.rows() && col < g.cols() ? g.text(row, col) : std::string();
}

// Runs on every accepted call and rewrites the same cells. It must follow the copying of the
// viewer's grids, because its headings replace those copied into rows 1 and 2.
void fixedTexts(const WriterInputs& in, const ComparisonState& state, grid::GridDescription& t) {
    t.setMergeCol(10, true);
    t.setMergeCol(9, true);
    setIfThere(t, 1, 10, "Bet");
    setIfThere(t, 1, 11, "Bet");
    setIfThere(t, 2, 10, "Spread");
    setIfThere(t, 2, 11, "Spread");
    for (int r = 3; r <= 8; ++r)
        setIfThere(t, r, 9, std::string("Play") + kLineBreak + "All");
    const char* playAll[] = {"1-8", "1-12", "1-16"};
    // Each block owns two rows, the optimal one first. Block k has BookRow 2k, so its rows 3 + 2k
    // and 4 + 2k are those the results copy reaches as BookRow + 3 and BookRow + 4.
    for (int k = 0; k < 3; ++k) {
        setIfThere(t, 3 + 2 * k, 10, playAll[k]);
        setIfThere(t, 4 + 2 * k, 10, playAll[k]);
    }
    const char* labels[] = {"1-8", "1-12", "1-16"};
    if (in.deckPosition == kDoubleDeckPosition) {
        labels[0] = "1-4";
        labels[1] = "1-6";
        labels[2] = "1-8";
    } else if (in.deckPosition == kSingleDeckPosition) {
        labels[0] = "1-2";
        labels[1] = "1-3";
        labels[2] = "1-4";
    }
    for (int k = 0; k < 3; ++k) {
        setIfThere(t, 3 + 2 * k, 11, std::string("PA Opt. (") + labels[k] + ")");
        setIfThere(t, 4 + 2 * k, 11, std::string("PA Pract. (") + labels[k] + ")");
    }
    const char* backCounting[] = {"1-2", "1-3", "1-4"};
    // Back-counting block k belongs to BookRow 6 + 2k, so its rows follow the same rule: for k =
    // 1, BookRow is 8 and the rows are 11 and 12.
    for (int k = 0; k < 3; ++k) {
        setIfThere(t, 9 + 2 * k, 10, backCounting[k]);
        setIfThere(t, 10 + 2 * k, 10, backCounting[k]);
        setIfThere(t, 9 + 2 * k, 11, std::string("BC Opt. (") + backCounting[k] + ")");
        setIfThere(t, 10 + 2 * k, 11, std::string("BC Pract. (") + backCounting[k] + ")");
    }
    setIfThere(t, 2, 0, "TC");
    setIfThere(t, 1, 5, "Play-All Bets");
    setIfThere(t, 1, 6, "Play-All Bets");
    setIfThere(t, 2, 5, "Optimal $");
    setIfThere(t, 2, 7, "Optimal $");
    setIfThere(t, 2, 6, "Practical $");
    setIfThere(t, 2, 8, "Practical $");
    setIfThere(t, 1, 8, textIfThere(t, 1, 7));
    setIfThere(t, 1, 12, "Kelly");
    setIfThere(t, 2, 12, "Bank");
    setIfThere(t, 1, 9, "");
    setIfThere(t, 2, 9, "Style");
    setIfThere(t, 1, 13, "Avg.");
    setIfThere(t, 2, 16, "$/100");
    for (int col = 17; col <= 19; ++col)
        setIfThere(t, 1, col, "Risk Measures");
    setIfThere(t, 2, 17, "SD/100");
    setIfThere(t, 2, 18, "ROR");
    setIfThere(t, 2, 19, "N0");
    setIfThere(t, 1, 20, "Rankings");
    setIfThere(t, 1, 21, "Rankings");
    setIfThere(t, 2, 21, "SCORE");
    for (int col = 0; col <= 4; ++col)
        setIfThere(t, 0, col, "4.5/6 S17 DAS");
    setIfThere(t, 1, 1, "TC");
    setIfThere(t, 2, 2, "%W/L");
    setIfThere(t, 1, 4, "Std.");
    setIfThere(t, 2, 4, "Dev.");
    if (state.BookRow == 6) {
        // Drops the first 14 characters of the caption and keeps the rest. The length test is
        // needed because substr throws when the start lies past the end of the text.
        const std::string from15 = in.backCountCaption.size() > 14 ? in.backCountCaption.substr(14) : "";
        const std::string label = std::string("Back") + kLineBreak + "Counting" + kLineBreak + "TC>=+1" +
                                  kLineBreak + "(" + from15 + ")";
        for (int r = 9; r <= 14; ++r)
            setIfThere(t, r, 9, label);
    }
}

void coloursAndSizes(grid::GridDescription& t) {
    const int last = t.rows() - 1;
    t.setBack({0, 9, last, std::min(11, t.cols() - 1)}, kLightGrey);
    t.setBack({0, 0, last, 0}, kLightGrey);
    t.setBack({last, 0, last, std::min(4, t.cols() - 1)}, kLightGrey);
    // Comes after the grey areas because the two overlap in row 0, columns 9 to 11, where white is
    // to win.
    if (t.cols() > 3) t.setBack({0, 3, 0, t.cols() - 1}, grid::colours::kWhite);
    // Row 0 keeps its texts but takes up no height.
    t.setRowHeight(0, 0);
    t.setMergeRow(0, true);
    for (int col = 0; col < t.cols(); ++col)
        t.setColWidth(col, kColumnTwips);
}

// Turns the accumulated cells into their final form in place. The steps consume their input (lists
// are shortened, signs cut off, columns dropped), so it must run once, after the last bets have
// been added.
void finish(const WriterInputs& in, const ComparisonState& state, grid::GridDescription& t) {
    const int rows = t.rows();
    // 1. The bet lists as table texts.
    for (int i = 3; i <= rows - 2; ++i) {
        t.setText(i, 5, DoComb(t.text(i, 5), false));
        t.setText(i, 7, DoComb(t.text(i, 7), false));
        t.setText(i, 6, DoComb(t.text(i, 6), true));
        t.setText(i, 8, DoComb(t.text(i, 8), true));
    }
    // 2. The figures trimmed of their signs.
    for (int i = 3; i <= rows - 1; ++i) {
        // The trailing sign has to go first, since the number format applies only to text that
        // parses as a number.
        if (!t.text(i, 14).empty()) t.setText(i, 14, formattedIfNumber(withoutLast(t.text(i, 14)), "###.00"));
        if (!t.text(i, 17).empty()) t.setText(i, 17, formattedIfNumber(t.text(i, 17), "###.00"));
        for (int col : {1, 2, 18})
            if (!t.text(i, col).empty()) t.setText(i, col, withoutLast(t.text(i, col)));
        for (int col : {13, 16})
            if (!t.text(i, col).empty()) t.setText(i, col, withoutMoneySigns(t.text(i, col)));
    }
    // 3. The last row hidden; the back-counting heading.
    if (rows > 17) t.setRowHeight(17, 0);
    std::string heading = "Back-Count ";
    // Slots 5 to 7 hold the shares of rounds played for the three entries tried. Shares of 30, 25
    // and 20 give "Back-Count 30% 25% 20%".
    for (int slot = 5; slot <= 7; ++slot) {
        heading += fmt::formatNumber(state.BackCountScores[static_cast<std::size_t>(slot)], "##0");
        heading += slot < 7 ? "% " : "%";
    }
    // A single deck has no back-counting runs, so there are no shares to show and the plain
    // heading replaces the one just built.
    if (in.deckPosition == kSingleDeckPosition) heading = "Back-Counting";
    t.setText(1, 7, heading);
    t.setText(1, 8, heading);
    // 4. Widths to the contents, four columns hidden, 22 columns.
    for (int col = 0; col < t.cols(); ++col)
        t.setColWidth(col, grid::GridDescription::kFitToContents);
    // Must follow the loop above, which would otherwise give these columns a width again.
    for (int col : {3, 15, 9, 10})
        t.setColWidth(col, 0);
    t.setCols(kFinishedColumns);
    // 5. Two-line headings.
    const std::pair<int, const char*> headings[] = {{1, "TC\rFreq."},    {2, "EV\r%W/L"},
                                                    {4, "Std.\rDev."},   {11, "Bet\rSpread"},
                                                    {12, "Kelly\rBank"}, {13, "Avg.\rBet"}};
    // The same text goes into rows 1 and 2 so that column merging can show the pair as one heading
    // cell.
    for (const auto& [col, text] : headings) {
        t.setText(1, col, text);
        t.setText(2, col, text);
        t.setMergeCol(col, true);
    }
}

}  // namespace

// The list begins with a comma, so the first character is skipped before splitting:
// ",5.00,10.00,20.00" gives "5,10,20". Because a non-empty list yields at least one value,
// values.front() below is always valid.
std::string DoComb(const std::string& list, bool practicalBets) {
    if (list.empty()) return "";
    std::vector<std::string> values;
    std::string rest = list.substr(1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = rest.find(',', start);
        values.push_back(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The cut to three comes before the comparison, so a fourth value cannot affect whether the
    // bets count as equal.
    if (values.size() > 3) values.resize(3);
    for (std::string& v : values)
        v = formattedIfNumber(v, "####0");
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i)
        joined += (i == 0 ? "" : ",") + values[i];
    // Values are compared after formatting, so 10.2 and 10.4 both read "10" and collapse to a
    // single "10".
    if (practicalBets) {
        bool allEqual = true;
        for (const std::string& v : values)
            allEqual = allEqual && v == values.front();
        return allEqual ? values.front() : joined;
    }
    return joined == "0,0,0" ? "0" : joined;
}

// Each block needs a small-bankroll call followed by a large one. The small call stores the
// practical bets in BookBets; the large call appends them to the table together with its own
// optimal bets. Reversing the order would pair optimal bets with the practical bets of the block
// before.
bool DoVSKOrsk2(const WriterInputs& in, ComparisonState& state, grid::GridDescription& viewerCounts,
                const grid::GridDescription& viewerResults, grid::GridDescription& t) {
    const auto bankroll = numberOfText(in.bankrollText);
    if (!in.calcEnabled || !bankroll) return false;
    // A rational-bets run is accepted only after its second pass, the large run only as a single
    // pass. Any other state returns before the table is touched.
    const bool large = *bankroll == kLargeBankroll && in.rationalPass == 0;
    const bool small = *bankroll == kSmallBankroll && in.rationalPass == 2;
    if (!large && !small) return false;
    // 1. Preparation.
    t.setCols(kTableColumns);
    t.setMergingOn(true);
    for (int r = 0; r <= 2 && r < t.rows(); ++r)
        t.setMergeRow(r, true);
    for (int col = 0; col < t.cols(); ++col)
        t.setColAlignment(col, grid::Alignment::CentreCentre);
    // 2. The viewer's count table under the first block: its count and
    //    figure columns; its bet columns stay out, since the table's columns
    //    5 and 6 gather the bet lists (a bet copied in front of a list would
    //    be read as part of it).
    if (state.BookRow == 0)
        for (int i = 0; i <= t.rows() - 2 && i < viewerCounts.rows(); ++i)
            for (int j = 0; j < viewerCounts.cols() && j < kFirstBetListColumn; ++j)
                t.setText(i + 1, j, viewerCounts.text(i, j));
    // 3. The results rows.
    if (large)
        for (int r = 0; r <= 1 && r < viewerResults.rows(); ++r)
            for (int col = 0; col <= 9 && col < viewerResults.cols(); ++col)
                t.setText(r + 1, col + 12, viewerResults.text(r, col));
    // Viewer row 2 lands on row BookRow + 3 for the large bankroll and BookRow + 4 for the small
    // one. With BookRow 8 these are rows 11 and 12. Trial runs write here too, and the run that
    // counts then overwrites them.
    for (int r = 2; r <= viewerResults.rows() - 2; ++r) {
        const int row = r + state.BookRow + (large ? 1 : 2);
        if (row >= t.rows()) continue;
        for (int col = 0; col <= 9 && col < viewerResults.cols(); ++col)
            t.setText(row, col + 12, viewerResults.text(r, col));
        // Moves two figures one column left, dropping what was copied into column 17. Column 17
        // must be filled before column 18 is overwritten.
        t.setText(row, 17, t.text(row, 18));
        t.setText(row, 18, t.text(row, 19));
    }
    // 4.-5. Fixed texts, colours and sizes.
    fixedTexts(in, state, t);
    coloursAndSizes(t);
    // 6. The bet lists.
    if (state.BookKeepRun) {
        const bool backCounting = state.BookRow > 5;
        const int optimalCol = backCounting ? 7 : 5;
        const int practicalCol = backCounting ? 8 : 6;
        // Table row i shows the count in viewer row i - 1, the same shift as in the copy of the
        // count table. BookBets is indexed by table row.
        auto bet = [&](int i) { return textIfThere(viewerCounts, i - 1, 6); };
        if (small) {
            for (int i = 2; i <= t.rows() - 2 && i < kSlots; ++i) {
                if (backCounting && i - 1 < viewerCounts.rows() && viewerCounts.cols() > 6 &&
                    viewerCounts.text(i - 1, 6).empty())
                    viewerCounts.setText(i - 1, 6, "0");
                state.BookBets[static_cast<std::size_t>(i)] = bet(i);
            }
        } else {
            for (int i = 3; i <= t.rows() - 2 && i < kSlots; ++i) {
                const std::string b = bet(i);
                // Dividing by 100 brings a bet for 1,000,000 to the scale of 10,000, so 2,500 is
                // listed as 25.00. An empty back-counting bet is entered as 0, which keeps later
                // spreads in their place in the list.
                if (const auto value = numberOfText(b); !b.empty() && value)
                    t.setText(i, optimalCol,
                              t.text(i, optimalCol) + "," + fmt::formatNumber(*value / 100, "##,###.00"));
                else if (b.empty() && backCounting)
                    t.setText(i, optimalCol, t.text(i, optimalCol) + ",0");
                t.setText(i, practicalCol,
                          t.text(i, practicalCol) + "," + state.BookBets[static_cast<std::size_t>(i)]);
            }
        }
    }
    // 7. The last large-bankroll calculation finishes the table.
    const int lastBlock = in.deckPosition == kSingleDeckPosition ? 4 : 10;
    // BookKeepRun matters here as well: the trial runs at the last block meet the other conditions
    // and would finish the table before its last bets were in.
    if (large && state.BookKeepRun && state.BookRow == lastBlock) {
        for (int slot = 5; slot <= 7; ++slot)
            state.BackCountScores[static_cast<std::size_t>(slot)] =
                in.playedPercent[static_cast<std::size_t>(slot)];
        finish(in, state, t);
        return true;
    }
    return false;
}

// Drives the viewer by changing its controls, calculating, and letting DoVSKOrsk2 pick up the
// result. BookRow and BookKeepRun tell the writer which block a calculation belongs to and whether
// its bets count, so both must be set before each calculation.
SeriesRun ShowComparisonSeries(ComparisonHost& host, ComparisonState& state, grid::GridDescription& table) {
    SeriesRun run;
    ViewerControls& c = host.controls();
    // 1.-2. Two hands cannot be compared.
    state.ComparisonRunning = true;
    // Refused before any control or the table is changed, so only the running flag has to be put
    // back.
    if (c.Opt2.checked) {
        host.showMessage(kTwoHandsRefused);
        state.ComparisonRunning = false;
        run.refused = true;
        return run;
    }
    // 3.-5. The viewer's controls kept, the table cleared, the first settings.
    const ViewerControls kept = c;
    state.BookTableMode = true;
    table = grid::GridDescription(kTableRows, 1);
    c.OptRounds.checked = false;
    const int deckPosition = c.optDecks.index;
    state.BookBets.fill(std::string());
    state.BackCountScores.fill(0);
    state.BookKeepRun = true;
    c.txtBankroll = "10000";
    c.optBC.checked = false;
    c.XP[kEntryCount].setValue(c.XP[kEntryCount].minimum + 6);
    state.BookRow = 0;

    // Every calculation of the series goes through here, so the count and the table stay in step.
    // Once run.finished is set it stays set.
    auto calculate = [&] {
        host.calculate();
        ++run.calculations;
        WriterInputs in;
        in.calcEnabled = true;
        in.bankrollText = c.txtBankroll;
        in.rationalPass = host.rationalPass();
        in.deckPosition = deckPosition;
        in.backCountCaption = c.optBC.caption;
        for (int slot = 0; slot < kSlots; ++slot)
            in.playedPercent[static_cast<std::size_t>(slot)] = host.entryPlayedPercent(slot);
        if (DoVSKOrsk2(in, state, c.GA, c.GB, table)) run.finished = true;
    };
    auto score = [&] {
        const auto value = numberOfText(c.GB.text(kGbOptimalRow, 9));
        // A SCORE that is not a number ranks below every real one. If all three are unreadable,
        // the comparisons below leave the first entry chosen.
        return value ? *value : -std::numeric_limits<double>::infinity();
    };
    // The entry search: three trial runs, the best SCORE (ties keep the
    // lower entry), then the run that counts.
    auto searchEntry = [&] {
        for (int v = 1; v <= 3; ++v) {
            // Trial v sets the entry to minimum + v + 1. By the slot rule (entry - minimum + 3)
            // the three trials fall in slots 5, 6 and 7, the ones the writer later reads as shares
            // played.
            c.XP[kEntryCount].setValue(c.XP[kEntryCount].minimum + v + 1);
            state.BookKeepRun = false;
            calculate();
            state.BookKeepRun = true;
            state.BackCountScores[static_cast<std::size_t>(v)] = score();
        }
        const auto& s = state.BackCountScores;
        // SCOREs of 40, 42 and 42 choose 2, since the third must beat both others strictly; the
        // entry then becomes minimum + 3.
        int best = 1;
        if (s[2] > s[1]) best = 2;
        if (s[3] > s[1] && s[3] > s[2]) best = 3;
        c.XP[kEntryCount].setValue(c.XP[kEntryCount].minimum + best + 1);
        calculate();
    };
    // 6. Play-all spreads.
    for (int k = 0; k < 3; ++k) {
        state.BookRow = 2 * k;
        select(c, kRationalBets);
        if (const int spread = playAllSpread(deckPosition, k)) c.XP[kSpread].setValue(spread);
        // The small bankroll runs first because the large run lists the practical bets this one
        // leaves in BookBets.
        c.txtBankroll = "10000";
        calculate();
        c.txtBankroll = "1000000";
        select(c, kOnlyMinChip);
        host.spreadChanged();
        calculate();
    }
    // 7. Back-counting spreads, for more than one deck.
    if (deckPosition != kSingleDeckPosition) {
        for (int spread = 2; spread <= 4; ++spread) {
            // Spreads 2, 3 and 4 give BookRow 6, 8 and 10, directly after the play-all blocks.
            state.BookRow = 2 * spread + 2;
            c.optBC.checked = true;
            select(c, kRationalBets);
            c.txtBankroll = "10000";
            c.XP[kSpread].setValue(spread);
            searchEntry();
            c.txtBankroll = "1000000";
            select(c, kOnlyMinChip);
            host.spreadChanged();
            // The entry is searched again for the large bankroll, so the optimal and practical
            // rows of a block may rest on different entries.
            searchEntry();
        }
    }
    // 8. The viewer as the user left it: every control the series changed
    //    (the bankroll, back-counting and its entry, the spread, the bet
    //    simplification, penetration in rounds, and what the spread's
    //    handler moved with them), its ramp and its figures worked out again.
    state.BookTableMode = false;
    // The controls go back before the two handlers run, because both work from the controls as
    // they stand.
    c = kept;
    host.spreadChanged();
    // Calls the host directly instead of the local calculate, so this run is neither counted nor
    // offered to the table writer.
    host.calculate();
    state.ComparisonRunning = false;
    return run;
}

// Goes by cell position alone, so columns and rows hidden by a zero size are copied too.
std::string clipboardText(const grid::GridDescription& table) {
    std::string text;
    for (int r = 0; r < table.rows(); ++r) {
        if (r > 0) text += '\r';
        for (int col = 0; col < table.cols(); ++col) {
            if (col > 0) text += '\t';
            text += table.text(r, col);
        }
    }
    // Works on the joined text; the separators are tabs and carriage returns, so replacing line
    // feeds leaves them alone.
    for (char& ch : text)
        if (ch == '\n') ch = ' ';
    return text;
}

}  // namespace zb::quillam::comparison

// The book pages (see book_pages.h).
#include "app/quillam/viewer/book_pages.h"

#include <algorithm>
#include <fstream>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/viewer/viewer_state.h"
#include "common/records/file_io.h"

namespace zb::quillam::book {

namespace {

// Produces HTML pages of result tables by working the viewer through a BookHost: it sets a
// control, calls the host's matching handler, calculates, and reads the figures back as text from
// the grids GA and GB. BookState carries the caption, the current row, the image number and the
// grid being filled between these steps. A page is gathered in one string and written at the end,
// so a run that stops early leaves an existing page file untouched. Other functions here only fill
// a grid row or run a series of calculations, without writing a page.
constexpr const char* kPageStart =
    "<html><head><title>Untitled Document</title><meta http-equiv='Content-Type' content='text/html; "
    "charset=iso-8859-1'></head><body bgcolor='#FFFFFF' text='#000000'>";
constexpr const char* kPageEnd = "</body></html>";
constexpr const char* kDataCellStart =
    "<td style='border-top:none;border-left:none;border-bottom:solid black 1.0pt;border-right:solid black "
    "1.0pt;background:#FFFFC0;padding:0in 1.45pt 0in 1.45pt'><p class=Table1 align=\"center\"><span "
    "style='font-size:9.0pt;font-family:\"Garamond\",\"serif\"'>";
constexpr const char* kGradeCellStart =
    "<td style='border-top:none;border-left:solid black 1.0pt;border-bottom:solid black "
    "1.0pt;border-right:solid "
    "black 1.0pt;background:#";
constexpr const char* kGradeCellRest =
    ";padding:0in 1.45pt 0in 1.45pt'><p class=Table1 align=\"center\"><span "
    "style='font-size:9.0pt;font-family:\"Garamond\",\"serif\"'>";
constexpr const char* kCellEnd = "</span></p></td>";
constexpr const char* kCrLf = "\r\n";
constexpr const char* kLfCr = "\n\r";

constexpr int kOnlyMinChipOption = 2;
constexpr int kRationalBetsOption = 3;
constexpr int kRiskChoice = 10;
constexpr int kOptimalRow = 2;  // "Optimal" in the results grid; the first count row in the count grid

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Strips spaces only; tabs and line ends stay. A text of nothing but spaces becomes empty.
std::string trimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Cuts characters without rounding: "45.67" less 1 is "45.6". A text of n characters or fewer
// becomes empty.
std::string dropLast(const std::string& text, std::size_t n) {
    return text.size() > n ? text.substr(0, text.size() - n) : std::string();
}

// Writes the page beside its name and renames it over the old one.
bool writePage(const std::filesystem::path& file, const std::string& text, std::string& message) {
    // Creating the folder is inside the try as well, so a failure there is reported like a failed
    // write: false, with the reason in the message.
    try {
        std::filesystem::create_directories(file.parent_path());
        writeFileAtomic(file, Bytes(text.begin(), text.end()));
        return true;
    } catch (const std::exception& e) {
        message = "The page " + file.filename().string() + " could not be written: " + e.what();
        return false;
    }
}

// The range is widened to 0..999 before it is narrowed, so the new bounds do not have to fit the
// previous ones, as when 26..104 gives way to 13..26. The value comes last, when its own range is
// in place.
void setCutOff(ViewerControls& c, double low, double high, double value) {
    c.XP[kCutOff].setRange(0, 999);
    c.XP[kCutOff].setRange(low, high);
    c.XP[kCutOff].setValue(value);
}

}  // namespace

std::filesystem::path defaultBookFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / "book";
}

// The limits belong to the higher grade: 50 is A, 49.9 is B and 20 is C. Everything below 20,
// negative scores included, is D.
std::string gradeOf(double score) {
    if (score >= 50) return "A";
    if (score >= 30) return "B";
    if (score >= 20) return "C";
    return "D";
}

// Gives the six hex digits without the hash sign, which kGradeCellStart already ends with. Text
// that is no grade gives an empty string.
std::string gradeColour(const std::string& grade) {
    if (grade == "A") return "80FF80";
    if (grade == "B") return "00C0F0";
    if (grade == "C") return "FFC000";
    if (grade == "D") return "FF0000";
    return {};
}

std::string bookRuleText(const std::string& ruleSetText) {
    return replaceAll(trimBlanks(ruleSetText), "Sr", "LS");
}

// The length is an upper limit in bytes; a shorter file is taken whole. On failure the text is
// left alone and only the message is set.
bool readTemplate(const std::filesystem::path& file, std::size_t length, std::string& text,
                  std::string& message) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        message = "The template " + file.filename().string() + " was not found in " +
                  file.parent_path().string() + ".";
        return false;
    }
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The cut comes before the trim, so leading spaces count towards the length and the result can
    // be shorter than it.
    text = trimBlanks(all.substr(0, std::min(length, all.size())));
    return true;
}

// Starts at row 3 and writes the escaped text back into the caller's table. Hidden columns are
// skipped and keep their text. Ampersands are not escaped, so a second call finds nothing more to
// replace and gives the same body.
std::string comparisonTableBody(grid::GridDescription& table) {
    std::string body;
    for (int r = 3; r < table.rows(); ++r) {
        body += "<tr>";
        for (int c = 0; c < table.cols(); ++c) {
            if (table.colWidth(c) == 0) continue;
            const std::string cell = replaceAll(replaceAll(table.text(r, c), "<", "&lt;"), ">", "&gt;");
            table.setText(r, c, cell);
            // The two grey columns are grid column numbers, counted with the hidden ones.
            body += c == 0 || c == 11 ? "<td bgcolor='#CCCCCC' align='center'>" : "<td align='center'>";
            body += cell + "</td>";
        }
        body += "</tr>";
    }
    return body;
}

// Starts at row 2, matching the BookRow + 2 that the writers of this grid use. Cell texts go into
// the page unescaped, and the grid is not changed.
std::string strategyTableBody(const grid::GridDescription& bookGrid) {
    std::string body;
    for (int r = 2; r < bookGrid.rows(); ++r) {
        body += "<tr>";
        for (int c = 0; c < bookGrid.cols(); ++c) {
            if (bookGrid.colWidth(c) == 0) continue;
            if (c == 0) {
                const std::string colour = gradeColour(bookGrid.text(r, 0));
                if (!colour.empty()) body += kGradeCellStart + colour + kGradeCellRest;
            } else {
                body += kDataCellStart;
            }
            body += bookGrid.text(r, c) + kCellEnd;
        }
        body += "</tr>";
    }
    return body;
}

// Number 6108 gives the name /book/z6108chart.gif. The image source keeps the full address, while
// the line printed under it drops the scheme and its "://" if there is one.
std::string chartReference(const std::string& imageAddress, int chartNumber) {
    const std::string name = "/book/z" + std::to_string(chartNumber) + "chart.gif";
    std::string bare = imageAddress;
    if (const std::size_t scheme = bare.find("://"); scheme != std::string::npos)
        bare = bare.substr(scheme + 3);
    return "<img src=\"" + imageAddress + name + "\">" + "<p>" + kLfCr + bare + name + "</P>" + kLfCr;
}

PageResult DoVSKOrsk(BookHost& host, BookState& state, grid::GridDescription& table,
                     const BookSettings& settings) {
    PageResult result;
    std::string head;
    std::string tableHead;
    // Both templates are read before a control is touched, so a failed read leaves the viewer's
    // settings as they were.
    if (!readTemplate(settings.folder / kComparisonHeadTemplate, 1000, head, result.message) ||
        !readTemplate(settings.folder / kComparisonTableTemplate, 2000, tableHead, result.message)) {
        host.showMessage(result.message);
        return result;
    }
    ViewerControls& c = host.controls();
    std::string page = kPageStart;
    state.BookTableNumber = 3;
    c.optDecks.index = 0;  // "Eight"
    host.decksChosen();
    c.Combo1.index = 0;  // "S17"
    host.ruleSetChosen();
    ++state.BookTableNumber;
    // Cutting off 130 cards is 130 / 52 = 2.5 decks, which leaves 5.5 of the eight and agrees with
    // the label below.
    setCutOff(c, 52, 130, 130);
    state.ShufflePointLabel = "5.5/8";
    // Built after the rule set is chosen because it takes the list's current text. The number has
    // gone from 3 to 4 by now, so the caption starts "Table 10.4: 5.5/8".
    state.BookCaption = "Table 10." + std::to_string(state.BookTableNumber) + ": " + state.ShufflePointLabel +
                        " " + trimBlanks(c.Combo1.text()) + " ";
    c.OptSimp[kRationalBetsOption] = true;
    // The series runs the runs of the table (three spreads play-all, three
    // back-counting with the entry search) with the writer after each.
    const comparison::SeriesRun run = comparison::ShowComparisonSeries(host, state.series, table);
    // A refused series ends here with no page written; the reason is handed back in the result.
    if (run.refused) {
        result.message = comparison::kTwoHandsRefused;
        return result;
    }
    page += "<h3>" + state.BookCaption + "</h3>" + head +
            (table.rows() > 1 && table.cols() > 7 ? table.text(1, 7) : "") + tableHead;
    // This code writes no opening table tag, so the closing one relies on the template text before
    // it.
    page += comparisonTableBody(table) + "</table>" + kPageEnd;
    result.written = writePage(settings.folder / kComparisonPage, page, result.message);
    if (!result.written) host.showMessage(result.message);
    result.tables = 1;
    return result;
}

namespace {

// One deck count's share of the strategy page. The position is an index into the deck list and
// ruleSets holds indexes into the rule list. Values and labels run in parallel: in six decks 26
// cards off is half a deck, hence "5.50/6", and in two decks 104 - 26 gives "78/104". The spreads
// are spread + k * step for k 0 to 2, so 8 and 4 mean 8, 12 and 16.
struct DeckTable {
    int position;
    const char* heading;
    const char* caption;
    std::vector<int> ruleSets;
    int low, high, headingValue;
    std::array<int, 7> values;  // by shuffle point 0..6
    std::array<const char*, 7> labels;
    int spread, step;
};

const std::array<DeckTable, 3>& deckTables() {
    static const std::array<DeckTable, 3> tables{{
        {1,
         "Six-Deck ",
         " 6D ",
         {2, 3, 6, 7, 8, 10, 11, 14, 15},
         26,
         104,
         65,
         {26, 39, 52, 65, 78, 91, 104},
         {"5.50/6", "5.25/6", "5.00/6", "4.75/6", "4.50/6", "4.25/6", "4.00/6"},
         8,
         4},
        {3,
         "Double-Deck ",
         " 2D ",
         {0, 2, 3, 8, 9, 10, 11, 14},
         26,
         52,
         38,
         {26, 30, 34, 38, 42, 47, 52},
         {"78/104", "74/104", "70/104", "66/104", "62/104", "57/104", "52/104"},
         4,
         2},
        {4,
         "Single-Deck ",
         " 1D ",
         {0, 8, 9, 10, 11},
         13,
         26,
         19,
         {13, 15, 17, 19, 21, 23, 26},
         {"39/52", "37/52", "35/52", "33/52", "31/52", "29/52", "26/52"},
         2,
         1},
    }};
    return tables;
}

struct Strategy {
    int archive;
    const char* label;
};
constexpr std::array<Strategy, 3> kStrategies{{{2816, "TIRA"}, {2904, "GALP"}, {541, "Hi-Lo"}}};

// Two spinner settings that are applied together before one calculation.
struct BankrollPair {
    int step;
    int risk;
};
constexpr std::array<BankrollPair, 3> kPairs{{{508, 18}, {558, 8}, {685, 5}}};
constexpr int kScoreStep = 877;
constexpr int kScoreRisk = 14;

}  // namespace

// Makes one heading with a chart for each listed rule set, then one table per strategy. A full run
// has 9 + 8 + 5 = 22 headings and 66 tables. Each table has 7 shuffle points by 3 spreads, so 21
// rows, and each row takes 4 calculations: one for the score and three for the bankroll pairs.
PageResult DoVSKTamrel(BookHost& host, BookState& state, const BookSettings& settings) {
    PageResult result;
    ViewerControls& c = host.controls();
    state.BookImageNumber = 107;
    std::string tableHead;
    if (!readTemplate(settings.folder / kStrategyTableTemplate, 6000, tableHead, result.message)) {
        host.showMessage(result.message);
        return result;
    }
    // Ends the run early: both mode flags are cleared as at a normal end, the page text so far is
    // dropped, and the result keeps the headings and tables counted up to then.
    auto stop = [&](const std::string& message) {
        result.message = message;
        state.BatchExportMode = false;
        state.BookTableMode = false;
        host.showMessage(message);
        return result;
    };
    std::string page = kPageStart;
    c.OptSimp[kOnlyMinChipOption] = true;
    grid::GridDescription& g = state.bookGrid;
    auto load = [&](int archive) { return host.loadArchive(archive); };
    for (const DeckTable& deck : deckTables()) {
        c.optDecks.index = deck.position;
        host.decksChosen();
        for (int r = 0; r <= 15; ++r) {
            c.Combo1.index = r;
            host.ruleSetChosen();
            const std::string rule = bookRuleText(c.Combo1.text()) + "\n\r";
            // Empties every cell, heading rows included, but keeps the grid's size. This happens
            // before the test below, so skipped rule sets clear the grid too.
            for (int row = 0; row < g.rows(); ++row)
                for (int col = 0; col < g.cols(); ++col)
                    g.setText(row, col, "");
            if (std::find(deck.ruleSets.begin(), deck.ruleSets.end(), r) == deck.ruleSets.end()) continue;
            const std::string heading = deck.heading + rule;
            setCutOff(c, deck.low, deck.high, deck.headingValue);
            if (!load(kStrategies[0].archive))
                return stop("Archive " + std::to_string(kStrategies[0].archive) + " could not be loaded.");
            // The heading chart uses the middle spread, 8 + 4 = 12 for six decks, and the middle
            // shuffle point.
            c.XP[kSpread].setValue(deck.spread + deck.step);
            c.XP[kBankrollSpinner].setValue(kScoreStep);
            host.bankrollStepsChanged();
            host.calculate();
            page += "<P>" + heading + "</P>" + kCrLf + kCrLf + "&nbsp;" + kCrLf;
            // Raised before the chart is made and left alone until the reference is built. The
            // first chart therefore has number 108 and the reference z6108chart.gif; a full run
            // ends at 129.
            ++state.BookImageNumber;
            host.chartIt();
            page += chartReference(settings.imageAddress, state.BookImageNumber + 6000);
            page += std::string(kCrLf) + "&nbsp;" + kCrLf;
            ++result.headings;
            for (const Strategy& strategy : kStrategies) {
                // Each strategy starts again at the first row and overwrites the previous one's 21
                // rows, whose table is already in the page text.
                state.BookRow = 0;
                if (!load(strategy.archive))
                    return stop("Archive " + std::to_string(strategy.archive) + " could not be loaded.");
                // Runs from the largest cut-off to the smallest, so a six-deck table begins with
                // "4.00/6" and ends with "5.50/6".
                for (int p = 6; p >= 0; --p) {
                    // Scores and bets from the previous shuffle point are wiped before the new one
                    // is calculated.
                    state.series.BackCountScores.fill(0);
                    state.series.BookBets.fill(std::string());
                    state.series.BookKeepRun = true;
                    c.optBC.checked = false;
                    c.XP[kEntryCount].setValue(1);
                    state.BookCaption = std::string(strategy.label) + deck.caption + rule;
                    setCutOff(c, deck.low, deck.high, deck.values[static_cast<std::size_t>(p)]);
                    state.ShufflePointLabel = deck.labels[static_cast<std::size_t>(p)];
                    // The table head goes in once, on the first pass, with the caption in place of
                    // its XXXX marker.
                    if (p == 6) page += replaceAll(tableHead, "XXXX", state.BookCaption) + kCrLf;
                    c.XP[kRiskChoice].setValue(kScoreRisk);
                    for (int k = 0; k < 3; ++k) {
                        // Rows 0 and 1 are left for headings. The second shuffle point's second
                        // spread has BookRow 4 and so fills row 6.
                        const int row = state.BookRow + 2;
                        c.XP[kSpread].setValue(deck.spread + k * deck.step);
                        // Set again for each spread because the bankroll pairs below leave the
                        // spinner at their last step, 685.
                        c.XP[kBankrollSpinner].setValue(kScoreStep);
                        host.bankrollStepsChanged();
                        host.calculate();
                        // A row beyond the grid is not stored, though its calculations still run
                        // and BookRow still advances.
                        if (row < g.rows()) {
                            g.setText(row, 3, "1:" + plainNumberText(c.XP[kSpread].value));
                            g.setText(row, 1, dropLast(c.GB.text(kOptimalRow, 9), 1));
                            g.setText(row, 4, dropLast(c.GB.text(kOptimalRow, 2), 2) + "%");
                            g.setText(row, 2, state.ShufflePointLabel);
                            // The grade is read from the full score text, not from the shortened
                            // one in column 1. A text that is no number counts as 0 and gives D.
                            const auto score = numberOfText(c.GB.text(kOptimalRow, 9));
                            g.setText(row, 0, gradeOf(score ? *score : 0));
                        }
                        for (int pair = 0; pair < 3; ++pair) {
                            c.XP[kBankrollSpinner].setValue(kPairs[static_cast<std::size_t>(pair)].step);
                            c.XP[kRiskChoice].setValue(kPairs[static_cast<std::size_t>(pair)].risk);
                            host.bankrollStepsChanged();
                            host.calculate();
                            if (row < g.rows()) {
                                // The pairs fill columns 5 and 6, 7 and 8, then 9 and 10. They are
                                // read straight after their own calculation, before the next pair
                                // changes the settings.
                                g.setText(row, 5 + 2 * pair, "$" + c.GA.text(kOptimalRow, 6));
                                g.setText(row, 6 + 2 * pair, c.GB.text(kOptimalRow, 4));
                            }
                        }
                        ++state.BookRow;
                    }
                }
                page += strategyTableBody(g) + "</table>" + "</div>" + kCrLf + "&nbsp;" + kCrLf;
                ++result.tables;
            }
        }
    }
    page += kPageEnd;
    state.BatchExportMode = false;
    state.BookTableMode = false;
    result.written = writePage(settings.folder / kStrategyPage, page, result.message);
    if (!result.written) host.showMessage(result.message);
    return result;
}

// Stores one row and returns true only for a bankroll of 1,000,000 on pass 0 or 10,000 on pass 2,
// with calculation enabled. Otherwise the grid is untouched. BookRow is not advanced here, so a
// second call with the same value overwrites the row.
bool DoVSKTamrel2(const ViewerControls& c, int rationalPass, bool calcEnabled, BookState& state) {
    const auto bankroll = numberOfText(c.txtBankroll);
    if (!calcEnabled || !bankroll) return false;
    if (!((*bankroll == 1'000'000 && rationalPass == 0) || (*bankroll == 10'000 && rationalPass == 2)))
        return false;
    grid::GridDescription& g = state.bookGrid;
    g.setCols(23);
    const int row = state.BookRow + 2;
    // The grid grows to fit: BookRow 21 means row 23, which needs 24 rows.
    if (row >= g.rows()) g.setRows(row + 1);
    g.setText(0, 0, "TIRA");
    g.setText(row, 1, c.GB.text(kOptimalRow, 9));
    g.setText(row, 3, "1:" + plainNumberText(c.XP[kSpread].value));
    const auto exact = numberOfText(c.GA.text(kOptimalRow, 5));
    // A tenth of the count grid's figure, so 250 is stored as 25; unreadable text is stored as 0.
    g.setText(row, 5, plainNumberText(exact ? *exact / 10 : 0));
    const auto win = numberOfText(c.GB.text(kOptimalRow, 4));
    g.setText(row, 6, plainNumberText(win ? *win / 10 : 0));
    return true;
}

// Runs all 16 rule sets twice, 32 calculations, and reads none of the results itself. A deck count
// missing from the table leaves the deck list and spread as they are, but the calculations still
// run.
void DoVSKTamrel3(BookHost& host, BookState& state, int deckCount) {
    ViewerControls& c = host.controls();
    struct Choice {
        int decks, position, first, second;
    };
    // Deck count, its place in the deck list, and the spreads of the two passes: six decks are at
    // place 1 and run with 8, then 16.
    constexpr std::array<Choice, 4> kChoices{{{1, 4, 2, 4}, {2, 3, 4, 8}, {6, 1, 8, 16}, {8, 0, 12, 20}}};
    const Choice* choice = nullptr;
    for (const Choice& k : kChoices)
        if (k.decks == deckCount) choice = &k;
    if (choice) {
        c.optDecks.index = choice->position;
        host.decksChosen();
    }
    for (int pass = 0; pass < 2; ++pass) {
        if (choice) c.XP[kSpread].setValue(pass == 0 ? choice->first : choice->second);
        for (int r = 0; r <= 15; ++r) {
            c.Combo1.index = r;
            host.ruleSetChosen();
            host.calculate();
        }
    }
    state.BatchExportMode = false;
    state.BookTableMode = false;
}

// Gives twenty amounts as plain text, from "5000" up to "100000" in steps of 5000.
std::vector<std::string> DoBook() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 20; ++i)
        texts.push_back(std::to_string(i * 5000));
    return texts;
}

}  // namespace zb::quillam::book

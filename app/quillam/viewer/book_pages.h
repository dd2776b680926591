// The book pages: HTML tables in the layout of a published blackjack book,
// built from the viewer's own calculation run over fixed lists of games,
// spreads, bankrolls and counting strategies.
//
//   DoVSKOrsk     the comparison table of eight decks, "S17", 5.5 of 8 decks
//                 dealt, as "vskfile1.htm";
//   DoVSKTamrel   per deck count and rule set a heading with a chart
//                 reference and one table per counting strategy (seven
//                 shuffle points by three spreads), as "vskfile2.htm";
//   DoVSKTamrel2  the viewer's optimal results into one row of the book grid;
//   DoVSKTamrel3  the viewer's calculation over all rule sets at two spreads;
//   DoBook        twenty bankroll values into the book's number box.
//
// The pages go to the book folder (a setting: "book" in the data folder by
// default); their templates are read from the same folder. A page is written
// beside its name and renamed when whole; a missing template or archive
// stops the page with a message naming it and leaves any earlier page.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/quillam/viewer/comparison_table.h"
#include "common/grid/grid_description.h"

namespace zb::quillam::book {

inline constexpr const char* kComparisonPage = "vskfile1.htm";
inline constexpr const char* kStrategyPage = "vskfile2.htm";
inline constexpr const char* kComparisonHeadTemplate = "vskhtml1.txt";
inline constexpr const char* kComparisonTableTemplate = "vskhtml2.txt";
inline constexpr const char* kStrategyTableTemplate = "vskhtml4.txt";
inline constexpr int kBookGridRows = 23;
inline constexpr int kBookGridColumns = 11;

struct BookSettings {
    std::filesystem::path folder;  // where the pages and templates are
    std::string imageAddress;      // scheme and host of the chart images; empty: relative
};

// The default book folder of a data folder.
std::filesystem::path defaultBookFolder(const std::filesystem::path& dataFolder);

// The viewer as the book pages drive it: the comparison series' host, plus
// the handlers the pages run after changing the deck list, the rule-set
// list, the bankroll or risk steps, the archive to load and the chart.
class BookHost : public comparison::ComparisonHost {
public:
    virtual void decksChosen() = 0;
    virtual void ruleSetChosen() = 0;
    // The bankroll step and risk choice turned into money and per cent.
    virtual void bankrollStepsChanged() = 0;
    // Loads a batch archive by number; false when there is none.
    virtual bool loadArchive(int number) = 0;
    // Draws one chart of the current choice.
    virtual void chartIt() = 0;
};

// What the book pages share with the viewer.
struct BookState {
    comparison::ComparisonState series;
    int BookTableNumber = 0;
    std::string BookCaption;
    std::string ShufflePointLabel;
    int BookImageNumber = 0;
    int BookRow = 0;
    bool BatchExportMode = false;
    bool BookTableMode = false;
    grid::GridDescription bookGrid{kBookGridRows, kBookGridColumns};  // the book window's grid
};

struct PageResult {
    bool written = false;
    std::string message;  // why the page was not written
    int tables = 0;
    int headings = 0;
};

// The grade of an optimal SCORE: "A" from 50, "B" from 30, "C" from 20,
// else "D"; and its HTML background colour.
std::string gradeOf(double score);
std::string gradeColour(const std::string& grade);

// A rule set's text as the book writes it: trimmed, "Sr" written "LS".
std::string bookRuleText(const std::string& ruleSetText);

// The start of a template: its first `length` characters, blanks trimmed
// at both ends. False (with `message` naming it) when it cannot be read.
bool readTemplate(const std::filesystem::path& file, std::size_t length, std::string& text,
                  std::string& message);

// The comparison table's body rows (from grid row 3), with "<" and ">"
// written as entities in the grid's own cells; zero-width columns left out.
std::string comparisonTableBody(grid::GridDescription& table);

// The body rows of a strategy table (book grid rows 2 on), the grade
// cell coloured by its letter; zero-width columns left out.
std::string strategyTableBody(const grid::GridDescription& bookGrid);

// The chart reference of chart number n (an image tag and the address as
// text), the address without its scheme in the text.
std::string chartReference(const std::string& imageAddress, int chartNumber);

PageResult DoVSKOrsk(BookHost& host, BookState& state, grid::GridDescription& table,
                     const BookSettings& settings);
PageResult DoVSKTamrel(BookHost& host, BookState& state, const BookSettings& settings);
// True when the row was written (the window is then to be shown).
bool DoVSKTamrel2(const ViewerControls& c, int rationalPass, bool calcEnabled, BookState& state);
void DoVSKTamrel3(BookHost& host, BookState& state, int deckCount);
// The texts the hidden number box takes in turn; the last one stays.
std::vector<std::string> DoBook();

}  // namespace zb::quillam::book

// The batch export: one archived batch walked through every rule set, the
// deck positions 0, 1, 3 and 4 ("Eight", "Six", "Double", "Single") and the
// spreads 4, 5, 6, 8, 12, 16 and 20, one ".csv" file per combination named
// "<node:0000><rule set:00><deck position><spread:00>.csv".
//
// A file holds a heading line, then per shuffle point of the combination the
// figures the chart tool charts for it: the Optimal row's Win/Loss %, SCORE
// and N0. A combination whose deck count or rule pair the batch did not
// simulate gets a file with its heading only. Every file is written aside
// and renamed into place; the run counts the files written and names each
// that failed. The export runs without a user at the keyboard: nothing is
// shown and no flag is left set for the next viewer.
//
// Which deck counts and rule pairs the batch holds is taken once, from the
// batch as loaded, before the walk changes the viewer's choices.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zb::quillam {

class ViewerAnalysisLink;
class ViewerController;

namespace exporting {

inline constexpr int kRuleSets = 16;
inline constexpr std::array<int, 4> kDeckPositions = {0, 1, 3, 4};
inline constexpr std::array<int, 7> kSpreads = {4, 5, 6, 8, 12, 16, 20};

// "001203108.csv" for node 12, rule set 3, deck position 1, spread 8.
std::string exportFileName(int nodeNumber, int ruleSet, int deckPosition, int spread);
// The 448 names of one node, in the order of the walk: rule set outermost,
// then deck position, then spread.
std::vector<std::string> exportFileNames(int nodeNumber);

// The deck count a deck word stands for ("Single" 1, "Double" or "Three" 2,
// "Four" or "Five" 4, "Six" or "Seven" 6, "Eight" 8); `previous` otherwise.
int viewDeckCountOf(const std::string& word, int previous);

// One charted shuffle point of a combination.
struct ExportPoint {
    int shufflePoint = 0;
    std::string winLoss;  // the Optimal row's EV in per cent
    std::string score;
    std::string n0;
};
// The file's text: the heading line, then one line per point, lines ended by
// CR LF.
std::string exportFileText(const std::vector<ExportPoint>& points, bool inRounds);

// The viewer as the export drives it.
class ExportViewer {
public:
    virtual ~ExportViewer() = default;
    virtual void chooseRuleSet(int position) = 0;
    virtual void chooseDecks(int position) = 0;
    virtual std::string deckWord() const = 0;
    virtual void setSpread(int spread) = 0;
    virtual bool inRounds() const = 0;
    // Reads the tables of the choice and calculates.
    virtual void read() = 0;
    // The charted figures of every shuffle point of the choice.
    virtual std::vector<ExportPoint> chartPoints() = 0;
};

// Which deck counts (1..8) and rule pairs (0..7) the loaded batch holds.
struct BatchContents {
    std::array<bool, 9> deckIncluded{};
    std::array<bool, 9> rulePairIncluded{};
};

struct ExportRun {
    int filesWritten = 0;
    std::vector<std::string> failures;  // each: the file and why
};

// Writes one export file aside and renames it into place; throws an
// exception saying why when it cannot.
void writeExportFile(const std::filesystem::path& file, const std::string& text);
using ExportWriter = std::function<void(const std::filesystem::path& file, const std::string& text)>;

// The whole walk of one batch into `folder` (made when missing), each file
// through `write`.
ExportRun DoLots(ExportViewer& viewer, const BatchContents& contents, const std::filesystem::path& folder,
                 int nodeNumber, const ExportWriter& write = writeExportFile);

// The message that ends an export of several archives.
std::string exportSummary(const std::vector<ExportRun>& runs);

// The viewer itself as the export drives it: its lists and spread through
// the controller, the points by a quiet calculation per shuffle point (the
// viewer's own calculated again at the end).
class ViewerExport : public ExportViewer {
public:
    ViewerExport(ViewerController& controller, ViewerAnalysisLink& link)
        : controller_(controller), link_(link) {}
    // The contents of the batch the viewer has loaded.
    BatchContents contents() const;

    void chooseRuleSet(int position) override;
    void chooseDecks(int position) override;
    std::string deckWord() const override;
    void setSpread(int spread) override;
    bool inRounds() const override;
    void read() override;
    std::vector<ExportPoint> chartPoints() override;

private:
    ViewerController& controller_;
    ViewerAnalysisLink& link_;
};

}  // namespace exporting
}  // namespace zb::quillam

// The batch export (batch_export.h).
#include "app/quillam/logic/batch_export.h"

#include <cstdio>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/viewer/bet_report.h"
#include "app/quillam/viewer/viewer_analysis_link.h"
#include "app/quillam/viewer/viewer_controller.h"
#include "common/records/file_io.h"

namespace zb::quillam::exporting {

// Walks one loaded batch through its combinations of rule set, deck position and spread and writes
// a small CSV file for each. DoLots drives the walk through the ExportViewer interface: it sets
// the three choices, reads and charts only what BatchContents marks as held, and hands name and
// text to the writer. ViewerExport implements that interface on the real viewer, so the choices,
// the grid and the flags are state shared with it. Its contents() must be taken before DoLots
// moves the choices.
std::string exportFileName(int nodeNumber, int ruleSet, int deckPosition, int spread) {
    char name[64];
    // The widths are minimums, so a node number above 9999 lengthens the name. Four ints of at
    // most 11 characters each still fit the buffer.
    std::snprintf(name, sizeof name, "%04d%02d%d%02d.csv", nodeNumber, ruleSet, deckPosition, spread);
    return name;
}

// The nesting must stay the same as in DoLots, or this list no longer matches the order of the
// files written.
std::vector<std::string> exportFileNames(int nodeNumber) {
    std::vector<std::string> names;
    for (int rule = 0; rule < kRuleSets; ++rule)
        for (int deck : kDeckPositions)
            for (int spread : kSpreads)
                names.push_back(exportFileName(nodeNumber, rule, deck, spread));
    return names;
}

// DoLots feeds its last count back in as `previous`, starting from 0, so an unknown word repeats
// the count before it.
int viewDeckCountOf(const std::string& word, int previous) {
    if (word == "Single") return 1;
    if (word == "Double" || word == "Three") return 2;
    if (word == "Four" || word == "Five") return 4;
    if (word == "Six" || word == "Seven") return 6;
    if (word == "Eight") return 8;
    return previous;
}

std::string exportFileText(const std::vector<ExportPoint>& points, bool inRounds) {
    std::string text = std::string(inRounds ? "Rnds" : "Crds") + ",Win/Loss%,SCORE,N0\r\n";
    for (const ExportPoint& p : points)
        text += std::to_string(p.shufflePoint) + "," + p.winLoss + "," + p.score + "," + p.n0 + "\r\n";
    return text;
}

void writeExportFile(const std::filesystem::path& file, const std::string& text) {
    writeFileAtomic(file, Bytes(text.begin(), text.end()));
}

ExportRun DoLots(ExportViewer& viewer, const BatchContents& contents, const std::filesystem::path& folder,
                 int nodeNumber, const ExportWriter& write) {
    ExportRun run;
    std::error_code made;
    // The error code keeps this call from throwing; a folder that could not be made shows up as
    // failed writes, one per file.
    std::filesystem::create_directories(folder, made);
    int deckCount = 0;
    for (int rule = 0; rule < kRuleSets; ++rule) {
        viewer.chooseRuleSet(rule);
        for (int deck : kDeckPositions) {
            viewer.chooseDecks(deck);
            for (int spread : kSpreads) {
                viewer.setSpread(spread);
                deckCount = viewDeckCountOf(viewer.deckWord(), deckCount);
                std::vector<ExportPoint> points;
                // The range test comes first because the count indexes a nine-cell array and is 0
                // until a known deck word has been seen. Two neighbouring rule sets share a pair:
                // 6 and 7 both give 3. When this is false, `points` stays empty and the file gets
                // its heading only.
                const bool held = deckCount > 0 && deckCount < 9 &&
                                  contents.deckIncluded[static_cast<std::size_t>(deckCount)] &&
                                  contents.rulePairIncluded[static_cast<std::size_t>(rule / 2)];
                if (held) {
                    viewer.read();
                    points = viewer.chartPoints();
                }
                const std::string name = exportFileName(nodeNumber, rule, deck, spread);
                const std::string text = exportFileText(points, viewer.inRounds());
                // Only the write is guarded: one failed file is recorded and the walk goes on with
                // the next combination.
                try {
                    write(folder / name, text);
                    ++run.filesWritten;
                } catch (const std::exception& e) {
                    run.failures.push_back(name + ": " + e.what());
                }
            }
        }
    }
    return run;
}

std::string exportSummary(const std::vector<ExportRun>& runs) {
    int written = 0;
    std::vector<std::string> failures;
    for (const ExportRun& run : runs) {
        written += run.filesWritten;
        failures.insert(failures.end(), run.failures.begin(), run.failures.end());
    }
    std::string text = "Export done: " + std::to_string(written) + " files written.";
    if (!failures.empty()) {
        // Only the first failure is quoted. Three failures give " 3 failed: ", the first text,
        // then " and others."
        text += " " + std::to_string(failures.size()) + " failed: " + failures.front();
        if (failures.size() > 1) text += " and others";
        text += ".";
    }
    return text;
}

// --- on the viewer

BatchContents ViewerExport::contents() const {
    const ViewerControls& c = controller_.state().lib;
    // Cells not set here, such as 3, 5 and 7 decks, stay false and so count as not held.
    BatchContents contents;
    for (int decks : {1, 2, 4, 6, 8})
        contents.deckIncluded[static_cast<std::size_t>(decks)] =
            c.OptDeck[static_cast<std::size_t>(decks)].checked;
    for (int pair = 0; pair < 8; ++pair)
        contents.rulePairIncluded[static_cast<std::size_t>(pair)] =
            c.OptRules[static_cast<std::size_t>(pair)].checked;
    return contents;
}

void ViewerExport::chooseRuleSet(int position) {
    ViewerState& s = controller_.state();
    // The earlier value is put back afterwards, not simply true, so a viewer that was not ready
    // stays so.
    const bool ready = s.flags.ViewerReady;
    s.flags.ViewerReady = false;  // no calculation while the choice moves
    controller_.setListIndex(s.lib.Combo1, position);
    s.flags.ViewerReady = ready;
}

void ViewerExport::chooseDecks(int position) {
    ViewerState& s = controller_.state();
    const bool ready = s.flags.ViewerReady;
    s.flags.ViewerReady = false;
    controller_.setListIndex(s.lib.optDecks, position);
    s.flags.ViewerReady = ready;
}

std::string ViewerExport::deckWord() const {
    return controller_.state().lib.optDecks.text();
}

void ViewerExport::setSpread(int spread) {
    ViewerState& s = controller_.state();
    const bool ready = s.flags.ViewerReady;
    s.flags.ViewerReady = false;
    controller_.setXP(kSpread, spread);
    s.flags.ViewerReady = ready;
}

bool ViewerExport::inRounds() const {
    return controller_.state().lib.OptRounds.checked;
}

void ViewerExport::read() {
    link_.DoRead();
}

std::vector<ExportPoint> ViewerExport::chartPoints() {
    const ViewerControls& c = controller_.state().lib;
    // Both ends are charted: a cut-off range of 10 to 12 gives three points.
    const int first = static_cast<int>(wholeWithin(c.XP[kCutOff].minimum, -32768, 32767));
    const int last = static_cast<int>(wholeWithin(c.XP[kCutOff].maximum, -32768, 32767));
    bets::ViewerSweep sweep(link_);
    std::vector<ExportPoint> points;
    for (int point = first; point <= last; ++point) {
        // Each calculation refills the grid that `c` refers to, so its texts must be copied before
        // the next point.
        sweep.calculateAt(point);
        points.push_back(
            {point, c.GB.text(kGbOptimalRow, 2), c.GB.text(kGbOptimalRow, 9), c.GB.text(kGbOptimalRow, 12)});
    }
    sweep.calculateOwn();
    return points;
}

}  // namespace zb::quillam::exporting

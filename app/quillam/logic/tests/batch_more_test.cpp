// The export of a node's archives: from the selected archive through the
// ones after it, each under its own node number, an archive that cannot be
// opened named in the closing message, nothing without a selection.
#include "app/quillam/logic/batch_more.h"

#include <gtest/gtest.h>

#include <set>

namespace zb::quillam {
namespace batch_more_cases {

using namespace exporting;

// Gives the same single point at every reading, so the number of files depends only on the
// combinations the export walks through. The readings are counted for the check below.
class QuietViewer : public ExportViewer {
public:
    int deck = 0;
    int reads = 0;
    void chooseRuleSet(int) override {}
    void chooseDecks(int position) override { deck = position; }
    std::string deckWord() const override {
        // Indexed by the position last passed to chooseDecks, from the largest deck count down;
        // only positions 0 to 4 have a word.
        static const char* const words[] = {"Eight", "Six", "Four", "Double", "Single"};
        return words[deck];
    }
    void setSpread(int) override {}
    bool inRounds() const override { return false; }
    void read() override { ++reads; }
    std::vector<ExportPoint> chartPoints() override { return {{26, "1.00", "10", "900"}}; }
};

class RecordingOpener : public ArchiveOpener {
public:
    QuietViewer quiet;
    std::vector<std::string> opened;
    std::set<std::string> broken;
    int closes = 0;
    bool open(const ArchiveNode& archive, std::string& error) override {
        // A failing archive leaves before it enters the list, so opened holds only the archives
        // that did open.
        if (broken.count(archive.name) != 0) {
            error = "the archive is damaged";
            return false;
        }
        opened.push_back(archive.name);
        return true;
    }
    ExportViewer& viewer() override { return quiet; }
    BatchContents contents() override {
        BatchContents c;
        // The index is the deck count itself, not the box position: 8 here goes with position 0,
        // "Eight", in the viewer.
        c.deckIncluded[8] = true;
        c.rulePairIncluded[0] = true;
        return c;
    }
    void close() override { ++closes; }
};

TEST(BatchExportOfANode, FromTheSelectedArchiveOn) {
    // The node numbers have a gap after 4, so a file number worked out from the position in the
    // list would show as wrong.
    const std::vector<ArchiveNode> node = {{3, "first"}, {4, "second"}, {9, "third"}};
    struct Case {
        int selected;
        std::vector<std::string> opened;
        std::set<std::string> broken;
        int files;
        const char* message;
    };
    // Each opened archive gives 448 files: 14 readings of 32 files each. The damaged archive in
    // the third case costs its own 448 files and does not stop the one after it.
    const std::vector<Case> cases = {
        {0, {"first", "second", "third"}, {}, 3 * 448, "Export done: 1344 files written."},
        {1, {"second", "third"}, {}, 2 * 448, "Export done: 896 files written."},
        {0,
         {"first", "third"},
         {"second"},
         2 * 448,
         "Export done: 896 files written. 1 failed: second: the archive is damaged."},
        {-1, {}, {}, 0, "No archive is selected."},
        {3, {}, {}, 0, "No archive is selected."},
    };
    for (const Case& c : cases) {
        RecordingOpener opener;
        opener.broken = c.broken;
        // A set drops repeated names, so two archives writing under the same number would leave
        // the count short.
        std::set<std::string> names;
        const MoreRun run = DoMore(node, c.selected, opener, "out",
                                   [&](const std::filesystem::path& file, const std::string&) {
                                       names.insert(file.filename().string());
                                   });
        EXPECT_EQ(opener.opened, c.opened) << c.selected;
        EXPECT_EQ(static_cast<int>(names.size()), c.files) << c.selected;
        EXPECT_EQ(run.message, c.message) << c.selected;
        // One close for each successful open, and none for an archive that failed to open.
        EXPECT_EQ(opener.closes, static_cast<int>(c.opened.size()));
        // Two rule sets, eight decks, seven spreads read per archive.
        EXPECT_EQ(opener.quiet.reads, 14 * static_cast<int>(c.opened.size()));
    }
    // Each archive's files carry its own node number.
    RecordingOpener opener;
    std::set<std::string> names;
    // Starting at position 1 leaves out node number 3, so the names checked below begin with 0004
    // and 0009, and the 0003 name must be absent.
    DoMore(node, 1, opener, "out", [&](const std::filesystem::path& file, const std::string&) {
        names.insert(file.filename().string());
    });
    EXPECT_EQ(names.count("000400004.csv"), 1u);
    EXPECT_EQ(names.count("000915420.csv"), 1u);
    EXPECT_EQ(names.count("000300004.csv"), 0u);
}

}  // namespace batch_more_cases
}  // namespace zb::quillam

// The spreadsheet link: starting the sheet on the first copy, clearing it when
// another table is shown, the grid's text on the clipboard, a second attempt
// after a failure, and a link that never lets a failure reach its caller.
#include "app/results/logic/spreadsheet_link.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zb::grid::GridDescription;

// Records every call; fails (or throws) where a test asks.
struct RecordingTarget : zb::results::SpreadsheetTarget {
    std::vector<std::string> calls;
    std::string clipboard;
    bool pasteFails = false;
    bool clipboardThrows = false;

    bool startSheet() override {
        calls.push_back("start");
        return true;
    }
    bool clearSheet() override {
        calls.push_back("clear");
        return true;
    }
    bool putOnClipboard(const std::string& text) override {
        calls.push_back("clipboard");
        if (clipboardThrows) throw std::runtime_error("no clipboard");
        clipboard = text;
        return true;
    }
    bool pasteIntoSheet(int rows, int cols) override {
        calls.push_back("paste " + std::to_string(rows) + "x" + std::to_string(cols));
        return !pasteFails;
    }
};

GridDescription smallGrid() {
    GridDescription g(2, 2);
    g.setText(0, 1, "Won");
    g.setText(1, 0, "1");
    g.setText(1, 1, "12");
    return g;
}

TEST(SpreadsheetLink, FirstCopyStartsTheSheetAndPastesTheGrid) {
    zb::results::SpreadsheetLink link;
    RecordingTarget target;
    link.exportGrid(smallGrid(), 12, target);
    EXPECT_TRUE(link.on());
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start", "clipboard", "paste 2x2"}));
    EXPECT_EQ(target.clipboard, "\tWon\n1\t12\n");
}

TEST(SpreadsheetLink, AnotherTableClearsTheSheetFirst) {
    zb::results::SpreadsheetLink link;
    RecordingTarget target;
    link.exportGrid(smallGrid(), 12, target);
    link.exportGrid(smallGrid(), 12, target);  // the sheet was cleared for no table yet
    link.exportGrid(smallGrid(), 12, target);
    link.exportGrid(smallGrid(), 13, target);
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"start", "clipboard", "paste 2x2", "clear", "clipboard", "paste 2x2",
                                        "clipboard", "paste 2x2", "clear", "clipboard", "paste 2x2"}));
}

TEST(SpreadsheetLink, AFailedPasteStartsTheSheetAgainAndPastesOnceMore) {
    zb::results::SpreadsheetLink link;
    RecordingTarget target;
    target.pasteFails = true;
    link.exportGrid(smallGrid(), 12, target);
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"start", "clipboard", "paste 2x2", "start", "paste 2x2"}));
    EXPECT_TRUE(link.on());
}

TEST(SpreadsheetLink, FailuresNeverReachTheCaller) {
    zb::results::SpreadsheetLink link;
    RecordingTarget target;
    target.clipboardThrows = true;
    EXPECT_NO_THROW(link.exportGrid(smallGrid(), 12, target));
    EXPECT_EQ(target.calls.back(), "paste 2x2");
    link.switchOff();
    EXPECT_FALSE(link.on());
}

}  // namespace

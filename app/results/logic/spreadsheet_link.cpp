// The spreadsheet link; see spreadsheet_link.h.
#include "app/results/logic/spreadsheet_link.h"

namespace zb::results {
namespace {

// Runs one step of the copy; a step that throws counts as failed.
template <typename F>
bool attempt(F&& step) noexcept {
    try {
        return step();
    } catch (...) {
        return false;
    }
}

}  // namespace

void SpreadsheetLink::exportGrid(const grid::GridDescription& grid, int table,
                                 SpreadsheetTarget& target) noexcept {
    bool ok = true;
    // 1-2. A link already on clears the sheet when the table changed; a link
    // that is off starts the sheet.
    if (on_) {
        if (table != linkTable_) {
            ok = attempt([&] { return target.clearSheet(); }) && ok;
            linkTable_ = table;
        }
    } else {
        ok = attempt([&] { return target.startSheet(); }) && ok;
        on_ = true;
    }
    // 4-6. The whole grid through the clipboard into the sheet.
    std::string text;
    ok = attempt([&] {
             text = grid::clipText(grid);
             return true;
         }) &&
         ok;
    ok = attempt([&] { return target.putOnClipboard(text); }) && ok;
    ok = attempt([&] { return target.pasteIntoSheet(grid.rows(), grid.cols()); }) && ok;
    // 7. After a failure the sheet is started afresh and the paste made once more.
    if (!ok) {
        attempt([&] { return target.startSheet(); });
        attempt([&] { return target.pasteIntoSheet(grid.rows(), grid.cols()); });
    }
}

}  // namespace zb::results

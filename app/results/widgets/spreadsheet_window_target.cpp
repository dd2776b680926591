// The spreadsheet window as the link's target; see spreadsheet_window_target.h.
#include "app/results/widgets/spreadsheet_window_target.h"

#include "app/context/window_ports.h"

namespace zb::results {

bool SpreadsheetWindowTarget::startSheet() {
    return spreadsheet_.startLinkSheet();
}

bool SpreadsheetWindowTarget::clearSheet() {
    return spreadsheet_.clearLinkSheet();
}

// Only replaces the held text, so it has no failure to report; the sheet is untouched until
// pasteIntoSheet.
bool SpreadsheetWindowTarget::putOnClipboard(const std::string& text) {
    text_ = text;
    return true;
}

// The size is ignored: the whole of text_ is handed over, and it stays held for another paste.
bool SpreadsheetWindowTarget::pasteIntoSheet(int, int) {
    return spreadsheet_.pasteIntoLinkSheet(text_);
}

}  // namespace zb::results

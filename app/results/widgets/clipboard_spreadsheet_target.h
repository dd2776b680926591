// The spreadsheet link's target on this desktop: the table's text goes to the
// system clipboard, from where any spreadsheet pastes it. No sheet is driven
// directly, so starting, clearing and pasting into one always succeed.
#pragma once

#include "app/results/logic/spreadsheet_link.h"

namespace zb::results {

class ClipboardSpreadsheetTarget : public SpreadsheetTarget {
public:
    bool startSheet() override { return true; }
    bool clearSheet() override { return true; }
    bool putOnClipboard(const std::string& text) override;
    bool pasteIntoSheet(int, int) override { return true; }
};

}  // namespace zb::results

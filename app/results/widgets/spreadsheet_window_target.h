// The spreadsheet link's target: the spreadsheet window, reached through
// its port in the context. The link's worksheet is one of its own, started
// in the window; the table's text is held here between the copy and the
// paste (the system clipboard is left to the user).
#pragma once

#include <string>

#include "app/results/logic/spreadsheet_link.h"

namespace zb {
class SpreadsheetPort;
}

namespace zb::results {

class SpreadsheetWindowTarget : public SpreadsheetTarget {
public:
    explicit SpreadsheetWindowTarget(SpreadsheetPort& spreadsheet) : spreadsheet_(spreadsheet) {}

    bool startSheet() override;
    bool clearSheet() override;
    bool putOnClipboard(const std::string& text) override;
    bool pasteIntoSheet(int rows, int cols) override;

private:
    SpreadsheetPort& spreadsheet_;
    std::string text_;
};

}  // namespace zb::results

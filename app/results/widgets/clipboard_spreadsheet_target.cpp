// The clipboard target of the spreadsheet link; see clipboard_spreadsheet_target.h.
#include "app/results/widgets/clipboard_spreadsheet_target.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zb::results {

bool ClipboardSpreadsheetTarget::putOnClipboard(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(QString::fromStdString(text));
    return true;
}

}  // namespace zb::results

// The spreadsheet window's questions on this desktop: file dialogs, the
// Yes/No/Cancel save question, and messages through the program's message
// window (ShowMessage). Kept behind SpreadsheetUser so that the window's
// decisions run in tests without a dialog.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/tools/logic/spreadsheet_frame.h"

namespace zb {
class AppContext;
}

namespace zb::tools {

class QtSpreadsheetUser : public SpreadsheetUser {
public:
    QtSpreadsheetUser(QWidget* owner, AppContext& context) : owner_(owner), context_(context) {}

    std::optional<std::string> OpenFileDlgEx(const std::string& title) override;
    std::optional<SaveChoice> SaveFileDlgEx(const std::string& title, const SaveChoice& preset) override;
    SaveAnswer askSaveChanges(const std::string& title) override;
    SaveAnswer askSaveUnderAnotherName(const std::string& question) override;
    bool askSaveDropping(const std::string& question) override;
    void ShowMessage(const std::string& text) override;

private:
    QPointer<QWidget> owner_;
    AppContext& context_;
};

}  // namespace zb::tools

// The spreadsheet window's dialogs; see qt_spreadsheet_user.h.
#include "app/tools/widgets/qt_spreadsheet_user.h"

#include <QFileDialog>

#include "app/context/app_context.h"
#include "common/services/qt/file_dialogs.h"

namespace zb::tools {
namespace {

const char* const kOpenFilter = "Workbooks (*.xlsx *.ods *.csv);;All files (*)";
const char* const kSaveFilter = "Excel workbook (*.xlsx)";

SaveAnswer saveAnswerOf(Answer answer) {
    switch (answer) {
        case Answer::Yes:
            return SaveAnswer::Yes;
        case Answer::No:
            return SaveAnswer::No;
        case Answer::Cancel:
            break;
    }
    return SaveAnswer::Cancel;
}

}  // namespace

std::optional<std::string> QtSpreadsheetUser::OpenFileDlgEx(const std::string& title) {
    const QString path = QFileDialog::getOpenFileName(owner_, QString::fromStdString(title),
                                                      QString::fromStdString(context_.folders.work.string()),
                                                      kOpenFilter, nullptr, fileDialogOptions());
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<SaveChoice> QtSpreadsheetUser::SaveFileDlgEx(const std::string& title,
                                                           const SaveChoice& preset) {
    QFileDialog dialog(owner_, QString::fromStdString(title),
                       QString::fromStdString(context_.folders.work.string()), kSaveFilter);
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("xlsx");
    if (!preset.path.empty()) dialog.selectFile(QString::fromStdString(preset.path));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return SaveChoice{dialog.selectedFiles().front().toStdString(), kFileTypeXlsx};
}

SaveAnswer QtSpreadsheetUser::askSaveUnderAnotherName(const std::string& question) {
    return saveAnswerOf(context_.ask().confirmOrCancel("ZbSpread", question));
}

bool QtSpreadsheetUser::askSaveDropping(const std::string& question) {
    return context_.ask().confirm("ZbSpread", question);
}

SaveAnswer QtSpreadsheetUser::askSaveChanges(const std::string& title) {
    return saveAnswerOf(context_.ask().confirmOrCancel(title, "Save changes before closing?"));
}

void QtSpreadsheetUser::ShowMessage(const std::string& text) {
    context_.ShowMessage(text);
}

}  // namespace zb::tools

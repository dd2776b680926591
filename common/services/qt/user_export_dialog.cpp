// "Export to another PC" from the tool bar; see user_export_dialog.h.
#include "common/services/qt/user_export_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

#include "common/services/qt/file_dialogs.h"

namespace zb {

// Asks for the file and passes the answer on to ZipUserFilesTo, which does the export. A cancelled
// dialog is not a return: the call is still made, with an empty optional in place of a path.
void ZipUserFiles(QWidget* owner, const std::filesystem::path& workFolder,
                  const std::filesystem::path& dataFolder, const UserExportInput& input,
                  MessageService& messages) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString file = QFileDialog::getSaveFileName(owner, "Specify zip File", documents + "/send.zip", "*.zip",
                                                nullptr, fileDialogOptions());
    std::optional<std::filesystem::path> chosen;
    if (!file.isEmpty()) {
        // A name typed bare gets the ending, so "send" becomes "send.zip"; one with a suffix, such
        // as "send.bak", stays as typed.
        if (QFileInfo(file).suffix().isEmpty()) file += ".zip";
        chosen = std::filesystem::path(file.toStdString());
    }
    ZipUserFilesTo(chosen, workFolder, dataFolder, input, messages);
}

}  // namespace zb

// "Export to another PC" from the tool bar: the dialog that chooses the zip
// file, then the export of ../user_export.h.
#pragma once

#include <filesystem>

#include "common/services/user_export.h"

class QWidget;

namespace zb {

class MessageService;

// Asks for the zip file ("Specify zip File", "send.zip" in the user's
// documents folder), then writes the export of `dataFolder` for `input` (the
// open set-up's name and its player-1 strategy numbers) and tells the user
// the outcome (see ZipUserFilesTo).
void ZipUserFiles(QWidget* owner, const std::filesystem::path& workFolder,
                  const std::filesystem::path& dataFolder, const UserExportInput& input,
                  MessageService& messages);

}  // namespace zb

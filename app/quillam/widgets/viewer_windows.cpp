// The Quillam area's window port: the viewer's openings (quillam_windows.h).
#include "app/quillam/widgets/quillam_windows.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/context/app_context.h"
#include "app/quillam/logic/batch_window_logic.h"
#include "app/quillam/viewer/viewer_openers.h"
#include "app/quillam/widgets/frm_quillamb.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/run_archive.h"
#include "common/records/field_text.h"

namespace zb::quillam {

namespace {

ViewerOpening openingOnScreen() {
    ViewerOpening opening;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        opening.screenWidth = screen->size().width();
        opening.screenHeight = screen->size().height();
    }
    return opening;
}

}  // namespace

void QuillamWindows::showQuillamViewer(QWidget* owner, const std::string& simName,
                                       const std::string& archiveFileName) {
    const auto number = archiveNumberOfFile(archiveFileName);
    if (!number) {
        ctx_.ShowMessage(archiveFileName + " is not a Quillam batch archive; nothing was shown.");
        return;
    }
    // A batch's table file is far larger than a simulation's run file: the
    // batch archive's own unpacking holds it to a table file's size.
    const ZipResult unpacked = batch::unpackBatchArchive(ctx_.folders.data, *number);
    if (!unpacked.ok()) {
        ctx_.ShowMessage(unpacked.message());
        return;
    }
    ViewerOpening opening = openingOnScreen();
    opening.simName = simName;
    opening.archiveNumber = *number;
    try {
        if (const auto record = readArchiveLog(ctx_.folders.data, *number)) {
            if (opening.simName.empty()) opening.simName = record->ArchiveName;
            opening.archiveNotes = record->ArchiveNotes;
            opening.archiveKind = record->ArchiveKind.empty() ? ' ' : record->ArchiveKind[0];
            opening.archiveFlag = record->ArchiveFlag;
        }
    } catch (const std::exception&) {
        // An index that cannot be read leaves the notes empty.
    }
    frmQuillamb viewer(ctx_, opening, owner);
    viewer.exec();
}

void QuillamWindows::showViewerFromResults(QWidget* owner, const std::string& runName) {
    ViewerOpening opening = openingOnScreen();
    opening.fromResults = true;
    opening.simName = runName;
    opening.results = &ctx_.Results;
    frmQuillamb viewer(ctx_, opening, owner);
    viewer.exec();
}

}  // namespace zb::quillam

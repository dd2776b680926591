// The viewer's export dialog (frm_zbqm_export.h).
#include "app/quillam/widgets/frm_zbqm_export.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/context/app_context.h"
#include "app/quillam/viewer/viewer_export.h"
#include "app/quillam/viewer/viewer_state.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/qt_service_platform.h"
#include "common/services/qt/user_export_dialog.h"

namespace zb::quillam {

// Offers three ways to give out what the viewer holds: a betting strategy file, a package of the
// user's files for support, and a results table as CSV. Each button runs on its own, taking its
// data from the viewer's state or the program's context at the moment of the click. The first two
// close the dialog when they are through; the results export leaves it open.
frmZbQmExport::frmZbQmExport(AppContext& ctx, const ViewerState& viewer, QWidget* parent)
    : QDialog(parent), ctx_(ctx), viewer_(viewer) {
    setObjectName("frmZbQmExport");
    setWindowTitle(kExportCaption);
    auto* layout = new QGridLayout(this);
    const char* texts[3] = {"Export the betting strategy to Zb Blackjack.",
                            "Export the configuration files, settings and output for support.",
                            "Export the results to Excel, other spreadsheet or CSV file."};
    // Pointers to the button fields let the loop fill them, so their order must match the texts.
    // Row 0 makes SSCommand1 beside the label Panel3D2_0: the buttons count from 1, the labels
    // from 0.
    QPushButton** buttons[3] = {&SSCommand1, &SSCommand2, &SSCommand3};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton("Export", this);
        button->setObjectName(QString("SSCommand%1").arg(i + 1));
        button->setMinimumHeight(40);
        *buttons[i] = button;
        auto* text = new QLabel(texts[i], this);
        text->setObjectName(QString("Panel3D2_%1").arg(i));
        text->setWordWrap(true);
        text->setFrameShape(QFrame::Panel);
        text->setFrameShadow(QFrame::Sunken);
        layout->addWidget(button, i, 0);
        layout->addWidget(text, i, 1);
    }
    layout->setColumnStretch(1, 1);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(SSCommand2, &QPushButton::clicked, this, [this] { SSCommand2_Click(); });
    connect(SSCommand3, &QPushButton::clicked, this, [this] { SSCommand3_Click(); });
    ApplyColourScheme(this, ctx.theme, ctx.settings.Settings);
    resize(520, 220);
}

void frmZbQmExport::SSCommand1_Click() {
    const ViewerControls& c = viewer_.lib;
    const QmExportRecord record =
        buildExportRecord(c.GA, c.GCB, c.optHalf.checked, c.optHalf.visible, lastLowCount_);
    // Handed to buildExportRecord at the next export. It is kept before the file is written, so a
    // failed write does not lose it.
    lastLowCount_ = record.ExportLowCount;
    const auto file = ctx_.folders.data / QmExportRecord::kFileName;
    // A failed write is told to the user and goes no further; the dialog closes either way.
    try {
        writeQmExportFile(file, record);
        ctx_.ask().message(kExportDone);
    } catch (const std::exception& e) {
        ctx_.ask().message(std::string("The betting strategy was not exported: ") + e.what());
    }
    close();
}

void frmZbQmExport::SSCommand2_Click() {
    // The setup name loses its trailing blanks, and the play and bet numbers are those of the
    // first seat, index 0.
    const UserExportInput input{trimRight(ctx_.settings.Settings.CurrentSetupName),
                                ctx_.CurSeatSetup.SeatPlayNumber[0], ctx_.CurSeatSetup.SeatBetNumber[0],
                                ctx_.QmMode};
    ZipUserFiles(this, ctx_.folders.work, ctx_.folders.data, input, ctx_.messages);
    close();
}

void frmZbQmExport::SSCommand3_Click() {
    const ViewerControls& c = viewer_.lib;
    const auto file = ctx_.folders.data / kResultsCsvName;
    // An empty text means the file was written. Otherwise the text is the message to show, and the
    // dialog stays open for another try.
    const std::string failure = writeTextFile(file, resultsCsv(c.GA, c.GCB, c.GB));
    if (!failure.empty()) {
        ctx_.ask().message(failure);
        return;
    }
    // The file is already on disk here, so a spreadsheet that does not open only brings a warning,
    // and the message with the file's path follows in both cases.
    if (!ctx_.desktop.openLocalFile(file.string()))
        ctx_.desktop.showWarningBox(this, "EXCEL Failed", "EXCEL not Opened");
    ctx_.ask().message(kOutputTo + file.string());
}

}  // namespace zb::quillam

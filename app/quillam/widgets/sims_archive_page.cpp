// The batch window's archive page; see sims_archive_page.h.
#include "app/quillam/widgets/sims_archive_page.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/context/window_ports.h"
#include "app/quillam/models/sims_tree_model.h"
#include "common/archive/run_archive.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/desktop_services.h"
#include "common/services/qt/file_dialogs.h"

namespace zb::quillam {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCanceled = "Canceled";
constexpr int kDocumentsFolder = 5;
constexpr std::size_t kArchiveFileWidth = 12;
constexpr std::size_t kNameWidth = 60;

// Makes a fixed-width field: shorter text is filled with blanks and longer text is cut. With width
// 12, a key of 10 characters gains two blanks and one of 14 loses its last two.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace

SimsArchivePage::SimsArchivePage(AppContext& ctx, QWidget* parent)
    : QWidget(parent), addresses(sims::webAddresses(sims::processEnvironment)), ctx_(ctx) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The model exists before the view that shows it, and both exist before LoadSSTX, which the
    // constructor calls last to fill the tree.
    model = new SimsTreeModel(this);
    SSTX = new QTreeView(this);
    SSTX->setObjectName("SSTX");
    SSTX->setModel(model);
    SSTX->setHeaderHidden(true);
    SSTX->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SSTX->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(SSTX, 1);
    connect(SSTX, &QTreeView::doubleClicked, this, [this] { cmdInit_Click(); });

    buttonRow = new QHBoxLayout;
    const auto add = [&](const char* caption, auto handler) {
        auto* button = new QPushButton(caption, this);
        buttonRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    cmdInit = add("&View", [this] { cmdInit_Click(); });
    CmdDel = add("&Delete", [this] { CmdDel_Click(); });
    cmdImport = add("&Import", [this] { cmdImp_Click(0); });
    cmdExport = add("E&xport", [this] { cmdImp_Click(1); });
    cmdUpload = add("&Upload", [this] { cmdImp_Click(2); });
    cmdNote = add("Add &Note", [this] { cmdNote_Click(); });
    cmdWeb = add("&Web", [this] { cmdWeb_Click(); });
    layout->addLayout(buttonRow);

    // Returns nothing both when the dialog is cancelled and when it yields no file; cmdImp_Click
    // reports either as "Canceled". Saving accepts a name that does not exist yet, while reading
    // requires an existing file. The default suffix completes a bare name, so "june" becomes
    // "june.HST".
    chooseHistoryFile = [this](bool save) -> std::optional<fs::path> {
        QFileDialog dialog(this, save ? "Specify History Output File" : "Specify History Input File",
                           QString::fromStdString(ctx_.folders.data.string()), "*.HST");
        prepareFileDialog(dialog);
        dialog.setDefaultSuffix("HST");
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return fs::path(dialog.selectedFiles().front().toStdString());
    };
    editNotes = [this](ArchiveLogRecord& record) { ctx_.windows.setup().editArchiveNotes(this, record); };
    // Reads addresses when the window is opened, not when this function is set, so a later change
    // to that member takes effect.
    showUpload = [this](const std::string& key) {
        frmUpload upload(ctx_, key, addresses, this);
        upload.exec();
    };
    LoadSSTX();
}

// Rebuilds the tree from the data folder, using the sort order in the settings and the user's
// short date format. Expanding comes second, as only nodes already in the model can be opened.
// Import, delete and notes call it after a successful change to bring the tree up to date.
void SimsArchivePage::LoadSSTX() {
    model->rebuild(sims::buildSimsTree(ctx_.folders.data, ctx_.settings.Settings.QmArchiveSort,
                                       QLocale().dateFormat(QLocale::ShortFormat).toStdString()));
    SSTX->expandAll();
}

// Asks for one column only, so a selected row gives one node however many columns it has. The
// decide functions work on this list and not on the view.
sims::Selection SimsArchivePage::selection() const {
    sims::Selection out;
    for (const QModelIndex& index : SSTX->selectionModel()->selectedRows(SimsTreeModel::Text))
        out.push_back(model->selectedNode(index));
    return out;
}

// The shared end of View and View previous. An opening that failed without a message ends
// silently. Otherwise the key is stored in the settings before the viewer opens, and that stored
// key is what viewPrevious later starts from. The settings field and the sim's name are padded to
// fixed widths, while the viewer gets the key itself unpadded.
void SimsArchivePage::openInViewer(const sims::ViewOpening& opening) {
    if (!opening.open) {
        if (!opening.message.empty()) ctx_.ShowMessage(opening.message);
        return;
    }
    ctx_.settings.update(
        [&](SettingsRecord& s) { s.QmArchiveFile = padded(opening.key, kArchiveFileWidth); });
    ctx_.windows.quillam().showQuillamViewer(window(), padded(opening.record.ArchiveName, kNameWidth),
                                             opening.key);
}

void SimsArchivePage::cmdInit_Click() {
    // Each command follows the same pattern: the logic judges the selection and returns either a
    // message to show or the key to act on, so no rule about valid selections belongs in the page.
    const sims::Decision d = sims::decideView(selection());
    if (!d.go) {
        ctx_.ShowMessage(d.message);
        return;
    }
    openInViewer(sims::openSim(ctx_.folders.data, d.key));
}

void SimsArchivePage::viewPrevious() {
    // Passes the stored key with the padding that openInViewer gave it. The tree's selection plays
    // no part here.
    openInViewer(sims::openPrevious(ctx_.folders.data, ctx_.settings.Settings.QmArchiveFile));
}

void SimsArchivePage::CmdDel_Click() {
    const sims::Decision d = sims::decideDelete(selection());
    if (!d.go) {
        ctx_.ShowMessage(d.message);
        return;
    }
    // Nothing is deleted until the question is confirmed. The selection may give several keys, and
    // they are deleted in one call before the tree is reloaded.
    if (!ctx_.ask().confirm(sims::kDeleteTitle, d.question, true)) return;
    sims::deleteSims(ctx_.folders.data, d.keys);
    LoadSSTX();
}

void SimsArchivePage::cmdNote_Click() {
    const sims::Decision d = sims::decideNote(selection());
    if (!d.go) {
        ctx_.ShowMessage(d.message);
        return;
    }
    // A key that yields no sim number ends the command quietly, since the log record is found by
    // that number.
    const auto number = sims::simNumber(d.key);
    if (!number) return;
    try {
        // A sim without a log record starts from a blank one, so a note can still be added.
        // editNotes changes the record in place, and it is then written back under the same
        // number.
        ArchiveLogRecord record = readArchiveLog(ctx_.folders.data, *number).value_or(ArchiveLogRecord{});
        editNotes(record);
        writeArchiveLog(ctx_.folders.data, *number, record);
    } catch (const std::exception& e) {
        // A failure to read, edit or write that throws ends here with its text, and the tree is
        // not reloaded.
        ctx_.ShowMessage(e.what());
        return;
    }
    LoadSSTX();
}

void SimsArchivePage::cmdImp_Click(int index) {
    const fs::path data = ctx_.folders.data;
    // Import comes first and returns by itself because it needs no selection. Export and upload
    // both start from the selected sim.
    if (index == 0) {
        const auto source = chooseHistoryFile(false);
        if (!source) {
            ctx_.ShowMessage(kCanceled);
            return;
        }
        // The archive number is drawn through a callback, so one is taken only if importSim asks
        // for it. The counter is a local copy of the setting; the inner callback refers to it and
        // saves the value it holds when called. That reference is valid only until the outer
        // callback returns, so the inner one must not be kept.
        const sims::SimTransfer imported = sims::importSim(data, *source, [this] {
            std::int32_t counter = ctx_.settings.Settings.LastArchiveNumber;
            return takeArchiveNumber(ctx_.folders.data, counter, [this, &counter] {
                ctx_.settings.update([counter](SettingsRecord& s) { s.LastArchiveNumber = counter; });
            });
        });
        // The message is shown for success and failure alike, but the tree is reloaded only when
        // the import succeeded.
        ctx_.ShowMessage(imported.message);
        if (imported.ok) LoadSSTX();
        return;
    }
    const sims::Decision d = index == 1 ? sims::decideExport(selection()) : sims::decideUpload(selection());
    if (!d.go) {
        ctx_.ShowMessage(d.message);
        return;
    }
    // Upload branches off before the file dialog, as its window copies into the documents folder
    // and needs no target from the user.
    if (index == 2) {
        showUpload(d.key);
        return;
    }
    const auto target = chooseHistoryFile(true);
    if (!target) {
        ctx_.ShowMessage(kCanceled);
        return;
    }
    ctx_.ShowMessage(sims::exportSim(data, d.key, *target).message);
}

void SimsArchivePage::cmdWeb_Click() {
    OpenWebPage(addresses.archivesPage, ctx_.desktop, ctx_.messages);
}

// ---- frmUpload ----

frmUpload::frmUpload(AppContext& ctx, std::string key, sims::WebAddresses addresses, QWidget* parent)
    : QDialog(parent),
      documents(GetSpecialFolderPath(kDocumentsFolder)),
      ctx_(ctx),
      key_(std::move(key)),
      addresses_(std::move(addresses)) {
    // The constructor only lays the window out. The copy waits for showEvent, so documents and
    // when can still be changed between construction and exec().
    setWindowTitle("Upload");
    auto* layout = new QVBoxLayout(this);
    Panel3D2 = new QLabel(this);
    Panel3D2->setWordWrap(true);
    Panel3D2->setMinimumSize(420, 120);
    Panel3D2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(Panel3D2);
    auto* close = new QPushButton("&Close", this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
}

void frmUpload::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt can send a show event more than once, for example after the window is hidden and shown
    // again. The flag is set before the copy starts, so the copy is made once per window, and a
    // failed one is not tried again until a new window is opened.
    if (copied_) return;
    copied_ = true;
    const std::string stamp = sims::uploadStampOf(when != 0 ? when : std::time(nullptr));
    // The outcome is kept in a member, so it can be read after the window closes. Success is told
    // in the label, where the text can be selected with the mouse; failure goes to a message box
    // and leaves the label empty.
    result = sims::copyForUpload(ctx_.folders.data, key_, documents, stamp, addresses_.uploadService,
                                 addresses_.uploadedSims);
    if (result.ok)
        Panel3D2->setText(QString::fromStdString(result.message));
    else
        ctx_.ShowMessage(result.message);
}

}  // namespace zb::quillam

// The two import windows; see import_windows.h.
#include "app/strategy/widgets/import_windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>

#include "app/context/app_context.h"
#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/logic/strategy_import.h"
#include "app/strategy/widgets/window_parts.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

namespace {

// Imports strategies from two other programs' folders, with one dialog for each. The simulator
// window works in two steps: List fills the list and a parallel vector of file names, and Import
// takes the selected rows from them. The game program window builds a single path from a folder
// and a slot number. Both check that the file exists, then pass it to the shared importStrategy
// function with an environment made from the application context, and show its message if it
// fails.
QLineEdit* folderBox(const QString& text, QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

// Bundles what the import needs from the context. The settings pointer and the captured reference
// both refer to the context itself, so the result must not outlive it; settings changes are routed
// through context.settings.update.
ImportEnvironment environmentOf(AppContext& context) {
    ImportEnvironment env;
    env.dataFolder = context.folders.data;
    env.settings = &context.settings.Settings;
    env.updateSettings = [&context](const std::function<void(SettingsRecord&)>& change) {
        return context.settings.update(change);
    };
    return env;
}

}  // namespace

// ---------------------------------------------------------------- the simulator's strategies

SimulatorImportWindow::SimulatorImportWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName("frmImport2");
    setWindowTitle("Import ZbSim Strategy");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textPanel(
        "A ZbSim User Strategy can be imported here. Fill in the directory for ZbSim in the box below and click on "
        "List. Then, select all desired strategies in the list and click on Import.",
        this));
    auto* folder = new QHBoxLayout();
    folder->addWidget(new QLabel("Directory:", this));
    Text1 = folderBox("C:\\Program Files\\Tolvane\\ZbSim", this);
    folder->addWidget(Text1, 1);
    cmdList = new QPushButton("List", this);
    folder->addWidget(cmdList);
    layout->addLayout(folder);
    List1 = new QListWidget(this);
    List1->setSelectionMode(QAbstractItemView::MultiSelection);  // each click toggles an entry
    layout->addWidget(List1, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    cmdImport = new QPushButton("Import", this);
    cmdExit = new QPushButton("Exit", this);
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    resize(480, 380);
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);
    connect(cmdList, &QPushButton::clicked, this, [this] { listStrategies(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { importSelected(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { accept(); });
}

void SimulatorImportWindow::listStrategies() {
    // Both are emptied together because row i of List1 belongs to listedFiles_[i]. When the
    // listing brings a message instead of entries, both stay empty and Import finds nothing to
    // take.
    List1->clear();
    listedFiles_.clear();
    const ImportListing listing = listSimulatorStrategies(Text1->text().toStdString(), context_.folders.data);
    if (listing.message) {
        context_.ShowMessage(*listing.message);
        return;
    }
    for (const ListedStrategy& entry : listing.entries) {
        List1->addItem(QString::fromStdString(entry.name));
        // Added in step with the row above; sorting or filtering List1 alone would make Import
        // pick the wrong files.
        listedFiles_.push_back(entry.fileName);
    }
}

// Handles the selected rows one after another. A missing file or a failed import is reported and
// the loop goes on, so one bad entry does not hold up the rest, and the window stays open
// afterwards.
void SimulatorImportWindow::importSelected() {
    // The folder is taken from the box as it reads now, not as it was when List ran, and blanks
    // are trimmed before it is joined with the file names.
    const std::filesystem::path folder = trimBlanks(Text1->text().toStdString());
    const ImportEnvironment env = environmentOf(context_);
    bool failed = false;
    for (int i = 0; i < List1->count(); ++i) {
        if (!List1->item(i)->isSelected()) continue;
        const std::filesystem::path path = folder / listedFiles_[static_cast<std::size_t>(i)];
        if (!std::filesystem::is_regular_file(path)) {
            context_.ShowMessage(path.string() + " Not found");
            failed = true;
            continue;
        }
        const ImportResult result = zb::strategy::importStrategy(path, ImportSource::Simulator, env);
        if (!result.imported) {
            context_.ShowMessage(result.message);
            failed = true;
        }
    }
    // "Done" only when every selected strategy was imported.
    if (!failed) context_.ShowMessage("Done");
}

// ---------------------------------------------------------------- the game program's strategy slots

GameProgramImportWindow::GameProgramImportWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmImport");
    setWindowTitle("Import Zb Strategy");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textPanel(
        "A Zb User Strategy can be imported here. Fill in the directory for Zb in the box below, set the spin "
        "control to the number of the Zb strategy, and click on Import. The strategy will be imported and will "
        "appear in the list of strategies under its name.",
        this));
    auto* fields = new QGridLayout();
    fields->addWidget(new QLabel("Directory:", this), 0, 0);
    Text1 = folderBox("C:\\Orvanta", this);
    fields->addWidget(Text1, 0, 1);
    fields->addWidget(new QLabel("Strategy:", this), 1, 0);
    sp0 = new TypedSpinBox(this);
    // Limits the slot to 1 to 10, so the path below is never built from another number.
    sp0->setRange(1, 10);
    sp0->setValue(1);
    fields->addWidget(sp0, 1, 1, Qt::AlignLeft);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    cmdImport = new QPushButton("Import", this);
    cmdExit = new QPushButton("Exit", this);
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    resize(440, 220);
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);
    connect(cmdImport, &QPushButton::clicked, this, [this] { importStrategy(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { accept(); });
}

// A missing file or a failed import leaves the window open, so the folder or number can be
// corrected; success closes it after "Done".
void GameProgramImportWindow::importStrategy() {
    const std::filesystem::path path = gameProgramStrategyPath(Text1->text().toStdString(), sp0->value());
    if (!std::filesystem::is_regular_file(path)) {
        context_.ShowMessage("Not found");
        return;
    }
    // The full qualification is needed: inside this class the plain name finds the member
    // importStrategy, which takes no arguments and hides the namespace's function.
    const ImportResult result = zb::strategy::importStrategy(path, ImportSource::GameProgram, environmentOf(context_));
    if (!result.imported) {
        context_.ShowMessage(result.message);
        return;
    }
    context_.ShowMessage("Done");
    accept();
}

}  // namespace zb::strategy

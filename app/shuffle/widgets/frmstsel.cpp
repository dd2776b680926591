// The shuffle library window; see frmstsel.h.
#include "app/shuffle/widgets/frmstsel.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "app/context/app_context.h"
#include "app/shuffle/logic/shuffle_library.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/file_dialogs.h"

namespace zb {

namespace {

// Shows the data folder's shuffles as a tree and turns each button into a call on a
// ShuffleLibrary. Every tree item carries its node key under kKeyRole; selectedKey reads it back,
// and the library gets that key, or nullopt when nothing is selected. Open and New close the
// dialog when the library reports success. Rename, Delete and Import stay in it and call LoadSST3,
// which builds the tree anew and leaves nothing selected.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kNameLength = 50;

// The column's layout hands the button to the dialog as its parent once the layouts are joined, so
// callers need not delete it.
QPushButton* columnButton(const char* name, const char* caption, QVBoxLayout* column) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setMinimumWidth(90);
    column->addWidget(b);
    return b;
}

}  // namespace

// Builds the controls, connects them and fills the tree last. LoadSST3 may show its message about
// unreadable files from here, before the dialog itself is visible.
frmSTSel::frmSTSel(AppContext& context, RenameShuffle rename, QWidget* parent)
    : QDialog(parent), ctx_(context), rename_(std::move(rename)) {
    setObjectName("frmSTSel");
    setWindowTitle("ZbShuffle Select Shuffle");
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel("     Create/Open a Shuffle");
    title->setObjectName("WebBar(4)");
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    outer->addWidget(title);
    auto* instruction = new QLabel(
        "Click on a shuffle and Open to select it. Click on a shuffle, type in a new name and hit New to "
        "create a new shuffle based on a current shuffle.");
    instruction->setObjectName("Panel3D8(0)");
    instruction->setWordWrap(true);
    instruction->setFrameShape(QFrame::Panel);
    instruction->setFrameShadow(QFrame::Sunken);
    outer->addWidget(instruction);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    SST = new QTreeWidget;
    SST->setObjectName("SST");
    SST->setHeaderHidden(true);
    SST->setMinimumSize(380, 300);
    left->addWidget(SST, 1);
    left->addWidget(new QLabel("New Shuffle Name"));
    // Starts as a single blank, so code that asks whether a name was typed has to trim the text
    // first, as the New handler does.
    optname = new QLineEdit(" ");
    optname->setObjectName("optname");
    optname->setMaxLength(kNameLength);
    left->addWidget(optname);
    left->addWidget(new QLabel("Current Shuffles"));
    currentName = new QLabel;
    currentName->setObjectName("SSPanel2(0)");
    currentName->setTextFormat(Qt::PlainText);
    currentName->setFrameShape(QFrame::Panel);
    currentName->setFrameShadow(QFrame::Sunken);
    // The label shows text as it is: one "&" is one "&".
    currentName->setText(QString::fromStdString(ctx_.shuffles.ShuffleScript.name()));
    left->addWidget(currentName);
    body->addLayout(left, 1);

    auto* column = new QVBoxLayout;
    cmdAttach = columnButton("cmdAttach", "&Open", column);
    cmdInit = columnButton("cmdInit", "&New", column);
    cmdRename = columnButton("cmdRename", "&Rename", column);
    CmdDel = columnButton("CmdDel", "&Delete", column);
    cmdImport = columnButton("cmdImpExp(0)", "&Import", column);
    cmdExport = columnButton("cmdImpExp(1)", "&Export", column);
    column->addStretch(1);
    cmdExit2 = columnButton("cmdExit2", "E&xit", column);
    auto* help = columnButton("cmdhelp", "Help", column);
    body->addLayout(column);
    outer->addLayout(body, 1);

    // The handlers call these members at the moment of the click, so a replacement assigned after
    // construction takes effect.
    chooseExportFile = [this] { return fileDialog(true); };
    chooseImportFile = [this] { return fileDialog(false); };

    // Makes a new ShuffleLibrary for each click. The handlers capture this lambda by value,
    // because the local variable is gone when the constructor returns; the copy holds nothing but
    // the dialog pointer.
    auto library = [this] {
        return shuffle::ShuffleLibrary(ctx_.folders.data, ctx_.settings, ctx_.shuffles, ctx_.ask());
    };
    connect(cmdAttach, &QPushButton::clicked, this, [this, library] {
        if (library().open(selectedKey())) accept();
    });
    connect(cmdInit, &QPushButton::clicked, this, [this, library] {
        // When nothing was created and the name is blank, the cursor goes to the name field; after
        // other failures the focus is left alone.
        if (library().create(selectedKey(), optname->text().toStdString()))
            accept();
        else if (optname->text().trimmed().isEmpty())
            optname->setFocus();
    });
    connect(cmdRename, &QPushButton::clicked, this, [this, library] {
        // Without a rename target nothing happens. With one, the tree is reloaded whether or not
        // the name was changed, since rename_ returns no result.
        if (const auto number = library().renameTarget(selectedKey())) {
            if (rename_) rename_(this, *number);
            LoadSST3();
        }
    });
    connect(CmdDel, &QPushButton::clicked, this, [this, library] {
        if (library().remove(selectedKey(), selectedText())) LoadSST3();
    });
    connect(cmdExport, &QPushButton::clicked, this, [this, library] {
        // One library object serves both calls. The file dialog opens only if exportSource gives a
        // number, and a cancelled dialog reaches exportTo as nullopt.
        auto lib = library();
        if (const auto number = lib.exportSource(selectedKey())) lib.exportTo(*number, chooseExportFile());
    });
    connect(cmdImport, &QPushButton::clicked, this, [this, library] {
        if (library().importFrom(chooseImportFile())) LoadSST3();
    });
    connect(cmdExit2, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ctx_.ask().showHelp(199); });

    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    LoadSST3();
}

// Items are found by key while the tree is built, so a node's parent has to come before it in
// tree.nodes. An empty parent key makes a top-level item.
void frmSTSel::LoadSST3() {
    SST->clear();
    const shuffle::LibraryTree tree = shuffle::libraryTree(ctx_.folders.data, ctx_.ShowFileNumbers);
    // Holds plain pointers for this call only; the tree owns the items.
    std::map<std::string, QTreeWidgetItem*> byKey;
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
    for (const auto& node : tree.nodes) {
        if (byKey.count(node.key)) continue;  // a key already present is skipped
        QTreeWidgetItem* item =
            node.parent.empty() ? new QTreeWidgetItem(SST) : new QTreeWidgetItem(byKey[node.parent]);
        item->setText(0, QString::fromStdString(node.text));
        item->setData(0, kKeyRole, QString::fromStdString(node.key));
        // A key from which shuffleOfKey gets a shuffle has the file icon; other keys are groups
        // and have the folder icon.
        item->setIcon(0, shuffle::shuffleOfKey(node.key) ? file : folder);
        byKey[node.key] = item;
    }
    SST->expandAll();
    // Nothing stays selected after a refill, so selectedKey gives nullopt until the user clicks an
    // item.
    SST->setCurrentItem(nullptr);
    SST->clearSelection();
    // The unreadable files are gathered into one message, one to a line, and shown after the
    // readable ones are in the tree.
    if (!tree.damaged.empty()) {
        std::string text = "These shuffle files could not be read and are not listed:";
        for (const auto& d : tree.damaged)
            text += "\n" + d;
        ctx_.ask().message(text);
    }
}

// The tree keeps Qt's default of single selection, so the first selected item is the only one.
std::optional<std::string> frmSTSel::selectedKey() const {
    const auto selected = SST->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    return selected.front()->data(0, kKeyRole).toString().toStdString();
}

// The caption that the Delete handler passes along with the key; empty when nothing is selected.
std::string frmSTSel::selectedText() const {
    const auto selected = SST->selectedItems();
    return selected.isEmpty() ? std::string() : selected.front()->text(0).toStdString();
}

// Both dialogs start in the data folder. Qt returns an empty string on cancel, which becomes
// nullopt here.
std::optional<std::filesystem::path> frmSTSel::fileDialog(bool save) {
    const QString folder = QString::fromStdString(ctx_.folders.data.string());
    const QString chosen = save ? QFileDialog::getSaveFileName(this, "Export a shuffle", folder, "*.shf",
                                                               nullptr, fileDialogOptions())
                                : QFileDialog::getOpenFileName(this, "Import a shuffle", folder, "*.shf",
                                                               nullptr, fileDialogOptions());
    if (chosen.isEmpty()) return std::nullopt;
    std::filesystem::path path = chosen.toStdString();
    // Only a name without an extension is completed, and only for saving: "mine" becomes
    // "mine.shf", while "mine.txt" stays as it is.
    if (save && path.extension().empty()) path += ".shf";
    return path;
}

}  // namespace zb

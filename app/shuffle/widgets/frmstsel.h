// The shuffle library "ZbShuffle Select Shuffle": a tree of the data
// folder's shuffles, standard and user, with buttons to open one, make a new
// one from it (or from nothing), rename, delete, import and export. Modal;
// closes after Open and New. Its decisions are ShuffleLibrary's
// (app/shuffle/logic/shuffle_library.h); closing saves the settings.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zb {

class AppContext;

class frmSTSel : public QDialog {
    Q_OBJECT
public:
    // `rename` opens the program's rename dialog for shuffle n.
    using RenameShuffle = std::function<void(QWidget* owner, int number)>;
    frmSTSel(AppContext& context, RenameShuffle rename, QWidget* parent = nullptr);

    // Refills the tree from the data folder.
    void LoadSST3();

    // The file dialogs; tests put their own answers in (nullopt: cancelled).
    std::function<std::optional<std::filesystem::path>()> chooseExportFile;
    std::function<std::optional<std::filesystem::path>()> chooseImportFile;

    QTreeWidget* SST = nullptr;
    QLineEdit* optname = nullptr;
    QLabel* currentName = nullptr;
    QPushButton* cmdAttach = nullptr;
    QPushButton* cmdInit = nullptr;
    QPushButton* cmdRename = nullptr;
    QPushButton* CmdDel = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdExit2 = nullptr;

private:
    std::optional<std::string> selectedKey() const;
    std::string selectedText() const;
    std::optional<std::filesystem::path> fileDialog(bool save);

    AppContext& ctx_;
    RenameShuffle rename_;
};

}  // namespace zb

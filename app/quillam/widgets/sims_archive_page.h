// The batch window's archive page: the tree of archived batch sims (SSTX)
// with View, Delete, Import, Export, Upload, Add Note and Web, and View
// previous for the home page. The page shows and collects; its decisions
// are app/quillam/logic/sims_tree.h.
//
// The file dialogs, the notes dialog, the upload window and the clock are
// members a test may replace.
#pragma once

#include <QDialog>
#include <QWidget>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/quillam/logic/sims_tree.h"
#include "common/archive/archive_log_record.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeView;

namespace zb {
class AppContext;
namespace quillam {

class SimsTreeModel;

class SimsArchivePage : public QWidget {
    Q_OBJECT
public:
    SimsArchivePage(AppContext& ctx, QWidget* parent = nullptr);

    void LoadSSTX();
    void cmdInit_Click();  // View
    void viewPrevious();   // the home page's View previous
    void CmdDel_Click();
    void cmdNote_Click();
    void cmdImp_Click(int index);  // 0 import, 1 export, 2 upload
    void cmdWeb_Click();

    QTreeView* SSTX = nullptr;
    SimsTreeModel* model = nullptr;
    QHBoxLayout* buttonRow = nullptr;
    QPushButton* cmdInit = nullptr;
    QPushButton* CmdDel = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdUpload = nullptr;
    QPushButton* cmdNote = nullptr;
    QPushButton* cmdWeb = nullptr;

    // The exchange file to read (save = false) or write; nothing: cancelled.
    std::function<std::optional<std::filesystem::path>(bool save)> chooseHistoryFile;
    // The notes dialog on a record.
    std::function<void(ArchiveLogRecord&)> editNotes;
    // The upload window on the sim `key`.
    std::function<void(const std::string& key)> showUpload;
    sims::WebAddresses addresses;

    sims::Selection selection() const;

private:
    void openInViewer(const sims::ViewOpening& opening);
    AppContext& ctx_;
};

// The small "Upload" window: it copies the sim's table file into the
// documents folder when first shown and says where it went.
class frmUpload : public QDialog {
    Q_OBJECT
public:
    frmUpload(AppContext& ctx, std::string key, sims::WebAddresses addresses, QWidget* parent = nullptr);

    QLabel* Panel3D2 = nullptr;
    std::filesystem::path documents;  // the documents folder (GetSpecialFolderPath(5))
    std::time_t when = 0;             // 0: now
    sims::UploadCopy result;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& ctx_;
    std::string key_;
    sims::WebAddresses addresses_;
    bool copied_ = false;
};

}  // namespace quillam
}  // namespace zb

// The batch dialog "Batch Processing": the set-ups of the data folder on the
// left, the entries of the open batch file on the right, the repeat count,
// and the tools New, Open, Clear, Run Batch, Help and Exit. A click on a
// set-up adds it to the batch; closing the dialog, by Exit, Run Batch or the
// window's close box, writes the open batch file and keeps the repeat count
// as the passes the batch has left.
//
// What the dialog decides is BatchDialog (app/run/logic/batch_dialog.h).
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "app/run/logic/batch_dialog.h"

class QListWidget;
class QSpinBox;
class QToolBar;

namespace zb {

class AppContext;

namespace run {

class frmBatch : public QDialog, private BatchDialogHost {
    Q_OBJECT
public:
    // `batchRepeatsLeft`: the passes of the batch list to run, kept by the
    // batch's launcher; set as the dialog closes. `refusal`: why Run Batch
    // cannot start the batch now (BatchState::refusal).
    frmBatch(AppContext& context, int& batchRepeatsLeft, QWidget* parent = nullptr,
             std::function<std::string(const std::string& file)> refusal = {});
    ~frmBatch() override;

    const BatchDialog& dialog() const { return *dialog_; }
    // Runs a tool as a click on it does.
    void toolClick(const std::string& toolName);

    // --- controls (tests reach them by these names)
    QToolBar* HBar = nullptr;
    QListWidget* List1 = nullptr;  // the set-ups of the data folder
    QListWidget* List2 = nullptr;  // the entries of the batch file
    QSpinBox* sp0 = nullptr;       // repeat the batch this many times

    // --- hooks (tests replace them; the questions go through the context's
    //     one way to ask the user)
    std::function<std::optional<std::filesystem::path>(bool create)> chooseFile;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // BatchDialogHost
    AskUser& ask() override;
    std::optional<std::filesystem::path> chooseBatchFile(bool create) override;

    void runTool(BatchTool tool);

    void showLists();

    AppContext& ctx_;
    int& batchRepeatsLeft_;  // the passes the batch has left, kept by its launcher
    std::unique_ptr<BatchDialog> dialog_;
    bool unloaded_ = false;
};

}  // namespace run
}  // namespace zb

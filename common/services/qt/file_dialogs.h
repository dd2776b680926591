// How every window's file dialog is shown: the program's own Qt dialog,
// which matches a filter's extensions without regard to case ("*.HTM" lists
// "report.htm" and "Report.Htm" too; a desktop's native dialog may match
// them exactly, hiding files whose extension is written in other letters),
// and which never lists the folders of strategies a run keeps for itself in
// the data folder while it plays ("zzzztempSim.str", "zzzztempQm.str").
#pragma once

#include <QFileDialog>
#include <QSortFilterProxyModel>

namespace zb {

// The options every file dialog of the program is opened with.
inline QFileDialog::Options fileDialogOptions() {
    return QFileDialog::DontUseNativeDialog;
}

// A run's own folder of strategies ("zzzztemp<name>.str"), which no file
// dialog lists.
bool isRunsOwnFolder(const QString& fileName, bool isFolder);

// The rows of a file dialog less a run's own folders.
class WithoutRunsOwnFolders final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

// Gives a dialog made by hand the options of every file dialog.
void prepareFileDialog(QFileDialog& dialog);

}  // namespace zb

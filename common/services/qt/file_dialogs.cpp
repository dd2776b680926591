// How every window's file dialog is shown; see file_dialogs.h.
#include "common/services/qt/file_dialogs.h"

#include <QFileSystemModel>

namespace zb {

// Keeps a run's own strategy folders out of file dialogs: prepareFileDialog installs a proxy model
// that tests each row by name and type, so an ordinary file with such a name stays listed.
bool isRunsOwnFolder(const QString& fileName, bool isFolder) {
    return isFolder && fileName.startsWith("zzzztemp") && fileName.endsWith(".str");
}

bool WithoutRunsOwnFolders::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
        return !isRunsOwnFolder(files->fileName(row), files->isDir(row));
    return true;
}

void prepareFileDialog(QFileDialog& dialog) {
    dialog.setOptions(dialog.options() | fileDialogOptions());
    // A proxy the dialog already has is kept; a new one is owned by the dialog.
    if (!dialog.proxyModel()) dialog.setProxyModel(new WithoutRunsOwnFolders(&dialog));
}

}  // namespace zb

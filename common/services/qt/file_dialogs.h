// How every window's file dialog is shown: the program's own Qt dialog,
// which matches a filter's extensions without regard to case ("*.HTM" lists
// "report.htm" and "Report.Htm" too). A desktop's native dialog may match
// them exactly, hiding files whose extension is written in other letters.
#pragma once

#include <QFileDialog>

namespace zb {

// The options every file dialog of the program is opened with.
inline QFileDialog::Options fileDialogOptions() {
    return QFileDialog::DontUseNativeDialog;
}

// Gives a dialog made by hand the options of every file dialog.
inline void prepareFileDialog(QFileDialog& dialog) {
    dialog.setOptions(dialog.options() | fileDialogOptions());
}

}  // namespace zb

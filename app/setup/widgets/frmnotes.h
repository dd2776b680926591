// The notes dialog "Archive Notes": edits the 80-character note and the
// name of an archived run's record. However it is closed, by its button or
// by the window's close box, the texts are taken into the record.
#pragma once

#include <QDialog>

#include "common/archive/archive_log_record.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zb {

class AppContext;

class frmNotes : public QDialog {
    Q_OBJECT
public:
    frmNotes(AppContext& context, ArchiveLogRecord& record, QWidget* parent = nullptr);

    QPlainTextEdit* Text2 = nullptr;  // the note, at most 80 characters
    QPlainTextEdit* Text3 = nullptr;  // the run's name, at most 80 typed (60 kept)
    QPushButton* optcc0 = nullptr;    // "&Close"

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ArchiveLogRecord& record_;
};

}  // namespace zb

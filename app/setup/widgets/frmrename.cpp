// The rename dialog "Rename"; see frmrename.h.
#include "app/setup/widgets/frmrename.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/setup/logic/configurations.h"
#include "app/setup/logic/rename_item.h"
#include "common/records/field_text.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

// renameFrom is itself the name for kind 0. For the other kinds it only leads renameTarget() to
// the place where the name is stored, and the name shown is read from there.
frmRename::frmRename(AppContext& context, int renameKind, const std::string& renameFrom, QWidget* parent)
    : QDialog(parent), ctx_(context), kind_(renameKind), from_(renameFrom) {
    setObjectName("frmRename");
    setWindowTitle("Rename");
    setModal(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel("Change the name and hit Rename");
    prompt->setObjectName("Panel3D2(0)");
    layout->addWidget(prompt);
    layout->addWidget(new QLabel("Name:"));
    text1 = new QLineEdit(this);
    text1->setObjectName("text1");
    text1->setMinimumWidth(320);
    layout->addWidget(text1);
    cmdInit = new QPushButton("Rename", this);
    cmdInit->setObjectName("cmdInit");
    cmdInit->setDefault(true);
    layout->addWidget(cmdInit, 0, Qt::AlignRight);
    connect(cmdInit, &QPushButton::clicked, this, [this] { cmdInit_Click(); });

    if (kind_ == 0) {
        text1->setText(QString::fromStdString(from_));
    } else if (auto target = setup::renameTarget(kind_, from_)) {
        // A name that cannot be read leaves the box empty and the dialog still opens; without the
        // catch the exception would leave the constructor.
        try {
            // The stored name is a fixed-width field: its padding stays out of the box.
            text1->setText(QString::fromStdString(
                trimBlanks(textBeforeNul(setup::readStoredName(ctx_.folders.data, *target)))));
        } catch (const std::exception& e) {
            text1->clear();
        }
    }
    // A kind other than 0 for which renameTarget() finds nothing gets here with an empty box.
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
}

// Works from from_, the name given at the start, and not from what the box first showed. An empty
// problem means success.
void frmRename::cmdInit_Click() {
    const std::string typed = text1->text().toStdString();
    std::string problem;
    if (kind_ == 0) {
        // The cleaned name goes back into the box, so the box shows the name passed on to
        // renameConfiguration().
        const std::string name = setup::cleanConfigurationName(typed);
        text1->setText(QString::fromStdString(name));
        problem = setup::renameConfiguration(ctx_.folders.data, from_, name);
        // The configuration in use is closed by any rename.
        ctx_.settings.update([](SettingsRecord& s) { s.CurrentSetupName = ""; });
    } else if (auto target = setup::renameTarget(kind_, from_)) {
        // The text goes on as typed; the cleaning above is for configurations only.
        problem = setup::writeStoredName(ctx_.folders.data, *target, typed);
    }
    if (!problem.empty()) ctx_.ShowMessage(problem);
    // The dialog closes after a failure as well, once its message has been shown, so another try
    // means opening it again. The result code does not tell success from failure.
    accept();
}

}  // namespace zb

// The group dialog "Group Archived Sims"; see frmgroup.h.
#include "app/setup/widgets/frmgroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/setup/logic/archive_browser.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

// The position i ties together the caption, the cmdAdd element, the object name and the index
// given to cmdAdd_Click(), so the order Add, Remove, Cancel must be the same in all of them.
frmGroup::frmGroup(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
    setObjectName("frmGroup");
    setWindowTitle("Group Archived Sims");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Panel3D2 = new QLabel(
        "Enter a Group Name and click add to add the selected sim(s) to a group. Remove pulls it back out. ");
    Panel3D2->setObjectName("Panel3D2");
    Panel3D2->setWordWrap(true);
    layout->addWidget(Panel3D2);
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setMinimumWidth(300);
    layout->addWidget(Text1);
    auto* buttons = new QHBoxLayout;
    const char* captions[3] = {"Add", "Remove", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        cmdAdd[i] = new QPushButton(captions[i], this);
        cmdAdd[i]->setObjectName(QString("cmdAdd(%1)").arg(i));
        // A push button in a dialog is otherwise auto-default and takes over Enter when it has the
        // focus. With this off, Enter in the name box presses Add.
        cmdAdd[i]->setAutoDefault(false);
        connect(cmdAdd[i], &QPushButton::clicked, this, [this, i] { cmdAdd_Click(i); });
        buttons->addWidget(cmdAdd[i]);
    }
    cmdAdd[0]->setDefault(true);
    layout->addLayout(buttons);
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
}

// groupAnswer() judges the button and the typed name. An answer that does not close leaves the
// dialog open and choice_ untouched, so the user can correct the name.
void frmGroup::cmdAdd_Click(int index) {
    static const setup::GroupButton kButtons[3] = {setup::GroupButton::Add, setup::GroupButton::Remove,
                                                   setup::GroupButton::Cancel};
    if (index < 0 || index > 2) return;
    const setup::GroupAnswer answer = setup::groupAnswer(kButtons[index], Text1->text().toStdString());
    if (!answer.message.empty()) ctx_.ShowMessage(answer.message);
    if (!answer.close) return;
    choice_ = answer.group;
    // Cancel ends in accept() too, so the dialog's result code does not tell the buttons apart;
    // callers must look at choice(). The window's close box never gets here and leaves choice_
    // empty.
    accept();
}

}  // namespace zb

// The about box; see frmabout.h.
#include "app/setup/widgets/frmabout.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/setup/logic/about_box.h"
#include "common/services/qt/desktop_services.h"

namespace zb {

// Builds the whole box, fixes its size and then places it. The size has to be set before the
// placing, because both the centring and the place over the set-up window depend on the width and
// height. The box has no title bar, so the OK button is the visible way to close it.
frmabout::frmabout(AppContext& context, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName("frmabout");
    setWindowTitle(QString::fromStdString(setup::aboutCaption()));
    // In a Qt style sheet the "::" of a class name is written "--", so this selector matches
    // zb::frmabout. It must follow any change of the class or namespace name.
    setStyleSheet("zb--frmabout { background: rgb(192, 192, 192); } QLabel { font-weight: bold; }");
    // Makes Qt paint the background that the style sheet sets.
    setAttribute(Qt::WA_StyledBackground);

    auto* icon = new QLabel(this);
    icon->setObjectName("Picture1");
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(34, 34));
    pnltour1 = new QLabel(QString::fromStdString(setup::aboutVersionLine(context.QmMode)), this);
    pnltour1->setObjectName("pnltour(1)");
    pnltour1->setAlignment(Qt::AlignCenter);
    Panel3D1 = new QLabel("A simulation suite for the study of blackjack. All rights reserved.", this);
    Panel3D1->setObjectName("Panel3D1");
    Panel3D1->setAlignment(Qt::AlignCenter);
    Panel3D1->setWordWrap(true);
    Command1 = new QPushButton("&OK", this);
    Command1->setObjectName("Command1");
    // The default button also answers the Enter key.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignLeft);
    layout->addSpacing(24);
    layout->addWidget(pnltour1);
    layout->addWidget(Panel3D1);
    layout->addSpacing(24);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    resize(523, 296);  // 7845 x 4440 screen units at 15 per pixel

    // 1. Centred on the screen, 4. then placed over the set-up window.
    CenterForm(this);
    // Without a set-up window the box stays centred.
    if (mainWindow) {
        // The frame geometry includes the window's title bar and borders, so the box is placed
        // against the window as it is seen.
        const QRect main = mainWindow->frameGeometry();
        const setup::Rect place =
            setup::aboutBoxPlace({main.left(), main.top(), main.width(), main.height()}, width(), height());
        move(place.left, place.top);
    }
}

}  // namespace zb

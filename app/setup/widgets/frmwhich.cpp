// The question "Select"; see frmwhich.h.
#include "app/setup/widgets/frmwhich.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zb {

frmWhich::frmWhich(const std::string& current, const std::string& chosen, QWidget* parent) : QDialog(parent) {
    setObjectName("frmWhich");
    setWindowTitle("Select");
    setModal(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Which strategy do you want selected for the player?"));
    auto* frame = new QGroupBox("Strategy");
    auto* options = new QVBoxLayout(frame);
    const std::string captions[2] = {current, chosen};
    for (int i = 0; i < 2; ++i) {
        // A name is shown as it is: an "&" in it is no access key.
        QString caption = QString::fromStdString(captions[i]);
        caption.replace("&", "&&");
        optFrom[static_cast<std::size_t>(i)] = new QRadioButton(caption);
        optFrom[static_cast<std::size_t>(i)]->setObjectName(QString("optFrom(%1)").arg(i));
        options->addWidget(optFrom[static_cast<std::size_t>(i)]);
    }
    optFrom[1]->setChecked(true);
    layout->addWidget(frame);
    cmdSelect = new QPushButton("Select");
    cmdSelect->setObjectName("cmdSelect");
    cmdSelect->setDefault(true);
    layout->addWidget(cmdSelect, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdSelect, &QPushButton::clicked, this, &QDialog::accept);
}

int frmWhich::WhichChoice() const {
    return optFrom[1]->isChecked() ? 1 : 0;
}

bool askWhichStrategy(const std::string& current, const std::string& chosen, QWidget* parent) {
    frmWhich window(current, chosen, parent);
    window.exec();
    // Closed by its close box, the question is answered by the option selected.
    return window.WhichChoice() == 1;
}

}  // namespace zb

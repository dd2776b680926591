#include "app/strategy/widgets/window_parts.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "common/services/colour_theme.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

QLabel* textPanel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(6);
    return label;
}

void paintHeadingStrip(QLabel* heading, const ColourTheme& theme) {
    QPalette strip = heading->palette();
    strip.setColor(QPalette::Window, toQColor(theme.colours.ThemeColour4));
    strip.setColor(QPalette::WindowText, Qt::white);
    heading->setPalette(strip);
    heading->setAutoFillBackground(true);
}

bool askYesNo(QWidget* owner, const std::string& title, const std::string& text, bool noIsDefault) {
    return QMessageBox::question(owner, QString::fromStdString(title), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No,
                                 noIsDefault ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}

void informOk(QWidget* owner, const std::string& text) {
    QMessageBox::information(owner, owner ? owner->windowTitle() : QString(), QString::fromStdString(text),
                             QMessageBox::Ok);
}

std::optional<std::string> askNewName(QWidget* owner, const std::string& current, std::size_t maxLength) {
    QInputDialog dialog(owner);
    dialog.setWindowTitle("Rename");
    dialog.setLabelText("Change the name and hit Rename");
    dialog.setTextValue(QString::fromStdString(current));
    dialog.setOkButtonText("Rename");
    if (auto* line = dialog.findChild<QLineEdit*>()) line->setMaxLength(static_cast<int>(maxLength));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

}  // namespace zb::strategy

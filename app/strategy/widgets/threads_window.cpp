// "Threads" (`frmThreads`); see threads_window.h.
#include "app/strategy/widgets/threads_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

namespace {

// The parent owns the label, so callers may drop the pointer or keep it, as advice does, without
// deleting it.
QLabel* panelText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(6);
    return label;
}

void whiteBack(QWidget* widget) {
    widget->setStyleSheet("background-color: white;");
}

}  // namespace

// The order of the steps matters towards the end: the widgets are built, then coloured, then
// filled from the settings, and only then is the spin connected. The processors and the opener
// serve for the advice text alone, which is worked out once.
ThreadsWindow::ThreadsWindow(AppContext& context, threads::Opener opener, int processors, QWidget* parent)
    : QDialog(parent), context_(context) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmThreads");
    setWindowTitle("Threads");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        panelText("Sim speed can be greatly increased by increasing the number of threads.", this));
    advice = panelText(QString::fromStdString(threads::adviceText(processors, opener)), this);
    layout->addWidget(advice);

    auto* row = new QHBoxLayout();
    auto* label = new QLabel("Maximum Threads:", this);
    spin = new TypedSpinBox(this);
    spin->setRange(threads::kLowestSetting, threads::kHighestSetting);
    SSPanel12 = new QLabel(this);
    SSPanel12->setMinimumWidth(60);
    SSPanel12->setAlignment(Qt::AlignCenter);
    row->addWidget(label);
    row->addWidget(spin);
    row->addWidget(SSPanel12);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(panelText(
        "Notes: Threads may be temporarily reduced according to the settings for a particular sim. Also, the "
        "desktop's system monitor may not show the CPU usage of the threads accurately.",
        this));
    auto* exit = new QPushButton("Exit", this);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    ApplyColourScheme(this, context_.theme, context_.settings.Settings);
    // Done after the colour scheme, so that these two labels end up white whatever the scheme gave
    // them.
    whiteBack(label);
    whiteBack(SSPanel12);

    const int loaded = threads::spinValue(context_.settings.Settings.ThreadsSetting);
    // Set before the signal is connected, so opening the window does not write the settings. For
    // the same reason the panel beside the spin has to be filled by hand here.
    spin->setValue(loaded);
    SSPanel12->setText(QString::fromStdString(threads::threadsShown(loaded)));
    connect(spin, &QSpinBox::valueChanged, this, [this](int value) {
        SSPanel12->setText(QString::fromStdString(threads::threadsShown(value)));
        // The setting is a 16-bit number; the range given to the spin limits what can reach this
        // cast.
        context_.settings.update(
            [value](SettingsRecord& s) { s.ThreadsSetting = static_cast<std::int16_t>(value); });
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 300);
}

}  // namespace zb::strategy

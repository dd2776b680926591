// The floating-advantage dialog "Floating Advantage"; see frmfa.h.
#include "app/setup/widgets/frmfa.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

namespace {

constexpr const char* kTitle = "     Floating Advantage Tables";
constexpr const char* kExplanation =
    "Floating Advantage tables are kept if the Mass Data option is selected. These tables provide statistics "
    "by "
    "True Count for different parts of the shoe and are designed to provide information on the advantage at "
    "different deck depths. Up to eight deck sections are tracked. Use the controls below to specify the "
    "start of "
    "the eight deck sections.";

// Makes a label without a parent; the layout it is added to hands it to the dialog. The background
// is filled because a QLabel otherwise lets its parent show through, and the constructor's palette
// colour would not be seen.
QLabel* boldLabel(const QString& text, const QString& name, Qt::Alignment alignment, bool underline = false) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(underline);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    return label;
}

}  // namespace

// Edits go into starts_, built here from the record, and reach setup_ only through the Save
// button, so closing the dialog another way drops them. The record is held by reference and must
// outlive the dialog.
frmFA::frmFA(AppContext& context, SimSetupRecord& setup, QWidget* parent)
    : QDialog(parent), setup_(setup), starts_(setup) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmFA");
    setWindowTitle("Floating Advantage");
    setModal(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(kTitle);
    title->setObjectName("WebBar(0)");
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    auto* explanation = new QLabel(kExplanation);
    explanation->setObjectName("text1(0)");
    explanation->setWordWrap(true);
    explanation->setMaximumWidth(420);
    layout->addWidget(explanation);

    auto* rows = new QGridLayout;
    // The index is the number in the label's object name, not the section: 0 is Section 1, 1 the
    // column heading, 2 to 8 the sections of the same number. All nine must be set, as the
    // colouring loop at the end uses each without a null check.
    std::array<QLabel*, 9> labels{};
    labels[1] = boldLabel("Start Card", "Label1(1)", Qt::AlignHCenter, true);
    rows->addWidget(labels[1], 0, 1);
    labels[0] = boldLabel("Section 1:", "Label1(0)", Qt::AlignRight);
    rows->addWidget(labels[0], 1, 0);
    // Section 1 begins at card 1 and cannot be changed, so it gets a plain label and sp99[0] stays
    // null; loops over sp99 therefore start at 1.
    auto* first = new QLabel("1");
    first->setObjectName("SSPanel1");
    first->setAlignment(Qt::AlignCenter);
    first->setFrameShape(QFrame::Panel);
    first->setFrameShadow(QFrame::Sunken);
    rows->addWidget(first, 1, 1);
    // The section number is k + 1. For k = 3 the row is "Section 4:", named Label1(4), in grid row
    // 4, with its spin box sp99(3).
    for (int k = 1; k < setup::FloatingAdvantage::kSections; ++k) {
        labels[static_cast<std::size_t>(k + 1)] =
            boldLabel(QString("Section %1:").arg(k + 1), QString("Label1(%1)").arg(k + 1), Qt::AlignRight);
        rows->addWidget(labels[static_cast<std::size_t>(k + 1)], k + 1, 0);
        auto* spin = new TypedSpinBox;
        spin->setObjectName(QString("sp99(%1)").arg(k));
        spin->setRange(setup::FloatingAdvantage::minimum(k), setup::FloatingAdvantage::maximum(k));
        // A typed number counts once it is complete, not digit by digit.
        spin->setKeyboardTracking(false);
        rows->addWidget(spin, k + 1, 1);
        sp99[static_cast<std::size_t>(k)] = spin;
    }
    layout->addLayout(rows);
    cmdSave = new QPushButton("Save");
    cmdSave->setObjectName("cmdSave(1)");
    layout->addWidget(cmdSave, 0, Qt::AlignRight);
    // The dialog keeps the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The boxes are filled before valueChanged is connected, so the first filling does not count
    // as an edit.
    showStarts();
    for (int k = 1; k < setup::FloatingAdvantage::kSections; ++k)
        connect(sp99[static_cast<std::size_t>(k)], &QSpinBox::valueChanged, this, [this, k](int value) {
            // Set while showStarts() fills the boxes; only changes made by the user go further.
            if (showing_) return;
            starts_.setStart(k, value);
            // All the boxes are filled again, not just box k, so the dialog shows whatever
            // setStart() left in starts_.
            showStarts();
        });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        starts_.save(setup_);
        accept();
    });

    ApplyColourScheme(this, context.theme, context.settings.Settings);
    // Done after the colour scheme, so the theme colour set here is the one that stays on these
    // labels.
    for (QLabel* label : labels) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, toQColor(context.theme.colours.ThemeColour));
        label->setPalette(palette);
    }
}

// Copies starts_ into the boxes. setValue() emits valueChanged when the number differs, and
// without the flag each such change would come back as an edit and call this method again from
// within its own loop.
void frmFA::showStarts() {
    showing_ = true;
    for (int k = 1; k < setup::FloatingAdvantage::kSections; ++k)
        sp99[static_cast<std::size_t>(k)]->setValue(starts_.start(k));
    showing_ = false;
}

}  // namespace zb

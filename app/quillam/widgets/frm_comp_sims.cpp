// The compare dialog (frm_comp_sims.h).
#include "app/quillam/widgets/frm_comp_sims.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/context/app_context.h"
#include "common/ask/ask_user.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::quillam {

// Builds the whole dialog and wires its two ways out, both of which leave their answer in
// CompareArchiveNumber before the dialog is accepted. Choosing from the list stores that archive's
// number and starts Timer1, whose timeout accepts; Compare All stores -10 and accepts at once,
// provided one of the two kinds is ticked. The caller reads the number, and the ticks through
// cannedSims and userSims, after the dialog has closed. Closing it in another way leaves the
// number at 0 unless a choice was already made.
frmCompSims::frmCompSims(AppContext& ctx, const std::vector<ArchiveEntry>& archives,
                         const std::string& simName, QWidget* parent)
    : QDialog(parent), archives_(archives) {
    setObjectName("frmCompSims");
    setWindowTitle(kCompareCaption);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Sim File:", this), 0, 0);
    CmbFiles = new QComboBox(this);
    CmbFiles->setObjectName("CmbFiles");
    CmbFiles->setPlaceholderText(QString::fromStdString(simName));
    // The archive number travels as the item's data, so the choice does not depend on the order or
    // wording of the list.
    for (const ArchiveEntry& entry : archives_)
        CmbFiles->addItem(QString::fromStdString(entry.text), entry.number);
    // Qt makes the first item added current. Resetting to -1 leaves nothing chosen, and so the
    // placeholder with the viewed batch's name shows.
    CmbFiles->setCurrentIndex(-1);
    CmbFiles->setMinimumContentsLength(60);
    layout->addWidget(CmbFiles, 0, 1, 1, 3);
    auto* text = new QLabel(
        "Select a Sim File above to quickly compare two sims. Or, click on Compare All to compare the SCORES "
        "of "
        "all sims in the library for the parameters that you have set.",
        this);
    text->setObjectName("Panel3D2");
    text->setWordWrap(true);
    text->setFrameShape(QFrame::Panel);
    text->setFrameShadow(QFrame::Sunken);
    layout->addWidget(text, 1, 0, 1, 4);
    cmdAll = new QPushButton("Compare All", this);
    cmdAll->setObjectName("cmdAll");
    layout->addWidget(cmdAll, 2, 0);
    const char* kinds[2] = {"Canned Sims", "User Sims"};
    for (int i = 0; i < 2; ++i) {
        OptComp[i] = new QCheckBox(kinds[i], this);
        OptComp[i]->setObjectName(QString("OptComp%1").arg(i));
        layout->addWidget(OptComp[i], 2, 1 + i);
    }
    // A choice of the user (never the list's filling) closes the dialog
    // shortly afterwards.
    Timer1.setSingleShot(true);
    Timer1.setInterval(kCompareCloseDelayMs);
    connect(&Timer1, &QTimer::timeout, this, &QDialog::accept);
    connect(CmbFiles, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        // Stored before the timer starts, since the timeout only accepts. Another choice within
        // the 200 ms replaces the number and starts the wait afresh.
        CompareArchiveNumber = CmbFiles->itemData(index).toInt();
        Timer1.start();
    });
    // Compare All with neither kind ticked says so and stays open, so that
    // the user can tick one.
    connect(cmdAll, &QPushButton::clicked, this, [this, &ctx] {
        if (!cannedSims() && !userSims()) {
            ctx.ask().message(kCompareNeedsAKind);
            return;
        }
        // A negative number cannot be mistaken for an archive chosen from the list or for the 0 of
        // no choice.
        CompareArchiveNumber = -10;
        accept();
    });
    ApplyColourScheme(this, ctx.theme, ctx.settings.Settings);
}

bool frmCompSims::cannedSims() const {
    return OptComp[0]->isChecked();
}

bool frmCompSims::userSims() const {
    return OptComp[1]->isChecked();
}

}  // namespace zb::quillam

// The "ZbQm - Compare All" window (frm_qm_all.h): the comparison grid, its
// column widths and the OK button.
#include "app/quillam/widgets/frm_qm_all.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::quillam {

namespace {

// Shows a finished comparison in a grid with an OK button. The constructor does all the work: it
// copies the description, sets the widths of the first two columns, hands the copy to the grid
// view and sizes the window from those same widths.
constexpr int kScoreColumnTwips = 1100;
constexpr int kEntryColumnTwips = 7200;

}  // namespace

frmQmAll::frmQmAll(const grid::GridDescription& comparison, ColourTheme& theme,
                   const SettingsRecord& settings, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(kCompareAllCaption);
    setObjectName("frmQmAll");
    GA = new grid::GridView(this);
    GA->setObjectName("GA");
    // The widths are set on a copy, as the caller's description is const; the copy is then moved
    // into the view.
    grid::GridDescription shown = comparison;
    // A description with fewer than two columns is shown as it came, since columns 0 and 1 are
    // addressed below.
    if (shown.cols() >= 2) {
        shown.setColWidth(0, kScoreColumnTwips);
        shown.setColWidth(1, kEntryColumnTwips);
        shown.setColAlignment(1, grid::Alignment::LeftCentre);
    }
    GA->setDescription(std::move(shown));
    cmdSave1 = new QPushButton("&OK", this);
    cmdSave1->setObjectName("cmdSave1");
    connect(cmdSave1, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GA);
    layout->addLayout(buttons);
    ApplyColourScheme(this, theme, settings);
    // Wide enough for both columns, 1100 + 7200 = 8300 twips turned into pixels by the grid, with
    // 60 pixels to spare for what surrounds them.
    resize(GA->pixelsOfTwips(kScoreColumnTwips + kEntryColumnTwips) + 60, 360);
}

}  // namespace zb::quillam

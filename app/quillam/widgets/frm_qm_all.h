// The "ZbQm - Compare All" window of the Quillam viewer: the comparison of
// all archived batches (the analysis's CompareAllSims) shown as a grid of
// their Optimal SCORE and their archive entry, best first, with an OK button
// that closes it. The window only shows the grid it is given; what it holds
// is decided in app/quillam/analysis.
#pragma once

#include <QDialog>

#include "common/grid/grid_description.h"

class QPushButton;

namespace zb {
struct ColourTheme;
class SettingsRecord;
namespace grid {
class GridView;
}

namespace quillam {

inline constexpr const char* kCompareAllCaption = "ZbQm - Compare All";

class frmQmAll : public QDialog {
    Q_OBJECT
public:
    // Shows `comparison` in the program's colours.
    frmQmAll(const grid::GridDescription& comparison, ColourTheme& theme, const SettingsRecord& settings,
             QWidget* parent = nullptr);

    grid::GridView* GA = nullptr;
    QPushButton* cmdSave1 = nullptr;  // "&OK"
};

}  // namespace quillam
}  // namespace zb

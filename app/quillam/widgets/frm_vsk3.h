// The comparison window "Quillam": the comparison table the viewer's
// comparison series fills (app/quillam/viewer/comparison_table.h), as wide as
// the screen. Ctrl+C puts the whole table on the clipboard (cells separated
// by tabs, rows by carriage returns, line feeds as blanks); Print sends the
// rule set's name in bold and the table as drawn on screen to the program's
// printer, landscape, without a preview; Exit closes the window.
#pragma once

#include <QDialog>
#include <string>

class QPagedPaintDevice;
class QPushButton;

namespace zb {
struct ColourTheme;
class SettingsRecord;
namespace grid {
class GridDescription;
class GridView;
}  // namespace grid

namespace quillam {

inline constexpr const char* kComparisonCaption = "Quillam";

class frmVSK3 : public QDialog {
    Q_OBJECT
public:
    frmVSK3(ColourTheme& theme, const SettingsRecord& settings, QWidget* parent = nullptr);

    void showTable(const grid::GridDescription& table, const std::string& ruleSet);
    // Draws the page Print sends: the rule set in bold, then the table.
    void printTo(QPagedPaintDevice& device);

    grid::GridView* GA = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* SSCommand1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdPrint_Click();
    std::string ruleSet_;
};

}  // namespace quillam
}  // namespace zb

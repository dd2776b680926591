// The viewer's export dialog "ZbQm Export": the custom bet ramp into
// "ZbQmOut.dat" for the blackjack game, the support zip of the user's files,
// and the count and results grids into "excel2.csv", opened by the
// desktop's handler for the file. It reads the viewer's state and changes
// nothing in it.
#pragma once

#include <QDialog>
#include <cstdint>

class QPushButton;

namespace zb {
class AppContext;

namespace quillam {

struct ViewerState;

inline constexpr const char* kExportCaption = "ZbQm Export";

class frmZbQmExport : public QDialog {
    Q_OBJECT
public:
    frmZbQmExport(AppContext& ctx, const ViewerState& viewer, QWidget* parent = nullptr);

    // The betting strategy; closes the dialog.
    void SSCommand1_Click();
    // The support zip; closes the dialog.
    void SSCommand2_Click();
    // The results file, opened in its program; the dialog stays.
    void SSCommand3_Click();

    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand2 = nullptr;
    QPushButton* SSCommand3 = nullptr;

private:
    AppContext& ctx_;
    const ViewerState& viewer_;
    std::int16_t lastLowCount_ = 0;  // the lowest count of this dialog's last export
};

}  // namespace quillam
}  // namespace zb

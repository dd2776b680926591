// The compare dialog "Compare Sims": another archived batch to open in the
// viewer (a choice from the list closes the dialog 200 ms later), or the
// comparison of all of them ("Compare All", with the kinds ticked). It only
// chooses; the viewer acts on the answer when it has closed.
#pragma once

#include <QDialog>
#include <QTimer>
#include <cstdint>
#include <string>
#include <vector>

#include "app/quillam/analysis/batch_analysis.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace zb {
class AppContext;

namespace quillam {

inline constexpr const char* kCompareCaption = "Compare Sims";
inline constexpr int kCompareCloseDelayMs = 200;

class frmCompSims : public QDialog {
    Q_OBJECT
public:
    // `archives`: the list (text and archive number), `simName` the viewed
    // batch's name shown in the list's place.
    frmCompSims(AppContext& ctx, const std::vector<ArchiveEntry>& archives, const std::string& simName,
                QWidget* parent = nullptr);

    // 0 nothing chosen, -10 compare all, N the archive chosen.
    std::int32_t CompareArchiveNumber = 0;
    bool cannedSims() const;
    bool userSims() const;

    QComboBox* CmbFiles = nullptr;
    QPushButton* cmdAll = nullptr;
    QCheckBox* OptComp[2] = {nullptr, nullptr};
    QTimer Timer1;

private:
    std::vector<ArchiveEntry> archives_;
};

}  // namespace quillam
}  // namespace zb

// The shuffle defaults "Shuffle Defaults": the values a step gets when it is
// added in the video editor, the riffle percentages and their end values,
// and the riffle, layout, numbering and pickup options. Modal. Closing
// stores the controls and checks the riffle grid; a refused grid keeps the
// window open (shuffle_defaults.h decides).
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace zb {

class AppContext;
class RiffleGrid;

class frmstd : public QDialog {
    Q_OBJECT
public:
    explicit frmstd(AppContext& context, QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> optq{};
    std::array<QRadioButton*, 2> optpq{};
    QSpinBox* grabSpread = nullptr;   // optCards(2)
    QSpinBox* plugSpread = nullptr;   // optCards(5)
    QSpinBox* topStrip = nullptr;     // optCards(0)
    QSpinBox* bottomStrip = nullptr;  // optCards(1)
    QSpinBox* stripSpread = nullptr;  // optCards(6)
    RiffleGrid* GRF = nullptr;
    QCheckBox* OptMatch = nullptr;
    QCheckBox* OptNeat = nullptr;
    QCheckBox* optTB = nullptr;
    QCheckBox* OptPick1 = nullptr;
    QCheckBox* OptPick2 = nullptr;

    void done(int result) override;

private:
    AppContext& ctx_;
};

}  // namespace zb

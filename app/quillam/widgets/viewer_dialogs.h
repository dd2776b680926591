// The viewer's dialogs for its widget area and charts: the widget choice
// (frmWidgets), the customisation (frmCustomize2) with the summary's columns
// (frmCols), the chart choice (frmChartx) and the charted ranges
// (frmCustCharts). Each works on the viewer's settings cells; what they
// decide is in app/quillam/viewer (widget_layout.h, viewer_customize.h,
// penetration_charting.h).
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/quillam/viewer/penetration_charting.h"
#include "app/quillam/viewer/viewer_customize.h"
#include "app/quillam/viewer/widget_layout.h"

class QComboBox;
class QRadioButton;
class QSpinBox;
class QCheckBox;

namespace zb {
class AppContext;
}

namespace zb::quillam {

inline constexpr int kChartDialogHelpTopic = 221;

// "Widgets": ten slot choices, "Clear All", "Set to Default".
class frmWidgets : public QDialog {
    Q_OBJECT
public:
    frmWidgets(ViewerSettings& cells, const std::filesystem::path& dataFolder, QWidget* parent = nullptr);
    std::array<QComboBox*, kWidgetSlots> cmbWid{};

protected:
    void done(int result) override;

private:
    void showCells();
    ViewerSettings& cells_;
    WidgetSlotCells slots_{};
};

// "Select Columns to Display": one box per summary column, applied at once.
class frmCols : public QDialog {
    Q_OBJECT
public:
    frmCols(ViewerSettings& cells, std::function<void()> onChange, std::function<void()> save,
            QWidget* parent = nullptr);
    std::array<QCheckBox*, 15> OptCol{};

protected:
    void done(int result) override;

private:
    std::function<void()> save_;
};

// "Customize Charts Ranges".
class frmCustCharts : public QDialog {
    Q_OBJECT
public:
    explicit frmCustCharts(ViewerSettings& cells, QWidget* parent = nullptr);
    std::array<QSpinBox*, 10> SP{};

protected:
    void done(int result) override;

private:
    ViewerSettings& cells_;
};

// "Customize": values, window size, summary place, and the three dialogs.
class frmCustomize2 : public QDialog {
    Q_OBJECT
public:
    frmCustomize2(AppContext& ctx, ViewerSettings& cells, int largeScreen, std::function<void()> columnsChanged,
                  QWidget* parent = nullptr);
    std::array<QRadioButton*, 2> optDollar{}, optSize{}, optTop{};

protected:
    void done(int result) override;

private:
    ViewerSettings& cells_;
    CustomizeChoices choices_;
};

// "Select a Chart": a chart button and up to three archives to compare.
class frmChartx : public QDialog {
    Q_OBJECT
public:
    frmChartx(AppContext& ctx, ViewerSettings& cells, const std::vector<ArchiveEntry>& archives,
              QWidget* parent = nullptr);
    const ChartChoice& choice() const { return choice_; }
    std::array<QComboBox*, 3> CmbFiles{};

private:
    ChartChoice choice_;
};

}  // namespace zb::quillam

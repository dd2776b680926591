// The comparison series on the viewer itself: its controls, its calculation
// (the window's refresh held meanwhile), the spread's default ramp, and the
// figures of the last calculation the table writer reads.
#pragma once

#include "app/quillam/viewer/comparison_table.h"

namespace zb::quillam {

class ViewerAnalysisLink;
class ViewerController;
class ViewerMessages;

class ViewerComparison : public comparison::ComparisonHost {
public:
    ViewerComparison(ViewerController& controller, ViewerAnalysisLink& link, ViewerMessages& messages)
        : controller_(controller), link_(link), messages_(messages) {}

    ViewerControls& controls() override;
    void calculate() override;
    void spreadChanged() override;
    int rationalPass() const override;
    double entryPlayedPercent(int slot) const override;
    void showMessage(const std::string& text) override;

    // Runs the series; afterwards the simplification list shows the choice
    // the series left and the bankroll's check runs as after typing.
    comparison::SeriesRun run(comparison::ComparisonState& state, grid::GridDescription& table);

private:
    ViewerController& controller_;
    ViewerAnalysisLink& link_;
    ViewerMessages& messages_;
};

}  // namespace zb::quillam

// The widget area's way into the batch analysis: a calculation at a given
// shuffle point is a quiet one (the analysis takes the shuffle point as its
// input and leaves the penetration spinner and the count grid alone).
#pragma once

#include "app/quillam/viewer/viewer_analysis_link.h"
#include "app/quillam/viewer/viewer_widgets.h"

namespace zb::quillam {

class ViewerWidgetLink : public WidgetAnalysis {
public:
    ViewerWidgetLink(ViewerState& state, ViewerAnalysisLink& link) : s_(state), link_(link) {}

    void calcAt(int shufflePoint) override;
    void calcShown() override;
    std::string resultText(int row, int col) const override;
    double bankrollAmount() const override;

private:
    ViewerState& s_;
    ViewerAnalysisLink& link_;
};

}  // namespace zb::quillam

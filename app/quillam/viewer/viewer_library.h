// What the viewer's controller calls of the batch analysis and of the
// window's own table builders: each call reads and writes the viewer state
// the controller shares with it. The link to the analysis library
// (viewer_analysis_link.h) is the one real implementation; tests record the
// calls with a fake.
#pragma once

namespace zb::quillam {

class ViewerLibrary {
public:
    virtual ~ViewerLibrary() = default;
    // Re-reads the tables of the chosen deck count, rule set and players and
    // calculates.
    virtual void DoRead() = 0;
    // Recalculates everything shown (the estimate while "Estimation
    // techniques" is ticked) and refreshes the widgets.
    virtual void docalc() = 0;
    // Lays the default custom-bet ramp of the deck count.
    virtual void DoSpread() = 0;
    // Rebuilds the back-counting sums.
    virtual void DoSums() = 0;
    // The summary panel's and the bet report's tables.
    virtual void DoSumm() = 0;
    virtual void DoGOP() = 0;
    // Refreshes the calculator widgets.
    virtual void DoWidgets() = 0;
    // Reads the two-hands weights of the data folder.
    virtual void readWeights() = 0;
    // Fills the archive list.
    virtual void LoadCMB() = 0;
};

}  // namespace zb::quillam

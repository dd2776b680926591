// "Chart it!" in the viewer window (viewer_chart_it.h).
#include "app/quillam/widgets/viewer_chart_it.h"


#include "app/context/app_context.h"
#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/widgets/viewer_dialogs.h"

namespace zb::quillam {

namespace {

// Strips spaces only, not tabs. A text of nothing but spaces returns early, so the subtraction
// never works on npos. For "  Batch 2 " the first index is 2 and the last 8, so 7 characters are
// kept.
std::string trimmedName(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// charting_ receives this object as its port while it is still being built. It is declared last,
// so the references the port's methods use are already set.
ViewerChartIt::ViewerChartIt(AppContext& ctx, QWidget* owner, ViewerState& state, ViewerSettings& cells,
                             ViewerWidgets& widgets, WidgetAnalysis& analysis, ViewerAnalysisLink& link)
    : ctx_(ctx),
      owner_(owner),
      cells_(cells),
      link_(link),
      charting_(state, cells, widgets, analysis, *this) {}

void ViewerChartIt::chart(int preselected, std::int32_t shownArchive) {
    charting_.ChartByPenetration(preselected, shownArchive);
}

ChartChoice ViewerChartIt::chooseChart(int preselected) {
    if (dialog) return dialog(preselected);
    std::vector<ArchiveEntry>& list = link_.analysis().values().CmbFiles;
    // A chart button given by the caller skips the dialog and compares nothing, which -1 in each
    // place stands for.
    if (preselected > 0) return chartButtonClick(preselected, {-1, -1, -1}, list);
    // Must come before the chooser is built, because its constructor copies the entries into the
    // combo boxes.
    if (list.empty()) link_.LoadCMB();
    frmChartx chooser(ctx_, cells_, list, owner_);
    chooser.exec();
    return chooser.choice();
}

void ViewerChartIt::showChart(const ChartRequest& request) {
    ctx_.windows.charts().showChart(owner_, request, true);
}

bool ViewerChartIt::openArchive(std::int32_t number) {
    return link_.openArchive(number);
}

std::string ViewerChartIt::shownName() {
    return trimmedName(link_.analysis().values().SimName);
}

void ViewerChartIt::afterCharting() {
    if (onAfter) onAfter();
}

}  // namespace zb::quillam

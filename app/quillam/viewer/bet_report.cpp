// The viewer's bet report (bet_report.h).
#include "app/quillam/viewer/bet_report.h"

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/viewer/viewer_analysis_link.h"
#include "app/quillam/viewer/viewer_controller.h"

namespace zb::quillam::bets {

std::optional<double> betMoneyPerRound(const std::string& text) {
    const auto times = text.find('x');
    if (times == std::string::npos) return numberOfText(text);
    if (text.find('x', times + 1) != std::string::npos) return std::nullopt;
    const auto hands = numberOfText(std::string_view(text).substr(0, times));
    const auto bet = numberOfText(std::string_view(text).substr(times + 1));
    if (!hands || !bet) return std::nullopt;
    return *hands * *bet;
}

void raiseBetTexts(BetTexts& texts, int countRows) {
    const int last = std::min(countRows, kBetTextSlots);
    for (int k = 1; k < last; ++k) {
        const std::string& below = texts[static_cast<std::size_t>(k - 1)];
        std::string& here = texts[static_cast<std::size_t>(k)];
        if (below.empty()) continue;
        // A count without rounds keeps the bet of the count below it.
        if (here.empty()) {
            here = below;
            continue;
        }
        const auto lower = betMoneyPerRound(below);
        const auto upper = betMoneyPerRound(here);
        // A pair that cannot be compared counts as lower: the text below is
        // carried up.
        if (!lower || !upper || *upper < *lower) here = below;
    }
}

grid::GridDescription DoGOP(const ViewerControls& controls, const BetReportChoices& choices,
                            ShufflePointAnalysis& analysis) {
    const SpinnerControl& cutOff = controls.XP[kCutOff];
    const int first = static_cast<int>(wholeWithin(cutOff.minimum, -32768, 32767));
    const int last = static_cast<int>(wholeWithin(cutOff.maximum, -32768, 32767));
    // The count rows the report shows: the count grid's, at most the 41 bet
    // texts.
    const int countRows = std::clamp(controls.GA.rows() - 2, 0, kBetTextSlots);
    grid::GridDescription report(std::max(1, last - first + 2), countRows + kLeadColumns);
    report.setFixedRows(1);
    report.setMergingOn(true);
    // 4. The count labels as headings.
    for (int i = 0; i < countRows; ++i)
        report.setText(0, i + kLeadColumns, controls.GA.text(i + 2, 0));
    // 5. One calculation per shuffle point.
    for (int point = first; point <= last; ++point) {
        const int row = point - first + 1;
        BetTexts texts = analysis.calculateAt(point);
        report.setText(row, 0, std::to_string(point));
        report.setMergeRow(row, true);
        if (!choices.backCounting) raiseBetTexts(texts, countRows);
        for (int i = 0; i < countRows; ++i)
            report.setText(row, i + kLeadColumns, texts[static_cast<std::size_t>(i)]);
        const grid::GridDescription& results = controls.GB;
        if (results.rows() > kGbOptimalRow && results.cols() > 9) {
            report.setText(row, 1, results.text(kGbOptimalRow, 4));
            report.setText(row, 2, results.text(kGbOptimalRow, 7));
            report.setText(row, 3, results.text(kGbOptimalRow, 8));
            report.setText(row, 4, results.text(kGbOptimalRow, 9));
        }
    }
    // 6.-8. The figures green on black, every column centred and fitted.
    if (report.rows() > 1 && report.cols() > 1)
        report.paint({1, 1, report.rows() - 1, report.cols() - 1}, grid::colours::kGreen,
                     grid::colours::kBlack);
    for (int col = 0; col < report.cols(); ++col) {
        report.setColAlignment(col, grid::Alignment::CentreCentre);
        report.setColWidth(col, grid::GridDescription::kFitToContents);
    }
    report.setText(0, 0, controls.OptRounds.checked ? "Rnds" : "Crds");
    report.setText(0, 1, "W/R");
    report.setText(0, 2, "Risk");
    report.setText(0, 3, "DI");
    report.setText(0, 4, "Score");
    // 9. The viewer's own shuffle point again.
    analysis.calculateOwn();
    return report;
}

BetTexts ViewerSweep::calculateAt(int point) {
    AnalysisValues& values = link_.analysis().values();
    auto refresh = std::move(link_.onWidgets);
    link_.onWidgets = nullptr;
    values.QuietCalc = true;
    values.CutCards = point;
    values.ChartBetText.fill(std::string());
    link_.docalc();
    values.QuietCalc = false;
    link_.onWidgets = std::move(refresh);
    BetTexts texts;
    for (std::size_t i = 0; i < texts.size() && i < values.ChartBetText.size(); ++i)
        texts[i] = values.ChartBetText[i];
    return texts;
}

void ViewerSweep::calculateOwn() {
    link_.analysis().values().QuietCalc = false;
    link_.docalc();
}

void ShowBetReport(ViewerController& controller, BetReportPanel& panel, const std::function<void()>& build) {
    ViewerState& s = controller.state();
    ViewerControls& c = s.lib;
    // 1. Hold the report while the panel's controls are set.
    panel.TableRefreshEnabled = false;
    // 2. The deck list, as the viewer's.
    s.OptDecks3.entries = c.optDecks.entries;
    s.OptRules3.entries = c.Combo1.entries;
    controller.setListIndex(s.OptDecks3, c.optDecks.index);
    // 3. The entry spinner's range, as the viewer's (both bounds twice, so
    //    that each holds whatever the old ones were).
    for (int pass = 0; pass < 2; ++pass)
        c.XP[kReportEntry].setRange(c.XP[kEntryCount].minimum, c.XP[kEntryCount].maximum);
    c.XP[kReportEntry].visible = false;
    s.OptBC3.visible = false;
    // 4. Back-counting and the entry count.
    controller.setCheck(s.OptBC3, c.optBC.checked);
    controller.setXP(kReportEntry, c.XP[kEntryCount].value);
    // 5. The rule list.
    controller.setListIndex(s.OptRules3, c.Combo1.index);
    // 6. Built once.
    panel.TableRefreshEnabled = true;
    panel.shown = true;
    if (build) build();
}

}  // namespace zb::quillam::bets

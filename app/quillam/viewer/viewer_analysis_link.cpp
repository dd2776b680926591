// The link between the viewer's controller and the batch analysis library
// (viewer_analysis_link.h).
#include "app/quillam/viewer/viewer_analysis_link.h"

#include <algorithm>

#include "app/quillam/analysis/analysis_numbers.h"
#include "common/records/byte_io.h"

namespace zb::quillam {

// Moves values between the window's ViewerState and the BatchAnalysis for the viewer's commands.
// DoRead, docalc and DoSpread share one path: toLibrary writes the inputs into the library's
// values, the library call works on the shared controls in s_.lib with flags taken afresh from
// flagsNow, and fromLibrary copies the indicators back. The library reaches the window through the
// ViewerShell overrides, and showMessage counts what it reports so that openArchive can tell
// success from failure.
ViewerAnalysisLink::ViewerAnalysisLink(ViewerState& state, ViewerMessages& messages,
                                       const std::filesystem::path& dataFolder)
    : s_(state), messages_(messages), dataFolder_(dataFolder), analysis_(*this) {
    analysis_.setDataFolder(dataFolder);
}

void ViewerAnalysisLink::useSimulation(const ResultsBlock* results, const std::string& name) {
    analysis_.setSimulation(results, name);
}

ViewerFlags ViewerAnalysisLink::flagsNow() const {
    const ViewerGuardFlags& f = s_.flags;
    ViewerFlags flags;
    flags.NoRecalc = f.CustomBetsPending;
    flags.Restoring = f.CorrectingChoice;
    flags.PanelOpen = f.SummaryShown;
    flags.CalcEnabled = f.ViewerReady;
    flags.DeckChanging = f.CalcHeld;
    flags.KeepCustom = f.BetsFromGrid;
    flags.FormReady = f.ControlEventsOn;
    // "Chart it!" keeps the players entry while it reads other archives.
    flags.ChartPass = f.KeepPlayersChoice;
    // Outside the chart pass ChartPlayers keeps its initial value, so the players entry is handed
    // over only together with ChartPass.
    if (f.KeepPlayersChoice) flags.ChartPlayers = s_.lib.cmbHU.text();
    return flags;
}

void ViewerAnalysisLink::toLibrary() {
    AnalysisValues& v = analysis_.values();
    v.SimViewMode = s_.ViewerFromResults;
    v.MoneyPrefix = s_.CurrencyPrefix;
    // A Kelly text that is no number counts as factor 1, while an unreadable simplification text
    // below counts as 0.
    s_.lib.kellyFactor = numberOfText(s_.txtKelly).value_or(1);
    s_.lib.OptDecks2 = s_.OptDecks2.text();
    for (std::size_t i = 0; i < 9; ++i)
        s_.lib.SimplifyValues[i] = static_cast<float>(numberOfText(s_.GSimp[i]).value_or(0));
    // ApplyCustomBets holds this flag during its docalc. The working bets then replace both
    // tables, so the calculation finds the edited bets in DefBets as well as in CustBets.
    if (s_.flags.BetsFromGrid) {
        for (std::size_t i = 0; i < v.CustBets.size(); ++i) {
            v.CustBets[i] = s_.WorkingBets[i];
            v.DefBets[i] = s_.WorkingBets[i];
        }
    }
}

void ViewerAnalysisLink::fromLibrary() {
    const AnalysisValues& v = analysis_.values();
    const CountTables& t = analysis_.tables();
    s_.CountSlotTop = t.MaxSlot;
    for (std::size_t i = 0; i < s_.HandsPerRow.size(); ++i)
        s_.HandsPerRow[i] = static_cast<std::int16_t>(t.HandsAt[i]);
    s_.ViewedDecks = v.NumDecks;
    s_.ViewedCards = 52 * v.NumDecks;
    // DecksRun is indexed by the deck count itself, so slots such as 3 and 5 are left untouched
    // here.
    for (int decks : {1, 2, 4, 6, 8})
        s_.DecksRun[static_cast<std::size_t>(decks)] =
            s_.lib.OptDeck[static_cast<std::size_t>(decks)].checked;
    s_.BatchWongShare = t.SkipTab[0];
    s_.BatchTwoHandMode = t.TwoHandsMode;
    s_.BatchHalfCounts = t.recordA.HalfCounts;
    s_.CurrentPenetration = static_cast<int>(wholeWithin(s_.lib.XP[kCutOff].value, -32768, 32767));
}

void ViewerAnalysisLink::DoRead() {
    toLibrary();
    analysis_.DoRead(s_.lib, flagsNow());
    fromLibrary();
}

void ViewerAnalysisLink::docalc() {
    toLibrary();
    analysis_.docalc(s_.lib, flagsNow());
    fromLibrary();
}

void ViewerAnalysisLink::DoSpread() {
    toLibrary();
    analysis_.DoSpread(s_.lib, flagsNow());
    fromLibrary();
    // The default ramp is the custom bets'.
    const AnalysisValues& v = analysis_.values();
    // fromLibrary leaves the bets alone, so the ramp is copied here, after the library has laid
    // it. Clamping keeps the narrowing defined: 3000000000 becomes 2147483647.
    for (std::size_t i = 0; i < s_.CustomBets.size(); ++i)
        s_.CustomBets[i] =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(v.DefBets[i], INT32_MIN, INT32_MAX));
}

// Nothing is copied back here, so the indicators in s_ stay as the last full call left them.
void ViewerAnalysisLink::DoSums() {
    toLibrary();
    analysis_.DoSums(s_.lib);
}

void ViewerAnalysisLink::DoWidgets() {
    if (onWidgets) onWidgets();
}

void ViewerAnalysisLink::readWeights() {
    const auto file = dataFolder_ / BetLobWeights::kFileName;
    try {
        analysis_.values().BetLobTable = readBetLobFile(file);
    } catch (const std::exception&) {
        // A failed read replaces the table with a default one, so weights from an earlier read
        // don't linger. The message goes straight to messages_ and therefore doesn't raise
        // messagesShown_.
        analysis_.values().BetLobTable = BetLobWeights();
        messages_.showMessage(std::string("Cannot read ") + BetLobWeights::kFileName +
                              ": the two-hand tables are read unweighted.");
    }
}

void ViewerAnalysisLink::LoadCMB() {
    analysis_.LoadCMB();
}

bool ViewerAnalysisLink::openArchive(std::int32_t number) {
    if (number < 1) return false;
    // The outcome is judged by the message count: a message the library shows during the call
    // makes the result false. A number below 1 is turned away before that, without a message.
    const int before = messagesShown_;
    toLibrary();
    analysis_.values().CompareArchiveNumber = number;
    analysis_.CmbFiles_Click(s_.lib, flagsNow());
    fromLibrary();
    return messagesShown_ == before;
}

ArchiveComparison ViewerAnalysisLink::compareAll() {
    toLibrary();
    ArchiveComparison comparison = analysis_.CompareAllSims(s_.lib, flagsNow());
    fromLibrary();
    return comparison;
}

void ViewerAnalysisLink::showMessage(const std::string& text) {
    ++messagesShown_;
    messages_.showMessage(text);
}

}  // namespace zb::quillam

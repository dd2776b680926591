// The calculating core of the Quillam batch viewer: it reads the tables of a
// Quillam batch (or one seat of the simulation in memory) and turns them into
// the viewer's figures.
//
// From the chosen deck count, rule set and players it reads the per-count
// tables (rounds, summed results and summed squared results by count slot
// and depth column) and fills, at the chosen penetration, the count grid
// (frequency, win rate and its standard error, standard deviation, Kelly bet
// and the Optimal bets of each count) and the results grid's rows for the
// Optimal ramp (the Kelly ramp found by 18 alternations, held within the
// spread, simplified and rounded to chips) and the user's Custom ramp:
// average bet, EV, win per round and per hour, deviations, risk of ruin, DI,
// SCORE, certainty equivalent, N0 and standard errors; with back-counting,
// departure adjustment, half counts, two hands, the automatic minimum bet
// and an estimate variant that derives back-counting and two-hand figures
// from a batch simulated without them.
//
// The window hands its controls over as a ViewerControls (read and written
// in place), its own flags as ViewerFlags, and reaches the user through a
// ViewerShell. Everything else the calculation keeps between calls lives
// here: the tables read, the bets, the Kelly bankroll and the deviations
// that the summary tables read afterwards.
//
// Promises: a missing, short or damaged table file, a bankroll that is not a
// number or a divisor of 0 never ends in an exception or a crash; the user
// gets the message, and a figure that cannot be formed shows an empty cell.
// Everything runs on the caller's thread; the only recursion is the one
// recalculation of frozen Custom bets.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/quillam/analysis/bet_lob_table.h"
#include "app/quillam/analysis/viewer_controls.h"
#include "common/records/quillam_table_record.h"
#include "common/results/results_block.h"

namespace zb::quillam {

// What Compare All says when neither kind of archive is ticked.
inline constexpr const char* kCompareNeedsAKind = "First you must click on Canned Sims and/or User Sims";

// Flags the viewer window sets around its own work; the analysis reads them.
struct ViewerFlags {
    bool NoRecalc = false;      // code is changing controls: no calculation
    bool Restoring = false;     // the window restores its saved choices
    bool PanelOpen = false;     // the summary or bet-report panel is shown
    bool CalcEnabled = true;    // the window has finished loading
    bool DeckChanging = false;  // a change of the deck count is under way
    bool KeepCustom = false;    // the Custom bets stay as they are
    bool FormReady = true;      // the window is laid out
    bool ChartPass = false;     // "chart it!" reads table sets in turn
    std::string ChartPlayers;   // the players entry "chart it!" asks for
};

// What the analysis asks of the viewer window.
class ViewerShell {
public:
    virtual ~ViewerShell() = default;
    // Shows a message in the program's message window.
    virtual void showMessage(const std::string& text) = 0;
    // Lays out and fills the widget panels (the results grid is shown again).
    virtual void doWidgetSetup() {}
    // Refreshes the calculator widgets at the end of a calculation; they may
    // run the calculation again with `QuietCalc` set.
    virtual void doWidgets() {}
};

// The tables of the table set read last, by count slot s (0..36) and depth
// column; the record buffers of the batch file.
struct CountTables {
    static constexpr int kSlots = 37;
    static constexpr int kColumns = 106;
    // Rounds and summed results (tenths of a unit) of slot s in stored depth
    // columns 0..k-1 at column k (column 0 stays 0); results per hand when
    // the batch played two hands.
    std::array<std::array<double, kColumns>, kSlots> OccTab{};
    std::array<std::array<double, kColumns>, kSlots> WLTab{};
    // Summed squared results in units squared of stored columns 0..k at
    // column k: SqTab(s, k) pairs with OccTab(s, k + 1).
    std::array<std::array<double, 157>, 38> SqTab{};
    std::array<double, quillam_file::kCells> SqRaw{};
    std::array<int, kSlots> HandsAt{};  // hands per round at each slot (0 when the batch played one hand)
    QuillamTableRecordA recordA;        // the batch's record A and B of the chosen set
    QuillamTableRecordB recordB;
    std::array<float, quillam_file::kSkipDepths> SkipTab{};  // the back-counting player's skipped rounds
    int MaxSlot = 36;                                        // 36, or 18 with half-count slots merged
    int LastRow = 38;           // MaxSlot + 2, the last data row of the count grids
    int TabCells = 3885;        // MaxSlot x 105 + 105
    int TopCountIdx = 0;        // 79 once a batch's tables are read
    int TwoHandsMode = 0;       // the batch's two-hands mode (0, 1, 2)
    std::string tableFileName;  // the file the tables came from
};

// One entry of the archive list: its text and its archive number.
struct ArchiveEntry {
    std::string text;
    std::int32_t number = 0;
};

// The comparison of all archives: the grid of the "ZbQm - Compare All"
// window (the Optimal SCORE and the archive's entry, best first, under a
// heading row), whether to show it, and whether the full archive list is to
// be rebuilt (LoadCMB) once the window is closed.
struct ArchiveComparison {
    grid::GridDescription grid;
    bool show = false;
    bool reloadListAfter = false;
};

// Values shared with the viewer window and the summary tables: set by the
// window where marked, otherwise left by the calculation.
struct AnalysisValues {
    // --- set by the window
    bool QuietCalc = false;          // callers that want the figures only
    std::int16_t ValuesInUnits = 0;  // -1: values in betting units; 0: money
    bool SimViewMode = false;        // the tables come from the simulation in memory
    bool seatHalfCounts = false;     // the current seat set-up counts in half steps
    std::string MoneyPrefix = "$";
    std::string MoneyFormat() const { return MoneyPrefix + "#####0.00"; }
    int CutCards = 78;          // the cut-off of a quiet calculation
    BetLobWeights BetLobTable;  // the two-hands weights ("BetLob.dat")

    // --- left by the calculation
    double KellyUnits = 1;  // bankroll in units for which the Optimal ramp is the Kelly ramp
    double HourSD = 0;      // Optimal deviation per hour, in units
    double RoundSD = 0;     // Optimal deviation per round, in units
    bool RationalBets = false;
    int CalcPass = 0;       // 0 one pass; 1 and 2 the passes of "Rational Bets"
    double StageUnits = 0;  // the estimate's bankroll in rounded units for its second pass
    int MaxBet = 12;        // the largest bet in units
    std::int32_t BankrollDollars = 0;
    std::int32_t BankrollUnits = 0;
    std::array<std::int64_t, 41> DefBets{};  // by grid row: the Custom bets in money
    std::array<std::int64_t, 41> CustBets{};
    double PlayedRounds = 1;
    std::array<double, 37> OccAt{};  // rounds by slot at the chosen depth column
    std::array<double, 41> EntryPlayedPct{};
    std::array<std::string, 41> ChartBetText;  // chip texts of a quiet calculation, by slot
    int ShoeCards = 312;
    int NumDecks = 6;
    std::array<double, 106> RoundsByCol{};
    std::array<double, 106> PlayedByCol{};
    double OptEVPct = 0;

    // --- the archive list
    std::filesystem::path dataFolder;
    std::vector<ArchiveEntry> CmbFiles;  // sorted by text
    int CmbFilesIndex = -1;
    std::string SimName;
    std::int32_t CompareArchiveNumber = 0;
    std::string ArchiveFileName;
    bool ShowFileNumbers = false;
    // The locale's short date form the list writes its dates by (d, dd, M,
    // MM, yy, yyyy); "" gives yy/MM/dd.
    std::string DateForm;
    std::string ViewKind;
    std::int16_t ViewFlag = 0;
};

class Calculation;

class BatchAnalysis {
public:
    explicit BatchAnalysis(ViewerShell& shell);

    AnalysisValues& values() { return values_; }
    const AnalysisValues& values() const { return values_; }
    const CountTables& tables() const { return tables_; }

    // Where the tables come from: the batch's "temp.SZZ" in the data folder,
    // or a seat of the simulation in memory (`SimViewMode`), whose results
    // block must outlive the calls.
    void setDataFolder(const std::filesystem::path& folder) { values_.dataFolder = folder; }
    void setSimulation(const ResultsBlock* results, std::string simulationName);

    // --- the table reader
    // Reads the tables of the chosen deck count, rule set and players (or
    // seat), labels the count rows, sets the controls from the batch's
    // parameters and calculates.
    void DoRead(ViewerControls& controls, const ViewerFlags& flags);

    // --- the calculation
    // The one entry of every calculation; the estimate variant when
    // "Estimation techniques" is checked.
    void docalc(ViewerControls& controls, const ViewerFlags& flags);
    // The Custom grid's edit: every Custom bet read again from `GCB` column 0
    // (a leading "1x" to "7x" dropped, a text that is not a number counts as
    // 1, the size taken) and the calculation run with the Custom bets kept.
    void GCB_CellEdited(ViewerControls& controls, const ViewerFlags& flags);

    // --- count labels and bet ramps
    std::string HalfCStr(int x, const ViewerControls& controls) const;
    void DoHalves(ViewerControls& controls) const;
    // The default ramp of the deck count times the minimum bet, and the Custom
    // bets typed in `GCB`.
    void DoSpread(ViewerControls& controls, const ViewerFlags& flags);
    // Rounds of every depth column, over all slots and over the played ones.
    void DoSums(const ViewerControls& controls);

    // --- archives
    // Rebuilds the archive list from the "sl" and "ul" archives of the data
    // folder and "ARC.LOG": every kind "Y" and "Z" (or, for the comparison,
    // the kinds chosen).
    void LoadCMB();
    // Opens archive `CompareArchiveNumber`: unpacks its "temp.SZZ", reads
    // its index record, reads the tables and calculates.
    void CmbFiles_Click(ViewerControls& controls, const ViewerFlags& flags);
    // Opens every listed archive of the kinds checked ("Canned Sims" "Z",
    // "User Sims" "Y") in turn and ranks those whose Custom grid is shown by
    // their Optimal SCORE; with neither kind checked, kCompareNeedsAKind and
    // nothing to show.
    ArchiveComparison CompareAllSims(ViewerControls& controls, const ViewerFlags& flags);

private:
    friend class Calculation;

    void calculate(ViewerControls& controls, const ViewerFlags& flags, bool estimate);
    void readTables(ViewerControls& controls, const ViewerFlags& flags, bool andCalculate);
    bool readSimulationSeat(ViewerControls& controls, const ViewerFlags& flags);
    void fillPlayersList(ViewerControls& controls, bool chartPass, const std::string& chartPlayers) const;
    void showPenetration(ViewerControls& controls) const;
    void rebuildArchiveList(bool canned, bool user);
    bool FilesBusy = false;  // the comparison moves the list's selection

    ViewerShell& shell_;
    AnalysisValues values_;
    CountTables tables_;
    const ResultsBlock* simulation_ = nullptr;
    std::string simulationName_;
    bool GcbSyncBusy = false;  // the frozen Custom bets are being recalculated
    // What the standard errors of the last calculation need: the depth
    // column and each row's deviation per hour in units, as its deviation
    // cell shows it in units (NaN when it could not be formed).
    int depthColumn_ = 0;
    double optimalHourSD_ = 0;
    double customHourSD_ = 0;
};

}  // namespace zb::quillam

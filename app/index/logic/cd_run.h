// The composition-dependent index run: the rows of the set-up's list
// computed one after another with the index engine, each shown in the list
// and written as one record of the run's report file.
//
// The run talks to the engine through CdEngine, so that it can run on any
// thread and be tested with a scripted engine.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/index/logic/index_cells.h"
#include "app/run/logic/index_launch.h"
#include "common/records/seat_setup_record.h"
#include "common/records/setup_pair.h"
#include "common/records/sim_setup_record.h"

namespace zb::index {

inline constexpr const char* kAborted = "Aborted.";
inline constexpr const char* kRunSetupName = kIndexStageSetupName;

// What the run asks of the one index engine of the process.
class CdEngine {
public:
    virtual ~CdEngine() = default;
    // Init, then NewSim with the run's set-up pair: every row starts from a
    // freshly loaded engine. Throws with a message naming the file when the
    // set-up cannot be loaded.
    virtual void reload(const std::string& setupName) = 0;
    virtual void setCards(const std::array<int, 5>& cards, bool suited, int dealer) = 0;
    virtual void setTableSet(const std::string& tableSet) = 0;
    virtual void search(run::IndexSearch which) = 0;
    virtual int index() const = 0;
    virtual float advantage() const = 0;
    virtual ReportTables reportTables() = 0;
    // The cards as the engine holds them after the row's set-up.
    virtual std::array<int, 5> cards() const = 0;
    virtual int dealer() const = 0;
    // Whether the user stopped the run (the engine's Abort).
    virtual bool aborted() const = 0;
};

// One finished row, as the list shows it.
struct CdRowShown {
    int row = 0;             // 1 for the first row of the list
    long value = 0;          // the result value
    CellView view;
    IndexReportRecord record;
    std::string caption;     // the window caption for the row's table
    Legends legends;
};

enum class CdRunEnd { Finished, Aborted, Failed };
struct CdRunOutcome {
    CdRunEnd end = CdRunEnd::Finished;
    std::string message;  // "Aborted." or what failed
    int rowsDone = 0;
};

struct CdRunInputs {
    SimSetupRecord& sim;        // the set-up in memory; an ace second is put first in its list
    const SeatSetupRecord& seat;
    bool tensUncounted = false;
    std::filesystem::path dataFolder;
    std::filesystem::path reportFile;  // each row's record is appended to it
};

// The result value of a row from the engine's index: the no-count rule, the
// running-count adjustment, the edge codes and the reversed pairs.
long rowValue(int kind, bool decimalInsurance, bool tensUncounted, int engineIndex, float advantage, int ircAdjust,
              int firstCard, int dealer);

// Runs the rows in list order. `shown` is called after each finished row
// (its record already written). The run writes the "zzzztempIx" pair first.
CdRunOutcome runCompositionIndexes(const CdRunInputs& in, CdEngine& engine,
                                   const std::function<void(const CdRowShown&)>& shown);

}  // namespace zb::index

// The worker's index job; see index_job.h.
#include "worker/index_job.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "common/index_stage/stage_tables.h"
#include "common/run/run_control.h"
#include "common/index_db/index_db.h"
#include "common/records/field_text.h"
#include "common/records/index_report_record.h"
#include "common/records/play_strategy_record.h"
#include "platform/engine_loader.h"
#include "worker/index_cells.h"
#include "worker/master_channel.h"
#include "worker/worker_main.h"

namespace zb {
namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexBuild = "zbgo4a";
constexpr const char* kStageSetup = kIndexStageSetupName;
constexpr int kInsuranceKind = indexstage::kInsurance;
// Caps the workers that join in when IndexAllInsurance is on, since a worker's number is then also
// its deck count; the set-up's own deck count is not held to it.
constexpr int kMostInsuranceDecks = 8;
constexpr std::size_t kModifiedShoeFlag = 23;

// Only a text that is a positive decimal number throughout counts: 500 gives both the open and the
// writes 500 ms, while 500ms, 0 and -5 leave the defaults of Patience untouched.
indexdb::Patience databasePatience() {
    indexdb::Patience patience;
    if (const char* text = std::getenv("ZB_INDEX_DB_PATIENCE_MS"); text && *text) {
        char* end = nullptr;
        const long ms = std::strtol(text, &end, 10);
        if (*end == '\0' && ms > 0) patience.open = patience.write = std::chrono::milliseconds(ms);
    }
    return patience;
}

// For a six-deck set-up only worker 6 qualifies, or workers 1 to 8 when IndexAllInsurance is on;
// IndexAddInsurance at 0 overrides both.
bool qualifiesForInsurance(const SimSetupRecord& s, int instance) {
    if (s.IndexAddInsurance == 0) return false;
    return (s.IndexAllInsurance != 0 && instance <= kMostInsuranceDecks) || instance == s.DecksChar;
}

// The job's failures: told on the error output with the status they end
// the worker with.
struct JobFailure {
    int status;
    std::string message;
};

// The engine, its host's yield wired to the master channel, and the engine's
// messages kept: a message during a search means the search failed.
class IndexEngine {
public:
    // Hands the host raw pointers to the channel and to message_, so the channel must outlive this
    // object and the object must stay where it was built. message_ holds one text: a later message
    // replaces an earlier one.
    IndexEngine(EngineObject& object, MasterChannel& channel) : object_(object) {
        object_.host->setYieldFunction([](void* c) { static_cast<MasterChannel*>(c)->poll(); }, &channel);
        object_.host->setMessageFunction(
            [](void* c, const char* text) { *static_cast<std::string*>(c) = text; }, &message_);
    }
    // The engine object is only borrowed, so the hooks are cleared here, before the channel and
    // message_ they point to are gone.
    ~IndexEngine() {
        object_.host->setYieldFunction(nullptr, nullptr);
        object_.host->setMessageFunction(nullptr, nullptr);
    }
    IZbG& engine() { return *object_.engine; }
    IZbGIndex& index() { return *object_.index; }
    // The message since the last call, if any.
    std::string takeMessage() { return std::exchange(message_, {}); }

    // Path, Init and NewSim on a set-up pair; throws when the engine refuses it.
    void start(const fs::path& dataFolder, const std::string& setup) {
        engine().put_Path(dataFolder.string() + "/");
        engine().Init();
        std::string name = setup;
        // Drops whatever was said up to here, Init included, so that a text found after NewSim
        // belongs to NewSim.
        takeMessage();
        // Cleared first because the flag is read back below as a second sign of refusal, for a
        // NewSim that fails without a text.
        engine().put_Abort(0);
        engine().NewSim(name);
        const std::string refused = takeMessage();
        if (!refused.empty()) throw JobFailure{kWorkerRunFailed, refused + " Nothing was computed."};
        if (engine().get_Abort() != 0)
            throw JobFailure{kWorkerRunFailed, "the set-up " + setup + " could not be started."};
    }

private:
    EngineObject& object_;
    std::string message_;
};

// Puts a finished cell in two places, the database row first and then the report record, so an
// insert that throws leaves the report without that cell. The database is held by reference and
// must outlive the sink.
class CellSink {
public:
    CellSink(indexdb::IndexDatabase& db, const fs::path& reportPath) : db_(db), reportPath_(reportPath) {
        writeIndexReportFile(reportPath_, {});  // a longer report of an earlier pass leaves nothing behind
    }

    // Must run before the engine's next search, because the report tables are read out of the
    // engine only while the value and the record are being made.
    void write(const indexjob::CellToWrite& computed, IZbG& engine) {
        indexjob::ReportTables tables;
        // Binds a report getter to the engine. A slot outside 0 to 160 gives 0 without a call to
        // the engine, so a window may run past either end: slot 161 reads as 0.
        auto guarded = [&engine](double (IZbG::*get)(int32_t)) {
            return [&engine, get](int i) { return i >= 0 && i <= 160 ? (engine.*get)(i) : 0.0; };
        };
        tables.first = guarded(&IZbG::GetReport1);
        tables.second = guarded(&IZbG::GetReport2);
        tables.weight = guarded(&IZbG::GetReport3);
        indexjob::CellToWrite cell = computed;
        // Settled before the row and the record are made, so that both carry the same value.
        cell.value = indexjob::valueOnItsData(cell, tables);
        db_.insert(indexjob::databaseRow(cell));
        indexjob::fillReportRecord(cell, tables, record_);
        // Whole records only, even when the worker is killed mid-write.
        appendIndexReportRecords(reportPath_, {record_});
    }

private:
    indexdb::IndexDatabase& db_;
    fs::path reportPath_;
    IndexReportRecord record_;  // reused from cell to cell
};

// Hard and soft doubling share one search; what sets them apart is the TableSet, hand and dealer
// put before the call. Insurance has no case here and is run by indexJob's last pass.
void search(IZbG& engine, int kind) {
    switch (kind) {
        case indexstage::kHardStand: engine.DoIndexHitStand(); break;
        case indexstage::kSoftStand: engine.DoIndexHitStandSoft(); break;
        case indexstage::kHardDouble:
        case indexstage::kSoftDouble: engine.DoIndexDouble(); break;
        case indexstage::kSplit: engine.DoIndexSplitxxx(); break;
        case indexstage::kSurrender: engine.DoIndexSurr(); break;
        default: break;
    }
}

}  // namespace

bool indexJobColumnExists(const SimSetupRecord& setup, int instance) {
    return instance >= 1 && instance <= indexstage::columnCount(setup);
}

std::string indexJobReportName(int instance) { return "temp" + std::to_string(instance) + ".rep"; }

// A standard six-deck set-up of 312 cards cut at 234, asked for 2 decks, gives 104 cards cut at
// 234 * 104 / 312 = 78. The set-up's own deck count comes back unchanged, with no rounding.
SimSetupRecord insuranceSetup(const SimSetupRecord& setup, int decks) {
    SimSetupRecord own = setup;
    if (decks == setup.DecksChar) return own;
    int setupCards = 0;
    for (const std::int16_t n : setup.ShoeContents)
        setupCards += n;
    // From here own.DecksChar is the new count, so the scaling below has to divide by
    // setup.DecksChar.
    own.DecksChar = static_cast<std::uint8_t>(decks);
    // A deck count of 0 would be the divisor in the other branch, so it takes the standard shoe as
    // well. In that branch 18 cards of a rank in six decks become 18 * 2 / 6 = 6 for two.
    if (setup.BonusFlags[kModifiedShoeFlag] == 0 || setup.DecksChar == 0) {
        setStandardShoe(own, decks);
    } else {
        // The set-up's shoe deck by deck: a modified deck stays modified.
        for (std::size_t r = 0; r < own.ShoeContents.size(); ++r)
            own.ShoeContents[r] = static_cast<std::int16_t>(
                std::nearbyint(static_cast<double>(setup.ShoeContents[r]) * decks / setup.DecksChar));
    }
    // Counted again after the rounding, so the cut is a share of the cards really in the new shoe.
    int cards = 0;
    for (const std::int16_t n : own.ShoeContents)
        cards += n;
    // The cut at the same share of the shoe as the set-up's (halves to even).
    own.ShufflePointCards = static_cast<std::int16_t>(
        setupCards > 0 ? std::nearbyint(static_cast<double>(setup.ShufflePointCards) * cards / setupCards)
                       : 0);
    return own;
}

std::vector<IndexJobCell> planIndexJob(const SimSetupRecord& setup, bool earlySurrender, int instance) {
    std::vector<IndexJobCell> cells;
    if (!indexJobColumnExists(setup, instance)) return cells;
    const bool hole = setup.HoleCardingOn != 0;
    for (const auto& table : indexstage::stageTables(setup, earlySurrender)) {
        // The row of the pair of eights, whose hands hard 16 then leaves out.
        int eightsRow = 0;
        // Rows count from 1, which leaves 0 free to mean that the table has no such row: an eights
        // row at vector position 4 is row 5.
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            if (table.rows[r].pairCard == 8) eightsRow = static_cast<int>(r) + 1;
        for (int r = 1; r <= static_cast<int>(table.rows.size()); ++r) {
            if (!indexstage::isMarked(setup, table, r, instance)) continue;
            const auto& row = table.rows[static_cast<std::size_t>(r - 1)];
            IndexJobCell cell;
            cell.kind = table.kind;
            cell.row = r;
            cell.column = instance;
            cell.player = row.player;
            cell.dealer = indexstage::dealerValue(setup, instance);
            cell.pairCard = row.pairCard;
            // True only when the hard 16 row and the eights row are both marked in this column.
            // With the eights row unmarked, hard 16 stays whole, because no other cell covers the
            // pair.
            cell.on88 = table.kind == indexstage::kSurrender && !hole && row.pairCard == 0 && row.player == 16 &&
                        eightsRow != 0 && indexstage::isMarked(setup, table, eightsRow, instance);
            cell.rowLabel = row.label;
            cell.columnLabel = indexstage::columnLabel(setup, instance);
            cell.tableName = table.reportName;
            cells.push_back(std::move(cell));
        }
    }
    // Must stay the last cell pushed: indexJob finds it with plan.back(). It can also be the only
    // one, when no table row is marked in this column.
    if (qualifiesForInsurance(setup, instance)) {
        IndexJobCell cell;
        cell.kind = kInsuranceKind;
        cell.row = 1;
        cell.column = instance;
        cell.tableName = "Insurance";
        cells.push_back(std::move(cell));
    }
    return cells;
}

// Every way out runs the destructors of the locals, which unhook the engine, and exceptions become
// an exit status at the bottom. Nothing here takes back cells already handed to the sink when a
// later one fails or the master aborts.
int indexJob(int instance, const fs::path& dataFolder, const SetupPair& current, int masterInput,
             std::ostream& errors, const std::string& who) {
    SimSetupRecord setup = current.sim;
    if (!indexJobColumnExists(setup, instance)) {
        errors << who << "worker number " << instance << " is not a dealer column of this index run (1 to "
               << indexstage::columnCount(setup) << "). Nothing was computed." << std::endl;
        return kWorkerCannotStart;
    }
    try {
        // The strategy of the set-up's first player: whether it counts, and
        // whether it surrenders early (the surrender table's rows).
        PlayStrategyRecord strategy;
        try {
            strategy = LoadPlayerRecord(dataFolder, playerFileNumberOf(current.seat.SeatPlayNumber[0]));
        } catch (const std::exception& e) {
            throw JobFailure{kWorkerCannotStart, e.what()};
        }
        const bool noCount = strategy.CardValues[10] == 0;
        const bool earlySurrender = strategy.EarlySurrender != 0;
        // An empty plan does not return here: the database is still opened and the report file
        // emptied before the job ends as done.
        const auto plan = planIndexJob(setup, earlySurrender, instance);

        EngineObject* object = nullptr;
        try {
            object = &platform::engineByName(kIndexBuild);
        } catch (const std::exception& e) {
            throw JobFailure{kWorkerCannotStart, e.what()};
        }
        if (!object->index)
            throw JobFailure{kWorkerCannotStart, std::string("the engine library ") + kIndexBuild +
                                                     " is not the index-generation build."};

        // 1. The database, tried for a bounded time.
        const fs::path dbFile = dataFolder / indexdb::kFileName;
        std::optional<indexdb::IndexDatabase> db;
        try {
            db.emplace(dbFile, databasePatience());
        } catch (const indexdb::IndexDbError& e) {
            throw JobFailure{kWorkerRunFailed, e.what()};
        }
        CellSink sink(*db, dataFolder / indexJobReportName(instance));

        RunControl control;
        MasterChannel channel(masterInput, control);
        // Declaration order matters: on leaving, control lets go of the engine first, then ix
        // clears the hooks, and only then do the channel and control go.
        IndexEngine ix(*object, channel);
        IZbG& engine = ix.engine();
        control.attachEngine(&engine);
        struct Detach {
            RunControl& control;
            ~Detach() { control.attachEngine(nullptr); }
        } detach{control};

        // 2. to 9. The engine prepared for the stage's pair.
        indexjob::CellModes modes;
        modes.noCount = noCount;
        modes.holeCarding = setup.HoleCardingOn != 0;
        modes.nextCarding = setup.NextCardingOn != 0;
        modes.partialHoleCarding = setup.PartialHoleCarding != 0;
        modes.decimalInsurance = setup.IndexDecimalInsurance != 0;
        // The walk puts On88 for some rows only, so it and the other switches start from a known
        // value; -1 is on, 0 is off.
        ix.index().put_On88(0);
        ix.index().put_On77(0);
        engine.put_IRCAdjust(0);
        ix.index().put_CDOn(setup.IndexCompDependent != 0 ? -1 : 0);
        if (const auto seed = engineTestSeed()) object->testSeam->seedForTest(*seed);
        if (plan.empty()) return kWorkerDone;
        ix.start(dataFolder, kStageSetup);
        engine.put_optForfeit(0);
        const bool das = setup.DasChar != 0;
        const bool h17 = setup.H17Char == 1;

        auto stopped = [&] { return control.aborted() || channel.masterGone(); };
        // Gathers the engine's answer while it still belongs to the search just finished, turns it
        // into a cell value and hands it to the sink. Must be called before the next search or
        // start().
        auto writeCell = [&](const IndexJobCell& cell, int kind, int block) {
            indexjob::EngineAnswer answer;
            answer.index = engine.get_iIndex();
            answer.advantage = ix.index().get_AdVan();
            answer.ircAdjust = engine.get_IRCAdjust();
            answer.dealer = engine.get_iDealer();
            answer.player = engine.get_iPlayer();
            answer.dasTableSet = engine.get_TableSet() == "DAS";
            indexjob::CellToWrite w;
            w.kind = kind;
            w.gridBlock = block;
            w.value = indexjob::cellValue(kind, answer, modes);
            w.row = cell.row;
            w.column = cell.column;
            w.tableName = cell.tableName;
            w.rowLabel = cell.rowLabel;
            w.columnLabel = cell.columnLabel;
            w.das = das;
            w.h17 = h17;
            w.fullReport = setup.IndexFullReport != 0;
            // Without a count the insurance cell is an end value, never tenths.
            w.decimalInsurance = modes.decimalInsurance && !noCount;
            w.noCount = noCount;
            w.ircAdjust = answer.ircAdjust;
            sink.write(w, engine);
        };
        // Returns quietly when the search left no message; taking the message also clears it, so
        // it cannot be blamed on the next cell.
        auto failedSearch = [&](const IndexJobCell& cell) {
            const std::string message = ix.takeMessage();
            if (message.empty()) return;
            throw JobFailure{kWorkerRunFailed, cell.tableName + " " + cell.rowLabel + " vs. " + cell.columnLabel +
                                                   ": " + message};
        };

        // The table walk.
        for (const IndexJobCell& cell : plan) {
            if (cell.kind == kInsuranceKind) continue;
            // TableSet has to be in place before the search, and writeCell reads it back
            // afterwards as part of the answer. The two hit/stand tables do not put it.
            if (cell.kind == indexstage::kHardDouble) engine.put_TableSet("HD");
            if (cell.kind == indexstage::kSoftDouble) engine.put_TableSet("SD");
            if (cell.kind == indexstage::kSplit || cell.kind == indexstage::kSurrender)
                engine.put_TableSet(das ? "DAS" : "nDAS");
            engine.put_iPlayer(cell.player);
            engine.put_iDealer(cell.dealer);
            // Put for each hard surrender row, on or off, so that the switch set for hard 16 is
            // cleared again by the next hard row.
            if (cell.kind == indexstage::kSurrender && cell.pairCard == 0 && !modes.holeCarding)
                ix.index().put_On88(cell.on88 ? -1 : 0);
            if (cell.pairCard != 0) {
                ix.index().put_CDOn(-1);
                ix.index().put_CD1(cell.pairCard);
                ix.index().put_CD2(cell.pairCard);
            }
            search(engine, cell.kind);
            if (cell.pairCard != 0) ix.index().put_CDOn(0);  // and for the rest of the job
            // The stop is tested first: a search cut short may leave a message or an unfinished
            // index, which must be neither told as a failure nor written.
            if (stopped()) return kWorkerDone;
            failedSearch(cell);
            writeCell(cell, cell.kind, indexstage::gridBlock(cell.kind));
        }

        // The insurance pass, on a pair of the worker's own: the set-up's own
        // shoe and cut, as the in-process index window searches it, so that
        // a modified shoe (a Spanish one) gets its own index.
        if (!plan.empty() && plan.back().kind == kInsuranceKind) {
            const IndexJobCell& cell = plan.back();
            SetupPair own = current;
            own.sim = insuranceSetup(setup, instance);
            // The worker's number makes the name its own, because workers share the data folder
            // and would otherwise overwrite each other's shoe.
            const std::string ownName = kStageSetup + std::to_string(instance);
            saveSetupPair(dataFolder, ownName, own);
            struct RemovePair {
                fs::path folder;
                std::string name;
                ~RemovePair() {
                    // The error_code forms report a file that cannot be removed without throwing,
                    // which matters in a destructor that may run while an exception is under way.
                    std::error_code ec;
                    fs::remove(folder / (name + ".zba"), ec);
                    fs::remove(folder / (name + ".cfa"), ec);
                }
            } removePair{dataFolder, ownName};
            ix.start(dataFolder, ownName);
            // The same condition fills w.decimalInsurance in writeCell. The two must stay equal,
            // or a whole count of 3 would be read as 0.3.
            if (modes.decimalInsurance && !noCount)
                engine.DoIndexInsDecimal();
            else
                engine.DoIndexIns();
            if (stopped()) return kWorkerDone;
            failedSearch(cell);
            writeCell(cell, kInsuranceKind, indexstage::gridBlock(kInsuranceKind));
        }
        return kWorkerDone;
    } catch (const JobFailure& failure) {
        errors << who << failure.message << std::endl;
        return failure.status;
    } catch (const std::exception& e) {
        errors << who << e.what() << std::endl;
        return kWorkerRunFailed;
    }
}

}  // namespace zb

// The decisions of the multi-process index window, kept apart from the window so that they can be checked
// without one; see multi_index.h.
#include "app/index/logic/multi_index.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/run/logic/index_start.h"
#include "app/run/logic/worker_master.h"
#include "common/index_stage/cell_colour.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/run/run_inputs.h"

namespace zb::multiindex {

namespace is = zb::indexstage;

// ---- Stages ----

std::string stageLabel(std::uint8_t dasChar, std::uint8_t h17Char) {
    // Only a DAS character of 1 counts as DAS, and only an H17 character of 0 as S17. Any other
    // value falls to nDAS or H17, so (1, 0) gives ": DAS/S17" and (0, 1) gives ": nDAS/H17".
    const std::string das = dasChar == 1 ? ": DAS/" : ": nDAS/";
    return das + (h17Char == 0 ? "S17" : "H17");
}

// Up to four stages, in an order later steps rely on. With both addDas and s17AndH17 the plan is
// nDAS/S17 into set 0, nDAS/H17 into set 2, DAS/H17 into set 4 and DAS/S17 into set 4 again,
// combined. With neither there is one stage, into set 0, with the rules as given.
std::vector<Stage> stagePlan(const StageOptions& o) {
    std::vector<Stage> stages;
    std::uint8_t das = o.dasChar;
    std::uint8_t h17 = o.h17Char;
    // The lambda captures das and h17 by reference and copies their values at the time of the
    // call, so each assignment below has to stand before the add() it is meant for.
    auto add = [&](std::string label, int set, bool dasStage, bool skipSoft, bool combine) {
        stages.push_back({std::move(label), set, dasStage, skipSoft, das, h17, combine});
    };
    // The first stage: without doubling after splits when a DAS stage follows.
    if (o.addDas) das = 0;
    if (o.s17AndH17) {
        h17 = 0;
        add(das == 1 ? ": DAS/S17" : ": nDAS/S17", 0, false, false, false);
        // The dealer hits soft 17: the soft tables are left out unless
        // hole-carding or next-carding changes them.
        h17 = 1;
        add(das == 1 ? ": DAS/H17" : ": nDAS/H17", 2, false, !(o.holeCarding || o.nextCarding), false);
    } else {
        add(stageLabel(das, h17), 0, false, false, false);
    }
    if (!o.addDas) return stages;
    das = 1;
    // h17 still holds what the stage before left in it: 1 after the S17 and H17 pair, otherwise
    // the option's own value.
    add(h17 == 0 ? ": DAS/S17" : ": DAS/H17", 4, true, false, false);
    if (o.s17AndH17) {
        h17 = 0;
        // Writes the same set 4 as the stage above, so it must follow it: writeResult() pairs each
        // new S17 value with the H17 value it finds in the cell.
        add(": DAS/S17", 4, true, false, true);
    }
    return stages;
}

// Works on a copy, so the caller's set-up stays as it was and can serve the next stage.
SimSetupRecord stageSetup(const SimSetupRecord& setup, const Stage& stage, bool stageFinished, int decks,
                          bool modifiedDeck) {
    SimSetupRecord s = setup;
    s.DasChar = stage.dasChar;
    s.H17Char = stage.h17Char;
    // A modified deck keeps its own card counts. Otherwise the shoe is filled from the deck count:
    // 6 decks give 24 cards of each of the first nine ranks and 96 ten-valued cards, 312 in all.
    if (!modifiedDeck) {
        // Aces to nines, then the ten-valued cards.
        for (int i = 0; i < 9; ++i) s.ShoeContents[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(4 * decks);
        s.ShoeContents[9] = static_cast<std::int16_t>(16 * decks);
    }
    s.DecksChar = static_cast<std::uint8_t>(decks);
    // Side bets 1 to 6 are rules 10 to 15.
    for (std::size_t i = 10; i <= 15; ++i) {
        s.CustomRuleFlags[i][0] = 0;
        s.CustomRulePlayerHand[i][2] = 0;
    }
    is::StageFlags flags;
    flags.dasStage = stage.dasStage;
    flags.skipSoftTables = stage.skipSoftTables;
    flags.stageFinished = stageFinished;
    return is::selectStage(s, flags);
}

// ---- The grid ----

namespace {

GridCell headerCell(std::string text) { return {std::move(text), kHeaderBack, kHeaderFore}; }

// Repeats the text in every cell of the row and marks the row as merged. The width comes from
// g.cellColumns, which must be set before.
void addTitle(StageGrid& g, const std::string& text) {
    GridRow row;
    row.cells.assign(static_cast<std::size_t>(g.cellColumns + 1), headerCell(text));
    row.merged = true;
    g.rows.push_back(std::move(row));
}

}  // namespace

// Lays out the tables of one stage and counts the work in it. A white background marks a cell to
// compute, and columnCells counts the white cells of each column. StagePoll relies on both: it
// takes results for white cells only and calls a column complete when its count is reached. Index
// 0 of a row or count is the label column, hence the widths of cellColumns + 1.
void layOutStage(StageGrid& g, const SimSetupRecord& setup, bool earlySurrender, const std::string& label,
                 bool withInsurance) {
    g.cellColumns = is::columnCount(setup);
    g.columnCells.assign(static_cast<std::size_t>(g.cellColumns + 1), 0);
    g.tableRowBase = {};
    // A row count of 0 means that the table is not part of this stage; StagePoll::take() then
    // skips every result for it.
    g.tableRows = {};
    const std::size_t width = static_cast<std::size_t>(g.cellColumns + 1);
    for (const is::StageTable& table : is::stageTables(setup, earlySurrender)) {
        // Only a stage with the hard stand table starts a fresh grid; the tables of another stage
        // are added below the rows already there. The clearing would invalidate row bases set
        // earlier in this loop, so that table has to come first among the stage's tables.
        if (table.kind == is::kHardStand) g.rows.clear();
        addTitle(g, std::string(table.title) + label);
        const int block = is::gridBlock(table.kind);
        const int header = static_cast<int>(g.rows.size());
        // The base is the row of the column headings, so the table's row r, counted from 1, lies
        // at base + r. In an empty grid the title is row 0, the headings row 1 and the first table
        // row is row 2.
        g.tableRowBase[static_cast<std::size_t>(block)] = header;
        g.tableRows[static_cast<std::size_t>(block)] = static_cast<int>(table.rows.size());
        GridRow head;
        head.cells.assign(width, headerCell(""));
        for (int c = 1; c <= g.cellColumns; ++c) head.cells[static_cast<std::size_t>(c)].text = is::columnLabel(setup, c);
        g.rows.push_back(std::move(head));
        for (int r = 1; r <= static_cast<int>(table.rows.size()); ++r) {
            GridRow row;
            row.cells.assign(width, GridCell{});
            row.cells[0] = {table.rows[static_cast<std::size_t>(r - 1)].label, kLabelBack, kHeaderFore};
            for (int c = 1; c <= g.cellColumns; ++c) {
                if (!is::isMarked(setup, table, r, c)) continue;
                row.cells[static_cast<std::size_t>(c)].back = kWhite;
                ++g.columnCells[static_cast<std::size_t>(c)];
            }
            g.rows.push_back(std::move(row));
        }
    }
    if (!withInsurance || setup.IndexAddInsurance == 0) return;
    addTitle(g, "Insurance (decks)");
    g.tableRowBase[kInsuranceBlock] = static_cast<int>(g.rows.size());
    g.tableRows[kInsuranceBlock] = 1;
    GridRow head;
    head.cells.assign(width, headerCell(""));
    for (int d = 1; d <= 8 && d <= g.cellColumns; ++d) head.cells[static_cast<std::size_t>(d)].text = std::to_string(d);
    g.rows.push_back(std::move(head));
    GridRow row;
    row.cells.assign(width, GridCell{});
    for (const int c : is::insuranceColumns(setup)) {
        // A column beyond the grid has no cell here. Those kept add to columnCells, so a column is
        // complete only when its insurance cell has arrived too.
        if (c < 1 || c > g.cellColumns) continue;
        row.cells[static_cast<std::size_t>(c)].back = kWhite;
        ++g.columnCells[static_cast<std::size_t>(c)];
    }
    g.rows.push_back(std::move(row));
}

// ---- Starting the workers ----

int workerSlots(int threadsSetting) { return std::max(1, workerCountForThreads(threadsSetting)); }

StartSchedule::StartSchedule(std::vector<int> columnCells, int slots)
    : cells_(std::move(columnCells)), slots_(std::max(1, slots)) {}

// Hands out the next columns with work, left to right, while slots are free; a column without
// cells is passed over and takes no slot. With counts {0, 3, 0, 2, 4}, two slots and nothing
// handed out yet, the first call returns columns 1 and 3, and the call after one columnCompleted()
// returns column 4. A returned column occupies its slot from here on, and no later call returns it
// again.
std::vector<int> StartSchedule::startNow() {
    std::vector<int> start;
    const int columns = static_cast<int>(cells_.size()) - 1;
    while (nextColumn_ < columns && running_ < slots_) {
        const int c = nextColumn_ + 1;
        if (cells_[static_cast<std::size_t>(c)] > 0) {
            start.push_back(c);
            ++running_;
            ++started_;
        }
        ++nextColumn_;
    }
    return start;
}

void StartSchedule::columnCompleted() {
    if (running_ > 0) --running_;
}

// ---- The poll ----

namespace {

constexpr double kCodeLimit = 30000;
constexpr double kReversedLow = -32000;
constexpr double kReversedHigh = -31000;
constexpr long kReversedOffset = 31500;
constexpr double kWhiteValue = 1098;

// Accepts a number only when the whole text, less outer spaces, is one: "12x", an empty text, an
// infinity and a NaN are refused. std::from_chars ignores the locale, so the decimal sign is a
// point everywhere.
bool parseValue(const std::string& text, double& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ') ++first;
    while (last > first && last[-1] == ' ') --last;
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (first < last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc{} && end == last && std::isfinite(value);
}

// Rounds halves away from zero and limits the result to 16 bits: 2.5 becomes 3 and 40000 becomes
// 32767 instead of wrapping round.
std::int16_t toCell(double v) {
    return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

}  // namespace

// Values inside plus or minus 30000 are shown as the worker wrote them. Those strictly between
// -32000 and -31000 are shown in white, moved up by 31500, so -31480 reads "20". For anything else
// no flag is set and the caller leaves the cell's text and colour alone.
ResultShow showResult(double v, const std::string& valText) {
    ResultShow show;
    if (v > -kCodeLimit && v < kCodeLimit) {
        show.setText = true;
        show.text = valText;
        if (v == kWhiteValue) {
            show.setFore = true;
            show.fore = kWhite;
        }
    } else if (v > kReversedLow && v < kReversedHigh) {
        show.setText = true;
        show.text = std::to_string(std::lround(v) + kReversedOffset);
        show.setFore = true;
        show.fore = kWhite;
    }
    return show;
}

// Stores one result under its table set, table, row and column, the last two counted from 1. A
// target outside the record returns false and changes nothing.
bool writeResult(PlayStrategyRecord& strategy, PlayStrategyExtension& extension, const StrategyTarget& target,
                 int tnus, int row, int col, double value) {
    const int s = target.tableSet;
    if (s < 0 || s >= PlayStrategyRecord::kPlanes) return false;
    if (tnus == kInsuranceBlock) {
        // Insurance: by the deck count, in tenths of a count.
        if (col < 1 || col > 8) return false;
        // Insurance has one value per deck count, whatever the table set: 3.2 at column 2 is
        // stored as 32 in entry 2.
        strategy.InsuranceByDecks[static_cast<std::size_t>(col)] = toCell(value * 10);
        return true;
    }
    if (tnus < 0 || tnus >= PlayStrategyRecord::kKinds) return false;
    // The soft hit/stand rows start at soft 19 unless next-carding lays out
    // its longer table.
    const int r = row - 1 + (tnus == 4 && !target.nextCarding ? 2 : 0);
    // Checked after the shift above, since the shift moves row 1 of table 4 to index 2 and could
    // push a late row past the end.
    if (r < 0 || r >= PlayStrategyRecord::kRows || col < 1 || col > 23) return false;
    const int d = col - 1;
    const std::int16_t v = toCell(value);
    // Columns 11 to 23 lie in the extension and are stored as plain values; the pairing and the
    // copy into a second set below concern columns 1 to 10 only.
    if (d >= 10) {
        extension.extensionCell(s, tnus, r, d) = v;
    } else {
        std::int16_t& cell = strategy.indexCell(s, tnus, r, d);
        // Packs the earlier stage's value and the new one into one number, each limited to -50 to
        // 49 and moved up by 50. An earlier 3 and a new -2 give 53 and 48, stored as -20000 + 5300
        // + 48 = -14652. When the two limited values are equal, the new value is stored plain. A
        // second write of the same cell would take the packed number for the earlier value, so
        // each cell may be written only once in such a stage.
        if (target.combineWithPrevious) {
            const int a = std::clamp(cell + 50, 0, 99);
            const int b = std::clamp(v + 50, 0, 99);
            cell = a != b ? static_cast<std::int16_t>(-20000 + 100 * a + b) : v;
        } else {
            cell = v;
        }
        // Without hole-carding, sets 0 and 1 are copied to sets 2 and 3. In a plan with both
        // dealer rules, the H17 stage then overwrites set 2 where it computes cells, and the soft
        // tables it leaves out keep the S17 values. This needs the stage of set 0 to run first.
        if (!target.holeCarding && s <= 1) strategy.indexCell(s + 2, tnus, r, d) = cell;
        return true;
    }
    return true;
}

// The counters get their size from the grid's column count at this moment, so the stage must be
// laid out before its poll is made.
StagePoll::StagePoll(StageGrid& grid)
    : grid_(grid), taken_(static_cast<std::size_t>(grid.cellColumns + 1), 0) {}

int StagePoll::taken(int column) const {
    return column >= 1 && column < static_cast<int>(taken_.size()) ? taken_[static_cast<std::size_t>(column)] : 0;
}

// A column without cells to compute is complete from the start.
bool StagePoll::stageComplete() const {
    for (int c = 1; c <= grid_.cellColumns; ++c)
        if (grid_.columnCells[static_cast<std::size_t>(c)] > taken_[static_cast<std::size_t>(c)]) return false;
    return true;
}

// Takes over results not seen before and may be given the same rows again on each poll. Without
// both a strategy and an extension, only the grid is updated.
PollOutcome StagePoll::take(const std::vector<indexdb::IndRow>& rows, PlayStrategyRecord* strategy,
                            PlayStrategyExtension* extension, const StrategyTarget& target) {
    PollOutcome out;
    for (const indexdb::IndRow& in : rows) {
        const int block = in.tnus;
        if (block < 0 || block > 7) continue;
        const int tableRows = grid_.tableRows[static_cast<std::size_t>(block)];
        // A row of a table this stage did not lay out, or outside its table.
        if (tableRows == 0 || in.row < 1 || in.row > tableRows) continue;
        if (in.col < 1 || in.col > grid_.cellColumns) continue;
        const int gridRow = grid_.tableRowBase[static_cast<std::size_t>(block)] + in.row;
        GridCell& cell = grid_.rows[static_cast<std::size_t>(gridRow)].cells[static_cast<std::size_t>(in.col)];
        // Not a cell to compute, or taken over already (whatever colour its
        // worker gave it).
        if (cell.back != kWhite || !takenCells_.emplace(gridRow, static_cast<int>(in.col)).second) continue;
        cell.back = in.color;
        double v = 0;
        const bool numeric = parseValue(in.val, v);
        // A value that is not a number leaves the cell's text and the strategy unchanged, yet the
        // cell is coloured and counted as taken, so that its column can still be completed.
        if (numeric) {
            const ResultShow show = showResult(v, in.val);
            if (show.setText) cell.text = show.text;
            // An insurance search that ran off the top of its data says where the crossing lies.
            if (block == kInsuranceBlock &&
                indexcell::insuranceAboveTheRange(indexcell::kInsuranceKind, std::lround(v)))
                cell.text = indexcell::aboveTheRangeText(std::lround(v));
            if (show.setFore) cell.fore = show.fore;
            if (strategy != nullptr && extension != nullptr)
                writeResult(*strategy, *extension, target, block, in.row, in.col, v);
        }
        ++out.taken;
        int& taken = taken_[static_cast<std::size_t>(in.col)];
        ++taken;
        // Equality holds just once per column, at its last cell, because each white cell is
        // counted a single time. A column is therefore never reported as completed twice.
        if (taken == grid_.columnCells[static_cast<std::size_t>(in.col)]) ++out.columnsCompleted;
    }
    return out;
}

// ---- The end of a stage ----

void prepareKeyCardStrategy(PlayStrategyRecord& strategy, int keyCardRank) {
    // Clears the index cells, card values and composition-dependent lists, so it must run before
    // any result is to be kept in them. The key card's rank is limited to 1 to 10 and marks the
    // entry one below it: rank 7 sets entry 6.
    strategy.MultiParameterTables = -1;
    strategy.IndexCells.fill(0);
    strategy.CardValues.fill(0);
    strategy.BlackCardValues.fill(0);
    strategy.CdIndexCards.fill(0);
    strategy.CdIndexHands.fill(0);
    strategy.CdIndexValues.fill(0);
    strategy.CdIndexCounts.fill(0);
    strategy.SideCountCards[static_cast<std::size_t>(std::clamp(keyCardRank, 1, 10) - 1)] = -1;
}

// Writes the record followed directly by its extension; that order is the file's layout.
void saveCreatedStrategy(const std::filesystem::path& dataFolder, int fileNumber, const PlayStrategyRecord& record,
                         const PlayStrategyExtension& extension) {
    const std::filesystem::path file = playStrategyPath(dataFolder, fileNumber);
    Bytes out = record.toBytes();
    const Bytes second = extension.toBytes();
    out.insert(out.end(), second.begin(), second.end());
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        const Bytes old = readWholeFile(file);
        // Bytes of an older, longer file that lie beyond the new data are kept: with 900 new bytes
        // over a file of 1000, the last 100 old bytes stay at the end.
        if (old.size() > out.size())
            out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(out.size()), old.end());
    }
    writeFileAtomic(file, out);
}

std::string workerReportName(int column) { return "temp" + std::to_string(column) + ".rep"; }

void emptyWorkerReports(const std::filesystem::path& dataFolder, int columns) {
    for (int c = 1; c <= columns; ++c) {
        const std::filesystem::path file = dataFolder / workerReportName(c);
        std::error_code ec;
        // Only files that exist are emptied; none is created for a column that has no report.
        if (std::filesystem::exists(file, ec)) writeIndexReportFile(file, {});
    }
}

// Keeps the name within 30 characters. The mark takes 10, so at most the first 20 characters of a
// longer name remain before it. A name that already ends in the mark is returned without a second
// one.
std::string stoppedStrategyName(const std::string& name) {
    constexpr std::size_t kNameLength = 30;
    constexpr std::string_view kMark = " (stopped)";
    std::string kept = name.substr(0, kNameLength);
    // Trailing blanks and null characters go first; otherwise the mark would follow the padding
    // instead of the name.
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\0'))
        kept.pop_back();
    if (kept.size() >= kMark.size() && kept.compare(kept.size() - kMark.size(), kMark.size(), kMark) == 0)
        return kept;
    return kept.substr(0, kNameLength - kMark.size()) + std::string(kMark);
}

namespace {

std::string withoutPadding(std::string name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0'))
        name.pop_back();
    return name;
}

}  // namespace

// Adds a number from 2 upwards when the marked name is taken: "Hi-Lo (stopped)", if taken, becomes
// "Hi-Lo (stopped 2)". Names are compared exactly, apart from trailing padding in the taken ones.
std::string stoppedStrategyName(const std::string& name, const std::vector<std::string>& taken) {
    constexpr std::size_t kNameLength = 30;
    const auto isTaken = [&taken](const std::string& candidate) {
        return std::any_of(taken.begin(), taken.end(),
                           [&candidate](const std::string& other) { return withoutPadding(other) == candidate; });
    };
    std::string stopped = stoppedStrategyName(name);
    if (!isTaken(stopped)) return stopped;
    // The name without its mark, so that a stopped name stopped again is
    // numbered rather than marked twice.
    std::string base = withoutPadding(name.substr(0, kNameLength));
    if (const auto mark = base.rfind(" (stopped"); mark != std::string::npos && !base.empty() && base.back() == ')')
        base.erase(mark);
    // Needs no upper limit: every number gives a different candidate and the list of taken names
    // is finite.
    for (int number = 2;; ++number) {
        // The longer the number, the less of the name is kept: " (stopped 2)" takes 12 characters
        // and leaves 18.
        const std::string numbered = " (stopped " + std::to_string(number) + ")";
        const std::string candidate =
            withoutPadding(base.substr(0, kNameLength - std::min(kNameLength, numbered.size()))) + numbered;
        if (!isTaken(candidate)) return candidate;
    }
}

std::vector<std::string> userStrategyNames(const std::filesystem::path& dataFolder, int except) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened yields no entries, and so an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, ec)) {
        const auto number = run::userStrategyNumberOfFile(entry.path().filename().string());
        if (!number || *number == except) continue;
        try {
            names.push_back(withoutPadding(LoadPlayerRecord(dataFolder, *number).StrategyName));
        } catch (const std::exception&) {
            // An unreadable strategy takes no name.
        }
    }
    return names;
}

// Goes through all 23 possible columns whatever the last grid's width was; a report that does not
// exist is no error.
void removeGenerationFiles(const std::filesystem::path& dataFolder) {
    constexpr int kMostColumns = 23;  // the columns of a hole-carding grid
    std::error_code ec;
    for (int c = 1; c <= kMostColumns; ++c)
        std::filesystem::remove(dataFolder / workerReportName(c), ec);
    removeRunInputs(dataFolder, kStageSetupName);
}

// Collects the records in column order and returns the last one added, or nothing when there was
// none. A column without a report file is passed over.
std::optional<IndexReportRecord> mergeWorkerReports(const std::filesystem::path& dataFolder, int columns,
                                                    const std::filesystem::path& report) {
    std::vector<IndexReportRecord> all;
    for (int c = 1; c <= columns; ++c) {
        const std::filesystem::path file = dataFolder / workerReportName(c);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        std::vector<IndexReportRecord> records;
        try {
            records = readIndexReportFile(file);
        } catch (const std::exception& e) {
            throw std::runtime_error("The report file of the index worker of column " + std::to_string(c) +
                                     ", \"" + file.string() + "\", cannot be read (" + errorReason(e) +
                                     "); nothing of this stage was added to the report \"" + report.string() +
                                     "\".");
        }
        all.insert(all.end(), records.begin(), records.end());
    }
    // The report is first touched here, after every worker file has been read, so an unreadable
    // file leaves it without a part of the stage.
    appendIndexReportRecords(report, all);
    if (all.empty()) return std::nullopt;
    return all.back();
}

// An empty exit status means the worker never started; otherwise an end by signal is told apart
// from an ordinary exit status. What the worker wrote as error output follows on its own line, if
// there was any.
std::string workerFailureMessage(const std::string& columnHeading, const std::optional<int>& exitStatus,
                                 const std::string& errorOutput) {
    std::string text = "The index worker of the column headed \"" + columnHeading + "\"";
    if (!exitStatus)
        text += " could not be started.";
    else if (const std::optional<int> signal = signalThatEnded(*exitStatus))
        text += " was ended by signal " + std::to_string(*signal) + " before its column was complete.";
    else
        text += " ended (status " + std::to_string(*exitStatus) + ") before its column was complete.";
    std::string said = errorOutput;
    while (!said.empty() && (said.back() == '\n' || said.back() == ' ' || said.back() == '\r')) said.pop_back();
    if (!said.empty()) text += "\n" + said;
    text += "\nThe generation has been stopped; the cells finished so far and their report are kept.";
    return text;
}

}  // namespace zb::multiindex

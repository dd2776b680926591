// The tables of one stage of a multi-process index run; see stage_tables.h.
#include "common/index_stage/stage_tables.h"

#include <array>

namespace zb::indexstage {

namespace {

constexpr int kUpCardColumns = 10;
constexpr int kHoleCardColumns = 23;
constexpr int kMaskRows = 10;
// Surrender in up-card mode: only the up cards 7, 8, 9, ten and ace.
constexpr int kFirstSurrenderColumn = 6;

bool holeCarding(const SimSetupRecord& s) { return s.HoleCardingOn != 0; }
bool tableOn(const SimSetupRecord& s, int kind) { return s.IndexTableTypes[static_cast<std::size_t>(kind)] != 0; }

std::string total(int t) { return std::to_string(t); }
// A soft hand by its total: "A2" ... "A9"; other totals show no label.
std::string softLabel(int softTotal) {
    // The ace counts as 11: a total of 18 gives "A7", while 12 and 21 fall outside 2 to 9 and give
    // an empty label.
    const int other = softTotal - 11;
    return other >= 2 && other <= 9 ? "A" + std::to_string(other) : "";
}

StageTable hardStand(bool hole) {
    StageTable t{kHardStand, "Hard Hit/Stand", "Hard Hit/Stand Table", {}};
    const int rows = hole ? 10 : 6;
    for (int r = 1; r <= rows; ++r) {
        // Rows run downwards to hard 12 in both modes: from 21 with hole-carding, from 17 without.
        const int player = hole ? 22 - r : 18 - r;
        t.rows.push_back({total(player), player, 0, true});
    }
    return t;
}

StageTable softStand(bool hole, bool next) {
    StageTable t{kSoftStand, "Soft Hit/Stand", "Soft Hit/Stand Table", {}};
    // Next-carding decides how many rows; hole-carding, when on too, decides
    // their player values (and so their labels).
    const int rows = next ? 9 : (hole ? 2 : 1);
    for (int r = 1; r <= rows; ++r) {
        // With neither option the one row is 18; hole-carding alone gives 19 and 18; next-carding
        // alone gives 20 down to 12. With both, the nine rows run from 19 to 11, and the last two
        // have no label.
        const int player = hole ? 20 - r : (next ? 21 - r : 19 - r);
        t.rows.push_back({softLabel(player), player, 0, true});
    }
    return t;
}

StageTable hardDouble(bool hole) {
    StageTable t{kHardDouble, "Hard Double Down", "Hard Double Down", {}};
    const int rows = hole ? 7 : 5;
    // Starts at 11 and ends at 5 with hole-carding, at 7 without.
    for (int r = 1; r <= rows; ++r) t.rows.push_back({total(12 - r), 12 - r, 0, true});
    return t;
}

StageTable softDouble(bool hole) {
    StageTable t{kSoftDouble, "Soft Double Down", "Soft Double Down", {}};
    if (hole) t.rows.push_back({"AT", 11, 0, false});  // laid out, never computed
    for (int other = 9; other >= 2; --other) {
        // Taken before the row is added, so it is the new row's own number. The extra first row
        // shifts the numbers by one and the 12 makes up for it: A9 has the value 10 and A2 the
        // value 3 in both modes.
        const int r = static_cast<int>(t.rows.size()) + 1;
        t.rows.push_back({"A" + std::to_string(other), hole ? 12 - r : 11 - r, 0, true});
    }
    return t;
}

StageTable splitting() {
    StageTable t{kSplit, "Splitting Pairs", "Splitting Pairs", {}};
    static const std::array<const char*, 10> labels = {"A,A", "X,X", "9,9", "8,8", "7,7",
                                                       "6,6", "5,5", "4,4", "3,3", "2,2"};
    // Aces have the value 1; the other rows fall from 10 in row 2 to 2 in row 10.
    for (int r = 1; r <= 10; ++r) t.rows.push_back({labels[static_cast<std::size_t>(r - 1)], r == 1 ? 1 : 12 - r, 0, true});
    return t;
}

StageTable surrender(bool hole, bool early) {
    StageTable t{kSurrender, "Surrender", "Surrender", {}};
    for (int r = 1; r <= 6; ++r) t.rows.push_back({total(18 - r), 18 - r, 0, true});
    if (early) {
        // The pair of eights moves up; hard 5, 6 and 7 follow. Rows 7 and 10
        // are computed in up-card mode only.
        t.rows.push_back({"8,8", 10, 8, !hole});
        t.rows.push_back({"5", 5, 0, true});
        t.rows.push_back({"6", 6, 0, true});
        t.rows.push_back({"7", 7, 0, !hole});
    } else {
        // An empty row 7 that can never be marked holds the place, so the pairs stay in rows 8 and
        // 9.
        t.rows.push_back({"", 0, 0, false});
        t.rows.push_back({"8,8", 10, 8, true});
        t.rows.push_back({"7,7", 9, 7, true});
    }
    return t;
}

}  // namespace

// The grid numbers its blocks differently from the table kinds, so the two must not be mixed. A
// kind without a case here, such as splitting, gives 0.
int gridBlock(int kind) {
    switch (kind) {
        case kHardStand: return 1;
        case kSoftDouble: return 2;
        case kHardDouble: return 3;
        case kSoftStand: return 4;
        case kSurrender: return 5;
        case kInsurance: return 7;
        default: return 0;
    }
}

// Works on its own copy of the setup and only switches things off: a table that was off stays off
// whatever the flags say.
SimSetupRecord selectStage(SimSetupRecord setup, const StageFlags& flags) {
    for (int kind = 1; kind <= 6; ++kind) {
        // A stage with this flag keeps the splitting table alone. Insurance is outside this loop
        // and depends only on the last flag.
        bool keep = flags.dasStage ? kind == kSplit : true;
        if (flags.skipSoftTables && (kind == kSoftStand || kind == kSoftDouble)) keep = false;
        if (!keep) setup.IndexTableTypes[static_cast<std::size_t>(kind)] = 0;
    }
    if (flags.stageFinished) setup.IndexAddInsurance = 0;
    return setup;
}

// The order here is fixed, and markedCells passes it on. A table that is off is left out, so a
// position in the result does not tell the kind; use the table's own field for that.
std::vector<StageTable> stageTables(const SimSetupRecord& setup, bool earlySurrender) {
    const bool hole = holeCarding(setup);
    const bool next = setup.NextCardingOn != 0;
    std::vector<StageTable> tables;
    if (tableOn(setup, kHardStand)) tables.push_back(hardStand(hole));
    if (tableOn(setup, kSoftStand)) tables.push_back(softStand(hole, next));
    if (tableOn(setup, kHardDouble)) tables.push_back(hardDouble(hole));
    if (tableOn(setup, kSoftDouble)) tables.push_back(softDouble(hole));
    if (tableOn(setup, kSplit)) tables.push_back(splitting());
    if (tableOn(setup, kSurrender)) tables.push_back(surrender(hole, earlySurrender));
    return tables;
}

int columnCount(const SimSetupRecord& setup) { return holeCarding(setup) ? kHoleCardColumns : kUpCardColumns; }

std::string columnLabel(const SimSetupRecord& setup, int column) {
    // Columns 1 to 17 read 4 to 20, column 18 is "AA", and 19 to 23 run from "A2" to "A6".
    if (holeCarding(setup)) return column <= 17 ? std::to_string(column + 3) : (column == 18 ? "AA" : "A" + std::to_string(column - 17));
    if (column == 9) return "X";
    if (column == 10) return "A";
    return std::to_string(column + 1);
}

std::int32_t dealerValue(const SimSetupRecord& setup, int column) {
    // Simply runs on past the hard totals: column 18, labelled "AA", is 21 and column 23 is 26. In
    // up-card mode the ace in column 10 is 1.
    if (holeCarding(setup)) return column + 3;
    return column == 10 ? 1 : column + 1;
}

bool isMarked(const SimSetupRecord& setup, const StageTable& table, int row, int column) {
    // Rows and columns count from 1 and the masks from 0. The row is held to the table's length
    // and to the mask's ten rows, so the lookups below stay in bounds.
    if (row < 1 || row > static_cast<int>(table.rows.size()) || row > kMaskRows) return false;
    if (column < 1 || column > columnCount(setup)) return false;
    if (!table.rows[static_cast<std::size_t>(row - 1)].markable) return false;
    const auto k = static_cast<std::size_t>(table.kind);
    const auto r = static_cast<std::size_t>(row - 1);
    const auto c = static_cast<std::size_t>(column - 1);
    // Returns before the surrender rule, which speaks of up-card columns: there column 6 is the up
    // card 7, while here it is a total of 9.
    if (holeCarding(setup)) return setup.IndexMaskHc[k][r][c] != 0;
    if (table.kind == kSurrender && column < kFirstSurrenderColumn) return false;
    return setup.IndexMask[k][r][c] != 0;
}

// The columns are numbers of decks: 1 to 8 when all are wanted, otherwise the setup's own. The
// result is empty when insurance is off.
std::vector<int> insuranceColumns(const SimSetupRecord& setup) {
    std::vector<int> columns;
    if (setup.IndexAddInsurance == 0) return columns;
    if (setup.IndexAllInsurance != 0) {
        for (int d = 1; d <= 8; ++d) columns.push_back(d);
    } else {
        columns.push_back(setup.DecksChar);
    }
    return columns;
}

// Cells come table by table, then by row and column. Insurance comes last, always in row 1, and is
// not looked up in a mask.
std::vector<MarkedCell> markedCells(const SimSetupRecord& setup, bool earlySurrender) {
    std::vector<MarkedCell> cells;
    for (const StageTable& table : stageTables(setup, earlySurrender))
        for (int r = 1; r <= static_cast<int>(table.rows.size()); ++r)
            for (int c = 1; c <= columnCount(setup); ++c)
                if (isMarked(setup, table, r, c)) cells.push_back({table.kind, r, c});
    for (const int c : insuranceColumns(setup)) cells.push_back({kInsurance, 1, c});
    return cells;
}

}  // namespace zb::indexstage

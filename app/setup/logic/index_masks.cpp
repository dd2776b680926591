// The index-generation masks: row layouts and the preset index sets; see
// index_masks.h.
#include "app/setup/logic/index_masks.h"

#include <algorithm>
#include <array>

namespace zb::setup {

namespace {

// Indexed by decision-type code. Code 0 has an empty caption, and kInsurance (7) lies past the
// end, so lookups must stay within 1 to 6.
const std::array<const char*, 7> kCaptions = {"",         "Hard DD",   "Soft DD", "Split",
                                              "Soft H/S", "Surrender", "Hard H/S"};

// Dealer up-cards as the presets name them: 2..9, X (a ten), A.
int upCardColumn(char card) {
    if (card == 'X') return 8;
    if (card == 'A') return 9;
    // '2' gives column 0 and '9' gives 7. Any other character is not caught here: 'T' would give
    // 32, far beyond the ten columns.
    return card - '2';
}

// Selects the cells of `hand` against each of `cards` in the table of `type`.
void select(SimSetupRecord& r, int type, const std::string& hand, const std::string& cards) {
    // Both flags are off, so the presets address the plain layouts. The surrender hands they use,
    // "15" and "14", are rows 2 and 3 in the early-surrender layout too.
    const std::vector<std::string> rows = standardRows(type, false, false);
    // The hand must be spelled exactly as in standardRows ("TT", not "X,X"). An unknown label
    // would give rows.size() as its row, with no error.
    const auto row = std::find(rows.begin(), rows.end(), hand) - rows.begin();
    for (char card : cards) {
        const int column = upCardColumn(card);
        r.IndexMask[static_cast<std::size_t>(type)][static_cast<std::size_t>(row)]
                   [static_cast<std::size_t>(column)] = kSelected;
    }
}

// Clears the standard mask only; the hole-carding mask keeps its selections.
void clearAll(SimSetupRecord& r) {
    for (auto& table : r.IndexMask)
        for (auto& row : table)
            row.fill(0);
}

// Adds fifteen cells, ten hard hit/stand and five hard double. It is shared by three presets and
// clears nothing itself, so the caller must do that first.
void sweet16(SimSetupRecord& r) {
    select(r, kHardStand, "16", "9X");
    select(r, kHardStand, "15", "X");
    select(r, kHardStand, "13", "23");
    select(r, kHardStand, "12", "23456");
    select(r, kHardDouble, "11", "A");
    select(r, kHardDouble, "10", "XA");
    select(r, kHardDouble, "9", "27");
}

}  // namespace

// A code outside 1 to 6 gives an empty string, not null, so the result can always be made into a
// std::string.
const char* indexTypeCaption(int type) {
    return type >= 1 && type <= 6 ? kCaptions[static_cast<std::size_t>(type)] : "";
}

// The inverse of indexTypeCaption, by exact match including case. The 0 for an unknown caption
// makes standardRows return no rows.
int indexTypeOfCaption(const std::string& caption) {
    for (int type = 1; type <= 6; ++type)
        if (caption == kCaptions[static_cast<std::size_t>(type)]) return type;
    return 0;
}

// A label's position is its row in the mask, so reordering or inserting labels would attach stored
// selections to other hands. No layout may exceed kMaskRows; split already uses all ten.
std::vector<std::string> standardRows(int type, bool nextCarding, bool earlySurrender) {
    switch (type) {
        case kHardDouble:
            return {"11", "10", "9", "8", "7"};
        case kSoftDouble:
            return {"A9", "A8", "A7", "A6", "A5", "A4", "A3", "A2"};
        case kSplit:
            return {"AA", "TT", "99", "88", "77", "66", "55", "44", "33", "22"};
        case kSoftStand:
            if (nextCarding) return {"A9", "A8", "A7", "A6", "A5", "A4", "A3", "A2"};
            return {"A7"};
        case kSurrender:
            if (earlySurrender) return {"17", "16", "15", "14", "13", "12", "8,8", "5", "6", "7"};
            // The empty label holds row 6 open, which puts "8,8" at row 7; standardCellSelectable
            // refuses that blank row.
            return {"17", "16", "15", "14", "13", "12", "", "8,8", "7,7"};
        case kHardStand:
            return {"17", "16", "15", "14", "13", "12"};
        default:
            return {};
    }
}

// Row numbers do not carry over from the standard table: "AT" comes first here, so soft double
// "A9" is row 1 instead of 0. Pairs are also spelled differently, "A,A" against "AA".
std::vector<std::string> holeCardRows(int type) {
    switch (type) {
        case kHardDouble:
            return {"11", "10", "9", "8", "7", "6", "5"};
        case kSoftDouble:
            return {"AT", "A9", "A8", "A7", "A6", "A5", "A4", "A3", "A2"};
        case kSplit:
            return {"A,A", "X,X", "9,9", "8,8", "7,7", "6,6", "5,5", "4,4", "3,3", "2,2"};
        case kSoftStand:
            return {"A8", "A7"};
        case kSurrender:
            return {"17", "16", "15", "14", "13", "12", "", "8,8", "7,7"};
        case kHardStand:
            return {"21", "20", "19", "18", "17", "16", "15", "14", "13", "12"};
        default:
            return {};
    }
}

// The list is built once and returned by reference. It must keep kHoleCardColumns entries, because
// DoIndMaskHC indexes it up to that count; "20" is column 16 and "AA" column 17.
const std::vector<std::string>& holeCardColumns() {
    static const std::vector<std::string> columns = {"4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                                                     "12", "13", "14", "15", "16", "17", "18", "19",
                                                     "20", "AA", "A2", "A3", "A4", "A5", "A6"};
    return columns;
}

// The column counts from 0 without the label column. DoIndMask gives a refused cell no colour, and
// indexCellClick toggles only green or red cells, so this answer also decides what a click can
// change.
bool standardCellSelectable(int type, const std::string& rowLabel, int column) {
    if (rowLabel.empty() || column < 0 || column >= kStandardColumns) return false;
    // Surrender is offered against the dealer's 7, 8, 9, ten and Ace only.
    if (type == kSurrender) return column >= 5;
    return true;
}

// Changes only the record; applyIndexPreset then sets the check boxes in the order listed here. An
// unknown preset leaves the mask alone and returns an empty list.
PresetResult applyPreset(SimSetupRecord& r, int preset) {
    PresetResult result;
    switch (preset) {
        case kSweet16:
            // select only ever adds cells, so without this the cells of an earlier choice would
            // remain.
            clearAll(r);
            sweet16(r);
            result.tables = {{kHardStand, true},   {kHardDouble, true}, {kSurrender, false},
                             {kSoftDouble, false}, {kSplit, false},     {kSoftStand, false}};
            break;
        case kIllustrious18:
            clearAll(r);
            sweet16(r);
            // "TT" is row 1 of the split table, and the dealer's 5 and 6 are columns 3 and 4.
            select(r, kSplit, "TT", "56");
            result.tables = {{kHardStand, true},  {kHardDouble, true},  {kSplit, true},
                             {kSurrender, false}, {kSoftDouble, false}, {kSoftStand, false}};
            break;
        case kCatch20:
            clearAll(r);
            sweet16(r);
            select(r, kHardDouble, "8", "56");
            select(r, kSoftDouble, "A8", "56");
            result.tables = {{kHardStand, true},  {kHardDouble, true}, {kSoftDouble, true},
                             {kSurrender, false}, {kSplit, false},     {kSoftStand, false}};
            break;
        case kAddFab4:
            // Only the surrender table is emptied, so this preset can be laid over another one.
            for (auto& row : r.IndexMask[kSurrender])
                row.fill(0);
            select(r, kSurrender, "15", "9XA");
            select(r, kSurrender, "14", "X");
            result.tables = {{kSurrender, true}};
            break;
        case kBig63:
            clearAll(r);
            select(r, kHardStand, "16", "789XA");
            select(r, kHardStand, "15", "789XA");
            select(r, kHardStand, "14", "2");
            select(r, kHardStand, "13", "234");
            select(r, kHardStand, "12", "23456");
            select(r, kHardDouble, "11", "A");
            select(r, kHardDouble, "10", "9XA");
            select(r, kHardDouble, "9", "23478");
            select(r, kHardDouble, "8", "3456");
            select(r, kHardDouble, "7", "56");
            select(r, kSoftDouble, "A8", "3456");
            // "A7" here is row 2 of the soft double table; the same label in the soft hit/stand
            // table is row 0.
            select(r, kSoftDouble, "A7", "2");
            select(r, kSoftDouble, "A6", "2");
            select(r, kSoftDouble, "A5", "3");
            select(r, kSoftDouble, "A4", "34");
            select(r, kSoftDouble, "A3", "34");
            select(r, kSoftDouble, "A2", "345");
            select(r, kSplit, "AA", "A");
            select(r, kSplit, "TT", "56");
            select(r, kSplit, "99", "237A");
            select(r, kSplit, "77", "8");
            select(r, kSplit, "66", "2");
            select(r, kSplit, "44", "45");
            select(r, kSplit, "33", "28");
            select(r, kSplit, "22", "28");
            // Row 0 of the one-row soft hit/stand layout ("A7") against an Ace.
            select(r, kSoftStand, "A7", "A");
            result.tables = {{kHardStand, true}, {kHardDouble, true}, {kSoftDouble, true},
                             {kSplit, true},     {kSoftStand, true},  {kSurrender, false}};
            break;
        case kEverything:
            // Fills the whole array without consulting the row layouts, so the result is the same
            // whether or not next-carding or early surrender is on.
            for (auto& table : r.IndexMask)
                for (auto& row : table)
                    row.fill(kSelected);
            result.tables = {{kHardDouble, true}, {kSoftDouble, true}, {kSplit, true},
                             {kSoftStand, true},  {kSurrender, true},  {kHardStand, true}};
            break;
        default:
            break;
    }
    return result;
}

// On false, value is left untouched, so the caller must initialise it. The column limit follows
// the mask: column 15 is valid for hole-carding but refused for the standard mask.
bool maskCell(const SimSetupRecord& r, bool holeCarding, int type, int row, int column, std::uint8_t& value) {
    const int columns = holeCarding ? kHoleCardColumns : kStandardColumns;
    if (type < 0 || type > 6 || row < 0 || row >= kMaskRows || column < 0 || column >= columns) return false;
    // The casts come after the range check because a negative int would become a huge index.
    const auto t = static_cast<std::size_t>(type), rr = static_cast<std::size_t>(row),
               c = static_cast<std::size_t>(column);
    value = holeCarding ? r.IndexMaskHc[t][rr][c] : r.IndexMask[t][rr][c];
    return true;
}

// Has the same limits as maskCell and stores the byte as given. indexCellClick relies on the false
// result to leave a cell's colour unchanged when nothing was stored.
bool setMaskCell(SimSetupRecord& r, bool holeCarding, int type, int row, int column, std::uint8_t value) {
    const int columns = holeCarding ? kHoleCardColumns : kStandardColumns;
    if (type < 0 || type > 6 || row < 0 || row >= kMaskRows || column < 0 || column >= columns) return false;
    const auto t = static_cast<std::size_t>(type), rr = static_cast<std::size_t>(row),
               c = static_cast<std::size_t>(column);
    (holeCarding ? r.IndexMaskHc[t][rr][c] : r.IndexMask[t][rr][c]) = value;
    return true;
}

}  // namespace zb::setup

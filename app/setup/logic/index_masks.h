// The index-generation masks of the Indexes page as data: the decision-type
// codes, the row layout of each type's table (standard and hole-carding),
// which cells can be chosen, and the preset index sets (Sweet 16,
// Illustrious 18, Catch 20, Fab 4, Big 63, Everything).
//
// A mask byte is addressed by (type t, row r, column c): the standard mask
// `IndexMask` has ten columns (dealer up-card 2..9, ten, Ace), the
// hole-carding mask `IndexMaskHc` 23 (the dealer's two-card hands 4..20, AA,
// A2..A6); 255 selects a cell for generation, 0 leaves it out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/records/sim_setup_record.h"

namespace zb::setup {

// Decision types, by their code.
enum IndexType : int {
    kHardDouble = 1,
    kSoftDouble = 2,
    kSplit = 3,
    kSoftStand = 4,
    kSurrender = 5,
    kHardStand = 6,
    kInsurance = 7,  // composition-dependent list only
};

inline constexpr std::uint8_t kSelected = 255;
inline constexpr int kStandardColumns = 10;
inline constexpr int kHoleCardColumns = 23;
inline constexpr int kMaskRows = 10;

// The caption of a type's check box and tab ("Hard DD" ... "Hard H/S").
const char* indexTypeCaption(int type);
// The type whose caption this is; 0 for none.
int indexTypeOfCaption(const std::string& caption);

// The rows of a type's standard table, first row first (an empty label is a
// row that shows nothing). Soft H/S has one row ("A7") unless next-carding
// is on; Surrender has its early-surrender layout when the playing strategy
// surrenders early.
std::vector<std::string> standardRows(int type, bool nextCarding, bool earlySurrender);
// The rows of a type's hole-carding table.
std::vector<std::string> holeCardRows(int type);
// Column headers of the hole-carding grid (without the label column); the
// standard grid's are indexGridHeaders (startup_lists.h).
const std::vector<std::string>& holeCardColumns();

// Whether a cell of the standard grid can be chosen: every labelled row and
// column, but only the dealer's 7 to Ace for Surrender.
bool standardCellSelectable(int type, const std::string& rowLabel, int column);

// Preset index sets, by the index of their button `SSInd`.
enum Preset : int {
    kCatch20 = 0,
    kIllustrious18 = 1,
    kSweet16 = 2,
    kAddFab4 = 3,
    kBig63 = 4,
    kEverything = 5
};

// What a preset writes into the standard mask, and which tables it ticks
// (true), unticks (false) or leaves (absent, for Fab 4).
struct PresetResult {
    std::vector<std::pair<int, bool>> tables;
};
// Applies the preset to the mask: clears what it clears first, then selects
// its cells. Returns the tables to tick and untick.
PresetResult applyPreset(SimSetupRecord& setup, int preset);

// Element access of the two masks, (type, row, column); false when the
// address lies outside the mask.
bool maskCell(const SimSetupRecord& setup, bool holeCarding, int type, int row, int column,
              std::uint8_t& value);
bool setMaskCell(SimSetupRecord& setup, bool holeCarding, int type, int row, int column, std::uint8_t value);

}  // namespace zb::setup

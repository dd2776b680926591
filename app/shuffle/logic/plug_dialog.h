// What the plug dialog decides: its first row from the carried block, the
// check of a typed cell, and the plugs its OK hands back (each plug's share
// of what is left of the carried pile, its position and its cards), or the
// message that keeps the dialog open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/shuffle/logic/shuffle_messages.h"
#include "app/shuffle/logic/video_editing.h"

namespace zb::shuffle {

inline constexpr const char* kOver100Percent = "You cannot have a number greater than 100%";
inline constexpr const char* kGrabOver100 = "You are grabbing more than 100% from the from-pile";
inline constexpr const char* kGrabOverPile =
    "You are grabbing more cards from the from-pile than are in the from-pile";
inline constexpr const char* kMultiPlugUsesAll = "A multi-plug must use all of the from-pile";

struct PlugCells {
    std::string grab;
    std::string position;
};

// Row 1 of a new dialog: the carried cards, or in percent the share of the
// from-pile they are; the position of the drop.
PlugCells firstPlugRow(int dragged, int left, int dropPosition, bool grabInCards);

// A typed cell: empty stays empty; "%" signs go; a number becomes its whole
// part without sign; anything else is refused with kNonNumeric.
std::optional<std::string> checkPlugCell(std::string& text);

struct PlugAnswer {
    std::vector<PlugChoice> plugs;      // filled when accepted
    std::optional<std::string> refusal;  // the dialog stays open
};

// OK: the rows in order, over a from-pile of `total` cards. Rows the
// computation fills (the last empty grab, positions above 32000) are
// changed in `rows`.
PlugAnswer settlePlugs(std::vector<PlugCells>& rows, int total, bool grabInCards, bool plugInCards);

}  // namespace zb::shuffle

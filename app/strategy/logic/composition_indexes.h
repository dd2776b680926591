// The composition-dependent index rows of a playing strategy: what the
// editor shows of each row of one kind (hard hit/stand, hard double,
// surrender, insurance), how typed rows are read back into the strategy,
// and the checks a row must pass.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/records/play_strategy_record.h"

namespace zb::strategy {

inline constexpr int kCdHardStand = 0;
inline constexpr int kCdHardDouble = 1;
inline constexpr int kCdSurrender = 2;
inline constexpr int kCdInsurance = 3;

// The name of a kind in the editor's instruction.
std::string cdKindName(int kind);

struct CdRow {
    std::string off, dealer, player, index, suit;  // columns "Off", "Dlr", "Player", "Index", "Suit"
};

// The rows in use of kind `kind` as the grid shows them (`DoIndMaskCD`).
std::vector<CdRow> showCdRows(const PlayStrategyRecord& record, int kind);

// The grid's rows read back into the strategy (`DoInd`), with the texts
// corrected as stored; then shown again from the record.
void readCdRows(std::vector<CdRow>& rows, PlayStrategyRecord& record, int kind);

// A new number of rows: rows added come from empty cells.
void setCdRowCount(std::vector<CdRow>& rows, PlayStrategyRecord& record, int kind, int count);

// `ChkIt`: the rows are read back, then the first row that fails a check
// gives "Row <i>: ..."; nothing when every row passes.
std::optional<std::string> checkCdRows(std::vector<CdRow>& rows, PlayStrategyRecord& record, int kind);

}  // namespace zb::strategy

// What the viewer's export dialog writes: the custom bet ramp as the
// betting-strategy record of the blackjack game, and the count and results
// grids as comma-separated text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/grid/grid_description.h"
#include "common/records/qm_export_record.h"

namespace zb::quillam {

inline constexpr const char* kExportDone = "Done";
inline constexpr const char* kResultsCsvName = "excel2.csv";
inline constexpr const char* kOutputTo = "Output to ";

// The lowest count row's label ("-4<=", "-4½<=") as a whole count, or in
// half counts when it carries the half sign (-4½ gives -9); false when it
// is not a count (another grid mode's label).
bool exportLowCount(const std::string& label, std::int16_t& value);

// One bet text of the custom bets: hands (1, or N for an "Nx" prefix, 2 to
// 7) and the bet (0 when the rest is not a whole number within 16 bits).
struct ExportBet {
    std::int16_t hands = 1;
    std::int16_t bet = 0;
};
ExportBet exportBetOfText(const std::string& text);

// The record for the grids on display: `GA` row 2 gives the lowest count
// (keeping `previousLowCount` when its label is not a count), `GCB` column
// 0 the ramp from row 2 to its last row (rows above 100 are not exported).
QmExportRecord buildExportRecord(const grid::GridDescription& GA, const grid::GridDescription& GCB,
                                 bool halfTicked, bool halfVisible, std::int16_t previousLowCount);

// The results file's text: every row of `GA` (its 7 columns and the custom
// bet of the row), then every row of `GB` (its 16 columns, hidden ones
// included); a number bare, without blanks, so that a spreadsheet reads it as
// a number; any other text quoted with inner quotes doubled; CR LF line ends.
std::string resultsCsv(const grid::GridDescription& GA, const grid::GridDescription& GCB,
                       const grid::GridDescription& GB);

// Writes the text aside and renames it into place; an empty text when it
// worked, else the message naming the file.
std::string writeTextFile(const std::filesystem::path& file, const std::string& text);

}  // namespace zb::quillam

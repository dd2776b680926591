// Small program-wide services that need no window: the file test, the
// balloon-help decision, the window-title match, the decision-table code
// helpers, the percent parser, the multi-sim count and the standard Gaussian
// distribution function. Their window parts (centring, the results-window
// switch, the balloon button, the title search, shell folders, web pages and
// manuals) are in qt/desktop_services.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zb {

struct SimSetupRecord;
class PlayStrategyRecord;
class PlayStrategyExtension;

// --- FileExists
// True when `path` names a file that can be opened for reading. A folder, an
// empty path or an unreadable file give false. When the exact spelling is
// not found, a file whose name differs only in letter case counts.
bool FileExists(const std::filesystem::path& path);

// --- ToggleBalloonHelp
struct BalloonToggle {
    std::int16_t suppressBalloons;  // new value of option 165
    bool balloonsOn;                // switch of the balloon-help control
    std::uint32_t buttonBack;       // 0x00BBGGRR
    std::uint32_t buttonText;       // 0x00BBGGRR
};
// What the balloon button does, from the current value of option 165
// ("Suppress Help Balloons").
BalloonToggle DecideBalloonToggle(std::int16_t suppressBalloons);

// --- FindWindowTitleContaining
// The first non-empty title that contains `text` (case-sensitive) and does
// not begin with "zbsim32", or "X" when there is none.
std::string FirstTitleContaining(const std::vector<std::string>& titles, const std::string& text);

// --- decision-table helpers
// Display value of a stored decision-table cell code.
std::int16_t MapIndexCode(std::int16_t code);

// Where LookupDecisionCell finds cell (i, j, k, m): i plane 0..7, j kind
// 0..6, k hand row 0..10, m dealer column 0..22. Columns 0..9 are elements
// of the record's IndexCells, columns 10..22 of the extension's
// ExtensionCells. Throws std::out_of_range for an index outside these ranges.
struct DecisionCellAddress {
    bool extension;
    std::size_t element;
};
DecisionCellAddress DecisionCellElement(int i, int j, int k, int m);
// One decision-table cell of a playing strategy (the current one is passed
// by the decision-table loader). Throws std::out_of_range as above.
std::int16_t LookupDecisionCell(const PlayStrategyRecord& strategy, const PlayStrategyExtension& extension, int i,
                                int j, int k, int m);

// --- ParsePercent
// The number in a grid text, with or without a trailing "%" (12.5% gives
// 12.5), with digit grouping and a dollar sign as the grids write them
// ("-$1,131.74"). Empty text and text that is not a number give 0.
float ParsePercent(const std::string& text);

// --- CountMultiSims
// Number of runs of the multi-sim of the first four multi-sim variables.
// Kinds 9, 10 and 11 (on/off rules) double the count; other kinds multiply
// it by (end - start) \ step + 1 when end > start. A step of 0 or less counts
// as a single value, and the count stops at 32,767.
int CountMultiSims(const SimSetupRecord& setup);

// --- GaussianCdf
// The standard normal cumulative distribution function (Hart's rational
// approximation).
double GaussianCdf(double x);

}  // namespace zb

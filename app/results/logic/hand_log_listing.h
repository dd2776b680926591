// The hand and session log of a logged run as the log viewer lists it: one
// row per hand of a seat (each hand of a split on a row of its own) and one
// row across the grid per session or shoe event, 500 rows a page, filtered
// by seat and bonus; the same rows as comma-separated lines for the
// spreadsheet export (at most 100,000); and the scan of the log that decides
// which optional columns the viewer shows and which bonuses it offers.
//
// Pages follow each other without overlap: a page keeps the position of the
// first record after it beside the number of hands counted so far, so a
// record listed on one page never appears on the next.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/grid/grid_description.h"
#include "common/records/hand_log_record.h"

namespace zb::results {

inline constexpr int kListingColumns = 18;
inline constexpr int kPageRows = 500;
inline constexpr int kExportRows = 100'000;
inline constexpr const char* kStandardLogRefused = "This log is not supported in the standard simulator.";

using ColumnFlags = std::array<bool, kListingColumns>;  // optional columns 1..17 shown

// Record i (1-based) of the log, or nothing past its end.
using HandLogReader = std::function<std::optional<HandLogRecord>(std::int64_t)>;

// A dollar amount as the log shows it: "+$12", "-$3", "$0", and a "0" more
// when the amount has a fraction (12.5 gives +$12.50).
std::string DoDollar(float amount);

// A card code 1..52 as "A".."K" with its suit letter, or "A".."T" without
// suits (tens, jacks, queens and kings all "T"); "" for 0.
std::string cardText(int code, bool suits);
// The cards of a hand, ", " between them.
std::string cardsText(const std::array<std::uint8_t, 9>& cards, bool suits);

struct ListingPosition {
    std::int64_t records = 0;  // records before the page
    std::int64_t hands = 0;    // hands counted before the page
    bool operator==(const ListingPosition&) const = default;
};

struct ListingSettings {
    int seat = -1;                    // -1 every seat, else 0..6
    std::string bonusFilter = "All";  // "All", "Custom bonuses", "Winning bonuses" or a bonus name
    bool suits = false;
    ColumnFlags shown{};
    HandLogHeader header;                 // strategy names and the seats' half-count flags
    std::array<char, 7> halfTrueCount{};  // "Y": the seat bets by half true counts
};

struct ListingPage {
    grid::GridDescription grid{1, kListingColumns};
    std::vector<std::string> lines;  // export mode: the lines, each ended by CR LF
    ListingPosition next;            // where the following page starts
    std::int64_t lastNumber = 0;     // the number of the page's last hand
    std::string caption;             // "Current Log  (hands 1 through 240)"
    bool backEnabled = false;
    bool nextEnabled = false;
    bool unsupported = false;  // a hand with no bet: the standard engine's log
    int rows = 0;
};

// One page of the log from `at` (or, in export mode, up to 100,000 rows as
// lines, with their title line first).
ListingPage listHandLog(const HandLogReader& log, ListingPosition at, const ListingSettings& settings,
                        bool exportMode);

// What the viewer learns from the whole log when it opens.
struct HandLogScan {
    ColumnFlags shown{};
    std::vector<std::string> bonusChoices;  // the bonus names first seen with a win, in order
};
inline constexpr int kMostBonusNames = 50;

// headerWhole: "KLog2.ZB" holds a whole header; singleRecord: the log is
// one record long.
HandLogScan scanHandLog(const HandLogReader& log, bool headerWhole);

// Reads the records of a log file one at a time, without loading the whole
// file and without ever creating it. A file that cannot be opened reads as
// an empty log; the bytes of a record cut short at the end are not a record.
class HandLogFile {
public:
    explicit HandLogFile(const std::filesystem::path& file);
    ~HandLogFile();
    HandLogFile(const HandLogFile&) = delete;
    HandLogFile& operator=(const HandLogFile&) = delete;

    std::int64_t records() const { return records_; }
    std::optional<HandLogRecord> record(std::int64_t index) const;
    HandLogReader reader() const {
        return [this](std::int64_t i) { return record(i); };
    }

private:
    std::FILE* file_ = nullptr;
    std::int64_t records_ = 0;
};

}  // namespace zb::results

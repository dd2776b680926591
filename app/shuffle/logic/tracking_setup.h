// The shuffle-tracking set-up ("Shuffe Tracking"): what its window shows of
// the tracking fields of a set-up and how its controls store back into them.
//
// The set-up holds two complete zone sets ("A Zones", "B Zones"); the window
// shows one at a time. For each zone set there are two tracking zones, and
// two situations, the poor slug and the rich slug, each with a mode, a
// play-zone grid and a table by running count: a multiplier and an addend
// per row in "Counting" mode, a bet and a number of hands per row in "Fixed
// Bets" mode. The running count of the tracking zone decides the situation:
// the poor slug at or above neutral + poor skip, the rich slug below
// neutral - rich skip.
//
// TrackingSetup holds the grids the window shows and changes the set-up
// record it is given: some entries at once (count and bet cells), the rest
// when the controls are stored (saveStuff), which every path that leaves a
// zone set runs first. Names of the set-up fields are the record's own:
//   StZoneA/StZoneB/StZoneC   tracking zones 1 and 2 and their error column
//   StZoneTableA/B            play-zone grid, "Card" and "Error" columns
//   StCountTable              count table, stored negated
//   StBetTable                bet table, units + (hands - 1) x 1000
//   StCountStart              rows of a slug's tables
//   StEnable                  mode of a slug: 0 disabled, 1 counting, 2 fixed bets
//   StSkip, StNeutral, StSeatOffset, StPercent, StMode (statistics display),
//   StStrategyNumbers/Names   the two strategy slots
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shuffle/logic/shuffle_messages.h"
#include "common/grid/grid_description.h"
#include "common/records/sim_setup_record.h"

namespace zb::shuffle {

enum class SlugMode : int { Disabled = 0, Counting = 1, FixedBets = 2 };

inline constexpr int kPoorSlug = 0;
inline constexpr int kRichSlug = 1;
inline constexpr int kZoneSets = 2;
inline constexpr int kCountTableRows = 11;  // rows the count table holds per slug and zone set
inline constexpr int kBetTableRows = 21;    // rows the bet table holds
inline constexpr int kMostRows = 20;        // the rows spinner's top in "Fixed Bets" mode
inline constexpr int kPlayZoneRows = 5;     // "Cut" .. "Adjustment"
inline constexpr int kAdjustmentRow = 4;    // stored x 100

// --- pieces the window shows

// Whether a set-up never had the tracking window: its poor slug of set A has
// no rows.
bool needsFirstUseDefaults(const SimSetupRecord& setup);
// The values a set-up gets the first time the window opens on it.
void applyFirstUseDefaults(SimSetupRecord& setup);

// The "RC" column of a slug's tables: `rows` labels, the last one standing
// for every count beyond it (">=N" for the poor slug, "<= N" for the rich).
std::vector<std::string> runningCountLabels(int neutral, int rows, int slug);

// The captions of the two situation panels.
struct ThresholdCaptions {
    std::string poor;  // "If Tracking Zone RC >= 3 (Poor slug)"
    std::string rich;  // "If Tracking Zone RC < 2 (Rich slug)"
};
ThresholdCaptions thresholdCaptions(int neutral, int poorSkip, int richSkip);

// A packed bet: units + (hands - 1) x 1000.
struct Bet {
    int units = 0;
    int hands = 1;
};
Bet unpackBet(std::int16_t stored);
// Nothing when the packed value does not fit 16 bits.
std::optional<std::int16_t> packBet(double units, double hands);

// What a slug's controls show in a mode.
struct SlugLayout {
    bool playZoneGrid = false;
    bool countTable = false;
    bool betTable = false;
    bool rowSpinners = false;  // "Rows" and " Skip"
    bool pseudoRows = false;   // the play-zone rows "Pseudo-Length" and "Adjustment"
};
SlugLayout slugLayout(SlugMode mode);
// The top of the rows spinner: the count table holds 11 rows, the bet table 20.
int mostRows(SlugMode mode);

// Which grid an entry was made in.
enum class TrackingGrid { Zones, PlayZone, Count, Bet };

class TrackingSetup {
public:
    // Opens on zone set A, with the first-use defaults when the set-up never
    // had them. The set-up must outlive this object.
    explicit TrackingSetup(SimSetupRecord& setup);

    int zoneSet() const { return zoneSet_; }
    SimSetupRecord& setup() { return setup_; }

    // Fills every control from the zone set shown.
    void loadIt();
    // Stores every control into the zone set shown.
    void saveStuff();
    // The tabs: stores the set shown and shows `set`.
    void switchZoneSet(int set);

    // --- the controls, as shown
    int neutral() const { return neutral_; }
    int seat() const { return seat_; }  // 1..7
    int cutPercent(int i) const { return cutPercent_[static_cast<std::size_t>(i)]; }
    int statsDisplay() const { return statsDisplay_; }
    SlugMode mode(int slug) const { return slugs_[static_cast<std::size_t>(slug)].mode; }
    int rows(int slug) const { return slugs_[static_cast<std::size_t>(slug)].rows; }
    int skip(int slug) const { return slugs_[static_cast<std::size_t>(slug)].skip; }
    ThresholdCaptions captions() const { return thresholdCaptions(neutral_, skip(kPoorSlug), skip(kRichSlug)); }
    std::string strategyName(int entry) const;  // 0, 1 playing; 2, 3 betting of slots 0, 1

    const grid::GridDescription& zonesGrid() const { return zones_; }
    const grid::GridDescription& playZoneGrid(int slug) const { return slugs_[idx(slug)].playZone; }
    const grid::GridDescription& countGrid(int slug) const { return slugs_[idx(slug)].count; }
    const grid::GridDescription& betGrid(int slug) const { return slugs_[idx(slug)].bets; }

    // --- the user's changes
    void setNeutral(int value);     // -40..40
    void setSkip(int slug, int value);  // 0..10
    void setRows(int slug, int value);  // 1..mostRows
    void setMode(int slug, SlugMode mode);
    void setSeat(int seat);  // 1..7
    void setCutPercent(int i, int value);
    void setStatsDisplay(int index);  // 0..4
    // A cell entry: checked, and on acceptance shown (and, in the count and
    // bet tables, stored at once).
    grid::EntryCheck enter(TrackingGrid grid, int slug, const grid::CellEntry& entry);

    // A strategy slot's entry (0..3) after a chooser or editor picked it.
    void setStrategy(int entry, int number, const std::string& name);

private:
    struct Slug {
        SlugMode mode = SlugMode::Disabled;
        int rows = 1;
        bool rowsChanged = false;  // the user spun the rows: store them
        int skip = 0;
        grid::GridDescription playZone;
        grid::GridDescription count;
        grid::GridDescription bets;
    };
    static std::size_t idx(int slug) { return static_cast<std::size_t>(slug); }
    static constexpr int kBothSlugs = -1;
    // The tables' rows and "RC" labels; `refill` (a slug, or both) is filled
    // again from the set shown.
    void applyRowCount(int refill);
    void fillTables(int slug);
    grid::GridDescription& gridOf(TrackingGrid which, int slug);
    grid::EntryCheck enterZones(const grid::CellEntry& e, double value);
    grid::EntryCheck enterPlayZone(int slug, const grid::CellEntry& e, double value);
    grid::EntryCheck enterCount(int slug, const grid::CellEntry& e, double value, const std::string& typed);
    grid::EntryCheck enterBet(int slug, const grid::CellEntry& e, double value);

    SimSetupRecord& setup_;
    int zoneSet_ = 0;
    int neutral_ = 0;
    int seat_ = 1;
    std::array<int, 3> cutPercent_{};
    int statsDisplay_ = 0;
    grid::GridDescription zones_;
    std::array<Slug, 2> slugs_;
};

// The slug's name as messages say it.
std::string slugName(int slug);

}  // namespace zb::shuffle

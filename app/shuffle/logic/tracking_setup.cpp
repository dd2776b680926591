// The shuffle-tracking set-up; see tracking_setup.h.
#include "app/shuffle/logic/tracking_setup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/format/number_format.h"

namespace zb::shuffle {

namespace {

// Carries the tracking fields between a set-up record and the text grids and spinners of one
// window. The record holds two slices, picked by zoneSet_; loadIt turns the current slice into
// cell text and saveStuff parses the text back, so saveStuff has to run before zoneSet_ changes.
// Cell entries pass through enter, which checks the number and hands it to the routine of its
// grid. Accepted count and bet numbers reach the record at once, while zone and play-zone entries
// wait in their cells for saveStuff. Row counts, labels and refills of the running-count tables
// all go through applyRowCount.
constexpr int kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr int kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr double kSingleMax = static_cast<double>(std::numeric_limits<float>::max());

// The order is that of the record's rows; row r here appears in grid row r + 1, below the
// headings.
const std::array<const char*, kPlayZoneRows> kPlayZoneLabels = {"Cut", "Start Card", "Length (Playing)",
                                                                 "Pseudo-Length", "Adjustment"};

std::size_t u(int i) {
    return static_cast<std::size_t>(i);
}

std::string whole(long long v) {
    return std::to_string(v);
}

// A Single in its shortest decimal form ("1.5", "-1", "0.1").
std::string single(float v) {
    // This also catches negative zero, which fillTables produces by negating a stored 0 and which
    // would otherwise print as "-0".
    if (v == 0.0f) return "0";
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminator, so the end comes from r.ptr; a float's shortest form stays
    // well within 32 characters.
    return std::string(buf, r.ptr);
}

// A number with two decimals at most, as the adjustment row shows x / 100.
std::string hundredths(int stored) {
    std::string s = fmt::formatNumber(stored / 100.0, "0.##");
    // A whole value may come back with a bare point, as "2." for a stored 200.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

double numberIn(const std::string& text) {
    return fmt::readShownNumber(text).value_or(0.0);
}

// Out-of-range values are pulled to the nearest limit, so 40000 is stored as 32767. Entries that
// must be refused instead are tested with fitsInt16 first.
std::int16_t roundedInt16(double v) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(fmt::roundHalfEven(v), kInt16Min, kInt16Max));
}

bool fitsInt16(double v) {
    const std::int64_t r = fmt::roundHalfEven(v);
    return r >= kInt16Min && r <= kInt16Max;
}

std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Row 0 and column 0 are fixed headings, so record row r sits at grid row r + 1 throughout.
grid::GridDescription labelledGrid(int rows, const std::vector<std::string>& heads) {
    grid::GridDescription g(rows, static_cast<int>(heads.size()));
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 0; c < g.cols(); ++c) {
        g.setText(0, c, heads[u(c)]);
        if (c > 0) g.setColAlignment(c, grid::Alignment::CentreCentre);
    }
    return g;
}

void markEditable(grid::GridDescription& g) {
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        for (int c = g.fixedCols(); c < g.cols(); ++c) g.cell(r, c).editable = true;
}

}  // namespace

std::string slugName(int slug) {
    return slug == kPoorSlug ? "Poor slug" : "Rich slug";
}

// ---------------------------------------------------------------- pieces

bool needsFirstUseDefaults(const SimSetupRecord& s) {
    // The defaults set this count to 1 and saveStuff stores at least 1, so a record that has been
    // through either no longer qualifies.
    return s.StCountStart[kPoorSlug][0] == 0;
}

// Modes, play-zone cards, multipliers and bets are set for zone set A alone. Fields not assigned
// here, such as StNeutral, StSkip and set B's modes and bets, keep what the record holds.
void applyFirstUseDefaults(SimSetupRecord& s) {
    s.StPercent[0] = 100;
    s.StPercent[1] = 100;
    s.StMode = 0;
    s.StSeatOffset = 0;
    s.StZoneC = {};
    s.StZoneTableB = {};
    s.StZoneA = {};
    s.StZoneTableA = {};
    s.StCountTable = {};
    s.StEnable[kPoorSlug][0] = static_cast<std::int16_t>(SlugMode::Counting);
    s.StEnable[kRichSlug][0] = static_cast<std::int16_t>(SlugMode::Counting);
    s.StZoneA[0][0] = 1;
    s.StZoneA[1][0] = 39;
    // One line per slug, poor first, in the order Cut, Start Card, Length, Pseudo-Length; the
    // Adjustment stays at the 0 it was cleared to.
    const std::array<std::array<std::int16_t, 4>, 2> card = {{{234, 312, 228, 312}, {52, 260, 72, 156}}};
    for (int slug = 0; slug < 2; ++slug)
        for (int r = 0; r < 4; ++r) s.StZoneTableA[u(r)][u(slug)][0] = card[u(slug)][u(r)];
    for (int slug = 0; slug < 2; ++slug)
        for (int set = 0; set < kZoneSets; ++set) s.StCountStart[u(slug)][u(set)] = 1;
    // The table is stored negated, so the window shows a multiplier of 1 for the poor slug and
    // -1.5 for the rich one.
    for (int r = 0; r < kCountTableRows; ++r) {
        s.StCountTable[u(r)][kPoorSlug][0][0] = -1.0f;
        s.StCountTable[u(r)][kRichSlug][0][0] = 1.5f;
    }
    // 16 unpacks to 16 units on one hand.
    for (int r = 0; r < kBetTableRows; ++r) {
        s.StBetTable[u(r)][kPoorSlug][0] = 16;
        s.StBetTable[u(r)][kRichSlug][0] = 16;
    }
}

// The poor slug counts up from neutral and the rich one down from neutral - 1, so the two tables
// share no count. With neutral 0 and 3 rows the labels are 0, 1, >=2 and -1, -2, <= -3.
std::vector<std::string> runningCountLabels(int neutral, int rows, int slug) {
    std::vector<std::string> labels;
    for (int b = 1; b <= rows; ++b) {
        const bool last = b == rows;
        if (slug == kPoorSlug)
            labels.push_back(last ? ">=" + whole(neutral + rows - 1) : whole(neutral + b - 1));
        else
            labels.push_back(last ? "<= " + whole(neutral - rows) : whole(neutral - b));
    }
    return labels;
}

// With neutral 1, poor skip 2 and rich skip 1 the captions say >= 3 and < 0; counts 0 to 2 then
// belong to neither slug.
ThresholdCaptions thresholdCaptions(int neutral, int poorSkip, int richSkip) {
    return {"If Tracking Zone RC >= " + whole(poorSkip + neutral) + " (Poor slug)",
            "If Tracking Zone RC < " + whole(neutral - richSkip) + " (Rich slug)"};
}

// 2016 gives 16 units and 2 + 1 = 3 hands. Division truncates toward zero, so -5 gives -5 units
// and one hand.
Bet unpackBet(std::int16_t v) {
    return {v % 1000, v / 1000 + 1};
}

// 16 units on 3 hands pack to 2016; 0 units on 34 hands would need 33000 and give nothing.
// enterBet then refuses the entry, and saveStuff leaves the stored bet alone.
std::optional<std::int16_t> packBet(double units, double hands) {
    const double v = units + (hands - 1) * 1000;
    if (!fitsInt16(v)) return std::nullopt;
    return roundedInt16(v);
}

SlugLayout slugLayout(SlugMode mode) {
    switch (mode) {
        case SlugMode::Counting: return {true, true, false, true, true};
        case SlugMode::FixedBets: return {true, false, true, true, false};
        case SlugMode::Disabled: break;
    }
    return {};
}

// A disabled slug gets the higher limit too, so loading it does not cut a count of up to 20 rows.
int mostRows(SlugMode mode) {
    return mode == SlugMode::Counting ? kCountTableRows : kMostRows;
}

// ---------------------------------------------------------------- the window's state

TrackingSetup::TrackingSetup(SimSetupRecord& setup) : setup_(setup) {
    // The defaults must be in the record before loadIt reads it.
    if (needsFirstUseDefaults(setup_)) applyFirstUseDefaults(setup_);
    // loadIt does not read StMode, so the display chosen here survives a change of zone set.
    statsDisplay_ = std::clamp<int>(setup_.StMode, 0, 4);
    loadIt();
}

std::string TrackingSetup::strategyName(int entry) const {
    // A set-up that never had a name there holds zero bytes.
    std::string name = setup_.StStrategyNames[u(entry)];
    // Zero bytes go first, because trimmed strips blanks and tabs alone and would stop at the
    // padding.
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    return trimmed(name);
}

// Replaces whatever the controls hold, so entries not yet stored are lost unless saveStuff ran
// before. Neutral count, seat and cut percentages have no zone index and are common to both sets.
void TrackingSetup::loadIt() {
    const std::size_t z = u(zoneSet_);
    neutral_ = setup_.StNeutral;
    for (int i = 0; i < 3; ++i) cutPercent_[u(i)] = setup_.StPercent[u(i)];
    // The seat is stored as ten times its distance from seat 1: 30 gives 30 / 10 + 1 = seat 4.
    seat_ = std::clamp<int>(static_cast<int>(fmt::roundHalfEven(setup_.StSeatOffset / 10.0)) + 1, 1, 7);
    for (int slug = 0; slug < 2; ++slug) {
        Slug& sl = slugs_[u(slug)];
        const int m = setup_.StEnable[u(slug)][z];
        // A number outside 0 to 2 is treated as disabled, so the cast yields a named mode.
        sl.mode = m >= 0 && m <= 2 ? static_cast<SlugMode>(m) : SlugMode::Disabled;
        // A stored count above what the mode shows is kept unless the user
        // spins the rows.
        sl.rows = std::clamp<int>(setup_.StCountStart[u(slug)][z], 1, mostRows(sl.mode));
        sl.rowsChanged = false;
        sl.skip = setup_.StSkip[u(slug)][z];
        sl.playZone = labelledGrid(kPlayZoneRows + 1, {"", "Card", "Error"});
        for (int r = 0; r < kPlayZoneRows; ++r) {
            sl.playZone.setText(r + 1, 0, kPlayZoneLabels[u(r)]);
            const int card = setup_.StZoneTableA[u(r)][u(slug)][z];
            const int error = setup_.StZoneTableB[u(r)][u(slug)][z];
            sl.playZone.setText(r + 1, 1, r == kAdjustmentRow ? hundredths(card) : whole(card));
            sl.playZone.setText(r + 1, 2, r == kAdjustmentRow ? hundredths(error) : whole(error));
        }
        markEditable(sl.playZone);
        // Fixed bets alone hides the two pseudo rows. Height 0 leaves their text in place, and
        // saveStuff still stores it.
        const bool pseudo = slugLayout(sl.mode).pseudoRows || sl.mode == SlugMode::Disabled;
        for (int r = 4; r <= 5; ++r) sl.playZone.setRowHeight(r, pseudo ? grid::GridDescription::kDefaultHeight : 0);
    }
    zones_ = labelledGrid(3, {"", "Zone1", "Zone2", "Error"});
    zones_.setText(1, 0, "Start Card");
    zones_.setText(2, 0, "Length");
    for (int r = 0; r < 2; ++r) {
        zones_.setText(r + 1, 1, whole(setup_.StZoneA[u(r)][z]));
        zones_.setText(r + 1, 2, whole(setup_.StZoneB[u(r)][z]));
        zones_.setText(r + 1, 3, whole(setup_.StZoneC[u(r)][z]));
    }
    markEditable(zones_);
    // Comes last because it needs the neutral count and the row counts read above.
    applyRowCount(kBothSlugs);
}

// Rebuilding a table reads its cells from the record again, which keeps numbers taken by
// enterCount and enterBet, since those are already stored there. A table that is not rebuilt just
// gets new labels.
void TrackingSetup::applyRowCount(int refill) {
    for (int slug = 0; slug < 2; ++slug) {
        Slug& sl = slugs_[u(slug)];
        const std::vector<std::string> labels = runningCountLabels(neutral_, sl.rows, slug);
        // The slug whose rows were spun is filled again from the set shown;
        // the other keeps what its cells show.
        if (slug == refill || refill == kBothSlugs || sl.count.rows() != sl.rows + 1) {
            sl.count = labelledGrid(sl.rows + 1, {"RC", "Mult", "Add"});
            sl.bets = labelledGrid(sl.rows + 1, {"RC", "Units", "Hands"});
            markEditable(sl.count);
            markEditable(sl.bets);
            fillTables(slug);
        }
        // Both slugs are relabelled on every call, because a new neutral count shifts both.
        for (int b = 1; b <= sl.rows; ++b) {
            sl.count.setText(b, 0, labels[u(b - 1)]);
            sl.bets.setText(b, 0, labels[u(b - 1)]);
        }
    }
}

void TrackingSetup::fillTables(int slug) {
    Slug& sl = slugs_[u(slug)];
    const std::size_t z = u(zoneSet_);
    for (int r = 0; r < sl.rows; ++r) {
        // In fixed-bets mode there can be 20 rows but the count table holds 11; the count cells
        // beyond stay blank.
        if (r < kCountTableRows) {
            sl.count.setText(r + 1, 1, single(-setup_.StCountTable[u(r)][u(slug)][0][z]));
            sl.count.setText(r + 1, 2, single(-setup_.StCountTable[u(r)][u(slug)][1][z]));
        }
        const Bet bet = unpackBet(setup_.StBetTable[u(r)][u(slug)][z]);
        sl.bets.setText(r + 1, 1, whole(bet.units));
        sl.bets.setText(r + 1, 2, whole(bet.hands));
    }
}

// The inverse of loadIt for the current zone set, working from the cell text. Table rows beyond
// the count shown keep their stored values.
void TrackingSetup::saveStuff() {
    const std::size_t z = u(zoneSet_);
    setup_.StNeutral = static_cast<std::int16_t>(neutral_);
    setup_.StMode = static_cast<std::int16_t>(statsDisplay_);
    setup_.StSeatOffset = static_cast<std::int16_t>(10 * (seat_ - 1));
    for (int i = 0; i < 3; ++i) setup_.StPercent[u(i)] = static_cast<std::int16_t>(cutPercent_[u(i)]);
    for (int slug = 0; slug < 2; ++slug) {
        const Slug& sl = slugs_[u(slug)];
        setup_.StEnable[u(slug)][z] = static_cast<std::int16_t>(sl.mode);
        for (int r = 0; r < kPlayZoneRows; ++r) {
            // An adjustment shown as 1.25 is stored as 125.
            const double scale = r == kAdjustmentRow ? 100.0 : 1.0;
            setup_.StZoneTableA[u(r)][u(slug)][z] = roundedInt16(scale * numberIn(sl.playZone.text(r + 1, 1)));
            setup_.StZoneTableB[u(r)][u(slug)][z] = roundedInt16(scale * numberIn(sl.playZone.text(r + 1, 2)));
        }
        for (int r = 0; r < sl.rows; ++r) {
            if (r < kCountTableRows)
                for (int c = 0; c < 2; ++c)
                    setup_.StCountTable[u(r)][u(slug)][u(c)][z] =
                        static_cast<float>(-numberIn(sl.count.text(r + 1, c + 1)));
            if (const auto bet = packBet(numberIn(sl.bets.text(r + 1, 1)), numberIn(sl.bets.text(r + 1, 2))))
                setup_.StBetTable[u(r)][u(slug)][z] = *bet;
        }
        // A stored count above the mode's limit was merely cut for display and is left alone
        // unless the user spun the rows. A stored 15 in counting mode shows 11 rows and stays 15.
        if (sl.rowsChanged || setup_.StCountStart[u(slug)][z] <= mostRows(sl.mode))
            setup_.StCountStart[u(slug)][z] = static_cast<std::int16_t>(sl.rows);
        setup_.StSkip[u(slug)][z] = static_cast<std::int16_t>(sl.skip);
    }
    // copyTracking also carries a row 2 of these fields; it has no cell here and is not touched.
    for (int r = 0; r < 2; ++r) {
        setup_.StZoneA[u(r)][z] = roundedInt16(numberIn(zones_.text(r + 1, 1)));
        setup_.StZoneB[u(r)][z] = roundedInt16(numberIn(zones_.text(r + 1, 2)));
        setup_.StZoneC[u(r)][z] = roundedInt16(numberIn(zones_.text(r + 1, 3)));
    }
}

void TrackingSetup::switchZoneSet(int set) {
    // Choosing the set already shown does nothing, so its cells are not reloaded.
    if (set < 0 || set >= kZoneSets || set == zoneSet_) return;
    // saveStuff writes to the slice zoneSet_ names, so it must run before the index moves.
    saveStuff();
    zoneSet_ = set;
    loadIt();
}

// Unlike the other spinners, this one writes to the record at once. The poor slug's tables are
// refilled, while the rich slug's cells stay and get new labels.
void TrackingSetup::setNeutral(int value) {
    neutral_ = std::clamp(value, -40, 40);
    setup_.StNeutral = static_cast<std::int16_t>(neutral_);
    applyRowCount(kPoorSlug);
}

void TrackingSetup::setSkip(int slug, int value) {
    slugs_[u(slug)].skip = std::clamp(value, 0, 10);
    applyRowCount(kPoorSlug);
}

// rowsChanged lets saveStuff replace a stored count above the mode's limit. Rows that come into
// view are filled from the record.
void TrackingSetup::setRows(int slug, int value) {
    Slug& sl = slugs_[u(slug)];
    sl.rows = std::clamp(value, 1, mostRows(sl.mode));
    sl.rowsChanged = true;
    applyRowCount(slug);
}

void TrackingSetup::setMode(int slug, SlugMode mode) {
    Slug& sl = slugs_[u(slug)];
    sl.mode = mode;
    // Rows are cut but never added. rowsChanged is not set here, so going from 15 fixed-bet rows
    // to counting shows 11 and by itself leaves a stored 15 in place.
    if (sl.rows > mostRows(mode)) {
        sl.rows = mostRows(mode);
        applyRowCount(slug);
    }
    const bool pseudo = slugLayout(mode).pseudoRows || mode == SlugMode::Disabled;
    for (int r = 4; r <= 5; ++r) sl.playZone.setRowHeight(r, pseudo ? grid::GridDescription::kDefaultHeight : 0);
}

void TrackingSetup::setSeat(int seat) {
    seat_ = std::clamp(seat, 1, 7);
}

void TrackingSetup::setCutPercent(int i, int value) {
    // The third percentage is signed, the first two are not.
    cutPercent_[u(i)] = i == 2 ? std::clamp(value, -70, 70) : std::clamp(value, 0, 100);
}

void TrackingSetup::setStatsDisplay(int index) {
    statsDisplay_ = std::clamp(index, 0, 4);
}

// Goes straight to the record, where strategyName reads it back; names are cut to 24 characters.
void TrackingSetup::setStrategy(int entry, int number, const std::string& name) {
    setup_.StStrategyNumbers[u(entry)] = static_cast<std::int16_t>(number);
    setup_.StStrategyNames[u(entry)] = name.substr(0, 24);
}

// ---------------------------------------------------------------- cell entries

grid::EntryCheck TrackingSetup::enter(TrackingGrid which, int slug, const grid::CellEntry& e) {
    const std::string typed = trimmed(e.text);
    if (typed.empty()) {
        // The cell shows 0; the set-up takes it when the controls are stored.
        gridOf(which, slug).setText(e.row, e.col, "0");
        return grid::EntryCheck::accept("0");
    }
    const std::optional<double> value = fmt::readShownNumber(typed);
    // NaN compares false with every bound, hence the separate isfinite. The bound keeps the cast
    // to float in enterCount finite.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > kSingleMax) return grid::EntryCheck::refuse(kNonNumeric);
    switch (which) {
        case TrackingGrid::Zones: return enterZones(e, *value);
        case TrackingGrid::PlayZone: return enterPlayZone(slug, e, *value);
        case TrackingGrid::Count: return enterCount(slug, e, *value, typed);
        case TrackingGrid::Bet: return enterBet(slug, e, *value);
    }
    return grid::EntryCheck::refuse(kNonNumeric);
}

grid::GridDescription& TrackingSetup::gridOf(TrackingGrid which, int slug) {
    switch (which) {
        case TrackingGrid::PlayZone: return slugs_[u(slug)].playZone;
        case TrackingGrid::Count: return slugs_[u(slug)].count;
        case TrackingGrid::Bet: return slugs_[u(slug)].bets;
        case TrackingGrid::Zones: break;
    }
    return zones_;
}

grid::EntryCheck TrackingSetup::enterZones(const grid::CellEntry& e, double value) {
    // Fractions are dropped toward zero, so 12.9 becomes 12.
    const double t = std::trunc(value);
    if (!fitsInt16(t))
        return grid::EntryCheck::refuse("The tracking zones' " + zones_.text(0, e.col) + " " + zones_.text(e.row, 0) +
                                        " must lie between -32768 and 32767.");
    zones_.setText(e.row, e.col, whole(static_cast<long long>(t)));
    return grid::EntryCheck::accept(zones_.text(e.row, e.col));
}

grid::EntryCheck TrackingSetup::enterPlayZone(int slug, const grid::CellEntry& e, double value) {
    Slug& sl = slugs_[u(slug)];
    // e.row counts the heading row, hence the + 1.
    const bool adjustment = e.row == kAdjustmentRow + 1;
    const double stored = adjustment ? 100.0 * value : std::trunc(value);
    if (!fitsInt16(stored)) {
        const std::string limits = adjustment ? "-327.68 and 327.67" : "-32768 and 32767";
        return grid::EntryCheck::refuse("The " + slugName(slug) + "'s " + sl.playZone.text(e.row, 0) + " " +
                                        sl.playZone.text(0, e.col) + " must lie between " + limits + ".");
    }
    // An adjustment keeps the text as typed until the next load: 1.234 is stored as 123 and then
    // shows as 1.23.
    const std::string shown = adjustment ? trimmed(e.text) : whole(static_cast<long long>(stored));
    sl.playZone.setText(e.row, e.col, shown);
    return grid::EntryCheck::accept(shown);
}

grid::EntryCheck TrackingSetup::enterCount(int slug, const grid::CellEntry& e, double value, const std::string& typed) {
    Slug& sl = slugs_[u(slug)];
    sl.count.setText(e.row, e.col, typed);
    const int r = e.row - 1;
    // Rows past the eleventh have no place in the record, so the index is checked before writing.
    if (r >= 0 && r < kCountTableRows && e.col >= 1 && e.col <= 2)
        setup_.StCountTable[u(r)][u(slug)][u(e.col - 1)][u(zoneSet_)] = static_cast<float>(-value);
    return grid::EntryCheck::accept(typed);
}

grid::EntryCheck TrackingSetup::enterBet(int slug, const grid::CellEntry& e, double value) {
    Slug& sl = slugs_[u(slug)];
    const double t = std::trunc(value);
    // Units and hands share one stored number, so the column not typed in is read from the grid.
    // Typing 25 units beside 2 hands stores 1025.
    const int other = e.col == 1 ? 2 : 1;
    const double units = e.col == 1 ? t : numberIn(sl.bets.text(e.row, other));
    const double hands = e.col == 2 ? t : numberIn(sl.bets.text(e.row, other));
    const std::optional<std::int16_t> packed = packBet(units, hands);
    if (!packed)
        return grid::EntryCheck::refuse("The bet in row " + whole(e.row) + " of the " + slugName(slug) +
                                        "'s table does not fit: Units + (Hands - 1) x 1000 must lie between "
                                        "-32768 and 32767.");
    const std::string shown = whole(static_cast<long long>(t));
    sl.bets.setText(e.row, e.col, shown);
    const int r = e.row - 1;
    if (r >= 0 && r < kBetTableRows) setup_.StBetTable[u(r)][u(slug)][u(zoneSet_)] = *packed;
    return grid::EntryCheck::accept(shown);
}

}  // namespace zb::shuffle

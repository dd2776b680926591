// The one planner of worker shares: how the rounds of a run (a simulation,
// or one item of a batch) are cut into the shares of worker processes.
//
// The rounds are counted in the rule's unit (a simulation's chunk of
// 1,000,000 rounds, a batch's 5,000,000) and split over the workers: every
// worker but worker 1 gets the same whole share (the units over the
// workers, halves to even) and worker 1 takes the rest, so that the shares
// always add up to the run.
//   1. Shares below the rule's smallest share are not worth a process: the
//      workers are halved (halves to even, never below 1), at most twice.
//   2. Worker 1's rest, by the rule's first share:
//      - Fraction (the simulation): the rest may hold a fraction of a unit;
//        a share of 0 halves the workers like any small share; while worker
//        1 would be left with nothing (or less) a worker is dropped, the
//        share staying as it was.
//      - WholeUnits (the batch): the run is a whole number of units (halves
//        to even); a share of 0 does not count as a small share but halves
//        the workers once more after step 1; while worker 1 would be left
//        with less than one unit a worker is dropped and the share cut again
//        over those left. A single worker plays every unit.
// What a caller refuses (rounds that are not a number, shares too large to
// count, a run below one chunk) is the caller's.
#pragma once

namespace zb::run {

struct ShareRule {
    enum class First { Fraction, WholeUnits };
    double unitMillions = 1;  // a share's unit, in millions of rounds
    First first = First::Fraction;
    int smallestShare = 3;  // shares below this many units halve the workers
};

// The simulation: 1,000,000-round chunks, a fractional first share.
inline constexpr ShareRule kSimulationShares{1, ShareRule::First::Fraction, 3};
// A batch item: 5,000,000-round chunks in whole shares, halved while a share is one chunk.
inline constexpr ShareRule kBatchShares{5, ShareRule::First::WholeUnits, 2};

struct SharePlan {
    int workers = 1;
    double units = 0;       // the run in units (whole under WholeUnits)
    double firstShare = 0;  // worker 1's: the rest, in units
    int share = 0;          // every other worker's, in units
};

// The shares of a run of `millions` millions of rounds over at most
// `workers` workers (fewer than 1 counts as 1).
SharePlan planShares(double millions, int workers, const ShareRule& rule);

}  // namespace zb::run

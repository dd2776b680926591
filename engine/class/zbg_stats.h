// The statistics tables of one chunk, behind the engine's getters. Tables
// indexed by seat hold the seat's cells one after another (see the getters
// for the per-seat strides); multi-index tables store the first index fastest.
//
// Every table is declared once, in ZBG_STAT_TABLES: its element type, its
// name (the getter's name; the member is the name with a trailing
// underscore), its number of cells, and whether its getter only returns a
// cell (Plain) or works the cell out (Custom). The list generates the
// members, their clearing at the start of a chunk, the order in which the
// tests hash them, and the plain getters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zbg {

// X(element type, name, cells, getter kind) /* shape */
// The last four are the per-hand loss rebate accumulators (units), by
// true-count and by running-count index; the rebate-adjusted getters read
// them.
#define ZBG_STAT_TABLES(X) \
    X(int32_t, zxsttccntocc, 567, Plain) \
    X(int32_t, zxsttccnthdw, 567, Plain) \
    X(int32_t, zxsttccnthdt, 567, Plain) \
    X(int32_t, zxsttccntRounds, 567, Plain) \
    X(int32_t, zxsttccntpbj, 567, Plain) \
    X(int32_t, zxsttccnttub, 567, Custom) \
    X(int32_t, zxsttccnttwl, 567, Custom) \
    X(int32_t, zxsttccntspl, 567, Plain) \
    X(double, zxsttccntsqr, 567, Plain) \
    X(int32_t, zxsttccntsqh, 567, Plain) \
    X(double, zxsttccntsqn, 567, Plain) \
    X(int32_t, zxstrccntocc, 987, Plain) \
    X(int32_t, zxstrccnthdw, 987, Plain) \
    X(int32_t, zxstrccnthdt, 987, Plain) \
    X(int32_t, zxstrccntpbj, 987, Plain) \
    X(int32_t, zxstrccnttub, 987, Custom) \
    X(int32_t, zxstrccnttwl, 987, Custom) \
    X(int32_t, zxstrccntspl, 987, Plain) \
    X(int32_t, zxply1tablup, 1400, Plain) \
    X(int32_t, zxply1tablupI, 1400, Plain) \
    X(int32_t, zxply1tabdpu, 1400, Plain) \
    X(int32_t, zxply1tabdpuI, 1400, Plain) \
    X(int32_t, zxhtvdocctab, 1400, Plain) \
    X(int32_t, zxspvdocctab, 1400, Plain) \
    X(int32_t, zxtotunbethd, 1400, Plain) \
    X(int32_t, zxtotunbetsp, 1400, Plain) \
    X(int32_t, zxwnbyhandtp, 1400, Plain) \
    X(int32_t, zxpsbyhandtp, 1400, Plain) \
    X(int32_t, zxwnbyhandsp, 1400, Plain) \
    X(int32_t, zxpsbyhandsp, 1400, Plain) \
    X(int32_t, zxstatuwlhnd, 560, Plain) \
    X(int32_t, zxstatbethnd, 560, Plain) \
    X(int32_t, zxstatwindep, 560, Plain) \
    X(int32_t, zxstattiedep, 560, Plain) \
    X(int32_t, zxstatTCdep, 560, Plain) \
    X(int32_t, zxstatRCdep, 560, Plain) \
    X(int32_t, zxstatspldep, 560, Plain) \
    X(int32_t, zxply1tableu1, 392, Plain) \
    X(int32_t, zxply1tableu2, 392, Plain) \
    X(int32_t, zxply1tableu4, 392, Plain) \
    X(int32_t, zxply1tableu5, 392, Plain) \
    X(int32_t, zxply1tableu6, 392, Plain) \
    X(int32_t, zxxBonusNumWon, 140, Custom) /* 20 x 7 */ \
    X(int32_t, zxxBonusTotBet, 7, Plain) \
    X(int32_t, zxxBonusNumBet, 7, Plain) \
    X(int32_t, zxstatcrddep, 80, Plain) \
    X(int32_t, zxstathndocc, 560, Plain) \
    X(int32_t, zxstathndocc2, 80, Plain) \
    X(int32_t, zxstreakunhr, 2940, Custom) /* 420 x 7 */ \
    X(int32_t, zxstreakhurs, 294, Custom) /* 42 x 7 */ \
    X(int32_t, zxstreakhnds, 294, Custom) /* 42 x 7 */ \
    X(int32_t, zxplymdeutab, 70, Custom) /* 10 x 7 */ \
    X(int32_t, zxhndskptot1, 7, Plain) \
    X(int32_t, zxsttccntoccf, 616, Plain) \
    X(int32_t, zxsttccnthdwf, 616, Plain) \
    X(int32_t, zxsttccnthdtf, 616, Plain) \
    X(int32_t, zxsttccntpbjf, 616, Plain) \
    X(int32_t, zxsttccnttubf, 616, Plain) \
    X(int32_t, zxsttccnttwlf, 616, Plain) \
    X(int32_t, zxsttccntsplf, 616, Plain) \
    X(float, zxsttccntsqrf, 616, Plain) \
    X(int32_t, zxsttccntsqhf, 616, Plain) \
    X(float, zxsttccntsqnf, 616, Custom) \
    X(int32_t, zxinf, 70, Plain) \
    X(int32_t, zxinfn, 70, Plain) \
    X(int32_t, zxinfu, 70, Plain) \
    X(int32_t, zxinfb, 200, Plain) \
    X(int32_t, zxinfnb, 200, Plain) \
    X(int32_t, zxinfub, 200, Plain) \
    X(int32_t, zxstrccnttubI, 987, Custom) \
    X(int32_t, zxstrccntINS, 987, Plain) \
    X(int32_t, zxstrccntDD, 987, Plain) \
    X(int32_t, zxstrccntINSub, 987, Plain) \
    X(int32_t, zxstrccntDDub, 987, Plain) \
    X(int32_t, zxsttccnttubI, 567, Custom) \
    X(int32_t, zxsttccntINS, 567, Plain) \
    X(int32_t, zxsttccntDD, 567, Plain) \
    X(int32_t, zxsttccntINSub, 567, Plain) \
    X(int32_t, zxsttccntDDub, 567, Plain) \
    X(int32_t, zxsttccntsplub, 567, Plain) \
    X(int32_t, zxstrccntsplub, 987, Plain) \
    X(int32_t, zxstrccntpbjub, 987, Plain) \
    X(int32_t, zxsttccntpbjub, 567, Plain) \
    X(int32_t, zxsttccntDDwl, 567, Plain) \
    X(int32_t, zxsttccntINSwl, 567, Plain) \
    X(int32_t, zxsttccntSPLwl, 567, Plain) \
    X(int32_t, zxstrccntDDwl, 987, Plain) \
    X(int32_t, zxstrccntINSwl, 987, Plain) \
    X(int32_t, zxstrccntSPLwl, 987, Plain) \
    X(int32_t, zxBonusN2, 7, Plain) \
    X(int32_t, zxBonusN3, 7, Plain) \
    X(int32_t, zxBonusN1, 7, Plain) \
    X(int32_t, zyBonusN, 112, Custom) /* 16 x 7 */ \
    X(int32_t, zzBonusN, 5103, Custom) /* 9 x 7 x 81 */ \
    X(int32_t, zzBonusN2, 5103, Custom) /* 9 x 7 x 81 */ \
    X(int32_t, zxBonusU2, 7, Plain) \
    X(int32_t, zxBonusU3, 7, Plain) \
    X(int32_t, zxBonusU1, 7, Plain) \
    X(int32_t, zyBonusU, 112, Custom) /* 16 x 7 */ \
    X(int32_t, zzBonusU, 5103, Custom) /* 9 x 7 x 81 */ \
    X(int32_t, zzxDealerTotals, 280, Custom) /* 10 x 28 */ \
    X(int32_t, zMiscPots, 29, Plain) \
    X(int32_t, zSessBankrupt, 7, Plain) \
    X(int32_t, zSessMean, 56, Plain) \
    X(double, zSessSD, 56, Plain) \
    X(int32_t, zSessNum, 7, Plain) \
    X(int32_t, zSessTarget, 7, Plain) \
    X(int32_t, zSessLost, 7, Plain) \
    X(int32_t, zSessWon, 7, Plain) \
    X(int32_t, RebateStakeTc, 567, Custom) \
    X(int32_t, RebateExtraTc, 567, Custom) \
    X(int32_t, RebateStakeRc, 987, Custom) \
    X(int32_t, RebateExtraRc, 987, Custom)

struct ZbgStats {
#define ZBG_DECLARE_STAT_TABLE(type, name, cells, kind) type name##_[cells] = {};
    ZBG_STAT_TABLES(ZBG_DECLARE_STAT_TABLE)
#undef ZBG_DECLARE_STAT_TABLE

    // Every table back to zero, as a chunk starts.
    void clearStatistics();
};

// Every table of ZbgStats by its member, for code that treats them all
// alike (X receives the member's name).
#define ZBG_STAT_MEMBER_OF(type, name, cells, kind) X(name##_)
#define ZBG_FOR_EACH_STAT_TABLE(X) ZBG_STAT_TABLES(ZBG_STAT_MEMBER_OF)

// A read-only view of one table: its name and its cells as bytes, for tests
// that compare or hash whole tables without naming offsets.
struct StatTableView {
    const char* name;
    std::span<const std::byte> bytes;
};

// The views of every table, in declaration order.
template <typename Visit>
void forEachStatTable(const ZbgStats& s, Visit&& visit) {
#define ZBG_VISIT_STAT_TABLE(type, name, cells, kind) \
    visit(StatTableView{#name, std::as_bytes(std::span<const type>(s.name##_))});
    ZBG_STAT_TABLES(ZBG_VISIT_STAT_TABLE)
#undef ZBG_VISIT_STAT_TABLE
}

}  // namespace zbg

// The engine object: factory, host hooks, statistics getters.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"

namespace zbg {

// One memset is expanded for each table in ZBG_STAT_TABLES, so a table added to that list is
// cleared with no change here. sizeof must see the whole table, so each member has to be the array
// itself; for a pointer only the pointer's own bytes would be wiped.
void ZbgStats::clearStatistics() {
#define ZBG_CLEAR_STAT_TABLE(type, name, cells, kind) std::memset(name##_, 0, sizeof(name##_));
    ZBG_STAT_TABLES(ZBG_CLEAR_STAT_TABLE)
#undef ZBG_CLEAR_STAT_TABLE
}

inline namespace ZBG_NS {

namespace {

// 2 shifted left by 20 bits is 2,097,152 bytes. It serves both as the alignment and as the unit
// that sizes are rounded up to.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

// Adding kLargePage - 1 before the whole-number division rounds up without moving an exact
// multiple: 2,097,152 stays as it is, while 2,097,153 becomes 4,194,304.
std::size_t largePageRounded(std::size_t size) { return (size + kLargePage - 1) / kLargePage * kLargePage; }

// Kept out of line: the compiler, seeing the class's own operator new and
// this free() side by side, takes the pair for a mismatch.
[[gnu::noinline]] void freeLargePages(void* p) noexcept { std::free(p); }

}  // namespace

void* ZbG::operator new(std::size_t size) {
    const std::size_t rounded = largePageRounded(size);
    // aligned_alloc is given a size that is a multiple of the alignment, as the C standard first
    // required of it. The rounding also lets the advice below cover whole pages.
    void* p = std::aligned_alloc(kLargePage, rounded);
    // An operator new that may throw must not return null, because the new expression would go on
    // to construct the object at that address.
    if (p == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: without large pages the object works just the same.
    (void)madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return p;
}

// The memory came from aligned_alloc, so it has to go back through free. The size is left unnamed
// because free does not need it.
void ZbG::operator delete(void* p, std::size_t) noexcept { freeLargePages(p); }

// Valid indexes run from 0 to size - 1. With size 567, index 566 passes, while 567 and -1 throw
// with the text "outside 0..566".
void ZbG::checkIndex(int64_t i, int64_t size) {
    if (i < 0 || i >= size)
        throw std::out_of_range("statistics index " + std::to_string(i) + " outside 0.." + std::to_string(size - 1));
}

namespace {

// A batch table's cell, read by `get` from the batch builds' tables after a
// range check (the other builds have no tables and answer 0).
template <class Part, class Get>
int32_t batchTableValue(const Part& part, int32_t i, int32_t size, Get get) {
    // The branch is chosen while compiling and depends on the template parameter, so part.tables
    // is never looked up for a placeholder that has no such member. An ordinary if would not
    // compile in those builds.
    if constexpr (std::is_same_v<Part, quillam::BatchState>) {
        if (i < 0 || i >= size)
            throw std::out_of_range("statistics index " + std::to_string(i) + " outside 0.." +
                                    std::to_string(size - 1));
        return get(part.tables, i);
    } else {
        (void)part, (void)i, (void)size, (void)get;
        // No range check happens on this path: an index that throws in a batch build gives 0 here.
        return 0;
    }
}

}  // namespace

// With a per-hand loss rebate the money and unit getters report the figures
// net of the rebate: c = (1000 - RebateFactor) / 1000 of the rebated stakes.
int32_t ZbG::rebateAdjusted(RebateKind kind, int32_t stored, bool byTrueCount, int32_t i) const {
    // Only -1 switches the adjustment on; with any other value the stored figure passes through
    // untouched. The caller has to range-check i first, since it is used below without a check.
    if (setup.RebatePerHand != -1) return stored;
    const double a = byTrueCount ? stats.RebateStakeTc_[i] : stats.RebateStakeRc_[i];
    const double b = byTrueCount ? stats.RebateExtraTc_[i] : stats.RebateExtraRc_[i];
    // A RebateFactor of 100 gives c = 0.9. With stored 100, a = 10 and b = 5, Units gives 100 - 27
    // = 73, Money gives 100 + 135 = 235 and StakeOnly gives 100 - 9 = 91. A factor of 1000 makes c
    // zero and leaves the figure as stored.
    const double c = (1000.0 - setup.RebateFactor) / 1000.0;
    switch (kind) {
        case RebateKind::Units: return roundToLong(stored - c * 2.0 * (a + b));
        case RebateKind::Money: return roundToLong(stored + c * 10.0 * (a + b));
        case RebateKind::StakeOnly: return roundToLong(stored - c * a);
    }
    return stored;
}

// Function and context are kept as a pair, and the context is handed back on each call. A null
// function turns yielding off, because yieldToHost tests it first.
void ZbG::setYieldFunction(YieldFunction fn, void* context) {
    yieldFn_ = fn;
    yieldContext_ = context;
}

void ZbG::setMessageFunction(MessageFunction fn, void* context) {
    messageFn_ = fn;
    messageContext_ = context;
}

void ZbG::showMessage(const std::string& text) {
    // The text is stored before the callback runs, so lastMessage() already returns it inside the
    // callback, and also when no function is set.
    lastMessage_ = text;
    if (messageFn_) messageFn_(messageContext_, text.c_str());
}

// ---- statistics getters

// The getters that only return a cell, one for each table declared Plain.
#define ZBG_GETTER_Plain(type, name, cells)   \
    type ZbG::name(int32_t i) {                \
        checkIndex(i, cells);                  \
        return stats.name##_[i];               \
    }
// Expands to nothing, so a table declared Custom gets no body here and needs one written by hand
// below.
#define ZBG_GETTER_Custom(type, name, cells)
// The kind is pasted onto ZBG_GETTER_, so the word in the table list picks the macro that makes
// the body.
#define ZBG_DEFINE_GETTER(type, name, cells, kind) ZBG_GETTER_##kind(type, name, cells)
ZBG_STAT_TABLES(ZBG_DEFINE_GETTER)
#undef ZBG_DEFINE_GETTER
#undef ZBG_GETTER_Custom
#undef ZBG_GETTER_Plain

// The getters that work their cell out.

int32_t ZbG::zxsttccnttub(int32_t i) {
    checkIndex(i, 567);
    // The flag true picks the RebateStakeTc_ and RebateExtraTc_ cells, which are read at the same
    // index i as the figure itself.
    return rebateAdjusted(RebateKind::Units, stats.zxsttccnttub_[i], true, i);
}

int32_t ZbG::zxsttccnttwl(int32_t i) {
    checkIndex(i, 567);
    return rebateAdjusted(RebateKind::Money, stats.zxsttccnttwl_[i], true, i);
}

int32_t ZbG::zxstrccnttub(int32_t i) {
    checkIndex(i, 987);
    // Here the flag is false, so the adjustment comes from the RebateStakeRc_ and RebateExtraRc_
    // cells.
    return rebateAdjusted(RebateKind::Units, stats.zxstrccnttub_[i], false, i);
}

int32_t ZbG::zxstrccnttwl(int32_t i) {
    checkIndex(i, 987);
    return rebateAdjusted(RebateKind::Money, stats.zxstrccnttwl_[i], false, i);
}

// The index build's report tables; 0 in the other builds.
#if ZBG_INDEX_BUILD
double ZbG::GetReport1(int32_t i) {
    checkIndex(i, kReportSlots);
    return index.StandSum[i];
}

float ZbG::GetReport4(int32_t i) {
    checkIndex(i, kBuckets);
    return index.GainByBucket[i];
}

double ZbG::GetReport2(int32_t i) {
    checkIndex(i, kReportSlots);
    return index.HitSum[i];
}

double ZbG::GetReport3(int32_t i) {
    checkIndex(i, kReportSlots);
    return index.WeightSum[i];
}

int32_t ZbG::zHardHitI(int32_t i) {
    checkIndex(i, kHardHitSlots);
    return index.HardHitI[i];
}

int32_t ZbG::zHardHitn(int32_t i) {
    checkIndex(i, kHardHitSlots);
    return index.HardHitN[i];
}
#else
// In these builds the index is ignored, so no value of it throws.
double ZbG::GetReport1(int32_t) { return 0; }

float ZbG::GetReport4(int32_t) { return 0; }

double ZbG::GetReport2(int32_t) { return 0; }

double ZbG::GetReport3(int32_t) { return 0; }

int32_t ZbG::zHardHitI(int32_t) { return 0; }

int32_t ZbG::zHardHitn(int32_t) { return 0; }
#endif

int32_t ZbG::zQLMwlsq(int32_t i) {
    return batchTableValue(batch, i, quillam::kCells,
                           [](const auto& t, int32_t k) { return quillam::BatchTables::wrapAdd(t.QLMwlsq()[k], 0); });
}

// Adds the adjustment cell at the same index to the cell that zQLMwlsq returns; zQLMwlsq takes the
// same path with 0 in its place.
int32_t ZbG::zQLMwlsqRSA(int32_t i) {
    return batchTableValue(batch, i, quillam::kCells,
                           [](const auto& t, int32_t k) { return quillam::BatchTables::wrapAdd(t.QLMwlsq()[k], t.QLMwlsqRSAdj()[k]); });
}

int32_t ZbG::zQLMwlRSA(int32_t i) {
    return batchTableValue(batch, i, quillam::kCells,
                           [](const auto& t, int32_t k) { return quillam::BatchTables::wrapAdd(t.QLMwl()[k], t.QLMwlRSAdj()[k]); });
}

int32_t ZbG::zxstatskidep(int32_t) { return 0; }

int32_t ZbG::zxxBonusNumWon(int32_t i, int32_t j) {
    // The table is flat with i running fastest, so i = 3, j = 2 reads cell 43. The first check
    // stops i = 20, j = 0 from silently reading the cell of i = 0, j = 1; the second limits j to
    // 0..6, since 140 = 20 * 7.
    checkIndex(i, 20); checkIndex(i + 20 * j, 140);
    return stats.zxxBonusNumWon_[i + 20 * j];
}

int32_t ZbG::zxstathndcnt(int32_t) { return 0; }

int32_t ZbG::zxstreakunhr(int32_t i, int32_t j) {
    checkIndex(i, 420); checkIndex(i + 420 * j, 2940);
    return stats.zxstreakunhr_[i + 420 * j];
}

int32_t ZbG::zxstreakhurs(int32_t i, int32_t j) {
    checkIndex(i, 42); checkIndex(i + 42 * j, 294);
    return stats.zxstreakhurs_[i + 42 * j];
}

int32_t ZbG::zxstreakhnds(int32_t i, int32_t j) {
    checkIndex(i, 42); checkIndex(i + 42 * j, 294);
    return stats.zxstreakhnds_[i + 42 * j];
}

int32_t ZbG::zxplymdeutab(int32_t i, int32_t j) {
    checkIndex(i, 10); checkIndex(i + 10 * j, 70);
    return stats.zxplymdeutab_[i + 10 * j];
}

int32_t ZbG::zxsttccntsqnf(int32_t i) {
    checkIndex(i, 616);
    // Rounding comes before the cast because the cast alone would cut the fraction off: 3.5 gives
    // 4 here, not 3, and 2.5 gives 2.
    return static_cast<int32_t>(roundHalfEven(stats.zxsttccntsqnf_[i]));
}

int32_t ZbG::zxstrccnttubI(int32_t i) {
    checkIndex(i, 987);
    return rebateAdjusted(RebateKind::StakeOnly, stats.zxstrccnttubI_[i], false, i);
}

int32_t ZbG::zxsttccnttubI(int32_t i) {
    checkIndex(i, 567);
    return rebateAdjusted(RebateKind::StakeOnly, stats.zxsttccnttubI_[i], true, i);
}

int32_t ZbG::zyBonusN(int32_t i, int32_t j) {
    checkIndex(i, 16); checkIndex(i + 16 * j, 112);
    return stats.zyBonusN_[i + 16 * j];
}

int32_t ZbG::zzBonusN(int32_t i, int32_t j, int32_t k) {
    // With i below 9 and j below 7, the last check limits k to 0..80, since 5103 = 63 * 81. The
    // top corner i = 8, j = 6, k = 80 is 8 + 54 + 5040 = 5102, the last cell.
    checkIndex(i, 9); checkIndex(j, 7); checkIndex(i + 9 * j + 63 * k, 5103);
    return stats.zzBonusN_[i + 9 * j + 63 * k];
}

int32_t ZbG::zzBonusN2(int32_t i, int32_t j, int32_t k) {
    checkIndex(i, 9); checkIndex(j, 7); checkIndex(i + 9 * j + 63 * k, 5103);
    return stats.zzBonusN2_[i + 9 * j + 63 * k];
}

int32_t ZbG::zyBonusU(int32_t i, int32_t j) {
    checkIndex(i, 16); checkIndex(i + 16 * j, 112);
    return stats.zyBonusU_[i + 16 * j];
}

int32_t ZbG::zzBonusU(int32_t i, int32_t j, int32_t k) {
    checkIndex(i, 9); checkIndex(j, 7); checkIndex(i + 9 * j + 63 * k, 5103);
    return stats.zzBonusU_[i + 9 * j + 63 * k];
}

int32_t ZbG::zzxDealerTotals(int32_t i, int32_t j) {
    // The second check limits j to 0..27, since 280 = 10 * 28.
    checkIndex(i, 10); checkIndex(i + 10 * j, 280);
    return stats.zzxDealerTotals_[i + 10 * j];
}

int32_t ZbG::zQLMocc(int32_t i) {
    return batchTableValue(batch, i, quillam::kCells,
                           [](const auto& t, int32_t k) { return quillam::BatchTables::wrapAdd(t.QLMocc()[k], 0); });
}

int32_t ZbG::zQLMoccRSA(int32_t i) {
    return batchTableValue(batch, i, quillam::kCells,
                           [](const auto& t, int32_t k) { return quillam::BatchTables::wrapAdd(t.QLMocc()[k], t.QLMoccRSAdj()[k]); });
}

int32_t ZbG::zQLMSkip(int32_t i) {
    // This table has its own length, kSkipDepths, so the bound differs from the kCells of the
    // other batch getters.
    return batchTableValue(batch, i, quillam::kSkipDepths, [](const auto& t, int32_t k) { return t.QLMSkip[k]; });
}

int32_t ZbG::zQLMspl(int32_t) { return 0; }

int32_t ZbG::zQLMwl(int32_t i) {
    return batchTableValue(batch, i, quillam::kCells,
                           [](const auto& t, int32_t k) { return quillam::BatchTables::wrapAdd(t.QLMwl()[k], 0); });
}

int32_t ZbG::zindexDD(int32_t) { return 0; }

}  // namespace ZBG_NS
}  // namespace zbg

extern "C" zb::EngineObject zbg_create_engine() {
    auto* z = new zbg::ZbG();  // lives until the process ends
    zb::IZbGIndex* index = nullptr;
    // The class implements IZbGIndex in every build, but the pointer is handed out only where the
    // searches exist. A caller has to test it for null before use.
    if constexpr (zbg::kBuild.indexSearches) index = z;
    // The same object fills the first three places, each converted to its own base interface, so
    // what is set through one shows through the others.
    return zb::EngineObject{z, z, z, index};
}

extern "C" const char* zbg_build_name() { return zbg::kBuild.name; }

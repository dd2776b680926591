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

void ZbgStats::clearStatistics() {
#define ZBG_CLEAR_TABLE(t) std::memset(t, 0, sizeof(t));
    ZBG_FOR_EACH_STAT_TABLE(ZBG_CLEAR_TABLE)
#undef ZBG_CLEAR_TABLE
}

inline namespace ZBG_NS {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t largePageRounded(std::size_t size) { return (size + kLargePage - 1) / kLargePage * kLargePage; }

}  // namespace

void* ZbG::operator new(std::size_t size) {
    const std::size_t rounded = largePageRounded(size);
    void* p = std::aligned_alloc(kLargePage, rounded);
    if (p == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: without large pages the object works just the same.
    (void)madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return p;
}

void ZbG::operator delete(void* p, std::size_t) noexcept { std::free(p); }

void ZbG::checkIndex(int64_t i, int64_t size) {
    if (i < 0 || i >= size)
        throw std::out_of_range("statistics index " + std::to_string(i) + " outside 0.." + std::to_string(size - 1));
}

// With a per-hand loss rebate the money and unit getters report the figures
// net of the rebate: c = (1000 - RebateFactor) / 1000 of the rebated stakes.
int32_t ZbG::rebateAdjusted(RebateKind kind, int32_t stored, bool byTrueCount, int32_t i) const {
    if (RebatePerHand != -1) return stored;
    const double a = byTrueCount ? RebateStakeTc[i] : RebateStakeRc[i];
    const double b = byTrueCount ? RebateExtraTc[i] : RebateExtraRc[i];
    const double c = (1000.0 - RebateFactor) / 1000.0;
    switch (kind) {
        case RebateKind::Units: return roundToLong(stored - c * 2.0 * (a + b));
        case RebateKind::Money: return roundToLong(stored + c * 10.0 * (a + b));
        case RebateKind::StakeOnly: return roundToLong(stored - c * a);
    }
    return stored;
}

void ZbG::setYieldFunction(YieldFunction fn, void* context) {
    yieldFn_ = fn;
    yieldContext_ = context;
}

void ZbG::setMessageFunction(MessageFunction fn, void* context) {
    messageFn_ = fn;
    messageContext_ = context;
}

void ZbG::showMessage(const std::string& text) {
    lastMessage_ = text;
    if (messageFn_) messageFn_(messageContext_, text.c_str());
}

// ---- statistics getters

int32_t ZbG::zxsttccntocc(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntocc_[i];
}

int32_t ZbG::zxsttccnthdw(int32_t i) {
    checkIndex(i, 567);
    return zxsttccnthdw_[i];
}

int32_t ZbG::zxsttccnthdt(int32_t i) {
    checkIndex(i, 567);
    return zxsttccnthdt_[i];
}

int32_t ZbG::zxsttccntRounds(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntRounds_[i];
}

int32_t ZbG::zxsttccntpbj(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntpbj_[i];
}

int32_t ZbG::zxsttccnttub(int32_t i) {
    checkIndex(i, 567);
    return rebateAdjusted(RebateKind::Units, zxsttccnttub_[i], true, i);
}

int32_t ZbG::zxsttccnttwl(int32_t i) {
    checkIndex(i, 567);
    return rebateAdjusted(RebateKind::Money, zxsttccnttwl_[i], true, i);
}

int32_t ZbG::zxsttccntspl(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntspl_[i];
}

double ZbG::zxsttccntsqr(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntsqr_[i];
}

int32_t ZbG::zxsttccntsqh(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntsqh_[i];
}

double ZbG::zxsttccntsqn(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntsqn_[i];
}

int32_t ZbG::zxstrccntocc(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntocc_[i];
}

int32_t ZbG::zxstrccnthdw(int32_t i) {
    checkIndex(i, 987);
    return zxstrccnthdw_[i];
}

int32_t ZbG::zxstrccnthdt(int32_t i) {
    checkIndex(i, 987);
    return zxstrccnthdt_[i];
}

int32_t ZbG::zxstrccntpbj(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntpbj_[i];
}

int32_t ZbG::zxstrccnttub(int32_t i) {
    checkIndex(i, 987);
    return rebateAdjusted(RebateKind::Units, zxstrccnttub_[i], false, i);
}

int32_t ZbG::zxstrccnttwl(int32_t i) {
    checkIndex(i, 987);
    return rebateAdjusted(RebateKind::Money, zxstrccnttwl_[i], false, i);
}

int32_t ZbG::zxstrccntspl(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntspl_[i];
}

int32_t ZbG::zxply1tablup(int32_t i) {
    checkIndex(i, 1400);
    return zxply1tablup_[i];
}

int32_t ZbG::zxply1tablupI(int32_t i) {
    checkIndex(i, 1400);
    return zxply1tablupI_[i];
}

int32_t ZbG::zxply1tabdpu(int32_t i) {
    checkIndex(i, 1400);
    return zxply1tabdpu_[i];
}

int32_t ZbG::zxply1tabdpuI(int32_t i) {
    checkIndex(i, 1400);
    return zxply1tabdpuI_[i];
}

int32_t ZbG::zxhtvdocctab(int32_t i) {
    checkIndex(i, 1400);
    return zxhtvdocctab_[i];
}

int32_t ZbG::zxspvdocctab(int32_t i) {
    checkIndex(i, 1400);
    return zxspvdocctab_[i];
}

int32_t ZbG::zxtotunbethd(int32_t i) {
    checkIndex(i, 1400);
    return zxtotunbethd_[i];
}

int32_t ZbG::zxtotunbetsp(int32_t i) {
    checkIndex(i, 1400);
    return zxtotunbetsp_[i];
}

int32_t ZbG::zxwnbyhandtp(int32_t i) {
    checkIndex(i, 1400);
    return zxwnbyhandtp_[i];
}

double ZbG::GetReport1(int32_t) { return 0; }

float ZbG::GetReport4(int32_t) { return 0; }

double ZbG::GetReport2(int32_t) { return 0; }

double ZbG::GetReport3(int32_t) { return 0; }

int32_t ZbG::zxpsbyhandtp(int32_t i) {
    checkIndex(i, 1400);
    return zxpsbyhandtp_[i];
}

int32_t ZbG::zxwnbyhandsp(int32_t i) {
    checkIndex(i, 1400);
    return zxwnbyhandsp_[i];
}

int32_t ZbG::zxpsbyhandsp(int32_t i) {
    checkIndex(i, 1400);
    return zxpsbyhandsp_[i];
}

int32_t ZbG::zHardHitI(int32_t) { return 0; }

int32_t ZbG::zHardHitn(int32_t) { return 0; }

int32_t ZbG::zQLMwlsq(int32_t) { return 0; }

int32_t ZbG::zQLMwlsqRSA(int32_t) { return 0; }

int32_t ZbG::zQLMwlRSA(int32_t) { return 0; }

int32_t ZbG::zxstatuwlhnd(int32_t i) {
    checkIndex(i, 560);
    return zxstatuwlhnd_[i];
}

int32_t ZbG::zxstatbethnd(int32_t i) {
    checkIndex(i, 560);
    return zxstatbethnd_[i];
}

int32_t ZbG::zxstatwindep(int32_t i) {
    checkIndex(i, 560);
    return zxstatwindep_[i];
}

int32_t ZbG::zxstattiedep(int32_t i) {
    checkIndex(i, 560);
    return zxstattiedep_[i];
}

int32_t ZbG::zxstatTCdep(int32_t i) {
    checkIndex(i, 560);
    return zxstatTCdep_[i];
}

int32_t ZbG::zxstatRCdep(int32_t i) {
    checkIndex(i, 560);
    return zxstatRCdep_[i];
}

int32_t ZbG::zxstatspldep(int32_t i) {
    checkIndex(i, 560);
    return zxstatspldep_[i];
}

int32_t ZbG::zxstatskidep(int32_t) { return 0; }

int32_t ZbG::zxply1tableu1(int32_t i) {
    checkIndex(i, 392);
    return zxply1tableu1_[i];
}

int32_t ZbG::zxply1tableu2(int32_t i) {
    checkIndex(i, 392);
    return zxply1tableu2_[i];
}

int32_t ZbG::zxply1tableu4(int32_t i) {
    checkIndex(i, 392);
    return zxply1tableu4_[i];
}

int32_t ZbG::zxply1tableu5(int32_t i) {
    checkIndex(i, 392);
    return zxply1tableu5_[i];
}

int32_t ZbG::zxply1tableu6(int32_t i) {
    checkIndex(i, 392);
    return zxply1tableu6_[i];
}

int32_t ZbG::zxxBonusNumWon(int32_t i, int32_t j) {
    checkIndex(i, 20); checkIndex(i + 20 * j, 140);
    return zxxBonusNumWon_[i + 20 * j];
}

int32_t ZbG::zxxBonusTotBet(int32_t i) {
    checkIndex(i, 7);
    return zxxBonusTotBet_[i];
}

int32_t ZbG::zxxBonusNumBet(int32_t i) {
    checkIndex(i, 7);
    return zxxBonusNumBet_[i];
}

int32_t ZbG::zxstatcrddep(int32_t i) {
    checkIndex(i, 80);
    return zxstatcrddep_[i];
}

int32_t ZbG::zxstathndcnt(int32_t) { return 0; }

int32_t ZbG::zxstathndocc(int32_t i) {
    checkIndex(i, 560);
    return zxstathndocc_[i];
}

int32_t ZbG::zxstathndocc2(int32_t i) {
    checkIndex(i, 80);
    return zxstathndocc2_[i];
}

int32_t ZbG::zxstreakunhr(int32_t i, int32_t j) {
    checkIndex(i, 420); checkIndex(i + 420 * j, 2940);
    return zxstreakunhr_[i + 420 * j];
}

int32_t ZbG::zxstreakhurs(int32_t i, int32_t j) {
    checkIndex(i, 42); checkIndex(i + 42 * j, 294);
    return zxstreakhurs_[i + 42 * j];
}

int32_t ZbG::zxstreakhnds(int32_t i, int32_t j) {
    checkIndex(i, 42); checkIndex(i + 42 * j, 294);
    return zxstreakhnds_[i + 42 * j];
}

int32_t ZbG::zxplymdeutab(int32_t i, int32_t j) {
    checkIndex(i, 10); checkIndex(i + 10 * j, 70);
    return zxplymdeutab_[i + 10 * j];
}

int32_t ZbG::zxhndskptot1(int32_t i) {
    checkIndex(i, 7);
    return zxhndskptot1_[i];
}

int32_t ZbG::zxsttccntoccf(int32_t i) {
    checkIndex(i, 616);
    return zxsttccntoccf_[i];
}

int32_t ZbG::zxsttccnthdwf(int32_t i) {
    checkIndex(i, 616);
    return zxsttccnthdwf_[i];
}

int32_t ZbG::zxsttccnthdtf(int32_t i) {
    checkIndex(i, 616);
    return zxsttccnthdtf_[i];
}

int32_t ZbG::zxsttccntpbjf(int32_t i) {
    checkIndex(i, 616);
    return zxsttccntpbjf_[i];
}

int32_t ZbG::zxsttccnttubf(int32_t i) {
    checkIndex(i, 616);
    return zxsttccnttubf_[i];
}

int32_t ZbG::zxsttccnttwlf(int32_t i) {
    checkIndex(i, 616);
    return zxsttccnttwlf_[i];
}

int32_t ZbG::zxsttccntsplf(int32_t i) {
    checkIndex(i, 616);
    return zxsttccntsplf_[i];
}

float ZbG::zxsttccntsqrf(int32_t i) {
    checkIndex(i, 616);
    return zxsttccntsqrf_[i];
}

int32_t ZbG::zxsttccntsqhf(int32_t i) {
    checkIndex(i, 616);
    return zxsttccntsqhf_[i];
}

int32_t ZbG::zxsttccntsqnf(int32_t i) {
    checkIndex(i, 616);
    return static_cast<int32_t>(roundHalfEven(zxsttccntsqnf_[i]));
}

int32_t ZbG::zxinf(int32_t i) {
    checkIndex(i, 70);
    return zxinf_[i];
}

int32_t ZbG::zxinfn(int32_t i) {
    checkIndex(i, 70);
    return zxinfn_[i];
}

int32_t ZbG::zxinfu(int32_t i) {
    checkIndex(i, 70);
    return zxinfu_[i];
}

int32_t ZbG::zxinfb(int32_t i) {
    checkIndex(i, 200);
    return zxinfb_[i];
}

int32_t ZbG::zxinfnb(int32_t i) {
    checkIndex(i, 200);
    return zxinfnb_[i];
}

int32_t ZbG::zxinfub(int32_t i) {
    checkIndex(i, 200);
    return zxinfub_[i];
}

int32_t ZbG::zxstrccnttubI(int32_t i) {
    checkIndex(i, 987);
    return rebateAdjusted(RebateKind::StakeOnly, zxstrccnttubI_[i], false, i);
}

int32_t ZbG::zxstrccntINS(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntINS_[i];
}

int32_t ZbG::zxstrccntDD(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntDD_[i];
}

int32_t ZbG::zxstrccntINSub(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntINSub_[i];
}

int32_t ZbG::zxstrccntDDub(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntDDub_[i];
}

int32_t ZbG::zxsttccnttubI(int32_t i) {
    checkIndex(i, 567);
    return rebateAdjusted(RebateKind::StakeOnly, zxsttccnttubI_[i], true, i);
}

int32_t ZbG::zxsttccntINS(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntINS_[i];
}

int32_t ZbG::zxsttccntDD(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntDD_[i];
}

int32_t ZbG::zxsttccntINSub(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntINSub_[i];
}

int32_t ZbG::zxsttccntDDub(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntDDub_[i];
}

int32_t ZbG::zxsttccntsplub(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntsplub_[i];
}

int32_t ZbG::zxstrccntsplub(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntsplub_[i];
}

int32_t ZbG::zxstrccntpbjub(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntpbjub_[i];
}

int32_t ZbG::zxsttccntpbjub(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntpbjub_[i];
}

int32_t ZbG::zxsttccntDDwl(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntDDwl_[i];
}

int32_t ZbG::zxsttccntINSwl(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntINSwl_[i];
}

int32_t ZbG::zxsttccntSPLwl(int32_t i) {
    checkIndex(i, 567);
    return zxsttccntSPLwl_[i];
}

int32_t ZbG::zxstrccntDDwl(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntDDwl_[i];
}

int32_t ZbG::zxstrccntINSwl(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntINSwl_[i];
}

int32_t ZbG::zxstrccntSPLwl(int32_t i) {
    checkIndex(i, 987);
    return zxstrccntSPLwl_[i];
}

int32_t ZbG::zxBonusN2(int32_t i) {
    checkIndex(i, 7);
    return zxBonusN2_[i];
}

int32_t ZbG::zxBonusN3(int32_t i) {
    checkIndex(i, 7);
    return zxBonusN3_[i];
}

int32_t ZbG::zxBonusN1(int32_t i) {
    checkIndex(i, 7);
    return zxBonusN1_[i];
}

int32_t ZbG::zyBonusN(int32_t i, int32_t j) {
    checkIndex(i, 16); checkIndex(i + 16 * j, 112);
    return zyBonusN_[i + 16 * j];
}

int32_t ZbG::zzBonusN(int32_t i, int32_t j, int32_t k) {
    checkIndex(i, 9); checkIndex(j, 7); checkIndex(i + 9 * j + 63 * k, 5103);
    return zzBonusN_[i + 9 * j + 63 * k];
}

int32_t ZbG::zzBonusN2(int32_t i, int32_t j, int32_t k) {
    checkIndex(i, 9); checkIndex(j, 7); checkIndex(i + 9 * j + 63 * k, 5103);
    return zzBonusN2_[i + 9 * j + 63 * k];
}

int32_t ZbG::zxBonusU2(int32_t i) {
    checkIndex(i, 7);
    return zxBonusU2_[i];
}

int32_t ZbG::zxBonusU3(int32_t i) {
    checkIndex(i, 7);
    return zxBonusU3_[i];
}

int32_t ZbG::zxBonusU1(int32_t i) {
    checkIndex(i, 7);
    return zxBonusU1_[i];
}

int32_t ZbG::zyBonusU(int32_t i, int32_t j) {
    checkIndex(i, 16); checkIndex(i + 16 * j, 112);
    return zyBonusU_[i + 16 * j];
}

int32_t ZbG::zzBonusU(int32_t i, int32_t j, int32_t k) {
    checkIndex(i, 9); checkIndex(j, 7); checkIndex(i + 9 * j + 63 * k, 5103);
    return zzBonusU_[i + 9 * j + 63 * k];
}

int32_t ZbG::zzxDealerTotals(int32_t i, int32_t j) {
    checkIndex(i, 10); checkIndex(i + 10 * j, 280);
    return zzxDealerTotals_[i + 10 * j];
}

int32_t ZbG::zMiscPots(int32_t i) {
    checkIndex(i, 29);
    return zMiscPots_[i];
}

int32_t ZbG::zSessBankrupt(int32_t i) {
    checkIndex(i, 7);
    return zSessBankrupt_[i];
}

int32_t ZbG::zSessMean(int32_t i) {
    checkIndex(i, 56);
    return zSessMean_[i];
}

double ZbG::zSessSD(int32_t i) {
    checkIndex(i, 56);
    return zSessSD_[i];
}

int32_t ZbG::zSessNum(int32_t i) {
    checkIndex(i, 7);
    return zSessNum_[i];
}

int32_t ZbG::zSessTarget(int32_t i) {
    checkIndex(i, 7);
    return zSessTarget_[i];
}

int32_t ZbG::zSessLost(int32_t i) {
    checkIndex(i, 7);
    return zSessLost_[i];
}

int32_t ZbG::zSessWon(int32_t i) {
    checkIndex(i, 7);
    return zSessWon_[i];
}

int32_t ZbG::zQLMocc(int32_t) { return 0; }

int32_t ZbG::zQLMoccRSA(int32_t) { return 0; }

int32_t ZbG::zQLMSkip(int32_t) { return 0; }

int32_t ZbG::zQLMspl(int32_t) { return 0; }

int32_t ZbG::zQLMwl(int32_t) { return 0; }

int32_t ZbG::zindexDD(int32_t) { return 0; }

}  // namespace ZBG_NS
}  // namespace zbg

extern "C" zb::EngineObject zbg_create_engine() {
    auto* z = new zbg::ZbG();  // lives until the process ends
    return zb::EngineObject{z, z, z};
}

extern "C" const char* zbg_build_name() { return zbg::kBuild.name; }

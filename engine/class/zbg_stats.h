// The statistics tables of one chunk, behind the engine's getters. Tables
// indexed by seat hold the seat's cells one after another (see the getters
// for the per-seat strides); multi-index tables store the first index fastest.
#pragma once

#include <cstdint>

namespace zbg {

struct ZbgStats {
    int32_t zxsttccntocc_[567] = {};  // 567
    int32_t zxsttccnthdw_[567] = {};  // 567
    int32_t zxsttccnthdt_[567] = {};  // 567
    int32_t zxsttccntRounds_[567] = {};  // 567
    int32_t zxsttccntpbj_[567] = {};  // 567
    int32_t zxsttccnttub_[567] = {};  // 567
    int32_t zxsttccnttwl_[567] = {};  // 567
    int32_t zxsttccntspl_[567] = {};  // 567
    double zxsttccntsqr_[567] = {};  // 567
    int32_t zxsttccntsqh_[567] = {};  // 567
    double zxsttccntsqn_[567] = {};  // 567
    int32_t zxstrccntocc_[987] = {};  // 987
    int32_t zxstrccnthdw_[987] = {};  // 987
    int32_t zxstrccnthdt_[987] = {};  // 987
    int32_t zxstrccntpbj_[987] = {};  // 987
    int32_t zxstrccnttub_[987] = {};  // 987
    int32_t zxstrccnttwl_[987] = {};  // 987
    int32_t zxstrccntspl_[987] = {};  // 987
    int32_t zxply1tablup_[1400] = {};  // 1400
    int32_t zxply1tablupI_[1400] = {};  // 1400
    int32_t zxply1tabdpu_[1400] = {};  // 1400
    int32_t zxply1tabdpuI_[1400] = {};  // 1400
    int32_t zxhtvdocctab_[1400] = {};  // 1400
    int32_t zxspvdocctab_[1400] = {};  // 1400
    int32_t zxtotunbethd_[1400] = {};  // 1400
    int32_t zxtotunbetsp_[1400] = {};  // 1400
    int32_t zxwnbyhandtp_[1400] = {};  // 1400
    int32_t zxpsbyhandtp_[1400] = {};  // 1400
    int32_t zxwnbyhandsp_[1400] = {};  // 1400
    int32_t zxpsbyhandsp_[1400] = {};  // 1400
    int32_t zxstatuwlhnd_[560] = {};  // 560
    int32_t zxstatbethnd_[560] = {};  // 560
    int32_t zxstatwindep_[560] = {};  // 560
    int32_t zxstattiedep_[560] = {};  // 560
    int32_t zxstatTCdep_[560] = {};  // 560
    int32_t zxstatRCdep_[560] = {};  // 560
    int32_t zxstatspldep_[560] = {};  // 560
    int32_t zxply1tableu1_[392] = {};  // 392
    int32_t zxply1tableu2_[392] = {};  // 392
    int32_t zxply1tableu4_[392] = {};  // 392
    int32_t zxply1tableu5_[392] = {};  // 392
    int32_t zxply1tableu6_[392] = {};  // 392
    int32_t zxxBonusNumWon_[140] = {};  // 20 x 7
    int32_t zxxBonusTotBet_[7] = {};  // 7
    int32_t zxxBonusNumBet_[7] = {};  // 7
    int32_t zxstatcrddep_[80] = {};  // 80
    int32_t zxstathndocc_[560] = {};  // 560
    int32_t zxstathndocc2_[80] = {};  // 80
    int32_t zxstreakunhr_[2940] = {};  // 420 x 7
    int32_t zxstreakhurs_[294] = {};  // 42 x 7
    int32_t zxstreakhnds_[294] = {};  // 42 x 7
    int32_t zxplymdeutab_[70] = {};  // 10 x 7
    int32_t zxhndskptot1_[7] = {};  // 7
    int32_t zxsttccntoccf_[616] = {};  // 616
    int32_t zxsttccnthdwf_[616] = {};  // 616
    int32_t zxsttccnthdtf_[616] = {};  // 616
    int32_t zxsttccntpbjf_[616] = {};  // 616
    int32_t zxsttccnttubf_[616] = {};  // 616
    int32_t zxsttccnttwlf_[616] = {};  // 616
    int32_t zxsttccntsplf_[616] = {};  // 616
    // These three count-by-depth squares and the six counting-by-inference
    // tables after them stay 0 in this build: no round keeps squared results
    // by count and depth, and no seat counts by inference.
    float zxsttccntsqrf_[616] = {};  // 616
    int32_t zxsttccntsqhf_[616] = {};  // 616
    float zxsttccntsqnf_[616] = {};  // 616
    int32_t zxinf_[70] = {};  // 70
    int32_t zxinfn_[70] = {};  // 70
    int32_t zxinfu_[70] = {};  // 70
    int32_t zxinfb_[200] = {};  // 200
    int32_t zxinfnb_[200] = {};  // 200
    int32_t zxinfub_[200] = {};  // 200
    int32_t zxstrccnttubI_[987] = {};  // 987
    int32_t zxstrccntINS_[987] = {};  // 987
    int32_t zxstrccntDD_[987] = {};  // 987
    int32_t zxstrccntINSub_[987] = {};  // 987
    int32_t zxstrccntDDub_[987] = {};  // 987
    int32_t zxsttccnttubI_[567] = {};  // 567
    int32_t zxsttccntINS_[567] = {};  // 567
    int32_t zxsttccntDD_[567] = {};  // 567
    int32_t zxsttccntINSub_[567] = {};  // 567
    int32_t zxsttccntDDub_[567] = {};  // 567
    int32_t zxsttccntsplub_[567] = {};  // 567
    int32_t zxstrccntsplub_[987] = {};  // 987
    int32_t zxstrccntpbjub_[987] = {};  // 987
    int32_t zxsttccntpbjub_[567] = {};  // 567
    int32_t zxsttccntDDwl_[567] = {};  // 567
    int32_t zxsttccntINSwl_[567] = {};  // 567
    int32_t zxsttccntSPLwl_[567] = {};  // 567
    int32_t zxstrccntDDwl_[987] = {};  // 987
    int32_t zxstrccntINSwl_[987] = {};  // 987
    int32_t zxstrccntSPLwl_[987] = {};  // 987
    int32_t zxBonusN2_[7] = {};  // 7
    int32_t zxBonusN3_[7] = {};  // 7
    int32_t zxBonusN1_[7] = {};  // 7
    int32_t zyBonusN_[112] = {};  // 16 x 7
    int32_t zzBonusN_[5103] = {};  // 9 x 7 x 81
    int32_t zzBonusN2_[5103] = {};  // 9 x 7 x 81
    int32_t zxBonusU2_[7] = {};  // 7
    int32_t zxBonusU3_[7] = {};  // 7
    int32_t zxBonusU1_[7] = {};  // 7
    int32_t zyBonusU_[112] = {};  // 16 x 7
    int32_t zzBonusU_[5103] = {};  // 9 x 7 x 81
    int32_t zzxDealerTotals_[280] = {};  // 10 x 28
    int32_t zMiscPots_[29] = {};  // 29
    int32_t zSessBankrupt_[7] = {};  // 7
    int32_t zSessMean_[56] = {};  // 56
    double zSessSD_[56] = {};  // 56
    int32_t zSessNum_[7] = {};  // 7
    int32_t zSessTarget_[7] = {};  // 7
    int32_t zSessLost_[7] = {};  // 7
    int32_t zSessWon_[7] = {};  // 7

    // Per-hand loss rebate accumulators (units), by true-count and by
    // running-count index; read by the rebate-adjusted getters.
    int32_t RebateStakeTc[567] = {};
    int32_t RebateExtraTc[567] = {};
    int32_t RebateStakeRc[987] = {};
    int32_t RebateExtraRc[987] = {};

    void clearStatistics();
};

// Every table of ZbgStats, for code that treats them all alike.
#define ZBG_FOR_EACH_STAT_TABLE(X) \
    X(zxsttccntocc_) \
    X(zxsttccnthdw_) \
    X(zxsttccnthdt_) \
    X(zxsttccntRounds_) \
    X(zxsttccntpbj_) \
    X(zxsttccnttub_) \
    X(zxsttccnttwl_) \
    X(zxsttccntspl_) \
    X(zxsttccntsqr_) \
    X(zxsttccntsqh_) \
    X(zxsttccntsqn_) \
    X(zxstrccntocc_) \
    X(zxstrccnthdw_) \
    X(zxstrccnthdt_) \
    X(zxstrccntpbj_) \
    X(zxstrccnttub_) \
    X(zxstrccnttwl_) \
    X(zxstrccntspl_) \
    X(zxply1tablup_) \
    X(zxply1tablupI_) \
    X(zxply1tabdpu_) \
    X(zxply1tabdpuI_) \
    X(zxhtvdocctab_) \
    X(zxspvdocctab_) \
    X(zxtotunbethd_) \
    X(zxtotunbetsp_) \
    X(zxwnbyhandtp_) \
    X(zxpsbyhandtp_) \
    X(zxwnbyhandsp_) \
    X(zxpsbyhandsp_) \
    X(zxstatuwlhnd_) \
    X(zxstatbethnd_) \
    X(zxstatwindep_) \
    X(zxstattiedep_) \
    X(zxstatTCdep_) \
    X(zxstatRCdep_) \
    X(zxstatspldep_) \
    X(zxply1tableu1_) \
    X(zxply1tableu2_) \
    X(zxply1tableu4_) \
    X(zxply1tableu5_) \
    X(zxply1tableu6_) \
    X(zxxBonusNumWon_) \
    X(zxxBonusTotBet_) \
    X(zxxBonusNumBet_) \
    X(zxstatcrddep_) \
    X(zxstathndocc_) \
    X(zxstathndocc2_) \
    X(zxstreakunhr_) \
    X(zxstreakhurs_) \
    X(zxstreakhnds_) \
    X(zxplymdeutab_) \
    X(zxhndskptot1_) \
    X(zxsttccntoccf_) \
    X(zxsttccnthdwf_) \
    X(zxsttccnthdtf_) \
    X(zxsttccntpbjf_) \
    X(zxsttccnttubf_) \
    X(zxsttccnttwlf_) \
    X(zxsttccntsplf_) \
    X(zxsttccntsqrf_) \
    X(zxsttccntsqhf_) \
    X(zxsttccntsqnf_) \
    X(zxinf_) \
    X(zxinfn_) \
    X(zxinfu_) \
    X(zxinfb_) \
    X(zxinfnb_) \
    X(zxinfub_) \
    X(zxstrccnttubI_) \
    X(zxstrccntINS_) \
    X(zxstrccntDD_) \
    X(zxstrccntINSub_) \
    X(zxstrccntDDub_) \
    X(zxsttccnttubI_) \
    X(zxsttccntINS_) \
    X(zxsttccntDD_) \
    X(zxsttccntINSub_) \
    X(zxsttccntDDub_) \
    X(zxsttccntsplub_) \
    X(zxstrccntsplub_) \
    X(zxstrccntpbjub_) \
    X(zxsttccntpbjub_) \
    X(zxsttccntDDwl_) \
    X(zxsttccntINSwl_) \
    X(zxsttccntSPLwl_) \
    X(zxstrccntDDwl_) \
    X(zxstrccntINSwl_) \
    X(zxstrccntSPLwl_) \
    X(zxBonusN2_) \
    X(zxBonusN3_) \
    X(zxBonusN1_) \
    X(zyBonusN_) \
    X(zzBonusN_) \
    X(zzBonusN2_) \
    X(zxBonusU2_) \
    X(zxBonusU3_) \
    X(zxBonusU1_) \
    X(zyBonusU_) \
    X(zzBonusU_) \
    X(zzxDealerTotals_) \
    X(zMiscPots_) \
    X(zSessBankrupt_) \
    X(zSessMean_) \
    X(zSessSD_) \
    X(zSessNum_) \
    X(zSessTarget_) \
    X(zSessLost_) \
    X(zSessWon_) \
    X(RebateStakeTc) X(RebateExtraTc) X(RebateStakeRc) X(RebateExtraRc)

}  // namespace zbg

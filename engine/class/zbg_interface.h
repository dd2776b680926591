// The engine's client interface.
//
// Every engine library builds the same class behind this interface, and the
// member order below is the one every client relies on: the properties (each a
// get/put pair) first, then the methods, with the statistics getters between
// Init and NewSim. The interface is spelled IZbG: the conventional name with a
// leading underscore and a capital letter is reserved in C++.
//
// Errors: a member that fails throws zb::EngineError (the failed call); the
// statistics getters throw std::out_of_range for an index outside their table.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#define ZBG_EXPORT __attribute__((visibility("default")))

namespace zb {

class ZBG_EXPORT EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IZbG {
public:
    // Properties, in interface order.
    virtual int32_t get_IRCAdjust() const = 0;
    virtual void put_IRCAdjust(int32_t v) = 0;
    virtual int32_t get_DealtCards1() const = 0;
    virtual void put_DealtCards1(int32_t v) = 0;
    virtual int32_t get_DealtCards2() const = 0;
    virtual void put_DealtCards2(int32_t v) = 0;
    virtual int32_t get_DealtCards3() const = 0;
    virtual void put_DealtCards3(int32_t v) = 0;
    virtual int32_t get_DealtCards4() const = 0;
    virtual void put_DealtCards4(int32_t v) = 0;
    virtual int32_t get_DealtCards5() const = 0;
    virtual void put_DealtCards5(int32_t v) = 0;
    virtual int32_t get_DealtCards6() const = 0;
    virtual void put_DealtCards6(int32_t v) = 0;
    virtual int32_t get_DealtCards7() const = 0;
    virtual void put_DealtCards7(int32_t v) = 0;
    virtual int32_t get_DealtCards8() const = 0;
    virtual void put_DealtCards8(int32_t v) = 0;
    virtual int32_t get_DealtCards9() const = 0;
    virtual void put_DealtCards9(int32_t v) = 0;
    virtual int32_t get_DealtCards10() const = 0;
    virtual void put_DealtCards10(int32_t v) = 0;
    virtual int16_t get_LogOff() const = 0;
    virtual void put_LogOff(int16_t v) = 0;
    virtual std::string get_HalfCounts() const = 0;
    virtual void put_HalfCounts(const std::string& v) = 0;
    virtual int32_t get_HalfRounding() const = 0;
    virtual void put_HalfRounding(int32_t v) = 0;
    virtual int32_t get_MultiNum() const = 0;
    virtual void put_MultiNum(int32_t v) = 0;
    virtual int32_t get_NCPtr() const = 0;
    virtual void put_NCPtr(int32_t v) = 0;
    virtual int32_t get_SessFull() const = 0;
    virtual void put_SessFull(int32_t v) = 0;
    virtual int32_t get_optForfeit() const = 0;
    virtual void put_optForfeit(int32_t v) = 0;
    virtual int32_t get_FindBot() const = 0;
    virtual void put_FindBot(int32_t v) = 0;
    virtual int32_t get_namtcd() const = 0;
    virtual void put_namtcd(int32_t v) = 0;
    virtual int32_t get_Loops() const = 0;
    virtual void put_Loops(int32_t v) = 0;
    virtual std::string get_Path() const = 0;
    virtual void put_Path(const std::string& v) = 0;
    virtual int32_t get_SDOn() const = 0;
    virtual void put_SDOn(int32_t v) = 0;
    virtual int32_t get_Mass() const = 0;
    virtual void put_Mass(int32_t v) = 0;
    virtual int32_t get_CBI() const = 0;
    virtual void put_CBI(int32_t v) = 0;
    virtual int32_t get_Abort() const = 0;
    virtual void put_Abort(int32_t v) = 0;
    virtual int32_t get_Rounds() const = 0;
    virtual void put_Rounds(int32_t v) = 0;
    virtual int32_t get_QLMTop() const = 0;
    virtual void put_QLMTop(int32_t v) = 0;
    virtual int32_t get_Continue() const = 0;
    virtual void put_Continue(int32_t v) = 0;
    virtual int32_t get_DoCC() const = 0;
    virtual void put_DoCC(int32_t v) = 0;
    virtual int32_t get_Decks() const = 0;
    virtual void put_Decks(int32_t v) = 0;
    virtual int32_t get_iPlayer() const = 0;
    virtual void put_iPlayer(int32_t v) = 0;
    virtual int32_t get_iDealer() const = 0;
    virtual void put_iDealer(int32_t v) = 0;
    virtual int32_t get_iIndex() const = 0;
    virtual void put_iIndex(int32_t v) = 0;
    virtual std::string get_TableSet() const = 0;
    virtual void put_TableSet(const std::string& v) = 0;
    virtual int32_t get_xnumshuffle() const = 0;
    virtual void put_xnumshuffle(int32_t v) = 0;

    // Methods, in interface order.
    virtual double decks_left(int32_t& Cards) = 0;
    virtual void TCTable(int32_t& ppk, int32_t& ppkz) = 0;
    virtual void DoSim() = 0;
    virtual void Init() = 0;

    // Statistics getters (read-only indexed properties), in interface order.
    virtual int32_t zxsttccntocc(int32_t i) = 0;
    virtual int32_t zxsttccnthdw(int32_t i) = 0;
    virtual int32_t zxsttccnthdt(int32_t i) = 0;
    virtual int32_t zxsttccntRounds(int32_t i) = 0;
    virtual int32_t zxsttccntpbj(int32_t i) = 0;
    virtual int32_t zxsttccnttub(int32_t i) = 0;
    virtual int32_t zxsttccnttwl(int32_t i) = 0;
    virtual int32_t zxsttccntspl(int32_t i) = 0;
    virtual double zxsttccntsqr(int32_t i) = 0;
    virtual int32_t zxsttccntsqh(int32_t i) = 0;
    virtual double zxsttccntsqn(int32_t i) = 0;
    virtual int32_t zxstrccntocc(int32_t i) = 0;
    virtual int32_t zxstrccnthdw(int32_t i) = 0;
    virtual int32_t zxstrccnthdt(int32_t i) = 0;
    virtual int32_t zxstrccntpbj(int32_t i) = 0;
    virtual int32_t zxstrccnttub(int32_t i) = 0;
    virtual int32_t zxstrccnttwl(int32_t i) = 0;
    virtual int32_t zxstrccntspl(int32_t i) = 0;
    virtual int32_t zxply1tablup(int32_t i) = 0;
    virtual int32_t zxply1tablupI(int32_t i) = 0;
    virtual int32_t zxply1tabdpu(int32_t i) = 0;
    virtual int32_t zxply1tabdpuI(int32_t i) = 0;
    virtual int32_t zxhtvdocctab(int32_t i) = 0;
    virtual int32_t zxspvdocctab(int32_t i) = 0;
    virtual int32_t zxtotunbethd(int32_t i) = 0;
    virtual int32_t zxtotunbetsp(int32_t i) = 0;
    virtual int32_t zxwnbyhandtp(int32_t i) = 0;
    virtual double GetReport1(int32_t i) = 0;
    virtual float GetReport4(int32_t i) = 0;
    virtual double GetReport2(int32_t i) = 0;
    virtual double GetReport3(int32_t i) = 0;
    virtual int32_t zxpsbyhandtp(int32_t i) = 0;
    virtual int32_t zxwnbyhandsp(int32_t i) = 0;
    virtual int32_t zxpsbyhandsp(int32_t i) = 0;
    virtual int32_t zHardHitI(int32_t i) = 0;
    virtual int32_t zHardHitn(int32_t i) = 0;
    virtual int32_t zQLMwlsq(int32_t i) = 0;
    virtual int32_t zQLMwlsqRSA(int32_t i) = 0;
    virtual int32_t zQLMwlRSA(int32_t i) = 0;
    virtual int32_t zxstatuwlhnd(int32_t i) = 0;
    virtual int32_t zxstatbethnd(int32_t i) = 0;
    virtual int32_t zxstatwindep(int32_t i) = 0;
    virtual int32_t zxstattiedep(int32_t i) = 0;
    virtual int32_t zxstatTCdep(int32_t i) = 0;
    virtual int32_t zxstatRCdep(int32_t i) = 0;
    virtual int32_t zxstatspldep(int32_t i) = 0;
    virtual int32_t zxstatskidep(int32_t i) = 0;
    virtual int32_t zxply1tableu1(int32_t i) = 0;
    virtual int32_t zxply1tableu2(int32_t i) = 0;
    virtual int32_t zxply1tableu4(int32_t i) = 0;
    virtual int32_t zxply1tableu5(int32_t i) = 0;
    virtual int32_t zxply1tableu6(int32_t i) = 0;
    virtual int32_t zxxBonusNumWon(int32_t i, int32_t j) = 0;
    virtual int32_t zxxBonusTotBet(int32_t i) = 0;
    virtual int32_t zxxBonusNumBet(int32_t i) = 0;
    virtual int32_t zxstatcrddep(int32_t i) = 0;
    virtual int32_t zxstathndcnt(int32_t i) = 0;
    virtual int32_t zxstathndocc(int32_t i) = 0;
    virtual int32_t zxstathndocc2(int32_t i) = 0;
    virtual int32_t zxstreakunhr(int32_t i, int32_t j) = 0;
    virtual int32_t zxstreakhurs(int32_t i, int32_t j) = 0;
    virtual int32_t zxstreakhnds(int32_t i, int32_t j) = 0;
    virtual int32_t zxplymdeutab(int32_t i, int32_t j) = 0;
    virtual int32_t zxhndskptot1(int32_t i) = 0;
    virtual int32_t zxsttccntoccf(int32_t i) = 0;
    virtual int32_t zxsttccnthdwf(int32_t i) = 0;
    virtual int32_t zxsttccnthdtf(int32_t i) = 0;
    virtual int32_t zxsttccntpbjf(int32_t i) = 0;
    virtual int32_t zxsttccnttubf(int32_t i) = 0;
    virtual int32_t zxsttccnttwlf(int32_t i) = 0;
    virtual int32_t zxsttccntsplf(int32_t i) = 0;
    virtual float zxsttccntsqrf(int32_t i) = 0;
    virtual int32_t zxsttccntsqhf(int32_t i) = 0;
    virtual int32_t zxsttccntsqnf(int32_t i) = 0;
    virtual int32_t zxinf(int32_t i) = 0;
    virtual int32_t zxinfn(int32_t i) = 0;
    virtual int32_t zxinfu(int32_t i) = 0;
    virtual int32_t zxinfb(int32_t i) = 0;
    virtual int32_t zxinfnb(int32_t i) = 0;
    virtual int32_t zxinfub(int32_t i) = 0;
    virtual int32_t zxstrccnttubI(int32_t i) = 0;
    virtual int32_t zxstrccntINS(int32_t i) = 0;
    virtual int32_t zxstrccntDD(int32_t i) = 0;
    virtual int32_t zxstrccntINSub(int32_t i) = 0;
    virtual int32_t zxstrccntDDub(int32_t i) = 0;
    virtual int32_t zxsttccnttubI(int32_t i) = 0;
    virtual int32_t zxsttccntINS(int32_t i) = 0;
    virtual int32_t zxsttccntDD(int32_t i) = 0;
    virtual int32_t zxsttccntINSub(int32_t i) = 0;
    virtual int32_t zxsttccntDDub(int32_t i) = 0;
    virtual int32_t zxsttccntsplub(int32_t i) = 0;
    virtual int32_t zxstrccntsplub(int32_t i) = 0;
    virtual int32_t zxstrccntpbjub(int32_t i) = 0;
    virtual int32_t zxsttccntpbjub(int32_t i) = 0;
    virtual int32_t zxsttccntDDwl(int32_t i) = 0;
    virtual int32_t zxsttccntINSwl(int32_t i) = 0;
    virtual int32_t zxsttccntSPLwl(int32_t i) = 0;
    virtual int32_t zxstrccntDDwl(int32_t i) = 0;
    virtual int32_t zxstrccntINSwl(int32_t i) = 0;
    virtual int32_t zxstrccntSPLwl(int32_t i) = 0;
    virtual int32_t zxBonusN2(int32_t i) = 0;
    virtual int32_t zxBonusN3(int32_t i) = 0;
    virtual int32_t zxBonusN1(int32_t i) = 0;
    virtual int32_t zyBonusN(int32_t i, int32_t j) = 0;
    virtual int32_t zzBonusN(int32_t i, int32_t j, int32_t k) = 0;
    virtual int32_t zzBonusN2(int32_t i, int32_t j, int32_t k) = 0;
    virtual int32_t zxBonusU2(int32_t i) = 0;
    virtual int32_t zxBonusU3(int32_t i) = 0;
    virtual int32_t zxBonusU1(int32_t i) = 0;
    virtual int32_t zyBonusU(int32_t i, int32_t j) = 0;
    virtual int32_t zzBonusU(int32_t i, int32_t j, int32_t k) = 0;
    virtual int32_t zzxDealerTotals(int32_t i, int32_t j) = 0;
    virtual int32_t zMiscPots(int32_t i) = 0;
    virtual int32_t zSessBankrupt(int32_t i) = 0;
    virtual int32_t zSessMean(int32_t i) = 0;
    virtual double zSessSD(int32_t i) = 0;
    virtual int32_t zSessNum(int32_t i) = 0;
    virtual int32_t zSessTarget(int32_t i) = 0;
    virtual int32_t zSessLost(int32_t i) = 0;
    virtual int32_t zSessWon(int32_t i) = 0;
    virtual int32_t zQLMocc(int32_t i) = 0;
    virtual int32_t zQLMoccRSA(int32_t i) = 0;
    virtual int32_t zQLMSkip(int32_t i) = 0;
    virtual int32_t zQLMspl(int32_t i) = 0;
    virtual int32_t zQLMwl(int32_t i) = 0;
    virtual int32_t zindexDD(int32_t i) = 0;

    virtual void NewSim(std::string& xx) = 0;
    virtual void ccload() = 0;
    virtual void ZbIndex() = 0;
    virtual void DoSimM() = 0;
    virtual void oldDoIndex3() = 0;
    virtual void DoIndexDouble() = 0;
    virtual void DoIndexSurr() = 0;
    virtual void DoIndexSplitxxx() = 0;
    virtual void DoIndexHitStandSoft() = 0;
    virtual void DoIndexIns() = 0;
    virtual void DoIndexSplit() = 0;
    virtual void stshufClean() = 0;
    virtual int32_t StShuf() = 0;
    virtual int32_t PMIt(float ii, float jj) = 0;
    virtual int32_t DoCust(int32_t& pt1, int32_t& WonOn, int32_t& UpCardSuit, int32_t& Split) = 0;
    virtual void ConvBB() = 0;
    virtual int32_t CardIt(int16_t& j) = 0;
    virtual void NewSim2() = 0;
    virtual int32_t XTables(int16_t& cc, int16_t& rr, int16_t& k, int16_t& l) = 0;
    virtual void PreSim(std::string& xx) = 0;
    virtual int16_t BiasedRound(float& aa) = 0;
    virtual void DoSimMInit() = 0;
    virtual void DoBonus(int16_t& seat, int32_t& Winloss, int32_t& BetsM, int32_t& ptc, int32_t& PTCf, int32_t& prc,
                         int32_t& phd, int32_t& pb, int32_t& WinLossX, int32_t& DealerBJ, int32_t& pt1x,
                         int32_t& DealerTotalz, int32_t& upcard, int32_t& downcard) = 0;
    virtual void DoPivotBug(int32_t& tmpDAS) = 0;
    virtual void InRich() = 0;
    virtual int16_t DoCut() = 0;
    virtual void DoPreWong(int32_t& k, int32_t& p, int32_t& mm) = 0;
    virtual void PreNextcard() = 0;
    virtual int32_t GetNextCard() = 0;
    virtual int32_t DoNC(int32_t& upcard, int32_t& pt, int32_t& tc) = 0;
    virtual int32_t DoSD(int32_t& BS, int32_t& i, int32_t& v) = 0;
    virtual void DoKLog(int32_t& t, double& v) = 0;
    virtual void DoKLogW(int32_t& s, int32_t& t) = 0;
    virtual void DoCalcSDs() = 0;
    virtual void DoKLog3(int32_t& Winloss, int32_t& BetsM, int16_t& seat) = 0;
    virtual void DoCSM() = 0;
    virtual void DoCSM2() = 0;
    virtual int32_t DoZbSHuf() = 0;
    virtual void DoIndexHitStand() = 0;
    virtual void DoIndexHitStandOld() = 0;
    virtual int16_t TChips(int32_t& xx) = 0;
    virtual void InitRNG() = 0;
    virtual void TCTableIns(int32_t& ppk, int32_t& ppkz) = 0;
    virtual void DoIndexInsDecimal() = 0;
    virtual void NormalBonuses(int16_t& seat, int32_t& SplitHands, int32_t& Winloss, int32_t& pt1, int32_t& BetsM,
                               int32_t& WinLossX) = 0;

    // After the client order: the folder the playing, betting and
    // counting-by-inference strategies are read from, ending in a separator
    // as Path does; empty (the default) reads them from Path.
    virtual std::string get_StrategyPath() const = 0;
    virtual void put_StrategyPath(const std::string& v) = 0;

protected:
    ~IZbG() = default;  // objects live until the process ends; never deleted through the interface
};

// What a client sets up around the engine: the function the engine calls
// where it yields to the event loop (after every block of rounds), and the
// function that shows the engine's one user-visible set-up message. Neither
// is part of the client interface's member order. Both default to doing
// nothing (a message is then kept and can be read with lastMessage()).
class IZbGHost {
public:
    using YieldFunction = void (*)(void* context);
    using MessageFunction = void (*)(void* context, const char* text);
    virtual void setYieldFunction(YieldFunction fn, void* context) = 0;
    virtual void setMessageFunction(MessageFunction fn, void* context) = 0;
    virtual std::string lastMessage() const = 0;

protected:
    ~IZbGHost() = default;
};

// Test seam: makes runs repeatable. Not for clients.
//  - seedForTest(s): from now on Init seeds the runtime uniform generator with
//    s instead of the clock (so the RANMAR seeds it draws are repeatable too).
//  - seedRanmarForTest(ij, kl): seeds RANMAR directly from the two seeds.
class IZbGTestSeam {
public:
    virtual void seedForTest(uint64_t runtimeSeed) = 0;
    virtual void seedRanmarForTest(int32_t ij, int32_t kl) = 0;

protected:
    ~IZbGTestSeam() = default;
};

// The index-generation build's own properties: the result of a search and
// the cards of a composition-dependent cell. Only that build hands this face
// out; the others leave it empty (nullptr). Plain variables, 0 when the
// object is created; NewSim does not change them.
class IZbGIndex {
public:
    virtual float get_AdVan() const = 0;
    virtual void put_AdVan(float v) = 0;
    virtual float get_AdVan1() const = 0;
    virtual void put_AdVan1(float v) = 0;
    virtual float get_AdVan2() const = 0;
    virtual void put_AdVan2(float v) = 0;
    virtual int32_t get_CDOn() const = 0;
    virtual void put_CDOn(int32_t v) = 0;
    virtual int32_t get_CD1() const = 0;
    virtual void put_CD1(int32_t v) = 0;
    virtual int32_t get_CD2() const = 0;
    virtual void put_CD2(int32_t v) = 0;
    virtual int32_t get_CD3() const = 0;
    virtual void put_CD3(int32_t v) = 0;
    virtual int32_t get_CD4() const = 0;
    virtual void put_CD4(int32_t v) = 0;
    virtual int32_t get_CD5() const = 0;
    virtual void put_CD5(int32_t v) = 0;
    virtual int32_t get_On88() const = 0;
    virtual void put_On88(int32_t v) = 0;
    virtual int32_t get_On77() const = 0;
    virtual void put_On77(int32_t v) = 0;
    virtual int32_t get_SuitedCDOn() const = 0;
    virtual void put_SuitedCDOn(int32_t v) = 0;

protected:
    ~IZbGIndex() = default;
};

// The faces of one engine object, as the library's factory hands them out.
struct EngineObject {
    IZbG* engine = nullptr;
    IZbGHost* host = nullptr;
    IZbGTestSeam* testSeam = nullptr;
    IZbGIndex* index = nullptr;  // the index-generation build only
};

}  // namespace zb

// Every engine library exports exactly this function; it creates a new
// engine object of that library's build.
extern "C" ZBG_EXPORT zb::EngineObject zbg_create_engine();
// The library's build name ("zbgo5a", ...).
extern "C" ZBG_EXPORT const char* zbg_build_name();

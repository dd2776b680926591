// The engine class. One source, compiled into every engine library; the
// build's traits (build_traits.h) decide which member bodies a library carries.
//
// All state is public: the class is only reachable through IZbG from outside
// the library, and the engine's own tests inspect the tables directly.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/class/build_traits.h"
#include "engine/class/zbg_interface.h"
#include "engine/class/zbg_random.h"
#include "engine/class/zbg_stats.h"
#include "engine/features/bonus_state.h"
#include "engine/features/feature_state.h"
#include "engine/features/log_state.h"
#include "engine/index/index_state.h"
#include "engine/play/play_state.h"
#include "engine/play/session_state.h"
#include "engine/quillam/batch_state.h"
#include "engine/setup/run_state.h"
#include "engine/setup/setup_state.h"
#include "engine/standard/standard_state.h"

namespace zbg {

// A part of the engine object that only some builds hold: the part itself
// where the build carries its feature, an empty placeholder of its own that
// takes no room elsewhere. Code that reads such a part is compiled only into
// the builds that hold it.
template <typename Part>
struct AbsentPart {};
// The placeholder is a template over Part so that each missing part has a type of its own. Two
// empty members of the same type must have different addresses and could not share one even with
// no_unique_address; AbsentPart<CutState> and AbsentPart<CsmState> can.
template <bool Present, typename Part>
using PartIf = std::conditional_t<Present, Part, AbsentPart<Part>>;

// Being inline, the namespace lets code write zbg::ZbG without naming it, while its name still
// becomes part of the linked symbols. AbsentPart and PartIf stay outside it.
inline namespace ZBG_NS {

// Property values of the interface.
struct ZbgProperties {
    // The numbers here start at 0 and the strings start empty, so a property the host never sets
    // reads as that. The struct holds plain values without checks of its own; code that uses one
    // as a count or an index has to check its range itself.
    int32_t IRCAdjust = 0;
    int32_t DealtCards1 = 0;
    int32_t DealtCards2 = 0;
    int32_t DealtCards3 = 0;
    int32_t DealtCards4 = 0;
    int32_t DealtCards5 = 0;
    int32_t DealtCards6 = 0;
    int32_t DealtCards7 = 0;
    int32_t DealtCards8 = 0;
    int32_t DealtCards9 = 0;
    int32_t DealtCards10 = 0;
    int16_t LogOff = 0;
    std::string HalfCounts;
    int32_t HalfRounding = 0;
    int32_t MultiNum = 0;
    int32_t NCPtr = 0;
    int32_t SessFull = 0;
    int32_t optForfeit = 0;
    int32_t FindBot = 0;
    int32_t namtcd = 0;
    int32_t Loops = 0;
    std::string Path;
    // The folder the strategy files are read from (a run's own copy of
    // them); empty: Path.
    std::string StrategyPath;
    // Returns a reference to one of the two members and makes no copy, so it must not outlive this
    // object, and a later write to that member changes what it shows. With Path "a" and
    // StrategyPath empty the result is "a"; once StrategyPath is "b" it is "b".
    const std::string& strategyFolder() const { return StrategyPath.empty() ? Path : StrategyPath; }
    int32_t SDOn = 0;
    int32_t Mass = 0;
    int32_t CBI = 0;
    int32_t Abort = 0;
    int32_t Rounds = 0;
    int32_t QLMTop = 0;
    int32_t Continue = 0;
    int32_t DoCC = 0;
    int32_t Decks = 0;
    int32_t iPlayer = 0;
    int32_t iDealer = 0;
    int32_t iIndex = 0;
    std::string TableSet;
    // The index-generation build's twelve (IZbGIndex).
    float AdVan = 0;
    float AdVan1 = 0;
    float AdVan2 = 0;
    int32_t CDOn = 0;
    int32_t CD1 = 0;
    int32_t CD2 = 0;
    int32_t CD3 = 0;
    int32_t CD4 = 0;
    int32_t CD5 = 0;
    int32_t On88 = 0;
    int32_t On77 = 0;
    int32_t SuitedCDOn = 0;
    int32_t xnumshuffle = 0;
};

// One object stands behind four interfaces and holds the whole state of the engine. The host
// writes properties into props, the run methods work on the state parts declared further down, and
// results are read back through getters that check their index before they touch a table. The
// engine reaches its host through two optional callbacks, one to yield and one to show a message.
// Parts that a build does not carry shrink to empty placeholders, so the size and layout of the
// class differ between builds.
class ZbG final : public zb::IZbG, public zb::IZbGHost, public zb::IZbGTestSeam, public zb::IZbGIndex {
public:
    // Members take their own initial values, so both callbacks start null and the properties start
    // at 0 or empty. Only an object made with new goes through the operator below; one declared as
    // a variable gets ordinary storage.
    ZbG() = default;
    // The object is large (its statistics tables run to megabytes) and a
    // round touches tables all over it: it is placed in memory the system
    // may back with large pages, so that those touches do not each cost an
    // address translation.
    static void* operator new(std::size_t size);
    // Has to stay paired with the operator new above, because memory from aligned_alloc must be
    // released with free. Changing how one of them gets or gives back memory means changing both.
    static void operator delete(void* p, std::size_t size) noexcept;

    // --- properties
    int32_t get_IRCAdjust() const override { return props.IRCAdjust; }
    // The put_ methods only store the value: they check nothing, start nothing and touch no other
    // property. A new value therefore has its effect when the engine next reads props.
    void put_IRCAdjust(int32_t v) override { props.IRCAdjust = v; }
    int32_t get_DealtCards1() const override { return props.DealtCards1; }
    void put_DealtCards1(int32_t v) override { props.DealtCards1 = v; }
    int32_t get_DealtCards2() const override { return props.DealtCards2; }
    void put_DealtCards2(int32_t v) override { props.DealtCards2 = v; }
    int32_t get_DealtCards3() const override { return props.DealtCards3; }
    void put_DealtCards3(int32_t v) override { props.DealtCards3 = v; }
    int32_t get_DealtCards4() const override { return props.DealtCards4; }
    void put_DealtCards4(int32_t v) override { props.DealtCards4 = v; }
    int32_t get_DealtCards5() const override { return props.DealtCards5; }
    void put_DealtCards5(int32_t v) override { props.DealtCards5 = v; }
    int32_t get_DealtCards6() const override { return props.DealtCards6; }
    void put_DealtCards6(int32_t v) override { props.DealtCards6 = v; }
    int32_t get_DealtCards7() const override { return props.DealtCards7; }
    void put_DealtCards7(int32_t v) override { props.DealtCards7 = v; }
    int32_t get_DealtCards8() const override { return props.DealtCards8; }
    void put_DealtCards8(int32_t v) override { props.DealtCards8 = v; }
    int32_t get_DealtCards9() const override { return props.DealtCards9; }
    void put_DealtCards9(int32_t v) override { props.DealtCards9 = v; }
    int32_t get_DealtCards10() const override { return props.DealtCards10; }
    void put_DealtCards10(int32_t v) override { props.DealtCards10 = v; }
    int16_t get_LogOff() const override { return props.LogOff; }
    // The interface carries this one as int16_t, so a wider number is narrowed at the call, before
    // it gets here.
    void put_LogOff(int16_t v) override { props.LogOff = v; }
    std::string get_HalfCounts() const override { return props.HalfCounts; }
    // The string is copied into props and the getter returns another copy, so neither side depends
    // on how long the other's string lives.
    void put_HalfCounts(const std::string& v) override { props.HalfCounts = v; }
    int32_t get_HalfRounding() const override { return props.HalfRounding; }
    void put_HalfRounding(int32_t v) override { props.HalfRounding = v; }
    int32_t get_MultiNum() const override { return props.MultiNum; }
    void put_MultiNum(int32_t v) override { props.MultiNum = v; }
    int32_t get_NCPtr() const override { return props.NCPtr; }
    void put_NCPtr(int32_t v) override { props.NCPtr = v; }
    int32_t get_SessFull() const override { return props.SessFull; }
    void put_SessFull(int32_t v) override { props.SessFull = v; }
    int32_t get_optForfeit() const override { return props.optForfeit; }
    void put_optForfeit(int32_t v) override { props.optForfeit = v; }
    int32_t get_FindBot() const override { return props.FindBot; }
    void put_FindBot(int32_t v) override { props.FindBot = v; }
    int32_t get_namtcd() const override { return props.namtcd; }
    void put_namtcd(int32_t v) override { props.namtcd = v; }
    int32_t get_Loops() const override { return props.Loops; }
    void put_Loops(int32_t v) override { props.Loops = v; }
    std::string get_Path() const override { return props.Path; }
    void put_Path(const std::string& v) override { props.Path = v; }
    std::string get_StrategyPath() const override { return props.StrategyPath; }
    // Writing an empty string is how to go back to Path, since strategyFolder() takes empty to
    // mean that no separate folder is set.
    void put_StrategyPath(const std::string& v) override { props.StrategyPath = v; }
    int32_t get_SDOn() const override { return props.SDOn; }
    void put_SDOn(int32_t v) override { props.SDOn = v; }
    int32_t get_Mass() const override { return props.Mass; }
    void put_Mass(int32_t v) override { props.Mass = v; }
    int32_t get_CBI() const override { return props.CBI; }
    void put_CBI(int32_t v) override { props.CBI = v; }
    int32_t get_Abort() const override { return props.Abort; }
    // The field is a plain int32_t with no locking, so reads and writes of it must not overlap
    // between threads. A yield function runs on the thread that called yieldToHost and can set it
    // there.
    void put_Abort(int32_t v) override { props.Abort = v; }
    int32_t get_Rounds() const override { return props.Rounds; }
    void put_Rounds(int32_t v) override { props.Rounds = v; }
    int32_t get_QLMTop() const override { return props.QLMTop; }
    void put_QLMTop(int32_t v) override { props.QLMTop = v; }
    int32_t get_Continue() const override { return props.Continue; }
    void put_Continue(int32_t v) override { props.Continue = v; }
    int32_t get_DoCC() const override { return props.DoCC; }
    void put_DoCC(int32_t v) override { props.DoCC = v; }
    int32_t get_Decks() const override { return props.Decks; }
    void put_Decks(int32_t v) override { props.Decks = v; }
    int32_t get_iPlayer() const override { return props.iPlayer; }
    void put_iPlayer(int32_t v) override { props.iPlayer = v; }
    int32_t get_iDealer() const override { return props.iDealer; }
    void put_iDealer(int32_t v) override { props.iDealer = v; }
    int32_t get_iIndex() const override { return props.iIndex; }
    void put_iIndex(int32_t v) override { props.iIndex = v; }
    std::string get_TableSet() const override { return props.TableSet; }
    void put_TableSet(const std::string& v) override { props.TableSet = v; }
    float get_AdVan() const override { return props.AdVan; }
    // Single precision in the interface as well as in props: 0.1 comes back as the nearest float,
    // so compare it with 0.1f and not with the double 0.1.
    void put_AdVan(float v) override { props.AdVan = v; }
    float get_AdVan1() const override { return props.AdVan1; }
    void put_AdVan1(float v) override { props.AdVan1 = v; }
    float get_AdVan2() const override { return props.AdVan2; }
    void put_AdVan2(float v) override { props.AdVan2 = v; }
    int32_t get_CDOn() const override { return props.CDOn; }
    void put_CDOn(int32_t v) override { props.CDOn = v; }
    int32_t get_CD1() const override { return props.CD1; }
    void put_CD1(int32_t v) override { props.CD1 = v; }
    int32_t get_CD2() const override { return props.CD2; }
    void put_CD2(int32_t v) override { props.CD2 = v; }
    int32_t get_CD3() const override { return props.CD3; }
    void put_CD3(int32_t v) override { props.CD3 = v; }
    int32_t get_CD4() const override { return props.CD4; }
    void put_CD4(int32_t v) override { props.CD4 = v; }
    int32_t get_CD5() const override { return props.CD5; }
    void put_CD5(int32_t v) override { props.CD5 = v; }
    int32_t get_On88() const override { return props.On88; }
    void put_On88(int32_t v) override { props.On88 = v; }
    int32_t get_On77() const override { return props.On77; }
    void put_On77(int32_t v) override { props.On77 = v; }
    int32_t get_SuitedCDOn() const override { return props.SuitedCDOn; }
    void put_SuitedCDOn(int32_t v) override { props.SuitedCDOn = v; }
    int32_t get_xnumshuffle() const override { return props.xnumshuffle; }
    void put_xnumshuffle(int32_t v) override { props.xnumshuffle = v; }

    // --- methods
    double decks_left(int32_t& Cards) override;
    void TCTable(int32_t& ppk, int32_t& ppkz) override;
    void DoSim() override;
    void Init() override;

    // A getter whose table is declared Plain in ZBG_STAT_TABLES gets its body from a macro in
    // zbg.cpp, so the return type and the single int32_t parameter here must match what that macro
    // produces. A change of type has to be made in both places or the build stops.
    int32_t zxsttccntocc(int32_t i) override;
    int32_t zxsttccnthdw(int32_t i) override;
    int32_t zxsttccnthdt(int32_t i) override;
    int32_t zxsttccntRounds(int32_t i) override;
    int32_t zxsttccntpbj(int32_t i) override;
    // Does not always return the bare cell: with setup.RebatePerHand at -1 the figure is adjusted
    // for the rebate on each call. Code that needs the stored value has to read stats directly.
    int32_t zxsttccnttub(int32_t i) override;
    int32_t zxsttccnttwl(int32_t i) override;
    int32_t zxsttccntspl(int32_t i) override;
    double zxsttccntsqr(int32_t i) override;
    int32_t zxsttccntsqh(int32_t i) override;
    double zxsttccntsqn(int32_t i) override;
    int32_t zxstrccntocc(int32_t i) override;
    int32_t zxstrccnthdw(int32_t i) override;
    int32_t zxstrccnthdt(int32_t i) override;
    int32_t zxstrccntpbj(int32_t i) override;
    int32_t zxstrccnttub(int32_t i) override;
    int32_t zxstrccnttwl(int32_t i) override;
    int32_t zxstrccntspl(int32_t i) override;
    int32_t zxply1tablup(int32_t i) override;
    int32_t zxply1tablupI(int32_t i) override;
    int32_t zxply1tabdpu(int32_t i) override;
    int32_t zxply1tabdpuI(int32_t i) override;
    int32_t zxhtvdocctab(int32_t i) override;
    int32_t zxspvdocctab(int32_t i) override;
    int32_t zxtotunbethd(int32_t i) override;
    int32_t zxtotunbetsp(int32_t i) override;
    int32_t zxwnbyhandtp(int32_t i) override;
    // The report getters range-check and read the index part only in the index build; elsewhere
    // they return 0 for any index. A 0 from them is therefore no proof that a search ran.
    double GetReport1(int32_t i) override;
    float GetReport4(int32_t i) override;
    double GetReport2(int32_t i) override;
    double GetReport3(int32_t i) override;
    int32_t zxpsbyhandtp(int32_t i) override;
    int32_t zxwnbyhandsp(int32_t i) override;
    int32_t zxpsbyhandsp(int32_t i) override;
    int32_t zHardHitI(int32_t i) override;
    int32_t zHardHitn(int32_t i) override;
    // Reads the batch part through batchTableValue, so a bad index throws in a batch build and
    // gives 0 in the others.
    int32_t zQLMwlsq(int32_t i) override;
    int32_t zQLMwlsqRSA(int32_t i) override;
    int32_t zQLMwlRSA(int32_t i) override;
    int32_t zxstatuwlhnd(int32_t i) override;
    int32_t zxstatbethnd(int32_t i) override;
    int32_t zxstatwindep(int32_t i) override;
    int32_t zxstattiedep(int32_t i) override;
    int32_t zxstatTCdep(int32_t i) override;
    int32_t zxstatRCdep(int32_t i) override;
    int32_t zxstatspldep(int32_t i) override;
    // Returns 0 in all builds and ignores its index; no table is read.
    int32_t zxstatskidep(int32_t i) override;
    int32_t zxply1tableu1(int32_t i) override;
    int32_t zxply1tableu2(int32_t i) override;
    int32_t zxply1tableu4(int32_t i) override;
    int32_t zxply1tableu5(int32_t i) override;
    int32_t zxply1tableu6(int32_t i) override;
    // The two indexes are folded into one flat index with i running fastest, and both are checked.
    // Swapping the arguments can still land inside the table, so the order matters: (3, 2) reads
    // cell 43 and (2, 3) reads cell 62.
    int32_t zxxBonusNumWon(int32_t i, int32_t j) override;
    int32_t zxxBonusTotBet(int32_t i) override;
    int32_t zxxBonusNumBet(int32_t i) override;
    int32_t zxstatcrddep(int32_t i) override;
    int32_t zxstathndcnt(int32_t i) override;
    int32_t zxstathndocc(int32_t i) override;
    int32_t zxstathndocc2(int32_t i) override;
    int32_t zxstreakunhr(int32_t i, int32_t j) override;
    int32_t zxstreakhurs(int32_t i, int32_t j) override;
    int32_t zxstreakhnds(int32_t i, int32_t j) override;
    int32_t zxplymdeutab(int32_t i, int32_t j) override;
    int32_t zxhndskptot1(int32_t i) override;
    int32_t zxsttccntoccf(int32_t i) override;
    int32_t zxsttccnthdwf(int32_t i) override;
    int32_t zxsttccnthdtf(int32_t i) override;
    int32_t zxsttccntpbjf(int32_t i) override;
    int32_t zxsttccnttubf(int32_t i) override;
    int32_t zxsttccnttwlf(int32_t i) override;
    int32_t zxsttccntsplf(int32_t i) override;
    float zxsttccntsqrf(int32_t i) override;
    int32_t zxsttccntsqhf(int32_t i) override;
    // The cell is rounded to the nearest whole number on the way out, with halves to the even
    // neighbour, so 2.5 reads as 2.
    int32_t zxsttccntsqnf(int32_t i) override;
    int32_t zxinf(int32_t i) override;
    int32_t zxinfn(int32_t i) override;
    int32_t zxinfu(int32_t i) override;
    int32_t zxinfb(int32_t i) override;
    int32_t zxinfnb(int32_t i) override;
    int32_t zxinfub(int32_t i) override;
    int32_t zxstrccnttubI(int32_t i) override;
    int32_t zxstrccntINS(int32_t i) override;
    int32_t zxstrccntDD(int32_t i) override;
    int32_t zxstrccntINSub(int32_t i) override;
    int32_t zxstrccntDDub(int32_t i) override;
    int32_t zxsttccnttubI(int32_t i) override;
    int32_t zxsttccntINS(int32_t i) override;
    int32_t zxsttccntDD(int32_t i) override;
    int32_t zxsttccntINSub(int32_t i) override;
    int32_t zxsttccntDDub(int32_t i) override;
    int32_t zxsttccntsplub(int32_t i) override;
    int32_t zxstrccntsplub(int32_t i) override;
    int32_t zxstrccntpbjub(int32_t i) override;
    int32_t zxsttccntpbjub(int32_t i) override;
    int32_t zxsttccntDDwl(int32_t i) override;
    int32_t zxsttccntINSwl(int32_t i) override;
    int32_t zxsttccntSPLwl(int32_t i) override;
    int32_t zxstrccntDDwl(int32_t i) override;
    int32_t zxstrccntINSwl(int32_t i) override;
    int32_t zxstrccntSPLwl(int32_t i) override;
    int32_t zxBonusN2(int32_t i) override;
    int32_t zxBonusN3(int32_t i) override;
    int32_t zxBonusN1(int32_t i) override;
    int32_t zyBonusN(int32_t i, int32_t j) override;
    // Three indexes fold into i + 9 * j + 63 * k, where 63 is 9 * 7, the number of cells for one
    // value of k. i = 1, j = 2, k = 1 reads cell 82.
    int32_t zzBonusN(int32_t i, int32_t j, int32_t k) override;
    int32_t zzBonusN2(int32_t i, int32_t j, int32_t k) override;
    int32_t zxBonusU2(int32_t i) override;
    int32_t zxBonusU3(int32_t i) override;
    int32_t zxBonusU1(int32_t i) override;
    int32_t zyBonusU(int32_t i, int32_t j) override;
    int32_t zzBonusU(int32_t i, int32_t j, int32_t k) override;
    int32_t zzxDealerTotals(int32_t i, int32_t j) override;
    int32_t zMiscPots(int32_t i) override;
    int32_t zSessBankrupt(int32_t i) override;
    int32_t zSessMean(int32_t i) override;
    double zSessSD(int32_t i) override;
    int32_t zSessNum(int32_t i) override;
    int32_t zSessTarget(int32_t i) override;
    int32_t zSessLost(int32_t i) override;
    int32_t zSessWon(int32_t i) override;
    int32_t zQLMocc(int32_t i) override;
    int32_t zQLMoccRSA(int32_t i) override;
    int32_t zQLMSkip(int32_t i) override;
    int32_t zQLMspl(int32_t i) override;
    int32_t zQLMwl(int32_t i) override;
    int32_t zindexDD(int32_t i) override;

    // The parameter is a non-const reference, so the caller has to pass a std::string variable; a
    // literal or a temporary will not bind.
    void NewSim(std::string& xx) override;
    void ccload() override;
    void ZbIndex() override;
    void DoSimM() override;
    void oldDoIndex3() override;
    void DoIndexDouble() override;
    void DoIndexSurr() override;
    void DoIndexSplitxxx() override;
    void DoIndexHitStandSoft() override;
    void DoIndexIns() override;
    void DoIndexSplit() override;
    void stshufClean() override;
    int32_t StShuf() override;
    int32_t PMIt(float ii, float jj) override;
    int32_t DoCust(int32_t& pt1, int32_t& WonOn, int32_t& UpCardSuit, int32_t& Split) override;
    void ConvBB() override;
    // The reference needs a real int16_t variable. An int32_t does not bind to it, since the
    // conversion would make a temporary.
    int32_t CardIt(int16_t& j) override;
    void NewSim2() override;
    int32_t XTables(int16_t& cc, int16_t& rr, int16_t& k, int16_t& l) override;
    void PreSim(std::string& xx) override;
    int16_t BiasedRound(float& aa) override;
    void DoSimMInit() override;
    void DoBonus(int16_t& seat, int32_t& Winloss, int32_t& BetsM, int32_t& ptc, int32_t& PTCf, int32_t& prc,
                 int32_t& phd, int32_t& pb, int32_t& WinLossX, int32_t& DealerBJ, int32_t& pt1x, int32_t& DealerTotalz,
                 int32_t& upcard, int32_t& downcard) override;
    void DoPivotBug(int32_t& tmpDAS) override;
    void InRich() override;
    int16_t DoCut() override;
    void DoPreWong(int32_t& k, int32_t& p, int32_t& mm) override;
    void PreNextcard() override;
    int32_t GetNextCard() override;
    int32_t DoNC(int32_t& upcard, int32_t& pt, int32_t& tc) override;
    int32_t DoSD(int32_t& BS, int32_t& i, int32_t& v) override;
    void DoKLog(int32_t& t, double& v) override;
    void DoKLogW(int32_t& s, int32_t& t) override;
    void DoCalcSDs() override;
    void DoKLog3(int32_t& Winloss, int32_t& BetsM, int16_t& seat) override;
    void DoCSM() override;
    void DoCSM2() override;
    int32_t DoZbSHuf() override;
    void DoIndexHitStand() override;
    void DoIndexHitStandOld() override;
    int16_t TChips(int32_t& xx) override;
    void InitRNG() override;
    void TCTableIns(int32_t& ppk, int32_t& ppkz) override;
    void DoIndexInsDecimal() override;
    void NormalBonuses(int16_t& seat, int32_t& SplitHands, int32_t& Winloss, int32_t& pt1, int32_t& BetsM,
                       int32_t& WinLossX) override;

    // --- host
    void setYieldFunction(YieldFunction fn, void* context) override;
    // The context pointer is stored and never freed here, so what it points to has to stay alive
    // for as long as the function is set.
    void setMessageFunction(MessageFunction fn, void* context) override;
    std::string lastMessage() const override { return lastMessage_; }

    // --- test seam
    void seedForTest(uint64_t runtimeSeed) override;
    void seedRanmarForTest(int32_t ij, int32_t kl) override;

    // --- the engine's state, part by part
    // Every step of the engine takes the parts it works on from here.
    ZbgProperties props;        // the interface's public variables
    // ranmarNext changes this part on each call, so adding, dropping or reordering a draw shifts
    // every later value of the stream.
    ZbgRandomState rng;         // RANMAR, the random positions, the ad-hoc draws
    // The Plain getters return these cells as they stand, so a getter called in the middle of a
    // run sees the counts so far. clearStatistics() sets the tables back to zero.
    ZbgStats stats;             // the statistics tables of one chunk
    // The rebate getters read RebatePerHand and RebateFactor from here when they are called, not
    // when the cells were filled. Changing the set-up before the results are read changes the
    // figures reported.
    SetupState setup;           // the set-up as read, the shoe, rules, strategies, bets
    RunState run;               // what the run set-up prepares from the set-up
    PlayState play;             // the round's hands and what carries between rounds
    SessionState sessions;      // session bookkeeping across chunks
    // no_unique_address is what lets an empty placeholder take no room; without it even an empty
    // member would occupy at least one byte. It changes nothing about how a part that is present
    // is used.
    [[no_unique_address]] PartIf<kBuild.realShuffle, RealShuffleState> realShuffle;
    [[no_unique_address]] PartIf<kBuild.cutCardPlacement, CutState> cut;
    [[no_unique_address]] PartIf<kBuild.continuousShuffler, CsmState> csm;
    [[no_unique_address]] PartIf<kBuild.customRules, BonusState> bonus;
    [[no_unique_address]] PartIf<kBuild.handLog, LogState> log;
    [[no_unique_address]] PartIf<kBuild.standardEngine, StandardState> standard;
    // Outside the index build this is an empty placeholder without members, so the getters that
    // name its fields sit under #if ZBG_INDEX_BUILD. An ordinary if around them would not compile
    // there.
    [[no_unique_address]] PartIf<kBuild.indexSearches, IndexState> index;
    // batchTableValue works out the build from this member's type, so it has to be exactly
    // quillam::BatchState where the tables exist.
    [[no_unique_address]] PartIf<kBuild.batchTables, quillam::BatchState> batch;

    // --- engine internals shared by several source files
    // The engine's ad-hoc uniform draw r in [0, 1) (single precision).
    float rnd() { return rng.runtimeUniform(); }
    // The next value of the RANMAR stream.
    double ranmarNext() {
        // Subtracts two entries of a lagged table. The work is in whole numbers, so the stream is
        // exact and does not depend on floating-point rounding.
        int32_t uni = rng.RanmarU[rng.RanmarI] - rng.RanmarU[rng.RanmarJ];
        // Both entries lie in [0, kRanmarOne), so the difference is above -kRanmarOne and one
        // addition is enough. Entries 5 and 9 give -4, which becomes kRanmarOne - 4.
        if (uni < 0) uni += ZbgRandomState::kRanmarOne;
        // Stored before RanmarC is taken off: the table carries only the lagged sequence, and
        // RanmarC affects the output alone. It also has to happen before RanmarI moves, or the
        // wrong entry would be replaced.
        rng.RanmarU[rng.RanmarI] = uni;
        // The positions run from 97 down to 1 and then back to 97, so entry 0 is never used and
        // the table needs room up to index 97.
        if (--rng.RanmarI == 0) rng.RanmarI = 97;
        // Both positions step down together on each call and wrap alike, which keeps the lag
        // between them fixed around the ring of 97.
        if (--rng.RanmarJ == 0) rng.RanmarJ = 97;
        // A second sequence, which counts down by RanmarCD and wraps at RanmarCM. If RanmarC is
        // one less than RanmarCD, the step gives -1 and the next line turns it into RanmarCM - 1.
        rng.RanmarC -= rng.RanmarCD;
        if (rng.RanmarC < 0) rng.RanmarC += rng.RanmarCM;
        // Uses the RanmarC just stepped, not the one from the previous call, so this line has to
        // stay below the update.
        uni -= rng.RanmarC;
        if (uni < 0) uni += ZbgRandomState::kRanmarOne;
        // uni is now at least 0 and below kRanmarOne, so the result can be 0 but never reaches 1.
        // Code that scales it by n and takes the floor gets 0 to n - 1.
        rng.RanmarUni = uni * (1.0 / ZbgRandomState::kRanmarOne);
        return rng.RanmarUni;
    }
    // The next n values of the stream, in whole numbers of 2^-24, worked
    // out in bulk (the shuffles and the random-position table draw hundreds
    // at a time).
    void ranmarFill(int32_t* out, int32_t n);
    // The positions a Fisher-Yates pass over `cards` cards swaps with, from
    // the next cards - 1 values of the stream, in the same pass: to[k] =
    // floor(u (cards - k)) + 1 of value k (2 <= cards).
    void ranmarMixPositions(int32_t* to, int32_t cards);
    // Seeds RANMAR from the two seeds (steps 4 to 6 of Init).
    void seedRanmar(int32_t ij, int32_t kl);
    // Where the engine yields to the event loop.
    void yieldToHost() {
        // The call is direct, so the engine stands still until the function returns. With no
        // function set this does nothing, and the engine runs without a host.
        if (yieldFn_) yieldFn_(yieldContext_);
    }
    // The one message the engine shows its user; the client decides how.
    void showMessage(const std::string& text);

private:
    // Picks the formula in rebateAdjusted: Units and StakeOnly take the correction off the stored
    // figure, Money adds it. StakeOnly leaves the RebateExtra cells out of the correction.
    enum class RebateKind { Units, Money, StakeOnly };
    // Works on the figure passed in and changes no table, so reading a cell twice does not apply
    // the rebate twice.
    int32_t rebateAdjusted(RebateKind kind, int32_t stored, bool byTrueCount, int32_t i) const;
    // Throws std::out_of_range instead of returning a result, so a getter can use the index
    // straight after the call. It is static because it needs nothing from the object.
    static void checkIndex(int64_t i, int64_t size);

    // Null means that no host is attached, and callers test for it. Function and context are set
    // together, so a context never belongs to an earlier function.
    YieldFunction yieldFn_ = nullptr;
    void* yieldContext_ = nullptr;
    MessageFunction messageFn_ = nullptr;
    void* messageContext_ = nullptr;
    // Holds only the latest message and stays empty until the first one; each new message replaces
    // the one before.
    std::string lastMessage_;
};

}  // namespace ZBG_NS
}  // namespace zbg

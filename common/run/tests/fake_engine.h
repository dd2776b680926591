// A stand-in engine for tests of the harvest and the run driver: every
// statistics getter answers through stat(), which the test supplies; the
// set-up members and the round loops record their calls and run what the
// test asks; the other members do nothing. It is also its own host, so a
// test can play a chunk that yields. Generated once from the engine
// interface; keep it in step with engine/class/zbg_interface.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/class/zbg_interface.h"

namespace zbtest {

// Keeps plain public fields that a test reads and writes directly, and hands control to functions
// the test supplies. NewSim clears the abort flag and calls onNewSim; DoSim and DoSimM each pass
// the fake itself to playChunk. Inside playChunk a test can set rounds, call yieldToHost or
// showMessage to reach the registered host functions, and then read abort to learn whether a
// callback asked for a stop. Nothing here clears rounds, shuffles, message or calls between runs,
// so a test that reuses one object must reset them itself. All calls run synchronously on the
// caller's thread, without locks.
class FakeEngine : public zb::IZbG, public zb::IZbGHost {
public:
    // Every set-up call and round-loop call in order: "CBI 0", "Path ...",
    // "Mass 0", "LogOff -1", "MultiNum 2", "Init", "NewSim name", "SDOn -1",
    // "Abort -1", "DoSim", "DoSimM".
    std::vector<std::string> calls;
    // What a chunk does (DoSim or DoSimM); by default it plays
    // `roundsPerChunk` rounds.
    std::function<void(FakeEngine&)> playChunk = [](FakeEngine& e) { e.rounds = e.roundsPerChunk; };
    // What NewSim does beyond recording its call.
    std::function<void(FakeEngine&, const std::string&)> onNewSim = [](FakeEngine&, const std::string&) {};
    // Read when the default playChunk runs, so a change between two chunks takes effect at the
    // next one. A playChunk supplied by the test has to read it itself if it is to matter.
    std::int32_t roundsPerChunk = 1000000;
    // Nothing in the fake acts on this flag: the default playChunk plays its full count even when
    // it is nonzero. A test of early stopping needs a playChunk that checks it after each yield.
    std::int32_t abort = 0;
    std::string path;
    std::string strategyPath;  // not in `calls`: the order tests hold the client order
    // Writing these fields directly changes what the getters return but adds nothing to calls;
    // only the put_ members do both.
    std::int32_t mass = 0, multiNum = 0, sdOn = 0, cbi = 0;
    std::int16_t logOff = 0;

    // The host side.
    YieldFunction yieldFn = nullptr;
    // Passed back unchanged as the argument of yieldFn. The fake neither reads through it nor
    // frees it, so whatever it points to must outlive the last yield.
    void* yieldContext = nullptr;
    MessageFunction messageFn = nullptr;
    void* messageContext = nullptr;
    std::string message;
    // Function and context are replaced together, so a later registration fully displaces the
    // earlier one. Passing nullptr as the function switches yields off again.
    void setYieldFunction(YieldFunction fn, void* context) override {
        yieldFn = fn;
        yieldContext = context;
    }
    // Registering does not replay a message shown earlier; a host that registers late has to ask
    // lastMessage for it.
    void setMessageFunction(MessageFunction fn, void* context) override {
        messageFn = fn;
        messageContext = context;
    }
    // Returns a copy of the latest text, which stays available until the next showMessage
    // overwrites it. It is empty until a message has been shown or the test sets the field.
    std::string lastMessage() const override { return message; }
    // What the engine does after each block of rounds.
    void yieldToHost() {
        // Without the null check a chunk could not yield unless a host had registered. The
        // callback finishes before this returns, so if it calls put_Abort(-1), the chunk sees
        // abort as -1 on its very next read.
        if (yieldFn) yieldFn(yieldContext);
    }
    void showMessage(const std::string& text) {
        // Stored before the callback runs, so a callback that calls lastMessage already gets the
        // new text. It is stored even when no function is registered.
        message = text;
        // The pointer refers to the caller's string and is only good while that string lives
        // unchanged; a callback that wants to keep the text must copy it.
        if (messageFn) messageFn(messageContext, text.c_str());
    }

    // Called for every getter with its name, its number of indexes and the
    // indexes (unused ones 0).
    std::function<double(const std::string& name, int arity, int i, int j, int k)> stat =
        [](const std::string&, int, int, int, int) { return 0.0; };
    // Returned by get_Rounds. The default playChunk assigns it instead of adding to it, so two
    // default chunks leave 1000000, not 2000000; a test that needs a running total must supply a
    // playChunk that does e.rounds += n.
    std::int32_t rounds = 0;
    // Returned by get_xnumshuffle. No member or default function changes it, so it stays 0 until
    // the test or its playChunk writes it.
    std::int32_t shuffles = 0;

    // This property has no storage: after put_IRCAdjust(5) the getter still returns 0, and calls
    // gets no entry. The other pairs with an empty setter and a constant getter behave the same
    // way, so a test cannot check through them that a value was set.
    int32_t get_IRCAdjust() const override { return 0; }
    void put_IRCAdjust(int32_t v) override {}
    int32_t get_DealtCards1() const override { return 0; }
    void put_DealtCards1(int32_t v) override {}
    int32_t get_DealtCards2() const override { return 0; }
    void put_DealtCards2(int32_t v) override {}
    int32_t get_DealtCards3() const override { return 0; }
    void put_DealtCards3(int32_t v) override {}
    int32_t get_DealtCards4() const override { return 0; }
    void put_DealtCards4(int32_t v) override {}
    int32_t get_DealtCards5() const override { return 0; }
    void put_DealtCards5(int32_t v) override {}
    int32_t get_DealtCards6() const override { return 0; }
    void put_DealtCards6(int32_t v) override {}
    int32_t get_DealtCards7() const override { return 0; }
    void put_DealtCards7(int32_t v) override {}
    int32_t get_DealtCards8() const override { return 0; }
    void put_DealtCards8(int32_t v) override {}
    int32_t get_DealtCards9() const override { return 0; }
    void put_DealtCards9(int32_t v) override {}
    int32_t get_DealtCards10() const override { return 0; }
    void put_DealtCards10(int32_t v) override {}
    int16_t get_LogOff() const override { return logOff; }
    // The 16-bit value is promoted to int before it is turned into text, so it is recorded as a
    // number and not as a character: -1 gives "LogOff -1".
    void put_LogOff(int16_t v) override { logOff = v; calls.push_back("LogOff " + std::to_string(v)); }
    // Reads as an empty string whatever was put, just as TableSet does further down.
    std::string get_HalfCounts() const override { return {}; }
    void put_HalfCounts(const std::string& v) override {}
    int32_t get_HalfRounding() const override { return 0; }
    void put_HalfRounding(int32_t v) override {}
    int32_t get_MultiNum() const override { return multiNum; }
    // Every call is recorded, even one that repeats the current value: putting 2 twice leaves
    // multiNum at 2 but adds "MultiNum 2" twice. Tests that compare the whole list therefore also
    // notice redundant calls.
    void put_MultiNum(int32_t v) override { multiNum = v; calls.push_back("MultiNum " + std::to_string(v)); }
    int32_t get_NCPtr() const override { return 0; }
    void put_NCPtr(int32_t v) override {}
    int32_t get_SessFull() const override { return 0; }
    void put_SessFull(int32_t v) override {}
    int32_t get_optForfeit() const override { return 0; }
    void put_optForfeit(int32_t v) override {}
    int32_t get_FindBot() const override { return 0; }
    void put_FindBot(int32_t v) override {}
    int32_t get_namtcd() const override { return 0; }
    void put_namtcd(int32_t v) override {}
    int32_t get_Loops() const override { return 0; }
    void put_Loops(int32_t v) override {}
    std::string get_Path() const override { return path; }
    // The text is recorded exactly as given, after one space. An empty path therefore leaves the
    // entry "Path " with its trailing space, which an expected list must include.
    void put_Path(const std::string& v) override { path = v; calls.push_back("Path " + v); }
    int32_t get_SDOn() const override { return sdOn; }
    void put_SDOn(int32_t v) override { sdOn = v; calls.push_back("SDOn " + std::to_string(v)); }
    int32_t get_Mass() const override { return mass; }
    void put_Mass(int32_t v) override { mass = v; calls.push_back("Mass " + std::to_string(v)); }
    int32_t get_CBI() const override { return cbi; }
    // Since cbi starts at 0, reading it cannot tell put_CBI(0) from no call at all; the "CBI 0"
    // entry in calls can.
    void put_CBI(int32_t v) override { cbi = v; calls.push_back("CBI " + std::to_string(v)); }
    int32_t get_Abort() const override { return abort; }
    // When a yield callback calls this during a chunk, its entry comes after the "DoSim" or
    // "DoSimM" that started the chunk, so calls also shows that the stop was asked for in mid-run.
    void put_Abort(int32_t v) override { abort = v; calls.push_back("Abort " + std::to_string(v)); }
    int32_t get_Rounds() const override { return rounds; }
    // The value is dropped, so code under test cannot reset the count this way: after a default
    // chunk, put_Rounds(0) still leaves get_Rounds at 1000000.
    void put_Rounds(int32_t v) override {}
    int32_t get_QLMTop() const override { return 0; }
    void put_QLMTop(int32_t v) override {}
    int32_t get_Continue() const override { return 0; }
    void put_Continue(int32_t v) override {}
    int32_t get_DoCC() const override { return 0; }
    void put_DoCC(int32_t v) override {}
    int32_t get_Decks() const override { return 0; }
    void put_Decks(int32_t v) override {}
    int32_t get_iPlayer() const override { return 0; }
    void put_iPlayer(int32_t v) override {}
    int32_t get_iDealer() const override { return 0; }
    void put_iDealer(int32_t v) override {}
    int32_t get_iIndex() const override { return 0; }
    void put_iIndex(int32_t v) override {}
    std::string get_TableSet() const override { return {}; }
    void put_TableSet(const std::string& v) override {}
    // Answers from shuffles and not through stat, so a test sets the field; the matching setter
    // ignores its value.
    int32_t get_xnumshuffle() const override { return shuffles; }
    void put_xnumshuffle(int32_t v) override {}
    // The result is 0 and Cards keeps whatever the caller passed in, so the caller must have
    // initialised it before reading it back.
    double decks_left(int32_t& Cards) override { return 0; }
    void TCTable(int32_t& ppk, int32_t& ppkz) override {}
    // Returns only when playChunk does, so one call is one whole chunk, including the yields made
    // inside it.
    void DoSim() override {
        // Recorded before the chunk plays, so entries added from inside it follow this one. For a
        // chunk that aborts, the order is "DoSim", then "Abort -1".
        calls.push_back("DoSim");
        // playChunk must hold a function: if a test assigns nullptr to it, this call throws
        // std::bad_function_call. The same holds for onNewSim and stat.
        playChunk(*this);
    }
    // Leaves every field as it was, including abort and rounds, so only the entry in calls shows
    // that it ran.
    void Init() override { calls.push_back("Init"); }
    // The name given to stat is the method's own name, and the double that comes back is cut
    // towards zero: 2.9 becomes 2 and -2.9 becomes -2. The integer getters below work the same
    // way, so stat must return values that fit in 32 bits; the conversion is undefined for larger
    // ones and for NaN.
    int32_t zxsttccntocc(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntocc", 1, i, 0, 0)); }
    int32_t zxsttccnthdw(int32_t i) override { return static_cast<int32_t>(stat("zxsttccnthdw", 1, i, 0, 0)); }
    int32_t zxsttccnthdt(int32_t i) override { return static_cast<int32_t>(stat("zxsttccnthdt", 1, i, 0, 0)); }
    int32_t zxsttccntRounds(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntRounds", 1, i, 0, 0)); }
    int32_t zxsttccntpbj(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntpbj", 1, i, 0, 0)); }
    int32_t zxsttccnttub(int32_t i) override { return static_cast<int32_t>(stat("zxsttccnttub", 1, i, 0, 0)); }
    int32_t zxsttccnttwl(int32_t i) override { return static_cast<int32_t>(stat("zxsttccnttwl", 1, i, 0, 0)); }
    int32_t zxsttccntspl(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntspl", 1, i, 0, 0)); }
    // Returns double, so fractions survive: if stat answers 0.5, this gives 0.5 where an integer
    // getter would give 0.
    double zxsttccntsqr(int32_t i) override { return static_cast<double>(stat("zxsttccntsqr", 1, i, 0, 0)); }
    int32_t zxsttccntsqh(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntsqh", 1, i, 0, 0)); }
    double zxsttccntsqn(int32_t i) override { return static_cast<double>(stat("zxsttccntsqn", 1, i, 0, 0)); }
    int32_t zxstrccntocc(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntocc", 1, i, 0, 0)); }
    int32_t zxstrccnthdw(int32_t i) override { return static_cast<int32_t>(stat("zxstrccnthdw", 1, i, 0, 0)); }
    int32_t zxstrccnthdt(int32_t i) override { return static_cast<int32_t>(stat("zxstrccnthdt", 1, i, 0, 0)); }
    int32_t zxstrccntpbj(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntpbj", 1, i, 0, 0)); }
    int32_t zxstrccnttub(int32_t i) override { return static_cast<int32_t>(stat("zxstrccnttub", 1, i, 0, 0)); }
    int32_t zxstrccnttwl(int32_t i) override { return static_cast<int32_t>(stat("zxstrccnttwl", 1, i, 0, 0)); }
    int32_t zxstrccntspl(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntspl", 1, i, 0, 0)); }
    int32_t zxply1tablup(int32_t i) override { return static_cast<int32_t>(stat("zxply1tablup", 1, i, 0, 0)); }
    // Differs from the getter above only by its final letter. A stat function should compare the
    // whole name, because a prefix test for "zxply1tablup" would catch both; other getters come in
    // similar pairs.
    int32_t zxply1tablupI(int32_t i) override { return static_cast<int32_t>(stat("zxply1tablupI", 1, i, 0, 0)); }
    int32_t zxply1tabdpu(int32_t i) override { return static_cast<int32_t>(stat("zxply1tabdpu", 1, i, 0, 0)); }
    int32_t zxply1tabdpuI(int32_t i) override { return static_cast<int32_t>(stat("zxply1tabdpuI", 1, i, 0, 0)); }
    int32_t zxhtvdocctab(int32_t i) override { return static_cast<int32_t>(stat("zxhtvdocctab", 1, i, 0, 0)); }
    int32_t zxspvdocctab(int32_t i) override { return static_cast<int32_t>(stat("zxspvdocctab", 1, i, 0, 0)); }
    int32_t zxtotunbethd(int32_t i) override { return static_cast<int32_t>(stat("zxtotunbethd", 1, i, 0, 0)); }
    int32_t zxtotunbetsp(int32_t i) override { return static_cast<int32_t>(stat("zxtotunbetsp", 1, i, 0, 0)); }
    int32_t zxwnbyhandtp(int32_t i) override { return static_cast<int32_t>(stat("zxwnbyhandtp", 1, i, 0, 0)); }
    double GetReport1(int32_t i) override { return static_cast<double>(stat("GetReport1", 1, i, 0, 0)); }
    // Unlike the other three GetReport members this one narrows to float, so large or fine values
    // are rounded: 16777217 comes back as 16777216. Expected values should go through the same
    // conversion before they are compared exactly.
    float GetReport4(int32_t i) override { return static_cast<float>(stat("GetReport4", 1, i, 0, 0)); }
    double GetReport2(int32_t i) override { return static_cast<double>(stat("GetReport2", 1, i, 0, 0)); }
    double GetReport3(int32_t i) override { return static_cast<double>(stat("GetReport3", 1, i, 0, 0)); }
    int32_t zxpsbyhandtp(int32_t i) override { return static_cast<int32_t>(stat("zxpsbyhandtp", 1, i, 0, 0)); }
    int32_t zxwnbyhandsp(int32_t i) override { return static_cast<int32_t>(stat("zxwnbyhandsp", 1, i, 0, 0)); }
    int32_t zxpsbyhandsp(int32_t i) override { return static_cast<int32_t>(stat("zxpsbyhandsp", 1, i, 0, 0)); }
    int32_t zHardHitI(int32_t i) override { return static_cast<int32_t>(stat("zHardHitI", 1, i, 0, 0)); }
    int32_t zHardHitn(int32_t i) override { return static_cast<int32_t>(stat("zHardHitn", 1, i, 0, 0)); }
    int32_t zQLMwlsq(int32_t i) override { return static_cast<int32_t>(stat("zQLMwlsq", 1, i, 0, 0)); }
    int32_t zQLMwlsqRSA(int32_t i) override { return static_cast<int32_t>(stat("zQLMwlsqRSA", 1, i, 0, 0)); }
    int32_t zQLMwlRSA(int32_t i) override { return static_cast<int32_t>(stat("zQLMwlRSA", 1, i, 0, 0)); }
    int32_t zxstatuwlhnd(int32_t i) override { return static_cast<int32_t>(stat("zxstatuwlhnd", 1, i, 0, 0)); }
    int32_t zxstatbethnd(int32_t i) override { return static_cast<int32_t>(stat("zxstatbethnd", 1, i, 0, 0)); }
    int32_t zxstatwindep(int32_t i) override { return static_cast<int32_t>(stat("zxstatwindep", 1, i, 0, 0)); }
    int32_t zxstattiedep(int32_t i) override { return static_cast<int32_t>(stat("zxstattiedep", 1, i, 0, 0)); }
    int32_t zxstatTCdep(int32_t i) override { return static_cast<int32_t>(stat("zxstatTCdep", 1, i, 0, 0)); }
    int32_t zxstatRCdep(int32_t i) override { return static_cast<int32_t>(stat("zxstatRCdep", 1, i, 0, 0)); }
    int32_t zxstatspldep(int32_t i) override { return static_cast<int32_t>(stat("zxstatspldep", 1, i, 0, 0)); }
    int32_t zxstatskidep(int32_t i) override { return static_cast<int32_t>(stat("zxstatskidep", 1, i, 0, 0)); }
    int32_t zxply1tableu1(int32_t i) override { return static_cast<int32_t>(stat("zxply1tableu1", 1, i, 0, 0)); }
    int32_t zxply1tableu2(int32_t i) override { return static_cast<int32_t>(stat("zxply1tableu2", 1, i, 0, 0)); }
    int32_t zxply1tableu4(int32_t i) override { return static_cast<int32_t>(stat("zxply1tableu4", 1, i, 0, 0)); }
    int32_t zxply1tableu5(int32_t i) override { return static_cast<int32_t>(stat("zxply1tableu5", 1, i, 0, 0)); }
    int32_t zxply1tableu6(int32_t i) override { return static_cast<int32_t>(stat("zxply1tableu6", 1, i, 0, 0)); }
    // Two indexes are forwarded and the third is 0. The arity tells a real zero from an unused
    // one: zxxBonusNumWon(3, 0) arrives as arity 2 with 3, 0, 0, while a one-index getter called
    // with 3 arrives as arity 1 with the same three numbers.
    int32_t zxxBonusNumWon(int32_t i, int32_t j) override { return static_cast<int32_t>(stat("zxxBonusNumWon", 2, i, j, 0)); }
    int32_t zxxBonusTotBet(int32_t i) override { return static_cast<int32_t>(stat("zxxBonusTotBet", 1, i, 0, 0)); }
    int32_t zxxBonusNumBet(int32_t i) override { return static_cast<int32_t>(stat("zxxBonusNumBet", 1, i, 0, 0)); }
    int32_t zxstatcrddep(int32_t i) override { return static_cast<int32_t>(stat("zxstatcrddep", 1, i, 0, 0)); }
    int32_t zxstathndcnt(int32_t i) override { return static_cast<int32_t>(stat("zxstathndcnt", 1, i, 0, 0)); }
    int32_t zxstathndocc(int32_t i) override { return static_cast<int32_t>(stat("zxstathndocc", 1, i, 0, 0)); }
    int32_t zxstathndocc2(int32_t i) override { return static_cast<int32_t>(stat("zxstathndocc2", 1, i, 0, 0)); }
    int32_t zxstreakunhr(int32_t i, int32_t j) override { return static_cast<int32_t>(stat("zxstreakunhr", 2, i, j, 0)); }
    int32_t zxstreakhurs(int32_t i, int32_t j) override { return static_cast<int32_t>(stat("zxstreakhurs", 2, i, j, 0)); }
    int32_t zxstreakhnds(int32_t i, int32_t j) override { return static_cast<int32_t>(stat("zxstreakhnds", 2, i, j, 0)); }
    int32_t zxplymdeutab(int32_t i, int32_t j) override { return static_cast<int32_t>(stat("zxplymdeutab", 2, i, j, 0)); }
    int32_t zxhndskptot1(int32_t i) override { return static_cast<int32_t>(stat("zxhndskptot1", 1, i, 0, 0)); }
    int32_t zxsttccntoccf(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntoccf", 1, i, 0, 0)); }
    int32_t zxsttccnthdwf(int32_t i) override { return static_cast<int32_t>(stat("zxsttccnthdwf", 1, i, 0, 0)); }
    int32_t zxsttccnthdtf(int32_t i) override { return static_cast<int32_t>(stat("zxsttccnthdtf", 1, i, 0, 0)); }
    int32_t zxsttccntpbjf(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntpbjf", 1, i, 0, 0)); }
    int32_t zxsttccnttubf(int32_t i) override { return static_cast<int32_t>(stat("zxsttccnttubf", 1, i, 0, 0)); }
    int32_t zxsttccnttwlf(int32_t i) override { return static_cast<int32_t>(stat("zxsttccnttwlf", 1, i, 0, 0)); }
    int32_t zxsttccntsplf(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntsplf", 1, i, 0, 0)); }
    // Narrows to float, whereas zxsttccntsqr returns double. A test that feeds both the same
    // number may get slightly different results, for example with 0.1.
    float zxsttccntsqrf(int32_t i) override { return static_cast<float>(stat("zxsttccntsqrf", 1, i, 0, 0)); }
    int32_t zxsttccntsqhf(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntsqhf", 1, i, 0, 0)); }
    // Integer here, although zxsttccntsqn returns double: if stat answers 2.5 for both names, this
    // gives 2 and the other gives 2.5.
    int32_t zxsttccntsqnf(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntsqnf", 1, i, 0, 0)); }
    int32_t zxinf(int32_t i) override { return static_cast<int32_t>(stat("zxinf", 1, i, 0, 0)); }
    int32_t zxinfn(int32_t i) override { return static_cast<int32_t>(stat("zxinfn", 1, i, 0, 0)); }
    int32_t zxinfu(int32_t i) override { return static_cast<int32_t>(stat("zxinfu", 1, i, 0, 0)); }
    int32_t zxinfb(int32_t i) override { return static_cast<int32_t>(stat("zxinfb", 1, i, 0, 0)); }
    int32_t zxinfnb(int32_t i) override { return static_cast<int32_t>(stat("zxinfnb", 1, i, 0, 0)); }
    int32_t zxinfub(int32_t i) override { return static_cast<int32_t>(stat("zxinfub", 1, i, 0, 0)); }
    int32_t zxstrccnttubI(int32_t i) override { return static_cast<int32_t>(stat("zxstrccnttubI", 1, i, 0, 0)); }
    int32_t zxstrccntINS(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntINS", 1, i, 0, 0)); }
    int32_t zxstrccntDD(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntDD", 1, i, 0, 0)); }
    int32_t zxstrccntINSub(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntINSub", 1, i, 0, 0)); }
    int32_t zxstrccntDDub(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntDDub", 1, i, 0, 0)); }
    int32_t zxsttccnttubI(int32_t i) override { return static_cast<int32_t>(stat("zxsttccnttubI", 1, i, 0, 0)); }
    int32_t zxsttccntINS(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntINS", 1, i, 0, 0)); }
    int32_t zxsttccntDD(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntDD", 1, i, 0, 0)); }
    int32_t zxsttccntINSub(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntINSub", 1, i, 0, 0)); }
    int32_t zxsttccntDDub(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntDDub", 1, i, 0, 0)); }
    int32_t zxsttccntsplub(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntsplub", 1, i, 0, 0)); }
    int32_t zxstrccntsplub(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntsplub", 1, i, 0, 0)); }
    int32_t zxstrccntpbjub(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntpbjub", 1, i, 0, 0)); }
    int32_t zxsttccntpbjub(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntpbjub", 1, i, 0, 0)); }
    int32_t zxsttccntDDwl(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntDDwl", 1, i, 0, 0)); }
    int32_t zxsttccntINSwl(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntINSwl", 1, i, 0, 0)); }
    int32_t zxsttccntSPLwl(int32_t i) override { return static_cast<int32_t>(stat("zxsttccntSPLwl", 1, i, 0, 0)); }
    int32_t zxstrccntDDwl(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntDDwl", 1, i, 0, 0)); }
    int32_t zxstrccntINSwl(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntINSwl", 1, i, 0, 0)); }
    int32_t zxstrccntSPLwl(int32_t i) override { return static_cast<int32_t>(stat("zxstrccntSPLwl", 1, i, 0, 0)); }
    int32_t zxBonusN2(int32_t i) override { return static_cast<int32_t>(stat("zxBonusN2", 1, i, 0, 0)); }
    int32_t zxBonusN3(int32_t i) override { return static_cast<int32_t>(stat("zxBonusN3", 1, i, 0, 0)); }
    int32_t zxBonusN1(int32_t i) override { return static_cast<int32_t>(stat("zxBonusN1", 1, i, 0, 0)); }
    int32_t zyBonusN(int32_t i, int32_t j) override { return static_cast<int32_t>(stat("zyBonusN", 2, i, j, 0)); }
    // All three indexes are forwarded in the caller's order, so zzBonusN(1, 2, 3) reaches stat
    // with arity 3 and 1, 2, 3. A stat function that builds a distinct value per cell, such as 100
    // * i + 10 * j + k, gives 123 here and exposes swapped indexes.
    int32_t zzBonusN(int32_t i, int32_t j, int32_t k) override { return static_cast<int32_t>(stat("zzBonusN", 3, i, j, k)); }
    int32_t zzBonusN2(int32_t i, int32_t j, int32_t k) override { return static_cast<int32_t>(stat("zzBonusN2", 3, i, j, k)); }
    int32_t zxBonusU2(int32_t i) override { return static_cast<int32_t>(stat("zxBonusU2", 1, i, 0, 0)); }
    int32_t zxBonusU3(int32_t i) override { return static_cast<int32_t>(stat("zxBonusU3", 1, i, 0, 0)); }
    int32_t zxBonusU1(int32_t i) override { return static_cast<int32_t>(stat("zxBonusU1", 1, i, 0, 0)); }
    int32_t zyBonusU(int32_t i, int32_t j) override { return static_cast<int32_t>(stat("zyBonusU", 2, i, j, 0)); }
    int32_t zzBonusU(int32_t i, int32_t j, int32_t k) override { return static_cast<int32_t>(stat("zzBonusU", 3, i, j, k)); }
    int32_t zzxDealerTotals(int32_t i, int32_t j) override { return static_cast<int32_t>(stat("zzxDealerTotals", 2, i, j, 0)); }
    int32_t zMiscPots(int32_t i) override { return static_cast<int32_t>(stat("zMiscPots", 1, i, 0, 0)); }
    int32_t zSessBankrupt(int32_t i) override { return static_cast<int32_t>(stat("zSessBankrupt", 1, i, 0, 0)); }
    // Cut to an integer like the counts, so a stat answer of -12.7 comes out as -12.
    int32_t zSessMean(int32_t i) override { return static_cast<int32_t>(stat("zSessMean", 1, i, 0, 0)); }
    // The one zSess getter that returns double, so its answer keeps its fraction.
    double zSessSD(int32_t i) override { return static_cast<double>(stat("zSessSD", 1, i, 0, 0)); }
    int32_t zSessNum(int32_t i) override { return static_cast<int32_t>(stat("zSessNum", 1, i, 0, 0)); }
    int32_t zSessTarget(int32_t i) override { return static_cast<int32_t>(stat("zSessTarget", 1, i, 0, 0)); }
    int32_t zSessLost(int32_t i) override { return static_cast<int32_t>(stat("zSessLost", 1, i, 0, 0)); }
    int32_t zSessWon(int32_t i) override { return static_cast<int32_t>(stat("zSessWon", 1, i, 0, 0)); }
    int32_t zQLMocc(int32_t i) override { return static_cast<int32_t>(stat("zQLMocc", 1, i, 0, 0)); }
    int32_t zQLMoccRSA(int32_t i) override { return static_cast<int32_t>(stat("zQLMoccRSA", 1, i, 0, 0)); }
    int32_t zQLMSkip(int32_t i) override { return static_cast<int32_t>(stat("zQLMSkip", 1, i, 0, 0)); }
    int32_t zQLMspl(int32_t i) override { return static_cast<int32_t>(stat("zQLMspl", 1, i, 0, 0)); }
    int32_t zQLMwl(int32_t i) override { return static_cast<int32_t>(stat("zQLMwl", 1, i, 0, 0)); }
    int32_t zindexDD(int32_t i) override { return static_cast<int32_t>(stat("zindexDD", 1, i, 0, 0)); }
    void NewSim(std::string& xx) override {
        // The name is copied into calls before onNewSim runs. The parameter is a non-const
        // reference, but it is left unchanged here and the hook receives it as const.
        calls.push_back("NewSim " + xx);
        // Keeps a stop request from an earlier run from carrying over into this one. It writes the
        // field directly, so no "Abort 0" entry appears in calls.
        abort = 0;
        // Runs after the flag is cleared, so a hook that sets abort keeps its value and can play a
        // run that is stopped before its first chunk. A hook is also a convenient place to zero
        // rounds or shuffles.
        onNewSim(*this, xx);
    }
    void ccload() override {}
    void ZbIndex() override {}
    // Shares playChunk with DoSim. A chunk that must behave differently for the two can look at
    // calls.back() on entry, which is "DoSimM" here and "DoSim" there.
    void DoSimM() override {
        calls.push_back("DoSimM");
        playChunk(*this);
    }
    void oldDoIndex3() override {}
    void DoIndexDouble() override {}
    void DoIndexSurr() override {}
    void DoIndexSplitxxx() override {}
    void DoIndexHitStandSoft() override {}
    void DoIndexIns() override {}
    void DoIndexSplit() override {}
    void stshufClean() override {}
    int32_t StShuf() override { return 0; }
    int32_t PMIt(float ii, float jj) override { return 0; }
    // None of the reference arguments is written, so the caller keeps its own values and gets 0
    // back. The other stubs that take references leave them alone in the same way.
    int32_t DoCust(int32_t& pt1, int32_t& WonOn, int32_t& UpCardSuit, int32_t& Split) override { return 0; }
    void ConvBB() override {}
    int32_t CardIt(int16_t& j) override { return 0; }
    void NewSim2() override {}
    int32_t XTables(int16_t& cc, int16_t& rr, int16_t& k, int16_t& l) override { return 0; }
    // Takes a string reference like NewSim, but it neither records a call, nor clears abort, nor
    // reaches onNewSim.
    void PreSim(std::string& xx) override {}
    int16_t BiasedRound(float& aa) override { return 0; }
    void DoSimMInit() override {}
    void DoBonus(int16_t& seat, int32_t& Winloss, int32_t& BetsM, int32_t& ptc, int32_t& PTCf, int32_t& prc, int32_t& phd, int32_t& pb, int32_t& WinLossX, int32_t& DealerBJ, int32_t& pt1x, int32_t& DealerTotalz, int32_t& upcard, int32_t& downcard) override {}
    void DoPivotBug(int32_t& tmpDAS) override {}
    void InRich() override {}
    int16_t DoCut() override { return 0; }
    void DoPreWong(int32_t& k, int32_t& p, int32_t& mm) override {}
    void PreNextcard() override {}
    // Gives 0 on every call, so a loop that draws until it gets a nonzero card would not end with
    // this fake.
    int32_t GetNextCard() override { return 0; }
    int32_t DoNC(int32_t& upcard, int32_t& pt, int32_t& tc) override { return 0; }
    int32_t DoSD(int32_t& BS, int32_t& i, int32_t& v) override { return 0; }
    void DoKLog(int32_t& t, double& v) override {}
    void DoKLogW(int32_t& s, int32_t& t) override {}
    void DoCalcSDs() override {}
    void DoKLog3(int32_t& Winloss, int32_t& BetsM, int16_t& seat) override {}
    void DoCSM() override {}
    void DoCSM2() override {}
    int32_t DoZbSHuf() override { return 0; }
    void DoIndexHitStand() override {}
    void DoIndexHitStandOld() override {}
    int16_t TChips(int32_t& xx) override { return 0; }
    // There is no random state here to seed: results come only from the fields and the test's
    // functions, so a run repeats exactly if those do.
    void InitRNG() override {}
    void TCTableIns(int32_t& ppk, int32_t& ppkz) override {}
    void DoIndexInsDecimal() override {}
    void NormalBonuses(int16_t& seat, int32_t& SplitHands, int32_t& Winloss, int32_t& pt1, int32_t& BetsM, int32_t& WinLossX) override {}
    std::string get_StrategyPath() const override { return strategyPath; }
    // Only the last value is kept, so a test can check what was set but cannot learn when, or how
    // many times, it was set.
    void put_StrategyPath(const std::string& v) override { strategyPath = v; }
};

}  // namespace zbtest

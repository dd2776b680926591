// The hand and session logs: the records of "KLog.ZB" written while the
// hand-log option is on, and the strategy header "KLog2.ZB".
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

constexpr int kDealerRow = 7;

// Appends one record to the open hand log. A failed write is the error of
// the running call.
void appendRecord(ZbG& z, const zb::HandLogRecord& record) {
    record.encodeInto(z.log.HandLogImage);
    const auto& bytes = z.log.HandLogImage.bytes();
    if (std::fwrite(bytes.data(), 1, bytes.size(), z.setup.HandLogFile) != bytes.size())
        throw zb::EngineError("Cannot write the hand log " + z.props.Path + "KLog.ZB");
}

// The budget is spent: the log is closed and the run stops at the end of
// its block.
void endHandLog(ZbG& z) {
    if (z.setup.HandLogFile) std::fclose(z.setup.HandLogFile);
    z.setup.HandLogFile = nullptr;
    z.props.Abort = -1;
}

// Writing is possible only while budget is left and the log is open; a
// record asked for after the log was closed is dropped instead of being
// written to a closed file.
bool logOpen(const ZbG& z) { return z.setup.LogRounds > 0 && z.setup.HandLogFile != nullptr; }

}  // namespace

void ZbG::DoKLog(int32_t& t, double& v) {
    auto& r = log.HandLogBuffer[kLogSessionSlot];
    r.RunningTotal = roundToLong(v);
    r.LogKind = static_cast<uint8_t>(t);
    log.LogPending = -1;
}

void ZbG::DoKLogW(int32_t& s, int32_t& t) {
    if (!logOpen(*this)) return;
    // Without the per-seat records a session record waiting in the buffer
    // goes out with the next event, ahead of it.
    if constexpr (!kBuild.perSeatHandLog) {
        if (log.LogPending != 0) {
            auto& session = log.HandLogBuffer[kLogSessionSlot];
            session.LogSeat = static_cast<uint8_t>(s);
            appendRecord(*this, session);
            log.LogPending = 0;
            if (--setup.LogRounds == 0) {
                endHandLog(*this);
                return;
            }
        }
    }
    auto& r = log.HandLogBuffer[kLogEventSlot];
    r.LogSeat = static_cast<uint8_t>(s);
    r.LogKind = static_cast<uint8_t>(t);
    appendRecord(*this, r);
    if (--setup.LogRounds == 0) endHandLog(*this);
}

void ZbG::DoKLog3(int32_t& Winloss, int32_t& BetsM, int16_t& seat) {
    if constexpr (!kBuild.perSeatHandLog) return;
    if (!logOpen(*this)) return;
    const int s = seat;
    const int p = setup.SeatPlayer[s];

    // 1-3. The running total of every logged seat (kept in 32 bits as the
    //      record holds it; the sum is formed wider so that it wraps rather
    //      than overflows).
    setup.HandLogTotal = static_cast<int32_t>(static_cast<int64_t>(setup.HandLogTotal) +
                                        static_cast<int64_t>(Winloss) * BetsM + play.RoundBonusResult[s]);
    if (setup.SecondBox[s] != 0) log.LogBetChoice[s] = -1;
    auto& first = log.HandLogBuffer[kLogHandSlot];
    first.RunningTotal = setup.HandLogTotal;

    // The bonus fields the bonus routines kept for the seat's hands.
    for (int k = 0; k < kLogHands; ++k) {
        auto& r = log.HandLogBuffer[kLogHandSlot + k];
        const auto& b = log.BonusLog.Hands[k];
        r.BonusWon = b.BonusWon;
        r.SideBetAmount = static_cast<int16_t>(b.SideBetAmount);
        std::memcpy(r.BonusNames.data(), b.BonusNames, r.BonusNames.size());
    }
    first.CountCell = log.BonusLog.CountCell;

    const int dealerCards = std::min<int32_t>(play.HandCardCounts[0][kDealerRow], zb::HandLogRecord::kMaxCards);
    const int32_t unitSize = setup.SimSetup.SeatUnitSize[static_cast<std::size_t>(p + 1)];

    // 4. One record per hand the seat holds.
    for (int k = 0; k < kLogHands; ++k) {
        auto& r = log.HandLogBuffer[kLogHandSlot + k];
        const int n = std::min<int32_t>(play.HandCardCounts[k][s], zb::HandLogRecord::kMaxCards);
        r.PlayerCards.fill(0);
        if (n <= 0) break;
        for (int i = 0; i < n; ++i) r.PlayerCards[static_cast<std::size_t>(i)] = static_cast<uint8_t>(play.HandCardIds[k][s][i + 1]);
        r.DealerCards.fill(0);
        for (int j = 3; j <= dealerCards; ++j)
            r.DealerCards[static_cast<std::size_t>(j - 1)] = static_cast<uint8_t>(play.HandCardIds[0][kDealerRow][j]);
        r.DealerCards[0] = static_cast<uint8_t>(play.DealerUpId);
        r.DealerCards[1] = static_cast<uint8_t>(play.DealerHoleId);
        r.BetUnits = static_cast<uint8_t>(BetsM);
        r.LogKind = static_cast<uint8_t>(k);
        r.LogSeat = static_cast<uint8_t>(s);
        r.RoundCountByte = first.RoundCountByte;
        r.BetCountByte = first.BetCountByte;
        r.SideCountValue = first.SideCountValue;
        r.FirstCardPos = first.FirstCardPos;
        r.BetsByRcFlag = static_cast<int16_t>(setup.BetsByRunningCount[s]);
        r.PlayChoice = static_cast<int16_t>(log.LogPlayChoice[s + 7 * k]);
        r.BetChoice = static_cast<int16_t>(log.LogBetChoice[s + 7 * k]);
        r.StartBankroll = log.RoundStartBankroll[p];
        r.UnitSize = unitSize;
        if (k == 0 && log.BonusLog.FixedBonusResult != 0) {
            // The first hand's result carries the fixed bonuses.
            zb::HandLogRecord withBonuses = r;
            withBonuses.HandResult += log.BonusLog.FixedBonusResult;
            appendRecord(*this, withBonuses);
        } else {
            appendRecord(*this, r);
        }
    }

    // 5-7. One unit of the budget per call; a waiting session record goes
    //      after the hands.
    --setup.LogRounds;
    if (log.LogPending != 0) {
        auto& session = log.HandLogBuffer[kLogSessionSlot];
        session.LogSeat = static_cast<uint8_t>(s);
        session.UnitSize = unitSize;
        appendRecord(*this, session);
        log.LogPending = 0;
    }
    if (setup.LogRounds == 0) endHandLog(*this);
}

zb::HandLogHeader handLogHeaderOf(const ZbG& z) {
    zb::HandLogHeader h;
    for (int s = 0; s < kMaxSeats; ++s) {
        const auto i = static_cast<std::size_t>(s);
        h.PlayFactor[i] = z.log.PlayFactor[s];
        h.BetFactor[i] = static_cast<int16_t>(z.setup.BetFactor[s]);
        h.HalfCountFlags[i] = z.log.HalfCountFlags[s];
        for (int k = 0; k < kHeaderNamesPerSeat; ++k) {
            const auto e = static_cast<std::size_t>(s + 7 * k);
            std::memcpy(h.PlayNames[e].data(), z.log.PlayNames[k][s], zb::HandLogHeader::kNameLength);
            if (k < kBetBlocks) std::memcpy(h.BetNames[e].data(), z.setup.BetNames[s][k], zb::HandLogHeader::kNameLength);
        }
    }
    return h;
}

void writeHandLogHeaderOnce(ZbG& z) {
    if (z.setup.HandLog2File == nullptr) return;
    const zb::Bytes header = handLogHeaderOf(z).toBytes();
    (void)std::fwrite(header.data(), 1, header.size(), z.setup.HandLog2File);
    std::fclose(z.setup.HandLog2File);
    z.setup.HandLog2File = nullptr;
}

}  // namespace ZBG_NS
}  // namespace zbg

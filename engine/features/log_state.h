// Engine state of the hand and session logs.
//
// While the hand log is on ("KLog.ZB" open, LogRounds above 0) the engine
// writes records from a buffer of six HandLogRecords that are reused for
// every write and never cleared as a whole: a field keeps what was last
// written into it.
//
//   slot 0 (kLogEventSlot)     the shoe-event record (DoKLogW)
//   slot 1 (kLogSessionSlot)   the session record waiting for the next DoKLog3
//   slots 2..5                 hands 0..3 of the seat being logged (DoKLog3);
//                              slot kLogHandSlot + k is hand k
//
// Fields the round loop fills itself before DoKLog3:
//   - at the start of each seat's round: HandLogBuffer[kLogHandSlot].FirstCardPos
//     (and BonusLog.clearRound(), which blanks the hands' bonus fields);
//   - at settlement: HandLogBuffer[kLogHandSlot + k].HandResult of each hand;
//   - just before DoKLog3: RoundCountByte, BetCountByte and SideCountValue of
//     HandLogBuffer[kLogHandSlot];
//   - while logging: LogPlayChoice, LogBetChoice and RoundStartBankroll.
// The bonus fields (BonusWon, SideBetAmount, BonusNames, CountCell and the
// fixed bonuses of the first hand) are kept by the bonus routines in
// BonusLog and copied into the hand slots by DoKLog3.
#pragma once

#include <cstdint>

#include "common/records/byte_io.h"
#include "common/records/hand_log_record.h"
#include "engine/class/build_traits.h"
#include "engine/features/bonus_state.h"
#include "engine/setup/setup_state.h"

namespace zbg {

inline constexpr int kLogEventSlot = 0;
inline constexpr int kLogSessionSlot = 1;
inline constexpr int kLogHandSlot = 2;
inline constexpr int kLogSlots = 6;
inline constexpr int kLogHands = 4;
// The hand-log header's strategy names per seat.
inline constexpr int kHeaderNamesPerSeat = 10;
inline constexpr int kHeaderNameLength = 30;

struct LogState {
    zb::HandLogRecord HandLogBuffer[kLogSlots];
    // The bonus fields of the round's hands, kept by the bonus routines.
    BonusLogFields BonusLog;
    // The three fields of the hand-log header that the run set-up fills.
    // A run never clears them: entries it does not use keep what an earlier
    // run wrote.
    int16_t PlayFactor[kMaxSeats] = {};
    // Name of sub-strategy k of seat s: PlayNames[k][s].
    char PlayNames[kHeaderNamesPerSeat][kMaxSeats][kHeaderNameLength] = {};
    int16_t HalfCountFlags[kMaxSeats] = {};
    // -1 while a session record waits in slot 1.
    int32_t LogPending = 0;
    // Play-strategy and betting sub-strategy selectors, entry seat + 7 x hand.
    int32_t LogPlayChoice[28] = {};
    int32_t LogBetChoice[28] = {};
    // Each player's bankroll at the start of the round, tenths of a unit.
    int32_t RoundStartBankroll[7] = {};
    // The one image every appended record is encoded into.
    zb::ByteImage HandLogImage{zb::HandLogRecord::kSize};
};

inline namespace ZBG_NS {

class ZbG;

// The hand-log header of the run as the run set-up left it: each seat's
// play factor, sub-strategy names and half-count flag, each player's bet
// factor and betting sub-strategy names.
zb::HandLogHeader handLogHeaderOf(const ZbG& z);

// The last step of NewSim: when this run's PreSim opened "KLog2.ZB", writes
// the header as its record 1 and closes it. Failures are ignored (the
// header is a convenience of the log viewer); a handle of an earlier run is
// never written to, because PreSim always replaces it.
void writeHandLogHeaderOnce(ZbG& z);

}  // namespace ZBG_NS

}  // namespace zbg

/*
 * Turns the packed bytes of a set-up record into named members and back. A single list gives each
 * field's name, offset, size, member, element size and shape, and decoding, encoding and the field
 * table walk it with callbacks of their own, so they share one layout. fromBytes checks the
 * length, keeps the bytes as the record's image and fills the members from it; toBytes lays the
 * members over a copy of that image. A changed member therefore reaches the bytes only through
 * toBytes, and a changed image reaches the members only by decoding again.
 */
#include "common/records/sim_setup_record.h"

#include <stdexcept>
#include <utility>

namespace zb {

using setup_detail::Shape;

namespace {

// Calls f(name, offset, size, member, elementSize, shape) for every field in
// file order.
template <class R, class F>
void visitFields(R& r, F&& f) {
    // The shape begins with the length of one text, 0 for fields that are not texts. Next comes a
    // character, NUL for the four sample file tables and a blank elsewhere, then the lowest index
    // of each dimension. Here 512 bytes are eight texts of 64, numbered from 1.
    f("SamplePlayFiles", 0, 512, r.SamplePlayFiles, 64, Shape{64, '\0', {1, 0, 0, 0}});
    // The list has no gaps: each offset is the previous one plus its size, here 512 + 512 = 1024
    // for the next field. An offset that is wrong here would still survive a round trip, since
    // reading and writing share it, but would miss the field's place in existing files.
    f("SamplePlayFiles2", 512, 512, r.SamplePlayFiles2, 64, Shape{64, '\0', {1, 0, 0, 0}});
    // Seven one-byte cells numbered from 1, one for each seat. Not every table by seat starts at
    // 1; those from CustomTcDepth onward start at 0.
    f("SeatReservedA", 1024, 7, r.SeatReservedA, 1, Shape{0, ' ', {1, 0, 0, 0}});
    f("Reserved1031", 1031, 1, r.Reserved1031, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatEntryChars", 1032, 7, r.SeatEntryChars, 1, Shape{0, ' ', {1, 0, 0, 0}});
    f("Reserved1039", 1039, 1, r.Reserved1039, 1, Shape{0, ' ', {0, 0, 0, 0}});
    // Seventy bytes are seven texts of ten characters, so the element size and the text length are
    // both 10.
    f("SeatReservedText", 1040, 70, r.SeatReservedText, 10, Shape{10, ' ', {1, 0, 0, 0}});
    f("SeatReservedB", 1110, 7, r.SeatReservedB, 1, Shape{0, ' ', {1, 0, 0, 0}});
    f("PlayersChar", 1117, 1, r.PlayersChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1118", 1118, 29, r.Reserved1118, 29, Shape{29, ' ', {0, 0, 0, 0}});
    f("DecksChar", 1147, 1, r.DecksChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("ShufflePointCards", 1148, 2, r.ShufflePointCards, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1150", 1150, 1, r.Reserved1150, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("FaceDownChar", 1151, 1, r.FaceDownChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    // This code is cleared when convertLegacyRuleCodes has turned it into HardDoubleKind. Left in
    // place, it would overwrite a later choice of HardDoubleKind at the next load.
    f("LegacyDoubleCode", 1152, 1, r.LegacyDoubleCode, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1153", 1153, 1, r.Reserved1153, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1154", 1154, 1, r.Reserved1154, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("DasChar", 1155, 1, r.DasChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1156", 1156, 1, r.Reserved1156, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1157", 1157, 1, r.Reserved1157, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("ExactPairsChar", 1158, 1, r.ExactPairsChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("NoSplitAcesChar", 1159, 1, r.NoSplitAcesChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("InsuranceChar", 1160, 1, r.InsuranceChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("SurrenderChar", 1161, 1, r.SurrenderChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("H17Char", 1162, 1, r.H17Char, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("NoHoleCardChar", 1163, 1, r.NoHoleCardChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("PeekChar", 1164, 1, r.PeekChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1165", 1165, 1, r.Reserved1165, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("LegacyCode1166", 1166, 1, r.LegacyCode1166, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("TenAcePushChar", 1167, 1, r.TenAcePushChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    // Converted into the Blackjack payoff and then cleared, and also stored as 0 by every save of
    // the set-up page, so a non-zero value marks a configuration that has not been through either.
    f("LegacyBlackjackPay", 1168, 1, r.LegacyBlackjackPay, 1, Shape{0, ' ', {0, 0, 0, 0}});
    // Derived from the first three bonus options at each save, so a value set directly lasts only
    // until then. With both 7 and 6 chosen the result is 6, because 6 is tested last.
    f("BlackjackBonusCode", 1169, 1, r.BlackjackBonusCode, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("LegacyCardBonusCode", 1170, 1, r.LegacyCardBonusCode, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("LegacySevensCode", 1171, 1, r.LegacySevensCode, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1172", 1172, 1, r.Reserved1172, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1173", 1173, 3, r.Reserved1173, 3, Shape{3, ' ', {0, 0, 0, 0}});
    // Three names of 29 characters: 3 x 29 = 87 bytes.
    f("ReservedNames", 1176, 87, r.ReservedNames, 29, Shape{29, ' ', {0, 0, 0, 0}});
    f("CurrentFormatChar", 1263, 1, r.CurrentFormatChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("ResplitAcesChar", 1264, 1, r.ResplitAcesChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("SetupText69", 1265, 69, r.SetupText69, 69, Shape{69, ' ', {0, 0, 0, 0}});
    // Two bytes for each of seven seats, numbered from 1. A seat in play that holds 0 here takes
    // the first seat's size in newSeatsTakeTheFirstSeat.
    f("SeatUnitSize", 1334, 14, r.SeatUnitSize, 2, Shape{0, ' ', {1, 0, 0, 0}});
    f("RoundsPerHour", 1348, 2, r.RoundsPerHour, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("MaxBetUnits", 1350, 2, r.MaxBetUnits, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("MinBetUnits", 1352, 2, r.MinBetUnits, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("BetSpread", 1354, 2, r.BetSpread, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("BurnCards", 1356, 2, r.BurnCards, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SegmentRounds", 1358, 4, r.SegmentRounds, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("SegmentRoundsCopy", 1362, 4, r.SegmentRoundsCopy, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1366", 1366, 1, r.Reserved1366, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("BurnSeenChar", 1367, 1, r.BurnSeenChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("LastCardChar", 1368, 1, r.LastCardChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1369", 1369, 1, r.Reserved1369, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("LaunchMarkChar", 1370, 1, r.LaunchMarkChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    // Two-byte values start at the odd offset 1371, and other fields are just as unaligned. The
    // record is packed, so fields have to be copied in and out at their offsets; an ordinary
    // struct laid over the bytes would put its padding in the wrong places.
    f("SeatBetErrors", 1371, 14, r.SeatBetErrors, 2, Shape{0, ' ', {1, 0, 0, 0}});
    f("SeatPlayErrors", 1385, 14, r.SeatPlayErrors, 2, Shape{0, ' ', {1, 0, 0, 0}});
    f("SpreadMinCopy", 1399, 2, r.SpreadMinCopy, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // With fixed rounds and players-plus-rounds on, a save derives this from PlayersPlusRounds in
    // the seat record: 9 less 3 players gives 6 rounds, while 3 less 5 would give -2 and is raised
    // to 1.
    f("RoundsPerShoe", 1401, 2, r.RoundsPerShoe, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1403", 1403, 4, r.Reserved1403, 4, Shape{4, ' ', {0, 0, 0, 0}});
    f("ReservedTexts1407", 1407, 72, r.ReservedTexts1407, 18, Shape{18, ' ', {0, 0, 0, 0}});
    f("Reserved1479", 1479, 2, r.Reserved1479, 2, Shape{2, ' ', {0, 0, 0, 0}});
    f("Reserved1481", 1481, 28, r.Reserved1481, 28, Shape{28, ' ', {0, 0, 0, 0}});
    f("Reserved1509", 1509, 5, r.Reserved1509, 5, Shape{5, ' ', {0, 0, 0, 0}});
    f("Reserved1514", 1514, 198, r.Reserved1514, 198, Shape{198, ' ', {0, 0, 0, 0}});
    f("SampleBetFiles", 1712, 512, r.SampleBetFiles, 64, Shape{64, '\0', {1, 0, 0, 0}});
    f("SampleBetFiles2", 2224, 512, r.SampleBetFiles2, 64, Shape{64, '\0', {1, 0, 0, 0}});
    f("Reserved2736", 2736, 112, r.Reserved2736, 112, Shape{112, ' ', {0, 0, 0, 0}});
    f("ShowRoundsSpin", 2848, 2, r.ShowRoundsSpin, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("TotalRounds", 2850, 8, r.TotalRounds, 8, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved2858", 2858, 2, r.Reserved2858, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatEntryDefault", 2860, 7, r.SeatEntryDefault, 1, Shape{0, ' ', {1, 0, 0, 0}});
    f("ResumeChar", 2867, 1, r.ResumeChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    // Five one-byte kinds, followed by start, end and step tables of five two-byte values each, so
    // the same index reads across all four.
    f("MultiSimKinds", 2868, 5, r.MultiSimKinds, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("MultiSimStart", 2873, 10, r.MultiSimStart, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("MultiSimEnd", 2883, 10, r.MultiSimEnd, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("MultiSimStep", 2893, 10, r.MultiSimStep, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // 160 bytes hold 80 two-byte cards, which is where storeDebugCards stops. DebugCardCount and
    // the list as typed sit much further on, at 14223 and 15100, and must be kept in step with
    // this table.
    f("DebugCardValues", 2903, 160, r.DebugCardValues, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmRuleSets", 3063, 16, r.QmRuleSets, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmOptions", 3079, 80, r.QmOptions, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmPlayers", 3159, 14, r.QmPlayers, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmTitle", 3173, 60, r.QmTitle, 60, Shape{60, ' ', {0, 0, 0, 0}});
    f("QmRoundsText", 3233, 6, r.QmRoundsText, 6, Shape{6, ' ', {0, 0, 0, 0}});
    f("ReservedTable112", 3239, 224, r.ReservedTable112, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("EngineValue6328", 3463, 2, r.EngineValue6328, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved3465", 3465, 2, r.Reserved3465, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved3467", 3467, 1, r.Reserved3467, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved3468", 3468, 62, r.Reserved3468, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("MaxSplitHands", 3530, 2, r.MaxSplitHands, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("HardDoubleKind", 3532, 2, r.HardDoubleKind, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SoftDoubleKind", 3534, 2, r.SoftDoubleKind, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("DoubleMaxCards", 3536, 2, r.DoubleMaxCards, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("BonusFlags", 3538, 82, r.BonusFlags, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Ten two-byte cells, one per card value. Six standard decks give 4 x 6 = 24 for each of Ace
    // to 9 and 16 x 6 = 96 for the tens, 312 cards in all.
    f("ShoeContents", 3620, 20, r.ShoeContents, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // There are 26 amounts, but scaleBonusPayoffs multiplies only the first 16; the last ten stay
    // as stored. BonusPayoffsScaled at 6225 tells whether that has happened, so amounts written in
    // the newer unit need the mark -1 with them.
    f("BonusPayoffs", 3640, 52, r.BonusPayoffs, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SoftDoubleHardChar", 3692, 1, r.SoftDoubleHardChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("DrawSplitAcesChar", 3693, 1, r.DrawSplitAcesChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("MassiveData", 3694, 2, r.MassiveData, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved3696", 3696, 2, r.Reserved3696, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("FloatDeckRanges", 3698, 16, r.FloatDeckRanges, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("BurnEachRoundChar", 3714, 1, r.BurnEachRoundChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("SkipPlayers", 3715, 2, r.SkipPlayers, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SimulatorType", 3717, 2, r.SimulatorType, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("YourSeat", 3719, 2, r.YourSeat, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("OtherPlayersKind", 3721, 2, r.OtherPlayersKind, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmLowestCountCode", 3723, 2, r.QmLowestCountCode, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexMask", 3725, 700, r.IndexMask, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexTableTypes", 4425, 14, r.IndexTableTypes, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexSpeed", 4439, 2, r.IndexSpeed, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexSets", 4441, 8, r.IndexSets, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexStartCard", 4449, 2, r.IndexStartCard, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // A four-byte real number, unlike the two-byte settings around it. Its default is 1.0, given
    // whenever the loaded value is 0, so 0 cannot be kept as a setting.
    f("IndexRiskAversion", 4451, 4, r.IndexRiskAversion, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexNewStrategyName", 4455, 40, r.IndexNewStrategyName, 40, Shape{40, ' ', {0, 0, 0, 0}});
    f("Reserved4495", 4495, 2, r.Reserved4495, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexRaOn", 4497, 2, r.IndexRaOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexFullReport", 4499, 2, r.IndexFullReport, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexCreateStrategy", 4501, 2, r.IndexCreateStrategy, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexAddInsurance", 4503, 2, r.IndexAddInsurance, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexCompDependent", 4505, 2, r.IndexCompDependent, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexAllInsurance", 4507, 2, r.IndexAllInsurance, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexSkipRaPreSim", 4509, 2, r.IndexSkipRaPreSim, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // 324 bytes are 81 four-byte values, and IndexRaVariance has the same 81, so the two tables
    // can be read in parallel.
    f("IndexRaAdvantage", 4511, 324, r.IndexRaAdvantage, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexRaVariance", 4835, 324, r.IndexRaVariance, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexMultiPass", 5159, 2, r.IndexMultiPass, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // 36 bytes are 18 two-byte values. CdPlayerCards has 108, six for each of the 18, and CdValue
    // has 18 again. CdDecision, also 18 long, lies apart at 7999, so moving or deleting a row has
    // to reach that table too.
    f("CdDealerCard", 5161, 36, r.CdDealerCard, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CdPlayerCards", 5197, 216, r.CdPlayerCards, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CdValue", 5413, 36, r.CdValue, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CdCount", 5449, 2, r.CdCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexAutoSim", 5451, 2, r.IndexAutoSim, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexMaxBetCount", 5453, 2, r.IndexMaxBetCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("HandLogOn", 5455, 2, r.HandLogOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // 288 bytes are 144 values, nine for each of 16 rules. CustomRulePlayerHand keeps the same
    // nine for 20 rules in 360 bytes. convertLegacyCustomRules fills the newer tables from the
    // older ones, which stay in the layout so that older configurations can still be read.
    f("LegacyRulePlayerHand", 5457, 288, r.LegacyRulePlayerHand, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("LegacyRuleFlags", 5745, 160, r.LegacyRuleFlags, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("LegacyRulePayoffs", 5905, 320, r.LegacyRulePayoffs, 4, Shape{0, ' ', {0, 0, 0, 0}});
    // Guards a conversion that must run once. An amount of 10 becomes 50 on the first load and the
    // mark becomes -1; without the mark the next load after a save would make it 250.
    f("BonusPayoffsScaled", 6225, 2, r.BonusPayoffsScaled, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("ShuffleScriptNumber", 6227, 4, r.ShuffleScriptNumber, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("ShuffleDefaultMatch", 6231, 2, r.ShuffleDefaultMatch, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("ShuffleDefaultPick1Off", 6233, 2, r.ShuffleDefaultPick1Off, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("ShuffleDefaultPick2", 6235, 2, r.ShuffleDefaultPick2, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("ShufflePrecision", 6237, 2, r.ShufflePrecision, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CutKind", 6239, 2, r.CutKind, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CutPercent", 6241, 2, r.CutPercent, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // A zero here is indistinguishable from a field that was never set, so applyZeroDefaults
    // replaces it at load. The same holds for the three session amounts that follow.
    f("ShufflesPerDecks", 6243, 4, r.ShufflesPerDecks, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("SessionBankrollSetting", 6247, 4, r.SessionBankrollSetting, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("SessionTargetSetting", 6251, 4, r.SessionTargetSetting, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("SessionMaxLength", 6255, 4, r.SessionMaxLength, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("DealerErrorOn", 6259, 20, r.DealerErrorOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Ten rates are stored, but only elements 0 to 6 receive the default of 1; a zero in elements
    // 7 to 9 stays zero.
    f("DealerErrorRate", 6279, 20, r.DealerErrorRate, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // 672 bytes are 168 four-byte values, 24 for each of seven seats, with CustomTcDivisor the
    // same size. Seats count from 0 here, so seat 1 of SeatUnitSize is seat 0 of this table.
    f("CustomTcDepth", 6299, 672, r.CustomTcDepth, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomTcDivisor", 6971, 672, r.CustomTcDivisor, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomTcEstimate", 7643, 14, r.CustomTcEstimate, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // The number of rows in use by each seat. Zero makes setCustomTcDefaults put ten default rows
    // in that seat's table, so a table filled without its row count would be replaced.
    f("CustomTcRows", 7657, 14, r.CustomTcRows, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatReservedTc", 7671, 14, r.SeatReservedTc, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatCustomTcOn", 7685, 14, r.SeatCustomTcOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("BonusFirstTwoCards", 7699, 2, r.BonusFirstTwoCards, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("LegacyRuleColumn", 7701, 32, r.LegacyRuleColumn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved7733", 7733, 2, r.Reserved7733, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("RemoveSeatEffect", 7735, 2, r.RemoveSeatEffect, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved7737", 7737, 2, r.Reserved7737, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("NoHoleCardLoss", 7739, 2, r.NoHoleCardLoss, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("DoubleDownRescue", 7741, 2, r.DoubleDownRescue, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("MultiCardSurrender", 7743, 2, r.MultiCardSurrender, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatCountByRound", 7745, 14, r.SeatCountByRound, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved7759", 7759, 2, r.Reserved7759, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // 24 four-byte values. BpTableCounts and BpTableCodes hold 24 two-byte values each, and BpRows
    // tells how many rows are in use; the default table fills six.
    f("BpTableValues", 7761, 96, r.BpTableValues, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("BpTableCounts", 7857, 48, r.BpTableCounts, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("BpTableCodes", 7905, 48, r.BpTableCodes, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("BpRows", 7953, 2, r.BpRows, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("TeamPlayOn", 7955, 2, r.TeamPlayOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("BpCallTime", 7957, 2, r.BpCallTime, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Eight values are stored, but the default rule adds up only the first five. When these come
    // to 0, the Big Player rows are replaced as well as the percentages.
    f("BpEntryRounds", 7959, 16, r.BpEntryRounds, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SessionOptions", 7975, 20, r.SessionOptions, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("EarlySurrenderAce", 7995, 2, r.EarlySurrenderAce, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved7997", 7997, 2, r.Reserved7997, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CdDecision", 7999, 36, r.CdDecision, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Four four-byte periods. Only element 0 is tested at load, and a zero there replaces all
    // four: 0, 8, 200, 30 becomes 100, 5, 300, 25, whereas 90, 0, 0, 0 is kept.
    f("HeatPeriods", 8035, 16, r.HeatPeriods, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("HeatOn", 8051, 4, r.HeatOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Four four-byte numbers paired with the four names of 50 characters that follow.
    // StStrategyNumbers further on uses two-byte numbers, so the two tables cannot be copied byte
    // for byte.
    f("HeatStrategyNumbers", 8055, 16, r.HeatStrategyNumbers, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("HeatStrategyNames", 8071, 200, r.HeatStrategyNames, 50, Shape{50, ' ', {0, 0, 0, 0}});
    f("SaveScratch", 8271, 2, r.SaveScratch, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StCountTable", 8273, 352, r.StCountTable, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("StSkip", 8625, 12, r.StSkip, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StZoneB", 8637, 12, r.StZoneB, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved8649", 8649, 110, r.Reserved8649, 110, Shape{110, ' ', {0, 0, 0, 0}});
    f("StFileValueA", 8759, 2, r.StFileValueA, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StNeutral", 8761, 2, r.StNeutral, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StSeatOffset", 8763, 2, r.StSeatOffset, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved8765", 8765, 6, r.Reserved8765, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved8771", 8771, 6, r.Reserved8771, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Four two-byte numbers, matched by four names of 24 characters in the next field: 4 x 24 = 96
    // bytes.
    f("StStrategyNumbers", 8777, 8, r.StStrategyNumbers, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StStrategyNames", 8785, 96, r.StStrategyNames, 24, Shape{24, ' ', {0, 0, 0, 0}});
    f("Reserved8881", 8881, 4, r.Reserved8881, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved8885", 8885, 84, r.Reserved8885, 42, Shape{42, ' ', {0, 0, 0, 0}});
    f("HcSeenPercent", 8969, 2, r.HcSeenPercent, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("HoleCardingOn", 8971, 2, r.HoleCardingOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexMaskHc", 8973, 1610, r.IndexMaskHc, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("HcWinInsurancePercent", 10583, 2, r.HcWinInsurancePercent, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("HcPeekKind", 10585, 2, r.HcPeekKind, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved10587", 10587, 6, r.Reserved10587, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StFileValueB", 10593, 2, r.StFileValueB, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StPercent", 10595, 6, r.StPercent, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetsMerged", 10601, 2, r.SideBetsMerged, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("LegacyRuleDealerHand", 10603, 128, r.LegacyRuleDealerHand, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // 224 values are 14 for each of 16 rules, while CustomRuleExactCards has 300, or 15 for each
    // of 20. The width per rule differs, so a block copy would shift the cells and the conversion
    // has to place them one by one.
    f("LegacyRuleExactCards", 10731, 448, r.LegacyRuleExactCards, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("LegacyRuleAutoWin", 11179, 32, r.LegacyRuleAutoWin, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("DepthByQuarterDecks", 11211, 2, r.DepthByQuarterDecks, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("DataLimitKind", 11213, 2, r.DataLimitKind, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Ten limits filled by two overlapping defaults. A zero in element 4 sets elements 0 to 7, and
    // a zero in element 8 sets 6 to 9. Both put 0 and 50 in elements 6 and 7, so a record with
    // only element 8 at zero still loses what it held there.
    f("DataLimits", 11215, 20, r.DataLimits, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StMode", 11235, 2, r.StMode, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SavedByVersion", 11237, 10, r.SavedByVersion, 10, Shape{10, ' ', {0, 0, 0, 0}});
    f("SimpleCountOptions", 11247, 24, r.SimpleCountOptions, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SimpleCountValues", 11271, 24, r.SimpleCountValues, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SimpleCountWhen", 11295, 2, r.SimpleCountWhen, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("PenetrationVariation", 11297, 2, r.PenetrationVariation, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("PenetrationMode", 11299, 2, r.PenetrationMode, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("PartialHoleCarding", 11301, 2, r.PartialHoleCarding, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved11303", 11303, 28, r.Reserved11303, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("DiscardSplit", 11331, 2, r.DiscardSplit, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("DiscardDouble", 11333, 2, r.DiscardDouble, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("InsureBlackjackOnly", 11335, 2, r.InsureBlackjackOnly, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomRuleMix", 11337, 60, r.CustomRuleMix, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomRulePlayerHand", 11397, 360, r.CustomRulePlayerHand, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomRuleFlags", 11757, 200, r.CustomRuleFlags, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // 100 four-byte payoffs, five for each of 20 rules. The conversion puts -99 in column 2 for
    // all 20 rules, including the four that have no older counterpart.
    f("CustomRulePayoffs", 11957, 400, r.CustomRulePayoffs, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomRuleFlag52", 12357, 40, r.CustomRuleFlag52, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomRuleDealerHand", 12397, 160, r.CustomRuleDealerHand, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomRuleExactCards", 12557, 600, r.CustomRuleExactCards, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomRuleAutoWin", 13157, 40, r.CustomRuleAutoWin, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // While this is not -1, a load clears the seven 20-rule tables before filling them from the
    // older ones. Rules written by any other route must therefore set the mark, or the next load
    // wipes them.
    f("CustomRulesConverted", 13197, 2, r.CustomRulesConverted, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Twenty names of 30 characters, one per rule of the 20-rule tables: 20 x 30 = 600 bytes.
    f("CustomRuleNames", 13199, 600, r.CustomRuleNames, 30, Shape{30, ' ', {0, 0, 0, 0}});
    f("CustomRulesAdditive", 13799, 2, r.CustomRulesAdditive, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomRuleBonusCount", 13801, 2, r.CustomRuleBonusCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomRuleStreak", 13803, 20, r.CustomRuleStreak, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("InsuranceCountTables", 13823, 2, r.InsuranceCountTables, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SimNotes", 13825, 80, r.SimNotes, 80, Shape{80, ' ', {0, 0, 0, 0}});
    f("Redouble", 13905, 2, r.Redouble, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StZoneTableA", 13907, 48, r.StZoneTableA, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StZoneTableB", 13955, 48, r.StZoneTableB, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StZoneA", 14003, 12, r.StZoneA, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StZoneC", 14015, 12, r.StZoneC, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StBetTable", 14027, 168, r.StBetTable, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StCountStart", 14195, 12, r.StCountStart, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("StEnable", 14207, 12, r.StEnable, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("ResplitFirstHandOnly", 14219, 2, r.ResplitFirstHandOnly, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("RedoubleMaxUnits", 14221, 2, r.RedoubleMaxUnits, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Set by storeDebugCards together with DebugCardValues. A count of 0 also turns DebugOn off,
    // so debugging cannot stay on without cards.
    f("DebugCardCount", 14223, 2, r.DebugCardCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("DebugOn", 14225, 2, r.DebugOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("DebugStartCount", 14227, 2, r.DebugStartCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmFieldsSaved", 14229, 2, r.QmFieldsSaved, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Set to 1, with DataLimitFirstCard, only when element 8 of DataLimits is 0; a zero here alone
    // gets no default.
    f("DataLimitUpcard", 14231, 2, r.DataLimitUpcard, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("DataLimitFirstCard", 14233, 2, r.DataLimitFirstCard, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmSurrenderChar", 14235, 1, r.QmSurrenderChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmEarlySurrenderAce", 14236, 2, r.QmEarlySurrenderAce, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmTcResolution1", 14238, 2, r.QmTcResolution1, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmTcResolution2", 14240, 2, r.QmTcResolution2, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmSpinValue", 14242, 2, r.QmSpinValue, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetUseSideCount", 14244, 40, r.SideBetUseSideCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("NextCardingOn", 14284, 2, r.NextCardingOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("NcNextCard", 14286, 1, r.NcNextCard, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("NcLastSeat", 14287, 2, r.NcLastSeat, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Lies below offset 14,443, so even a record of the older length brings its own mark. Unless
    // it is -1, applyHoleCardDefaults fills the hole-card and next-card fields, including those
    // beyond that length.
    f("HcBlockSet", 14289, 2, r.HcBlockSet, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SessionDataOn", 14291, 2, r.SessionDataOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SessionExtendCount", 14293, 2, r.SessionExtendCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved14295", 14295, 2, r.Reserved14295, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved14297", 14297, 146, r.Reserved14297, 146, Shape{146, ' ', {0, 0, 0, 0}});
    // The older record length ends exactly here, at 14,443. In a record brought up from that
    // length, this field and the ones after it start as zeros: 17,564 - 14,443 = 3,121 bytes. A
    // field added to the tail must therefore give zero a usable meaning or get a default.
    f("NcPartial", 14443, 2, r.NcPartial, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // In a record of the older length this arrives as 0 and applyHoleCardDefaults makes it 100.
    f("NcSeenPercent", 14445, 2, r.NcSeenPercent, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("NcCardChecks", 14447, 28, r.NcCardChecks, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("NcStrategyNumber", 14475, 2, r.NcStrategyNumber, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("NcStrategyName", 14477, 42, r.NcStrategyName, 42, Shape{42, ' ', {0, 0, 0, 0}});
    f("NcFirstSeat", 14519, 2, r.NcFirstSeat, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("NcErrorRate", 14521, 2, r.NcErrorRate, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved14523", 14523, 40, r.Reserved14523, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("HcErrorRate", 14563, 2, r.HcErrorRate, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexMultiParam", 14565, 2, r.IndexMultiParam, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexMpValue", 14567, 2, r.IndexMpValue, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved14569", 14569, 34, r.Reserved14569, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("DepthBettingOn", 14603, 2, r.DepthBettingOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved14605", 14605, 6, r.Reserved14605, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CsmOn", 14611, 2, r.CsmOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved14613", 14613, 2, r.Reserved14613, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Seven values, of which the first five have defaults, each tested alone: 52, 0, 10, 8, 20
    // becomes 52, 38, 10, 8, 20, and the last two keep their zeros.
    f("CsmSettings", 14615, 14, r.CsmSettings, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("AceElevenChar", 14629, 1, r.AceElevenChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("RebatePercent", 14630, 4, r.RebatePercent, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("SessionMinLength", 14634, 4, r.SessionMinLength, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("DealerCompletesChar", 14638, 1, r.DealerCompletesChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved14639", 14639, 1, r.Reserved14639, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("RebateOptions", 14640, 14, r.RebateOptions, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("RebateActionRequired", 14654, 4, r.RebateActionRequired, 4, Shape{0, ' ', {0, 0, 0, 0}});
    // Six two-byte numbers, matched by six names of 42 characters in the next field: 6 x 42 = 252
    // bytes.
    f("HcStrategyNumbers", 14658, 12, r.HcStrategyNumbers, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("HcStrategyNames", 14670, 252, r.HcStrategyNames, 42, Shape{42, ' ', {0, 0, 0, 0}});
    f("CardRowChecks", 14922, 132, r.CardRowChecks, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Converted into DealerCompletesChar at 14638 and then cleared. Both lie in the tail that
    // older records lack, so for those the conversion sees zeros.
    f("LegacyDealerCompletes", 15054, 2, r.LegacyDealerCompletes, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved15056", 15056, 40, r.Reserved15056, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("ZombieChar", 15096, 1, r.ZombieChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Push22Char", 15097, 1, r.Push22Char, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmPlayerCount", 15098, 2, r.QmPlayerCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // The text the debug cards are parsed from. Eighty tens typed as "10" with 79 commas take 239
    // characters, so the longest list of 80 numbers still fits in the 240.
    f("DebugCardList", 15100, 240, r.DebugCardList, 240, Shape{240, ' ', {0, 0, 0, 0}});
    f("DebugCardText", 15340, 240, r.DebugCardText, 240, Shape{240, ' ', {0, 0, 0, 0}});
    f("DataLimitChecks", 15580, 20, r.DataLimitChecks, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Ten when loaded as 0, which covers records of the older length, since this offset lies
    // beyond their end.
    f("HandLogLength", 15600, 2, r.HandLogLength, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("CustomRuleFileName", 15602, 40, r.CustomRuleFileName, 40, Shape{40, ' ', {0, 0, 0, 0}});
    f("TwoHandsCount", 15642, 2, r.TwoHandsCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("TwoHandsMode", 15644, 2, r.TwoHandsMode, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexEraseOld", 15646, 2, r.IndexEraseOld, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("IndexDecimalInsurance", 15648, 2, r.IndexDecimalInsurance, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("QmDoubleKind", 15650, 2, r.QmDoubleKind, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("DownUnderChar", 15652, 1, r.DownUnderChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    // Ends at 15653 + 1911 = 17564, the full record length. A new field can be cut from the front
    // of this one without moving any other. Records given the hole-card defaults hold "0"
    // characters here rather than blanks or NULs, so the new field must expect those.
    f("ReservedTail", 15653, 1911, r.ReservedTail, 1911, Shape{1911, ' ', {0, 0, 0, 0}});
}

// Overwrites every listed member with what the image holds, so changes not yet encoded are lost.
// The image itself is only read.
void decode(SimSetupRecord& r) {
    // The members have many types, hence the generic callback. It ignores the field size: the
    // element size, the shape and the member decide what is read, so a wrong size in the list
    // would show up only in fieldTable.
    visitFields(r, [&](const char*, std::size_t off, std::size_t, auto& member, std::size_t es, const Shape& s) {
        setup_detail::readField(r.image, off, member, es, s);
    });
}

}  // namespace

// Makes the members match the initial image, so a new record encoded without changes does not
// depend on separate starting values for each member.
SimSetupRecord::SimSetupRecord() { decode(*this); }

SimSetupRecord SimSetupRecord::fromBytes(Bytes bytes) {
    // The length is tested before the bytes are moved or decoded, because the offsets run up to
    // the full length and a shorter image would be read past its end. Records of the older length
    // go through simSetupFromOlderBytes, which pads them first.
    if (bytes.size() != kSize)
        throw std::invalid_argument("a set-up record holds " + std::to_string(kSize) + " bytes, not " +
                                    std::to_string(bytes.size()));
    SimSetupRecord r;
    // The constructor has already decoded the initial image; this replaces it with the caller's
    // bytes, which are moved in and kept for toBytes.
    r.image = ByteImage(std::move(bytes));
    // Must follow the assignment above, otherwise the members would still describe the initial
    // image and toBytes would write them over the loaded bytes.
    decode(r);
    return r;
}

Bytes SimSetupRecord::toBytes() const {
    // Working on a copy keeps the method const and leaves the record's image as it was read.
    // Calling toBytes twice without changing a member gives the same bytes.
    ByteImage out = image;
    // Here the list is walked over a const record, which is why visitFields takes the record type
    // as a template parameter and the callback receives const members.
    visitFields(*this, [&](const char*, std::size_t off, std::size_t, const auto& member, std::size_t es,
                           const Shape& s) { setup_detail::writeField(out, off, member, es, s); });
    // The copy is about to go out of scope, so its buffer is moved to the caller instead of being
    // copied a second time.
    return std::move(out.bytes());
}

const std::vector<SetupFieldInfo>& SimSetupRecord::fieldTable() {
    // Built on the first call and kept for the life of the program. Initialisation of a local
    // static is thread-safe in C++, and later calls return the same table, so references to it
    // stay valid.
    static const std::vector<SetupFieldInfo> table = [] {
        std::vector<SetupFieldInfo> t;
        // The walk needs a record to bind its members to. This one serves only that purpose; its
        // values are not read into the table.
        SimSetupRecord r;
        // Entries are added in the order of the list, which is file order, so the table is sorted
        // by offset and its sizes add up to the record length.
        visitFields(r, [&](const char* name, std::size_t off, std::size_t size, auto&, std::size_t, const Shape&) {
            t.push_back({name, off, size});
        });
        return t;
    }();
    return table;
}

}  // namespace zb

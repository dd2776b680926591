// Tests of sim_setup_record.h: the simulation set-up record, "<name>.zba".
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/testing/record_layout.h"
#include "common/records/byte_io.h"
#include "common/records/sim_setup_record.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace sim_setup_record_cases {


namespace {

using zb::SimSetupRecord;

using Documented = zb::testing::DocumentedField;
using zb::testing::expectEachFieldTravelsThroughItsMember;
using zb::testing::expectTableMatches;

// The record's documented field list: name, offset, bytes.
const std::vector<Documented> kDocumented = {
    {"SamplePlayFiles", 0, 512},
    {"SamplePlayFiles2", 512, 512},
    {"SeatReservedA", 1024, 7},
    {"Reserved1031", 1031, 1},
    {"SeatEntryChars", 1032, 7},
    {"Reserved1039", 1039, 1},
    {"SeatReservedText", 1040, 70},
    {"SeatReservedB", 1110, 7},
    {"PlayersChar", 1117, 1},
    {"Reserved1118", 1118, 29},
    {"DecksChar", 1147, 1},
    {"ShufflePointCards", 1148, 2},
    {"Reserved1150", 1150, 1},
    {"FaceDownChar", 1151, 1},
    {"LegacyDoubleCode", 1152, 1},
    {"Reserved1153", 1153, 1},
    {"Reserved1154", 1154, 1},
    {"DasChar", 1155, 1},
    {"Reserved1156", 1156, 1},
    {"Reserved1157", 1157, 1},
    {"ExactPairsChar", 1158, 1},
    {"NoSplitAcesChar", 1159, 1},
    {"InsuranceChar", 1160, 1},
    {"SurrenderChar", 1161, 1},
    {"H17Char", 1162, 1},
    {"NoHoleCardChar", 1163, 1},
    {"PeekChar", 1164, 1},
    {"Reserved1165", 1165, 1},
    {"LegacyCode1166", 1166, 1},
    {"TenAcePushChar", 1167, 1},
    {"LegacyBlackjackPay", 1168, 1},
    {"BlackjackBonusCode", 1169, 1},
    {"LegacyCardBonusCode", 1170, 1},
    {"LegacySevensCode", 1171, 1},
    {"Reserved1172", 1172, 1},
    {"Reserved1173", 1173, 3},
    {"ReservedNames", 1176, 87},
    {"CurrentFormatChar", 1263, 1},
    {"ResplitAcesChar", 1264, 1},
    {"SetupText69", 1265, 69},
    {"SeatUnitSize", 1334, 14},
    {"RoundsPerHour", 1348, 2},
    {"MaxBetUnits", 1350, 2},
    {"MinBetUnits", 1352, 2},
    {"BetSpread", 1354, 2},
    {"BurnCards", 1356, 2},
    {"SegmentRounds", 1358, 4},
    {"SegmentRoundsCopy", 1362, 4},
    {"Reserved1366", 1366, 1},
    {"BurnSeenChar", 1367, 1},
    {"LastCardChar", 1368, 1},
    {"Reserved1369", 1369, 1},
    {"LaunchMarkChar", 1370, 1},
    {"SeatBetErrors", 1371, 14},
    {"SeatPlayErrors", 1385, 14},
    {"SpreadMinCopy", 1399, 2},
    {"RoundsPerShoe", 1401, 2},
    {"Reserved1403", 1403, 4},
    {"ReservedTexts1407", 1407, 72},
    {"Reserved1479", 1479, 2},
    {"Reserved1481", 1481, 28},
    {"Reserved1509", 1509, 5},
    {"Reserved1514", 1514, 198},
    {"SampleBetFiles", 1712, 512},
    {"SampleBetFiles2", 2224, 512},
    {"Reserved2736", 2736, 112},
    {"ShowRoundsSpin", 2848, 2},
    {"TotalRounds", 2850, 8},
    {"Reserved2858", 2858, 2},
    {"SeatEntryDefault", 2860, 7},
    {"ResumeChar", 2867, 1},
    {"MultiSimKinds", 2868, 5},
    {"MultiSimStart", 2873, 10},
    {"MultiSimEnd", 2883, 10},
    {"MultiSimStep", 2893, 10},
    {"DebugCardValues", 2903, 160},
    {"QmRuleSets", 3063, 16},
    {"QmOptions", 3079, 80},
    {"QmPlayers", 3159, 14},
    {"QmTitle", 3173, 60},
    {"QmRoundsText", 3233, 6},
    {"ReservedTable112", 3239, 224},
    {"EngineValue6328", 3463, 2},
    {"Reserved3465", 3465, 2},
    {"Reserved3467", 3467, 1},
    {"Reserved3468", 3468, 62},
    {"MaxSplitHands", 3530, 2},
    {"HardDoubleKind", 3532, 2},
    {"SoftDoubleKind", 3534, 2},
    {"DoubleMaxCards", 3536, 2},
    {"BonusFlags", 3538, 82},
    {"ShoeContents", 3620, 20},
    {"BonusPayoffs", 3640, 52},
    {"SoftDoubleHardChar", 3692, 1},
    {"DrawSplitAcesChar", 3693, 1},
    {"MassiveData", 3694, 2},
    {"Reserved3696", 3696, 2},
    {"FloatDeckRanges", 3698, 16},
    {"BurnEachRoundChar", 3714, 1},
    {"SkipPlayers", 3715, 2},
    {"SimulatorType", 3717, 2},
    {"YourSeat", 3719, 2},
    {"OtherPlayersKind", 3721, 2},
    {"QmLowestCountCode", 3723, 2},
    {"IndexMask", 3725, 700},
    {"IndexTableTypes", 4425, 14},
    {"IndexSpeed", 4439, 2},
    {"IndexSets", 4441, 8},
    {"IndexStartCard", 4449, 2},
    {"IndexRiskAversion", 4451, 4},
    {"IndexNewStrategyName", 4455, 40},
    {"Reserved4495", 4495, 2},
    {"IndexRaOn", 4497, 2},
    {"IndexFullReport", 4499, 2},
    {"IndexCreateStrategy", 4501, 2},
    {"IndexAddInsurance", 4503, 2},
    {"IndexCompDependent", 4505, 2},
    {"IndexAllInsurance", 4507, 2},
    {"IndexSkipRaPreSim", 4509, 2},
    {"IndexRaAdvantage", 4511, 324},
    {"IndexRaVariance", 4835, 324},
    {"IndexMultiPass", 5159, 2},
    {"CdDealerCard", 5161, 36},
    {"CdPlayerCards", 5197, 216},
    {"CdValue", 5413, 36},
    {"CdCount", 5449, 2},
    {"IndexAutoSim", 5451, 2},
    {"IndexMaxBetCount", 5453, 2},
    {"HandLogOn", 5455, 2},
    {"LegacyRulePlayerHand", 5457, 288},
    {"LegacyRuleFlags", 5745, 160},
    {"LegacyRulePayoffs", 5905, 320},
    {"BonusPayoffsScaled", 6225, 2},
    {"ShuffleScriptNumber", 6227, 4},
    {"ShuffleDefaultMatch", 6231, 2},
    {"ShuffleDefaultPick1Off", 6233, 2},
    {"ShuffleDefaultPick2", 6235, 2},
    {"ShufflePrecision", 6237, 2},
    {"CutKind", 6239, 2},
    {"CutPercent", 6241, 2},
    {"ShufflesPerDecks", 6243, 4},
    {"SessionBankrollSetting", 6247, 4},
    {"SessionTargetSetting", 6251, 4},
    {"SessionMaxLength", 6255, 4},
    {"DealerErrorOn", 6259, 20},
    {"DealerErrorRate", 6279, 20},
    {"CustomTcDepth", 6299, 672},
    {"CustomTcDivisor", 6971, 672},
    {"CustomTcEstimate", 7643, 14},
    {"CustomTcRows", 7657, 14},
    {"SeatReservedTc", 7671, 14},
    {"SeatCustomTcOn", 7685, 14},
    {"BonusFirstTwoCards", 7699, 2},
    {"LegacyRuleColumn", 7701, 32},
    {"Reserved7733", 7733, 2},
    {"RemoveSeatEffect", 7735, 2},
    {"Reserved7737", 7737, 2},
    {"NoHoleCardLoss", 7739, 2},
    {"DoubleDownRescue", 7741, 2},
    {"MultiCardSurrender", 7743, 2},
    {"SeatCountByRound", 7745, 14},
    {"Reserved7759", 7759, 2},
    {"BpTableValues", 7761, 96},
    {"BpTableCounts", 7857, 48},
    {"BpTableCodes", 7905, 48},
    {"BpRows", 7953, 2},
    {"TeamPlayOn", 7955, 2},
    {"BpCallTime", 7957, 2},
    {"BpEntryRounds", 7959, 16},
    {"SessionOptions", 7975, 20},
    {"EarlySurrenderAce", 7995, 2},
    {"Reserved7997", 7997, 2},
    {"CdDecision", 7999, 36},
    {"HeatPeriods", 8035, 16},
    {"HeatOn", 8051, 4},
    {"HeatStrategyNumbers", 8055, 16},
    {"HeatStrategyNames", 8071, 200},
    {"SaveScratch", 8271, 2},
    {"StCountTable", 8273, 352},
    {"StSkip", 8625, 12},
    {"StZoneB", 8637, 12},
    {"Reserved8649", 8649, 110},
    {"StFileValueA", 8759, 2},
    {"StNeutral", 8761, 2},
    {"StSeatOffset", 8763, 2},
    {"Reserved8765", 8765, 6},
    {"Reserved8771", 8771, 6},
    {"StStrategyNumbers", 8777, 8},
    {"StStrategyNames", 8785, 96},
    {"Reserved8881", 8881, 4},
    {"Reserved8885", 8885, 84},
    {"HcSeenPercent", 8969, 2},
    {"HoleCardingOn", 8971, 2},
    {"IndexMaskHc", 8973, 1610},
    {"HcWinInsurancePercent", 10583, 2},
    {"HcPeekKind", 10585, 2},
    {"Reserved10587", 10587, 6},
    {"StFileValueB", 10593, 2},
    {"StPercent", 10595, 6},
    {"SideBetsMerged", 10601, 2},
    {"LegacyRuleDealerHand", 10603, 128},
    {"LegacyRuleExactCards", 10731, 448},
    {"LegacyRuleAutoWin", 11179, 32},
    {"DepthByQuarterDecks", 11211, 2},
    {"DataLimitKind", 11213, 2},
    {"DataLimits", 11215, 20},
    {"StMode", 11235, 2},
    {"SavedByVersion", 11237, 10},
    {"SimpleCountOptions", 11247, 24},
    {"SimpleCountValues", 11271, 24},
    {"SimpleCountWhen", 11295, 2},
    {"PenetrationVariation", 11297, 2},
    {"PenetrationMode", 11299, 2},
    {"PartialHoleCarding", 11301, 2},
    {"Reserved11303", 11303, 28},
    {"DiscardSplit", 11331, 2},
    {"DiscardDouble", 11333, 2},
    {"InsureBlackjackOnly", 11335, 2},
    {"CustomRuleMix", 11337, 60},
    {"CustomRulePlayerHand", 11397, 360},
    {"CustomRuleFlags", 11757, 200},
    {"CustomRulePayoffs", 11957, 400},
    {"CustomRuleFlag52", 12357, 40},
    {"CustomRuleDealerHand", 12397, 160},
    {"CustomRuleExactCards", 12557, 600},
    {"CustomRuleAutoWin", 13157, 40},
    {"CustomRulesConverted", 13197, 2},
    {"CustomRuleNames", 13199, 600},
    {"CustomRulesAdditive", 13799, 2},
    {"CustomRuleBonusCount", 13801, 2},
    {"CustomRuleStreak", 13803, 20},
    {"InsuranceCountTables", 13823, 2},
    {"SimNotes", 13825, 80},
    {"Redouble", 13905, 2},
    {"StZoneTableA", 13907, 48},
    {"StZoneTableB", 13955, 48},
    {"StZoneA", 14003, 12},
    {"StZoneC", 14015, 12},
    {"StBetTable", 14027, 168},
    {"StCountStart", 14195, 12},
    {"StEnable", 14207, 12},
    {"ResplitFirstHandOnly", 14219, 2},
    {"RedoubleMaxUnits", 14221, 2},
    {"DebugCardCount", 14223, 2},
    {"DebugOn", 14225, 2},
    {"DebugStartCount", 14227, 2},
    {"QmFieldsSaved", 14229, 2},
    {"DataLimitUpcard", 14231, 2},
    {"DataLimitFirstCard", 14233, 2},
    {"QmSurrenderChar", 14235, 1},
    {"QmEarlySurrenderAce", 14236, 2},
    {"QmTcResolution1", 14238, 2},
    {"QmTcResolution2", 14240, 2},
    {"QmSpinValue", 14242, 2},
    {"SideBetUseSideCount", 14244, 40},
    {"NextCardingOn", 14284, 2},
    {"NcNextCard", 14286, 1},
    {"NcLastSeat", 14287, 2},
    {"HcBlockSet", 14289, 2},
    {"SessionDataOn", 14291, 2},
    {"SessionExtendCount", 14293, 2},
    {"Reserved14295", 14295, 2},
    {"Reserved14297", 14297, 146},
    {"NcPartial", 14443, 2},
    {"NcSeenPercent", 14445, 2},
    {"NcCardChecks", 14447, 28},
    {"NcStrategyNumber", 14475, 2},
    {"NcStrategyName", 14477, 42},
    {"NcFirstSeat", 14519, 2},
    {"NcErrorRate", 14521, 2},
    {"Reserved14523", 14523, 40},
    {"HcErrorRate", 14563, 2},
    {"IndexMultiParam", 14565, 2},
    {"IndexMpValue", 14567, 2},
    {"Reserved14569", 14569, 34},
    {"DepthBettingOn", 14603, 2},
    {"Reserved14605", 14605, 6},
    {"CsmOn", 14611, 2},
    {"Reserved14613", 14613, 2},
    {"CsmSettings", 14615, 14},
    {"AceElevenChar", 14629, 1},
    {"RebatePercent", 14630, 4},
    {"SessionMinLength", 14634, 4},
    {"DealerCompletesChar", 14638, 1},
    {"Reserved14639", 14639, 1},
    {"RebateOptions", 14640, 14},
    {"RebateActionRequired", 14654, 4},
    {"HcStrategyNumbers", 14658, 12},
    {"HcStrategyNames", 14670, 252},
    {"CardRowChecks", 14922, 132},
    {"LegacyDealerCompletes", 15054, 2},
    {"Reserved15056", 15056, 40},
    {"ZombieChar", 15096, 1},
    {"Push22Char", 15097, 1},
    {"QmPlayerCount", 15098, 2},
    {"DebugCardList", 15100, 240},
    {"DebugCardText", 15340, 240},
    {"DataLimitChecks", 15580, 20},
    {"HandLogLength", 15600, 2},
    {"CustomRuleFileName", 15602, 40},
    {"TwoHandsCount", 15642, 2},
    {"TwoHandsMode", 15644, 2},
    {"IndexEraseOld", 15646, 2},
    {"IndexDecimalInsurance", 15648, 2},
    {"QmDoubleKind", 15650, 2},
    {"DownUnderChar", 15652, 1},
    {"ReservedTail", 15653, 1911},
};

// The documented list is typed out apart from the record class, so a field moved or resized in the
// class shows up as a difference. Its rows join without gaps, each offset being the one before
// plus its size; the last row gives 15653 + 1911 = 17564, the full file length.
TEST(SimSetupRecordLayout, FieldTableMatchesDocumentedOffsetsAndSizes) {
    expectTableMatches<SimSetupRecord>(kDocumented);
}

// Uses the same list to check members as well as positions: two neighbouring fields of equal size
// could be swapped in the class without changing a single offset or size.
TEST(SimSetupRecordLayout, EveryFieldTravelsThroughItsOwnMember) {
    expectEachFieldTravelsThroughItsMember<SimSetupRecord>(kDocumented);
}

// Typed access by name: the member element and the stored element at the
// documented offset are the same, in both directions. Multi-dimensional
// arrays store their first index fastest.
struct I16Case {
    // Label added to a failure, since the loop reports the same source position for the whole
    // table.
    const char* what;
    // Byte position of the element itself, counted from the start of the record, not the start of
    // its array.
    std::size_t offset;
    // Returns a reference so that one function serves both reading and assigning. The lambdas have
    // to spell out the reference return type; left to deduction they would return a copy, and an
    // assignment through it could not reach the record.
    std::function<std::int16_t&(SimSetupRecord&)> ref;
};

// Seat arrays count from 1, so SeatUnitSize[1] sits at the field's start, 1334, and seat 7 at 1334
// + 2 * 6 = 1346. Others, such as BonusPayoffs, count from 0: element 15 is at 3640 + 30 = 3670.
// In tables the first index moves in steps of one element: CdPlayerCards(1,0) is at 5197 + 2 =
// 5199, while (17,5) is at 5197 + 2 * (17 + 90) = 5411, the last element before CdValue at 5413.
// Fields may start at odd offsets, so the record has no alignment padding.
const I16Case kI16Cases[] = {
    {"ShufflePointCards", 1148, [](SimSetupRecord& r) -> std::int16_t& { return r.ShufflePointCards; }},
    {"SeatUnitSize seat 1", 1334, [](SimSetupRecord& r) -> std::int16_t& { return r.SeatUnitSize[1]; }},
    {"SeatUnitSize seat 7", 1346, [](SimSetupRecord& r) -> std::int16_t& { return r.SeatUnitSize[7]; }},
    {"SeatPlayErrors seat 7", 1397, [](SimSetupRecord& r) -> std::int16_t& { return r.SeatPlayErrors[7]; }},
    {"RoundsPerShoe", 1401, [](SimSetupRecord& r) -> std::int16_t& { return r.RoundsPerShoe; }},
    {"MultiSimEnd[4]", 2891, [](SimSetupRecord& r) -> std::int16_t& { return r.MultiSimEnd[4]; }},
    {"DebugCardValues[79]", 3061, [](SimSetupRecord& r) -> std::int16_t& { return r.DebugCardValues[79]; }},
    {"BonusFlags[23]", 3584, [](SimSetupRecord& r) -> std::int16_t& { return r.BonusFlags[23]; }},
    {"ShoeContents[9]", 3638, [](SimSetupRecord& r) -> std::int16_t& { return r.ShoeContents[9]; }},
    {"BonusPayoffs[15]", 3670, [](SimSetupRecord& r) -> std::int16_t& { return r.BonusPayoffs[15]; }},
    {"SimulatorType", 3717, [](SimSetupRecord& r) -> std::int16_t& { return r.SimulatorType; }},
    {"CdPlayerCards(17,5)", 5197 + 2 * (17 + 18 * 5),
     [](SimSetupRecord& r) -> std::int16_t& { return r.CdPlayerCards[17][5]; }},
    {"CdPlayerCards(1,0)", 5199, [](SimSetupRecord& r) -> std::int16_t& { return r.CdPlayerCards[1][0]; }},
    {"LegacyRulePlayerHand(15,8)", 5457 + 2 * (15 + 16 * 8),
     [](SimSetupRecord& r) -> std::int16_t& { return r.LegacyRulePlayerHand[15][8]; }},
    {"DealerErrorRate[6]", 6291, [](SimSetupRecord& r) -> std::int16_t& { return r.DealerErrorRate[6]; }},
    {"StSkip(1,1)", 8625 + 2 * (1 + 3 * 1), [](SimSetupRecord& r) -> std::int16_t& { return r.StSkip[1][1]; }},
    {"CustomRulePlayerHand(19,2)", 11397 + 2 * (19 + 20 * 2),
     [](SimSetupRecord& r) -> std::int16_t& { return r.CustomRulePlayerHand[19][2]; }},
    {"CustomRuleExactCards(3,14)", 12557 + 2 * (3 + 20 * 14),
     [](SimSetupRecord& r) -> std::int16_t& { return r.CustomRuleExactCards[3][14]; }},
    {"StZoneTableA(5,1,1)", 13907 + 2 * (5 + 6 + 12),
     [](SimSetupRecord& r) -> std::int16_t& { return r.StZoneTableA[5][1][1]; }},
    {"StBetTable(20,1,1)", 14027 + 2 * (20 + 21 + 42),
     [](SimSetupRecord& r) -> std::int16_t& { return r.StBetTable[20][1][1]; }},
    {"StEnable(1,0)", 14209, [](SimSetupRecord& r) -> std::int16_t& { return r.StEnable[1][0]; }},
    {"DataLimitFirstCard", 14233, [](SimSetupRecord& r) -> std::int16_t& { return r.DataLimitFirstCard; }},
    {"QmEarlySurrenderAce", 14236, [](SimSetupRecord& r) -> std::int16_t& { return r.QmEarlySurrenderAce; }},
    {"NcLastSeat", 14287, [](SimSetupRecord& r) -> std::int16_t& { return r.NcLastSeat; }},
    {"CsmSettings[4]", 14623, [](SimSetupRecord& r) -> std::int16_t& { return r.CsmSettings[4]; }},
    {"CardRowChecks[65]", 15052, [](SimSetupRecord& r) -> std::int16_t& { return r.CardRowChecks[65]; }},
    {"HandLogLength", 15600, [](SimSetupRecord& r) -> std::int16_t& { return r.HandLogLength; }},
    {"QmDoubleKind", 15650, [](SimSetupRecord& r) -> std::int16_t& { return r.QmDoubleKind; }},
};

// Checks the two directions separately. A plain round trip would pass even if reading and writing
// shared the same wrong offset; here one side is a raw image addressed by the documented number.
TEST(SimSetupRecordLayout, Int16ElementsByName) {
    for (const auto& c : kI16Cases) {
        // A new zero image per row, so a member read from a wrong place gives 0 instead of a value
        // left by an earlier row.
        zb::ByteImage img(SimSetupRecord::kSize);
        // A negative value with two different bytes, CF and C7, reveals a swapped byte order as
        // well as a lost sign.
        img.setI16(c.offset, -12345);
        SimSetupRecord r = SimSetupRecord::fromBytes(img.bytes());
        EXPECT_EQ(c.ref(r), -12345) << c.what;

        // The write direction starts from a default record, so the value found in the output can
        // come from nowhere but the assignment through the member.
        SimSetupRecord w;
        c.ref(w) = 4321;
        zb::ByteImage out(w.toBytes());
        EXPECT_EQ(out.i16(c.offset), 4321) << c.what;
    }
}

// Covers the element types the table above cannot hold: single bytes, 4-byte integers and floats,
// the 8-byte total and texts. Many of the table elements chosen are the last of their array, where
// a wrong dimension or stride leads outside the field.
TEST(SimSetupRecordLayout, OtherElementTypesByName) {
    zb::ByteImage img(SimSetupRecord::kSize);
    img.setU8(1147, 6);                                    // DecksChar
    // Seat 1 is at 1032, so seat 7 is at 1032 + 6 = 1038; the byte after it already belongs to
    // Reserved1039.
    img.setU8(1038, 'Q');                                  // SeatEntryChars seat 7
    img.setU8(2872, 15);                                   // MultiSimKinds[4]
    // The stored total is the number of rounds times 10000. For 250 million rounds that is
    // 2,500,000,000,000, far beyond 32 bits, hence the 64-bit literals; totalRoundsCount takes the
    // factor out again.
    img.setU64(2850, 250000000ull * 10000ull);             // TotalRounds
    img.setF32(4451, 2.5f);                                // IndexRiskAversion
    // One byte per element, with strides 1, 7 and 70: 3725 + 3 + 14 + 630 = 4372. Three different
    // index values make an exchange of two dimensions visible.
    img.setU8(3725 + 3 + 7 * 2 + 70 * 9, 1);               // IndexMask(3, 2, 9)
    // The table is 7 by 24 floats. Element 6 + 7 * 23 = 167 is the last of 168, at 6299 + 668 =
    // 6967, four bytes before CustomTcDivisor.
    img.setF32(6299 + 4 * (6 + 7 * 23), 0.25f);            // CustomTcDepth(6, 23)
    // Dimensions 11, 2, 2 and 2 give the strides 1, 11, 22 and 44. Their sum here, 10 + 11 + 22 +
    // 44 = 87, is the last of the 88 floats in 352 bytes.
    img.setF32(8273 + 4 * (10 + 11 + 22 + 44), -3.5f);     // StCountTable(10, 1, 1, 1)
    // Same strides as IndexMask but 23 layers instead of 10: 6 + 63 + 1540 = 1609 is the last of
    // 1610 bytes.
    img.setU8(8973 + 6 + 7 * 9 + 70 * 22, 7);              // IndexMaskHc(6, 9, 22)
    // -70000 does not fit in 16 bits, so a payoff handled as a 2-byte value would come back
    // changed. The element is number 99, the last of 20 by 5.
    img.setI32(11957 + 4 * (19 + 20 * 4), -70000);         // CustomRulePayoffs(19, 4)
    // 19 + 40 = 59 is the last of the 60 bytes, at 11396, next to the start of
    // CustomRulePlayerHand at 11397.
    img.setU8(11337 + 19 + 20 * 2, 16);                    // CustomRuleMix(19, 2)
    // Close to the upper limit of a signed 32-bit value, 2147483647.
    img.setI32(14654, 2000000000);                         // RebateActionRequired
    // Names take 64 bytes each and seats count from 1, so seat 8 starts at 1712 + 448 = 2160 and
    // fills the end of the 512-byte field. The '\0' argument sets the padding to zero bytes.
    img.setText(1712 + 7 * 64, 64, "sambet08.bet", '\0');  // SampleBetFiles seat 8
    img.setText(13825, 80, "my notes");                    // SimNotes
    // The last byte before ReservedTail, which starts at 15653.
    img.setU8(15652, 1);                                   // DownUnderChar
    SimSetupRecord r = SimSetupRecord::fromBytes(img.bytes());
    EXPECT_EQ(r.DecksChar, 6);
    EXPECT_EQ(r.SeatEntryChars[7], 'Q');
    EXPECT_EQ(r.MultiSimKinds[4], 15);
    EXPECT_EQ(zb::totalRoundsCount(r), 250000000);
    // 2.5, like the other float samples 0.25 and -3.5, is exact in binary, so no rounding enters
    // the comparison.
    EXPECT_FLOAT_EQ(r.IndexRiskAversion, 2.5f);
    EXPECT_EQ(r.IndexMask[3][2][9], 1);
    EXPECT_FLOAT_EQ(r.CustomTcDepth[6][23], 0.25f);
    EXPECT_FLOAT_EQ(r.StCountTable[10][1][1][1], -3.5f);
    EXPECT_EQ(r.IndexMaskHc[6][9][22], 7);
    EXPECT_EQ(r.CustomRulePayoffs[19][4], -70000);
    EXPECT_EQ(r.CustomRuleMix[19][2], 16);
    EXPECT_EQ(r.RebateActionRequired, 2000000000);
    // The member is indexed by seat number, 8, while the image was filled using 7 * 64. The
    // padding is part of the field, so it is trimmed before comparing.
    EXPECT_EQ(zb::trimRight(r.SampleBetFiles[8]), "sambet08.bet");
    EXPECT_EQ(zb::trimRight(r.SimNotes), "my notes");
    EXPECT_EQ(r.DownUnderChar, 1);
    // Writing the record back must give the image byte for byte, including text padding and the
    // fields left at zero.
    EXPECT_EQ(r.toBytes(), img.bytes());
}

// Arbitrary bytes put values into fields that no program would store there: texts with control
// characters, floats that are not numbers, flags out of range. They must survive unchanged,
// because a record read and saved again may not alter what the code does not understand.
TEST(SimSetupRecordRoundTrip, VariedBytesComeBackExactly) {
    // The standard fixes the sequence of mt19937 for a given seed, so a failure can be repeated
    // with the same bytes.
    std::mt19937 rng(20240601);
    // The generator is not seeded again between passes, so the three images differ.
    for (int pass = 0; pass < 3; ++pass) {
        zb::Bytes in(SimSetupRecord::kSize);
        // The generator gives 32 bits per call; the cast keeps the low 8.
        for (auto& b : in) b = static_cast<std::uint8_t>(rng());
        EXPECT_EQ(SimSetupRecord::fromBytes(in).toBytes(), in);
    }
}

// Reading, changing one member and writing must behave like patching the file in place. Random
// surroundings show a neighbour that gets cleared or normalised, which a zero record would hide.
TEST(SimSetupRecordRoundTrip, ChangingOneFieldLeavesEveryOtherByte) {
    std::mt19937 rng(7);
    zb::Bytes in(SimSetupRecord::kSize);
    for (auto& b : in) b = static_cast<std::uint8_t>(rng());
    SimSetupRecord r = SimSetupRecord::fromBytes(in);
    // -1 is stored as the bytes FF FF at 13197 and 13198; CustomRuleNames begins at 13199.
    r.CustomRulesConverted = -1;  // at 13197
    zb::Bytes out = r.toBytes();
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Both bytes of the changed value are left out here and checked after the loop instead.
        if (i == 13197 || i == 13198) continue;
        // ASSERT stops at the first wrong byte. A shifted field would otherwise produce thousands
        // of messages.
        ASSERT_EQ(out[i], in[i]) << "byte " << i;
    }
    // Without this check the test would also pass if the assignment had no effect, since the loop
    // skips the two bytes concerned.
    EXPECT_EQ(zb::ByteImage(out).i16(13197), -1);
}

// The two kinds of padding belong to the file format and depend on the field, so a text assigned
// to a member must be padded by that field's own rule.
TEST(SimSetupRecordText, SampleFileNamesArePaddedWithNulAndOtherTextsWithBlanks) {
    SimSetupRecord r;
    r.SamplePlayFiles[3] = "samply03.ply";
    r.QmTitle = "Batch";
    zb::Bytes out = r.toBytes();
    // Seat 3 is the third name of 64 bytes, so its offset is 2 * 64 = 128. SamplePlayFiles itself
    // starts at 0, so nothing is added.
    const std::size_t seat3 = 2 * 64;
    EXPECT_EQ(std::string(out.begin() + seat3, out.begin() + seat3 + 12), "samply03.ply");
    for (std::size_t i = 12; i < 64; ++i) EXPECT_EQ(out[seat3 + i], 0) << i;  // 52 NUL bytes
    // QmTitle has 60 bytes from 3173 on: 5 letters and 55 blanks, ending right before QmRoundsText
    // at 3233.
    EXPECT_EQ(std::string(out.begin() + 3173, out.begin() + 3173 + 60), "Batch" + std::string(55, ' '));
}

// A text longer than its field loses its end without an error; callers that must keep the whole
// text have to check its length first.
TEST(SimSetupRecordText, OverlongTextIsCutToItsField) {
    SimSetupRecord r;
    // Ten characters for a field of six bytes, 3233 to 3238.
    r.QmRoundsText = "1234567890";
    zb::Bytes out = r.toBytes();
    EXPECT_EQ(std::string(out.begin() + 3233, out.begin() + 3239), "123456");
    // The first byte of the next field, ReservedTable112. Had the text run over, the character '7'
    // would stand here.
    EXPECT_EQ(out[3239], 0);
}

// A default record is zero even in its text fields; blanks appear once a text is assigned, as the
// padding test shows for QmTitle.
TEST(SimSetupRecordBasics, DefaultIsAllZeroAndWrongLengthIsRefused) {
    EXPECT_EQ(SimSetupRecord().toBytes(), zb::Bytes(SimSetupRecord::kSize, 0));
    // One byte short, one byte long and empty are refused alike. The check is on exact length, so
    // a caller cannot pass a longer buffer that merely begins with a record. The exception here is
    // the standard invalid_argument; the pair functions report a file of wrong length as
    // FileError.
    EXPECT_THROW(SimSetupRecord::fromBytes(zb::Bytes(SimSetupRecord::kSize - 1)), std::invalid_argument);
    EXPECT_THROW(SimSetupRecord::fromBytes(zb::Bytes(SimSetupRecord::kSize + 1)), std::invalid_argument);
    EXPECT_THROW(SimSetupRecord::fromBytes(zb::Bytes()), std::invalid_argument);
}

}  // namespace

}  // namespace sim_setup_record_cases

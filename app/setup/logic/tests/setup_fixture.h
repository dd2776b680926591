// Test support for the set-up pages without a window: a host that records
// what the pages would show, a folder for the set-up files, and a set-up whose
// every shown field holds a value of its own that the pages' interlocks keep
// as it is (so a load followed by a save must give the same bytes).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/setup/logic/setup_form.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/records/file_io.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace zb::setup::testing {

// Messages, boxes (`informs`) and questions (answered from `answers`, No
// when none are left) are kept by the recording fake of the ask service.
class RecordingHost : public SetupFormHost, public zb::test::RecordingAskUser {
public:
    RecordingHost() { whenNoneLeft = Answer::No; }
    AskUser& ask() override { return *this; }
    void focusControl(ControlId id) override { focused.push_back(id); }

    std::vector<std::string>& boxes = informs;
    std::vector<ControlId> focused;
};

inline constexpr const char* kSetupName = "Round Trip";

// A Multi-Tracking set-up of three players with a value of its own in every
// field the pages show, already in the form the pages store it.
inline SetupPair consistentSetup() {
    SetupPair p;
    SimSetupRecord& r = p.sim;
    SeatSetupRecord& s = p.seat;

    r.SimulatorType = 1;
    r.PlayersChar = 3;
    r.SkipPlayers = 1;
    r.YourSeat = 2;
    r.RemoveSeatEffect = -1;
    setTotalRoundsCount(r, 250'000'000);
    r.SegmentRounds = 1234;
    r.SegmentRoundsCopy = 1234;
    r.RoundsPerHour = 100;
    r.MaxBetUnits = 50;
    // Shoe and penetration: fixed rounds as players plus rounds, 7 - 3 = 4 rounds.
    r.DecksChar = 6;
    r.ShufflePointCards = 78;
    r.BurnCards = 1;
    r.PenetrationMode = 1;
    r.PenetrationVariation = 5;
    r.RoundsPerShoe = 4;
    r.ShoeContents = {20, 24, 24, 24, 24, 24, 24, 24, 24, 96};
    r.FaceDownChar = 1;
    r.BurnSeenChar = 1;
    r.DealerCompletesChar = 1;
    r.LastCardChar = 1;
    r.Push22Char = 1;
    // Rules.
    r.DasChar = 1;
    r.H17Char = 1;
    r.DoubleMaxCards = 3;
    r.MaxSplitHands = 4;
    r.HardDoubleKind = 5;
    r.SoftDoubleKind = 2;
    r.ExactPairsChar = 1;
    r.ResplitAcesChar = 1;
    r.DrawSplitAcesChar = 1;
    r.AceElevenChar = 1;
    r.InsuranceChar = 1;
    r.InsureBlackjackOnly = -1;
    r.NoHoleCardLoss = 2;
    r.SurrenderChar = 1;
    r.PeekChar = 2;
    r.DoubleDownRescue = -1;
    r.MultiCardSurrender = -1;
    r.DiscardSplit = -1;
    r.Redouble = -1;
    r.RedoubleMaxUnits = 16;
    r.OtherPlayersKind = 2;
    // Bonuses and payoffs: "AJ Spades" by its code, "Use modified shoe" on.
    r.BlackjackBonusCode = 4;
    for (int k : {1, 3, 10, 14, 15, 16, 20, 23})
        r.BonusFlags[static_cast<std::size_t>(k)] = -1;
    r.BonusFlags[30] = 7;  // not shown by the pages
    for (std::size_t k = 0; k <= 13; ++k)
        r.BonusPayoffs[k] = static_cast<std::int16_t>(10 + k);
    r.BonusPayoffs[14] = 77;
    r.BonusPayoffs[15] = 15;
    r.BonusPayoffs[20] = 3;
    r.BonusPayoffsScaled = -1;
    // Data captured.
    r.MassiveData = -1;
    r.SessionDataOn = -1;
    r.HandLogOn = -1;
    r.HandLogLength = 25;
    r.DepthByQuarterDecks = -1;
    r.DataLimitKind = 4;
    r.DataLimitChecks[4] = -1;
    r.DataLimits = {-10, 10, -20, 20, 2, 60, 1, 40, 5, 300};
    r.DataLimitUpcard = 5;
    r.DataLimitFirstCard = 7;
    // EasyCount, dealer errors, sessions.
    r.SimpleCountOptions[1] = -1;
    r.SimpleCountOptions[4] = -1;
    r.SimpleCountValues = {52, 3, 2, 100, -1, 200, 0, 0, 0, 0, 0, 9};
    r.SimpleCountWhen = 1;
    r.DealerErrorOn[2] = -1;
    r.DealerErrorRate = {5, 1, 7, 1, 2, 3, 4, 9, 0, 0};
    r.SessionOptions[2] = -1;
    r.SessionOptions[5] = -1;
    r.SessionOptions[8] = -1;
    r.SessionBankrollSetting = 1000;
    r.SessionTargetSetting = 1500;
    r.SessionMaxLength = 800;
    r.SessionMinLength = 50;
    r.SessionExtendCount = 3;
    r.RebatePercent = 20;
    // Heat, hole-carding, next-carding, rebates.
    r.HeatPeriods = {200, 10, 400, 30};
    r.HeatOn = {-1, 0};
    r.HeatStrategyNumbers = {12, 30001, 0, 0};
    r.HeatStrategyNames[0] = "Heat Play";
    r.HeatStrategyNames[1] = "Heat Bet";
    r.NextCardingOn = -1;
    r.NcLastSeat = -1;
    r.NcPartial = -1;
    r.NcFirstSeat = -1;
    r.NcSeenPercent = 80;
    r.NcNextCard = 3;
    r.NcErrorRate = 2;
    r.HcSeenPercent = 40;
    r.HcWinInsurancePercent = 30;
    r.HcErrorRate = 5;
    r.HcPeekKind = 1;
    r.HcStrategyNames[0] = "High Hole";
    r.HcStrategyNames[4] = "Row Two";
    r.NcStrategyName = "Next Card";
    for (int j : {1, 5, 27, 45, 62})
        r.CardRowChecks[static_cast<std::size_t>(j)] = -1;
    r.CardRowChecks[20] = 7;  // not shown by the pages
    r.NcCardChecks[3] = -1;
    r.RebateOptions = {-1, 2, -1, 0, 0, 4, 0};
    r.RebateActionRequired = 1000;
    // Shuffling and teams.
    r.CutKind = 2;
    r.CutPercent = 30;
    r.ShufflePrecision = 1;
    r.ShufflesPerDecks = 60;
    r.CsmOn = -1;
    r.CsmSettings = {52, 40, 12, 8, 20, 3, 0};
    r.TeamPlayOn = -1;
    r.BpCallTime = 1;
    r.BpEntryRounds = {10, 40, 20, 10, 20, 0, 0, 0};
    setBigPlayerDefaultRows(r);
    // Debug.
    r.DebugOn = -1;
    r.DebugStartCount = 2;
    r.DebugCardList = "14,1,52";
    r.DebugCardText = "As Ah Kd";
    r.DebugCardCount = 3;
    r.DebugCardValues[0] = 14;
    r.DebugCardValues[1] = 1;
    r.DebugCardValues[2] = 52;
    // Indexes.
    r.IndexCreateStrategy = -1;
    r.IndexNewStrategyName = "My Indexes";
    r.IndexStartCard = 10;
    r.IndexMaxBetCount = 8;
    r.IndexRiskAversion = 2.5f;
    r.IndexTableTypes = {-1, -1, 0, 0, 0, 0, -1};
    r.IndexSets = {-1, 0, -1, 0};
    r.IndexSpeed = 2;
    r.IndexRaOn = -1;
    r.IndexFullReport = -1;
    r.IndexAddInsurance = -1;
    r.IndexAllInsurance = -1;
    r.IndexMultiPass = -1;
    r.IndexAutoSim = -1;
    r.IndexMpValue = 3;
    r.IndexEraseOld = -1;
    r.IndexDecimalInsurance = -1;
    r.CdCount = 2;
    r.CdDealerCard[0] = 1;
    r.CdDealerCard[1] = 10;
    r.CdPlayerCards[0] = {10, 6, 0, 0, 0, 0};
    r.CdPlayerCards[1] = {1, 5, 2, 0, 0, 0};
    r.CdPlayerCards[5] = {4, 4, 4, 4, 4, 4};  // beyond the list: kept
    r.CdValue[0] = 6;
    r.CdValue[1] = 4;
    r.CdDecision[1] = -1;
    r.IndexMask[1][0][9] = 255;
    r.SpreadMinCopy = 50;
    r.ShowRoundsSpin = 9;
    // What every save stamps.
    r.SimNotes = "Round trip notes";
    r.SavedByVersion = kSavedByVersion;
    r.CurrentFormatChar = 1;
    r.CustomRulesConverted = -1;
    r.CustomRuleFlags[0][0] = -1;
    r.ShuffleScriptNumber = 2005;

    s.PlayerCount = 3;
    s.SetupName = kSetupName;
    s.SetupTitle = "Six decks";
    s.SeatSwitchHidden = -1;
    s.InferenceDataOn = -1;
    s.PlayersPlusRounds = 7;
    s.PlayersPlusRoundsOn = -1;
    s.BetCountsConverted = -1;
    for (std::size_t seat = 0; seat < 7; ++seat) {
        const auto n = static_cast<std::int16_t>(seat);
        s.SeatPlayName[seat] = "Play " + std::to_string(seat + 1);
        s.SeatSideCountName[seat] = seat == 0 ? "Aces" : "";
        s.SeatInferenceName[seat] = seat == 0 ? "Inference" : "";
        s.SeatSideCountBetName[seat] = "";  // blank, as the pages store an empty panel
        s.SeatBetName[seat] = "Bet " + std::to_string(seat + 1);
        s.SeatHalfTcChar[seat] = seat == 0 ? 'Y' : 'N';
        s.SeatUseSpecifiedTables[seat] = seat == 1 ? -1 : 0;
        s.SeatTenSideCount[seat] = seat == 0 ? -1 : 0;
        s.SeatPeekLeft[seat] = seat == 0 ? -1 : 0;
        s.SeatTcBeforeBet[seat] = -1;
        s.SeatTcBeforeInsurance[seat] = seat == 0 ? -1 : 0;
        s.SeatTcBeforeCloseDecision[seat] = -1;
        s.SeatCardsSeenBasis[seat] = 1;
        s.SeatTcRounding[seat] = 2;
        s.SeatDeckRounding[seat] = 1;
        s.SeatDepthRange1[seat] = static_cast<std::int16_t>(100 + n);
        s.SeatDepthRange2[seat] = static_cast<std::int16_t>(200 + n);
        s.SeatDepthResolution1[seat] = 1;
        s.SeatDepthResolution2[seat] = 2;
        s.SeatDepthResolution3[seat] = 3;
        s.SeatAceAdjust[seat] = static_cast<std::int16_t>(4 + n);
        s.SeatHands[seat] = 1;
        s.SeatPlayNumber[seat] = static_cast<std::int16_t>(30 + n);
        s.SeatBetNumber[seat] = static_cast<std::int16_t>(100 + n);
        r.SeatUnitSize[seat + 1] = static_cast<std::int16_t>(25 + n);
        r.SeatBetErrors[seat + 1] = 2;
        r.SeatPlayErrors[seat + 1] = 3;
    }
    r.SeatCustomTcOn[0] = -1;
    r.SeatCountByRound[2] = -1;
    return p;
}

// A folder, a settings record and the set-up pages over them.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        changeSettings([](SettingsRecord& s) {
            s.CurrentSetupName = kSetupName;
            s.CurrentShuffle = 2005;
            s.ThreadsSetting = 2;
        });
        form = std::make_unique<SetupForm>(
            SetupFormContext{current.sim, current.seat, settingsService, folder.path(), host});
    }

    void writeSetup(const SetupPair& pair, const std::string& name = kSetupName) {
        saveSetupPair(folder.path(), name, pair);
    }
    SetupPair readSetup(const std::string& name = kSetupName) { return loadSetupPair(folder.path(), name); }

    // Writes the pair and opens it in the pages.
    void open(const SetupPair& pair) {
        writeSetup(pair);
        ASSERT_TRUE(form->openSetup(kSetupName));
    }

    FormControls& controls() { return form->controls(); }
    // The settings as a test sets them up, through their service's door.
    void changeSettings(const std::function<void(SettingsRecord&)>& change) {
        settingsService.update(change);
    }

    zb::testing::TempFolder folder;
    zb::test::FakePlatform platform;
    MessageService messages{platform};
    SettingsService settingsService{messages};
    const SettingsRecord& settings = settingsService.Settings;
    SetupPair current;
    RecordingHost host;
    std::unique_ptr<SetupForm> form;
};

// The names of the fields whose bytes differ between two records.
template <class Record>
std::vector<std::string> differingFields(const Record& a, const Record& b) {
    const Bytes x = a.toBytes();
    const Bytes y = b.toBytes();
    std::vector<std::string> names;
    for (const RecordField& f : Record::layout())
        if (!std::equal(x.begin() + static_cast<std::ptrdiff_t>(f.offset),
                        x.begin() + static_cast<std::ptrdiff_t>(f.offset + f.size),
                        y.begin() + static_cast<std::ptrdiff_t>(f.offset)))
            names.push_back(f.name);
    return names;
}

}  // namespace zb::setup::testing

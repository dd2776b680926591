// Test support: the windows the set-up pages open, answering as a test
// scripts them and remembering what they were asked.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/setup/logic/setup_windows.h"
#include "common/services/settings_service.h"

namespace zb::setup::testing {

// Stands in for the windows of the set-up pages without showing one: a test fills the answer
// fields, runs the page logic, then reads what was recorded. Most overrides append a line to the
// one shared list "opened", so a test can check the order of calls across different windows;
// loading tables and the strategy question keep lists of their own. Scripted answers are returned
// unchanged on repeated calls, except those in takeNew, which are used up from the front.
class FakeWindows : public SetupWindows {
public:
    // --- scripted answers
    AttachResult attachAnswer;
    int defineAnswer = 0;
    std::map<int, LoadedStrategy> strategies;  // what the tables loader tells of each strategy
    BetResult betAnswer;
    // Shared by the playing and the betting multi-strategy windows, so a test that opens both must
    // change it between the calls to get different answers.
    MultiResult multiAnswer;
    std::deque<bool> takeNew;  // the answers to "which strategy do you want selected"
    // Runs inside betSideCount on the caller's own record, so it can play the user's edits; left
    // unset, the record stays as it was.
    std::function<void(SeatSetupRecord&, int)> sideCountEdit;
    int shuffleChosen = -1;  // the shuffle the library leaves in use (-1: unchanged)
    // Not owned; it must outlive the calls to chooseShuffle.
    SettingsService* shuffleSettings = nullptr;  // where the library keeps the shuffle in use

    // --- what was asked
    std::vector<AttachRequest> attachRequests;
    std::vector<BetRequest> betRequests;
    std::vector<std::pair<std::string, std::string>> questions;
    std::vector<std::string> opened;
    std::vector<int> loadedTables;  // the strategies whose tables were loaded, in order

    AttachResult attachPlayingStrategy(const AttachRequest& request) override {
        attachRequests.push_back(request);
        opened.push_back("attach");
        return attachAnswer;
    }
    int definePlayingStrategy(int strategy, bool openDirect) override {
        // Strategy 5 is remembered as "define direct 5" or "define 5".
        opened.push_back(openDirect ? "define direct " + std::to_string(strategy)
                                    : "define " + std::to_string(strategy));
        return defineAnswer;
    }
    LoadedStrategy loadStrategyTables(int strategy) override {
        loadedTables.push_back(strategy);
        auto it = strategies.find(strategy);
        // A strategy the test did not script gets a default-built answer, yet its load is still in
        // loadedTables.
        return it == strategies.end() ? LoadedStrategy{} : it->second;
    }
    void modifyTables(int strategy) override { opened.push_back("tables " + std::to_string(strategy)); }
    MultiResult playMultiStrategy(int, int open) override {
        opened.push_back("play multi " + std::to_string(open));
        return multiAnswer;
    }
    BetResult betStrategyEditor(const BetRequest& request) override {
        betRequests.push_back(request);
        opened.push_back(request.displayOnly ? "bet display" : "bet editor");
        return betAnswer;
    }
    MultiResult betMultiStrategy(int, int open) override {
        opened.push_back("bet multi " + std::to_string(open));
        return multiAnswer;
    }
    void betSideCount(SeatSetupRecord& seats, int seat) override {
        opened.push_back("side count");
        if (sideCountEdit) sideCountEdit(seats, seat);
    }
    void customTrueCount(SimSetupRecord&, int) override { opened.push_back("custom tc"); }
    void bigPlayerTable(SimSetupRecord&) override { opened.push_back("big player"); }
    bool takeNewStrategy(const std::string& current, const std::string& chosen) override {
        // Recorded before the answer is picked, so questions answered by the default count too.
        questions.emplace_back(current, chosen);
        // With no answers left, the new strategy is taken.
        if (takeNew.empty()) return true;
        const bool answer = takeNew.front();
        takeNew.pop_front();
        return answer;
    }
    void customBonuses(SimSetupRecord&, SeatSetupRecord&, int) override { opened.push_back("bonuses"); }
    void threads() override { opened.push_back("threads"); }
    void shuffleEditor() override { opened.push_back("shuffle editor"); }
    void shuffleDefaults() override { opened.push_back("shuffle defaults"); }
    void shuffleFineTuning() override { opened.push_back("fine-tuning"); }
    void chooseShuffle() override {
        opened.push_back("shuffle library");
        // Shuffle 0 counts as a choice; without a settings service only the opening is recorded.
        if (shuffleSettings && shuffleChosen >= 0)
            shuffleSettings->update(
                [this](SettingsRecord& s) { s.CurrentShuffle = static_cast<std::int16_t>(shuffleChosen); });
    }
    void shuffleTracking(SimSetupRecord&) override { opened.push_back("tracking"); }
    void openManual(const std::string& fileName) override { opened.push_back(fileName); }
};

}  // namespace zb::setup::testing

// The windows of other areas that the set-up pages' buttons open, and what
// each hands back: the playing-strategy chooser and editor, the decision
// tables, the betting-strategy editor, the multi-strategy windows, the
// betting side count, the custom true-count and Big Player tables, the
// question which strategy a seat keeps, the custom bonuses, the threads
// setting, the shuffle windows and the manuals.
//
// The program wires these to the real windows; what a window reads and
// leaves in the shared settings (the strategy a chooser opens on, its decks,
// index range and index set) travels in the request and the result instead.
// UnwiredSetupWindows stands in where nothing is wired: it opens nothing,
// says so, and reports that nothing was chosen.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "common/records/setup_pair.h"

namespace zb::setup {

class SetupWindows {
public:
    virtual ~SetupWindows() = default;

    // --- playing strategies
    enum class AttachMode { Playing, SideCount, Inference };
    struct AttachRequest {
        AttachMode mode = AttachMode::Playing;
        int seat = 0;        // the Playing page's seat (0..6)
        int strategy = 0;    // the strategy the chooser opens on
        int decks = 1;       // 1 single-deck or 6 multiple-deck tables
        int indexHigh = 99;  // 0..99
        int indexLow = -99;  // -99..0
        int indexLimit = 0;  // 0 full, 1 Illustrious 18, 2 Sweet 16, 4 none, plus 100 with Fab 4
        // What the chooser's view of the tables follows: the seat's own rules
        // ("Use specified tables even if not correct for rules") or the set-up's decks.
        bool useSeatTables = false;
        int setupDecks = 1;
    };
    struct AttachResult {
        int strategy = 0;  // the strategy chosen (0 none)
        std::string name;  // its name, as the tables loader reports it
        int decks = 1;
        int indexHigh = 99;
        int indexLow = -99;
        int indexLimit = 0;
        bool defined = false;  // the user went on to define or edit a strategy instead
        // The rule cells the chooser left: double after split, hits soft 17, no hole card.
        bool doubleAfterSplit = false;
        bool hitsSoft17 = false;
        bool noHoleCard = false;
        bool cancelled = false;  // the window could not be shown: nothing changes
    };
    // The attach-playing-strategy window ("Attach Playing Strategy").
    virtual AttachResult attachPlayingStrategy(const AttachRequest& request) = 0;

    // The playing-strategy editor ("Define Playing Strategy") on `strategy`;
    // `openDirect` opens it for change at once. Returns the strategy last
    // opened or created in it.
    virtual int definePlayingStrategy(int strategy, bool openDirect) = 0;

    // Rebuilds the decision tables from `strategy` and tells what it is.
    struct LoadedStrategy {
        std::string name;
        bool halfPoints = false;
        bool earlySurrender = false;
    };
    virtual LoadedStrategy loadStrategyTables(int strategy) = 0;

    // The decision tables of `strategy` ("Modify Tables").
    virtual void modifyTables(int strategy) = 0;

    // A multi-strategy saved by its window: its number (0 when none was
    // saved) and name.
    struct MultiResult {
        int number = 0;
        std::string name;
    };
    // The playing multi-strategy window for the Playing page's seat; opens
    // `open` (0: a new one).
    virtual MultiResult playMultiStrategy(int seat, int open) = 0;

    // --- betting strategies
    struct BetRequest {
        int seat = 0;              // the Betting page's seat
        int strategy = 0;          // the strategy the editor opens on
        bool attach = false;       // titled "Attach Betting Strategy": attaching is the way out
        bool displayOnly = false;  // shows `strategy` without letting it change
        bool openDirect = false;   // opens `strategy` itself instead of the catalogue
        // The back-counting part of `strategy` only: the editor opens on its
        // Wonging page with the other tools hidden (the batch window's Wonging).
        bool wongOnly = false;
    };
    struct BetResult {
        int strategy = 0;        // the strategy the editor ended on
        std::string name;        // its name
        bool attached = false;   // attached from the editor
        bool defined = false;    // the user defined or edited a strategy
        bool cancelled = false;  // the window could not be shown: nothing changes
    };
    // The betting-strategy editor.
    virtual BetResult betStrategyEditor(const BetRequest& request) = 0;
    // The betting multi-strategy window; opens `open` (0: a new one).
    virtual MultiResult betMultiStrategy(int seat, int open) = 0;
    // The betting side count of `seat` ("Betting Side Count"), edited in the seat record.
    virtual void betSideCount(SeatSetupRecord& seats, int seat) = 0;
    // The custom true-count table of `seat` ("Custom True Count Calculation").
    virtual void customTrueCount(SimSetupRecord& setup, int seat) = 0;
    // The Big Player entry table ("Big Player Entry Table").
    virtual void bigPlayerTable(SimSetupRecord& setup) = 0;

    // --- the question which strategy a seat keeps ("Select"): true for the new one
    virtual bool takeNewStrategy(const std::string& current, const std::string& chosen) = 0;

    // --- features
    // The custom rule editor; `bettingSeat` is the seat whose betting side
    // count its side-bet window shows.
    virtual void customBonuses(SimSetupRecord& setup, SeatSetupRecord& seats, int bettingSeat) = 0;
    virtual void threads() = 0;
    virtual void shuffleEditor() = 0;      // "Shuffle Video Editor"
    virtual void shuffleDefaults() = 0;    // "Shuffle Defaults"
    virtual void shuffleFineTuning() = 0;  // "Shuffle Fine-Tuning", beside the pages
    virtual void chooseShuffle() = 0;      // the shuffle library; may change the shuffle in use
    virtual void shuffleTracking(SimSetupRecord& setup) = 0;  // the shuffle-tracking set-up
    virtual void openManual(const std::string& fileName) = 0;
};

// Opens nothing: each window says it is not available, and nothing is chosen.
class UnwiredSetupWindows : public SetupWindows {
public:
    explicit UnwiredSetupWindows(std::function<void(const std::string&)> tell) : tell_(std::move(tell)) {}

    AttachResult attachPlayingStrategy(const AttachRequest& request) override;
    int definePlayingStrategy(int strategy, bool) override;
    LoadedStrategy loadStrategyTables(int) override { return {}; }
    void modifyTables(int) override { unavailable("The decision tables"); }
    MultiResult playMultiStrategy(int, int) override;
    BetResult betStrategyEditor(const BetRequest& request) override;
    MultiResult betMultiStrategy(int, int) override;
    void betSideCount(SeatSetupRecord&, int) override { unavailable("The betting side count"); }
    void customTrueCount(SimSetupRecord&, int) override { unavailable("The custom true-count table"); }
    void bigPlayerTable(SimSetupRecord&) override { unavailable("The Big Player table"); }
    bool takeNewStrategy(const std::string&, const std::string&) override { return false; }
    void customBonuses(SimSetupRecord&, SeatSetupRecord&, int) override { unavailable("The custom bonuses"); }
    void threads() override { unavailable("The threads setting"); }
    void shuffleEditor() override { unavailable("The shuffle editor"); }
    void shuffleDefaults() override { unavailable("The shuffle defaults"); }
    void shuffleFineTuning() override { unavailable("The shuffle fine-tuning"); }
    void chooseShuffle() override { unavailable("The shuffle library"); }
    void shuffleTracking(SimSetupRecord&) override { unavailable("The shuffle-tracking set-up"); }
    void openManual(const std::string&) override { unavailable("The manuals"); }

private:
    void unavailable(const std::string& what) { tell_(what + " is not available in this build."); }
    std::function<void(const std::string&)> tell_;
};

}  // namespace zb::setup

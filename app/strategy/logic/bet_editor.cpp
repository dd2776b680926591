// What the betting-strategy editor decides; see bet_editor.h.
#include "app/strategy/logic/bet_editor.h"

#include <algorithm>
#include <cctype>

#include "app/strategy/logic/bet_catalogue.h"
#include "app/strategy/logic/bet_table_generation.h"
#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/logic/strategy_keys.h"
#include "common/ask/typed_values.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/strategy_files.h"

namespace zb::strategy {

namespace {

constexpr const char* kDisplayRefusal = "You cannot modify a strategy when using 'Display Strategy'";
constexpr const char* kInvalidNumeric = "Invalid numeric";
// The same length bounds the name in the window caption, the name given to a new strategy and the
// text asked for in a rename, so the three must change together.
constexpr std::size_t kBetNameLength = 26;
constexpr int kHelpWongOnly = 359;
constexpr int kHelpAttach = 21;
constexpr int kHelpTreePages = 34;
constexpr int kStartScreen = 41;
constexpr int kBetEditorAttachScreen = 49;
constexpr int kOpenScreen = 57;

// Ranks the pages from left to right so that doTran1 can pick the direction of the page change:
// going from the bet table (40) to the Basic page (20) runs backwards. An unknown page gives -1,
// which doTran1 takes as "keep the last rank".
int pageOrderOf(int page) {
    switch (page) {
        case kBetStartPage: return 0;
        case kNewOpenPage: return 10;
        case kBasicPage: return 20;
        case kWongingPage: return 30;
        case kBetTablePage: return 40;
        case kLastHandPage: return 50;
        case kNullPage: return 70;
        default: return -1;
    }
}

// Any nonzero value reads as on, but flagOf writes -1 for on. Several tests, such as those of
// BasicStrategy and SuppressSounds, compare with exactly -1, so a flag stored as 1 would be read
// differently in different places.
bool isOn(std::int16_t flag) { return flag != 0; }
std::int16_t flagOf(bool on) { return on ? -1 : 0; }

}  // namespace

// An unlisted value gives an empty text, which relayout takes as a sign to leave the cell as it
// is.
std::string lastHandText(int value) {
    switch (value) {
        case kLastHandWon: return "Won";
        case kLastHandLost: return "Lost";
        case kLastHandLastBet: return "Last Bet";
        case kLastHandStatus: return "Last Hand Status";
        default: return {};
    }
}

// The editor works on one record in memory, record_. The control handlers change it, storeStrategy
// completes the fields derived from it, and showStrategy or relayout rebuilds view_ from it. An
// opened strategy reaches its file through writeOpenStrategy; new and renamed ones are written
// where they are made.
BetEditor::BetEditor(BetEditorEnvironment environment, BetEditorUi& ui, BetEditorRequest request)
    : env_(std::move(environment)), ui_(ui), request_(std::move(request)) {
    // The parameter has been moved from by now, so the body reads the member request_. The mode
    // and the edit request get members of their own because they change later, for example in
    // defineInstead, while request_ stays as it was given.
    record_ = request_.record;
    result_.betStrategyNumber = request_.betStrategyNumber;
    attachMode_ = request_.attachMode;
    editRequest_ = request_.editRequest;
}

// ---------------------------------------------------------------- load and activation

void BetEditor::load() {
    // With activated_ cleared the next activate() runs in full. The two flags below hold
    // storeStrategy back, and loading_ also holds showStrategy back, so a control that reports a
    // change while the window is being built cannot alter the derived fields.
    activated_ = false;
    loading_ = activating_ = true;
    // In this mode the window stays on the back-counting page, so the tools that lead to other
    // pages or strategies are switched off. The record is the one handed over in the request;
    // activate() reads no file for it.
    if (request_.wongOnly) {
        page_ = targetPage_ = kWongingPage;
        ui_.showPage(kWongingPage);
        for (const char* tool : {"Wizard", "new", "open", "Basic", "Advanced", "Rules", "Wonging", "Bets", "Last Hand"})
            ui_.setToolAvailable(tool, false);
        helpTopic_ = kHelpWongOnly;
    }
}

// Runs its body once until load() or defineInstead() clears activated_. After the look common to
// all modes it takes one of three ways: the attach tree, which returns early, the start page, or a
// strategy opened at once on the page of its kind.
void BetEditor::activate() {
    // 1, 2. The editor is activated once; the assistant greets it there.
    if (activated_) return;
    activated_ = true;
    assistantScreen_ = attachMode_ ? kBetEditorAttachScreen : kStartScreen;
    // A direct edit or display opens without a greeting; the screen number is still kept, because
    // the Assistant tool recalls whichever screen is stored here.
    if (attachMode_ || editRequest_ == 0) ui_.greet(assistantScreen_);
    else assistantScreen_ = 30;
    // 4..8. The mode's look.
    ui_.setWarningBanner(request_.displayOnly);
    ui_.setToolBarVisible(!attachMode_);
    loading_ = activating_ = true;
    // In the back-counting-only mode the record from the request counts as open from the start.
    // Otherwise nothing is open until a record has been taken over further down or in
    // initOrAttach.
    strategyOpen_ = request_.wongOnly;
    ui_.setCaption("Define Betting Strategy");
    setChecked("Advanced", false);
    setChecked("Basic", false);
    // The wizard's buttons appear only while attaching. Seats are counted from 0, so seat 0 is
    // captioned "Seat 1".
    const bool wizard = request_.setupWizardActive && attachMode_;
    ui_.setWizardButtons(wizard, "Seat " + std::to_string(request_.seat + 1));
    ui_.setCaption(attachMode_ ? "Attach Betting Strategy" : "Define Betting Strategy");

    // 9. Attach mode: the tree with the target's strategy chosen.
    if (attachMode_) {
        BetTreePageLayout layout;
        layout.title = "    Attach a Betting Strategy";
        // In the wizard the attach and cancel buttons are not asked for, since NEXT attaches the
        // strategy through wizardNext.
        if (wizard) {
            layout.instruction = "Click on the strategy that you wish to attach and hit NEXT.";
        } else {
            layout.instruction =
                "Click on the strategy that you wish to attach and hit ATTACH EXISTING STRATEGY. If you wish to "
                "create or modify a user strategy, click on DEFINE/EDIT STRATEGIES.";
            layout.attachVisible = true;
            layout.cancelVisible = true;
        }
        layout.defineVisible = true;
        ui_.prepareTreePage(layout);
        page_ = targetPage_ = kNewOpenPage;
        ui_.showPage(kNewOpenPage);
        helpTopic_ = kHelpAttach;
        loadTree();
        // This way out skips the end of the method, so the flags have to be cleared here;
        // otherwise storeStrategy would go on doing nothing.
        loading_ = activating_ = false;
        return;
    }

    // 10. Define, edit or display.
    if (editRequest_ == 0) {
        page_ = targetPage_ = kBetStartPage;
        ui_.showPage(kBetStartPage);
    } else if (request_.editorCalled && !request_.wongOnly) {
        bool ready = true;
        // An edit request of -10 means that the record came with the request, so no file is read.
        // Any other value is either the strategy's number itself or, without givenNumber, a sign
        // to look the number up in the seat record, with 0 when there is no seat record.
        if (editRequest_ != -10) {
            const int number = request_.givenNumber ? editRequest_
                                                    : (env_.seatSetup ? env_.seatSetup->SeatBetNumber[request_.seat] : 0);
            if (auto read = readStrategy(number)) {
                record_ = std::move(*read);
                result_.betStrategyNumber = number;
            } else {
                // readStrategy has already told the user what went wrong, so the editor just falls
                // back to the start page with no strategy open.
                ready = false;
            }
        }
        if (ready) {
            // This also writes the kind back into the record as -1 or 0, so it has to come after
            // record_ was replaced.
            showStrategyKind(record_.BasicStrategy == -1);
            page_ = targetPage_ = record_.BasicStrategy == -1 ? kBasicPage : kBetTablePage;
            ui_.showPage(page_);
            strategyOpen_ = true;
            ui_.setCaption((request_.displayOnly ? "Display Betting Strategy: " : "Define Betting Strategy: ") +
                           fieldText(record_.BetName, kBetNameLength));
        } else {
            page_ = targetPage_ = kBetStartPage;
            ui_.showPage(kBetStartPage);
        }
    }
    //     Until a tool is used, the help is the page shown's.
    if (!request_.wongOnly) helpTopic_ = betPageHelpTopic(page_);
    // 11. The controls show the record.
    loading_ = false;
    // loading_ had to be cleared first, because showStrategy returns at once while it is set.
    // activating_ stays set until afterwards, so storeStrategy still ignores changes that the
    // controls report while they are being filled.
    if (editRequest_ != 0) showStrategy();
    activating_ = false;
}

// Returns nothing after a message to the user, so callers can simply stop. The message is given
// here and must not be repeated by them.
std::optional<BetStrategyRecord> BetEditor::readStrategy(int number) {
    try {
        BetStrategyRecord record = readBetStrategy(env_.dataFolder, playerFileNumberOf(number));
        // Done before the record is handed out, so the callers here work with the widened tables.
        // The change is made in memory; the file keeps its form until the strategy is written.
        WidenLegacyBetTables(record);
        return record;
    } catch (const std::exception& e) {
        ui_.ask().message(std::string("The betting strategy could not be read: ") + e.what() + ".");
        return std::nullopt;
    }
}

// ---------------------------------------------------------------- record and controls

void BetEditor::showStrategy() {
    // showing_ keeps the method from entering itself. It is also read by storeStrategy, changeSpin
    // and the start and stop method setters, which then do not store or redraw in the middle of
    // this pass.
    if (loading_ || showing_) return;
    showing_ = true;
    BetStrategyRecord& r = record_;
    // 3, 5. Zero settings read as their defaults.
    applyBetEditorDefaults(r);
    // The start of the range is kept as a sum of two fields. changeSpin stores a start of -5 as
    // base -4 and start -1, and adding them gives -5 again. Reading either field alone would give
    // a wrong range.
    spins_[kSpinRangeStart] = spins_[kSpinStartingIndex] = r.CountRangeStart + r.CountRangeBase;
    spins_[kSpinRangeEnd] = spins_[kSpinEndingIndex] = r.CountRangeEnd;
    // The Basic and the advanced page have their own spins for the same record field, so the twins
    // must be loaded together; changeSpin relies on them being equal.
    spins_[kSpinShuffleBet] = spins_[kSpinAdvShuffleBet] = r.ShuffleBet;
    spins_[kSpinShuffleHands] = spins_[kSpinAdvShuffleHands] = r.ShuffleHands;
    spins_[kSpinMultiHandIncrement] = r.MultiHandIncrement;
    spins_[kSpinLastRoundMargin] = r.LastRoundBetUnits;
    // 6. The back-counting levels, seeded once.
    fillDepthColumns(r, /*markFilled=*/true);
    r.WongValuesSet = 1;
    relayout();
    showing_ = false;
}

// Rebuilds the view from record_ and spins_ and sends it to the window in one call at the end,
// without changing the record. It does not refresh spins_, so after a new record has been loaded
// showStrategy must be used instead.
void BetEditor::relayout() {
    const BetStrategyRecord& r = record_;
    BetView& v = view_;
    // With half-point counts the stored numbers are twice the count, as editWongCell stores them:
    // 1.5 is kept as 3. The labels therefore need to know which form applies.
    const bool half = halfPointCounts();
    v.cover = {isOn(r.NoIncreaseAfterLoss), isOn(r.NoDecreaseAfterWin), isOn(r.SameBetAfterPush),
               isOn(r.NoLargeIncreases), isOn(r.NoLargeDecreases)};
    v.resetAfterShuffle = isOn(r.ResetAfterShuffle);
    // Without the reset, storeStrategy holds the shuffle round at one hand of one unit, so the
    // spins would have nothing to set.
    v.shuffleSpinsEnabled = v.resetAfterShuffle;
    v.spins = spins_;
    v.runningCount = isOn(r.ByRunningCount);
    v.lastRoundBet = isOn(r.LastRoundBet);
    v.basic = r.BasicStrategy == -1;

    // The Basic table.
    const CountRange range = CountRange::of(r);
    v.basicHeading = basicCountHeading(range, v.runningCount);
    std::vector<std::string> labels = basicCountLabels(range, half);
    v.basicRows.clear();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Labels are counted from 0 and table rows from 1, hence the added one. A row that falls
        // outside the record's table is still shown, with empty cells, instead of reading past the
        // array.
        const int k = range.basicColumn(static_cast<int>(i) + 1);
        const bool inTable = k >= 0 && k < BetStrategyRecord::kCountRows;
        v.basicRows.push_back({labels[i], inTable ? std::to_string(r.StandardBets[k]) : std::string(),
                               inTable ? std::to_string(r.StandardHands[k]) : std::string()});
    }

    // The bet table.
    const int levels = range.levels();
    v.betTitle = range.noCount() ? "No Count" : (v.runningCount ? "Running Count" : "True Count");
    // Two heading columns come before the counts. A range of 11 counts starting at -5 gives 13
    // columns, with -5 in column 2, 0 in column 7 and 5 in column 12.
    v.betColumns.assign(static_cast<std::size_t>(levels + 2), std::string());
    v.betColumns[0] = "Last Bet";
    v.betColumns[1] = "Last Hand";
    for (int c = 2; c < levels + 2; ++c) v.betColumns[c] = countLabel(c - 2 + range.start(), half);
    // The outer columns also cover what lies beyond the range: for -5 to 5 the first is marked as
    // -5 or less and the last as 5 or more. The test keeps an empty range from indexing past the
    // two headings.
    if (levels > 0) {
        v.betColumns[2] = range.noCount() ? std::string() : "<=" + countLabel(range.start(), half);
        v.betColumns[levels + 1] = ">=" + countLabel(levels - 1 + range.start(), half);
    }
    v.betPairs.clear();
    // Only previous bets that the strategy can reach get rows. The order of betPairs fixes the
    // grid rows, and both editBetCell and validateBetStrategy count on two rows for each pair,
    // starting at row 2.
    for (int b : reachablePreviousBets(r)) {
        BetView::BetPair pair;
        pair.bet = b;
        pair.label = b == kLastRoundRow ? "Last Rnd" : std::to_string(b);
        for (int c = 2; c < levels + 2; ++c) {
            const int k = range.betColumn(c);
            // An empty text is pushed for a column outside the table, so that both vectors stay
            // one entry per count column; editBetCell indexes them by the grid column less 2.
            const bool inTable = k >= 0 && k < BetStrategyRecord::kCountRows;
            pair.won.push_back(inTable ? showX(r.advancedTable(k, b)) : std::string());
            pair.lost.push_back(inTable ? showX(r.advancedTable2(k, b)) : std::string());
        }
        v.betPairs.push_back(std::move(pair));
    }

    // The Last Hand Activity table: values outside the list leave the cell.
    for (int e = 0; e < 8; ++e) {
        std::string text = lastHandText(r.LastHandStatus[e]);
        if (!text.empty()) v.lastHand[e] = text;
    }

    // The back-counting page.
    v.startMethod = r.WongInCondition;
    v.stopMethod = r.WongOutCondition;
    v.wongByDepth = isOn(r.WongByDepth);
    v.enterShoeMultiple = isOn(r.EnterShoeMultiple);
    v.forceShuffle = isOn(r.ForceShuffleOnExit);
    v.secondCut = isOn(r.SecondCutCard);
    v.reentryDelay = r.ReentryDelay;
    v.findTableDelay = r.FindTableDelay;
    v.restrictedCards = r.RestrictedCards;
    v.wongOut = r.WongOutLimit;
    for (int level = 0; level < 6; ++level) {
        // The first index is the grid: 0 for entering, 1 for leaving and 2 for the end of
        // observation. editWongCell receives the same grids counted from 1.
        v.wongCells[0][level] = countLabel(r.WongInValues[level], half);
        v.wongCells[1][level] = countLabel(r.WongOutValues[level], half);
        v.wongCells[2][level] = countLabel(r.ObserveStopValues[level], half);
    }
    // The comparisons with >= depend on the order of the method constants: every method from the
    // hand setting upward needs levels. A constant inserted among them changes which grids appear.
    v.startGrid = v.startMethod >= kStartHand;
    v.observationGrid = v.startMethod == kStartRcAtLeast || v.startMethod == kStartTcAtLeast;
    v.stopGrid = v.stopMethod >= kStopHand;
    ui_.showView(v);
}

// Finds the largest number of hands in the cells that relayout shows, after a win and after a
// loss. It starts from 1, so a table without usable columns still asks for one hand. Cells of
// unreachable bets do not count.
int BetEditor::shownMaxHands() const {
    int most = 1;
    const CountRange range = CountRange::of(record_);
    const int levels = range.levels();
    for (int b : reachablePreviousBets(record_))
        for (int c = 2; c < levels + 2; ++c) {
            const int k = range.betColumn(c);
            if (k < 0 || k >= BetStrategyRecord::kCountRows) continue;
            for (int code : {record_.advancedTable(k, b), record_.advancedTable2(k, b)})
                most = std::max(most, codeHands(code));
        }
    return most;
}

// Brings the derived fields of record_ in line with the settings; it writes no file, which is the
// task of writeOpenStrategy. It does nothing during loading, activation or showing, when the
// controls may not yet match the record.
void BetEditor::storeStrategy() {
    if (loading_ || activating_ || showing_) return;
    BetStrategyRecord& r = record_;
    // 2. Without "Reset after shuffle" the shuffle round is one hand of one unit.
    if (!isOn(r.ResetAfterShuffle)) {
        // The spins are set along with the record, because changeSpin copies all spins into the
        // record on any later change and would otherwise bring the old numbers back.
        r.ShuffleBet = 1;
        r.ShuffleHands = 1;
        spins_[kSpinShuffleBet] = spins_[kSpinAdvShuffleBet] = 1;
        spins_[kSpinShuffleHands] = spins_[kSpinAdvShuffleHands] = 1;
    }
    // 4. The most hands of the bet table's cells.
    int maxHands = r.BasicStrategy == -1 ? 1 : shownMaxHands();
    // 5. Starting at the shuffle rules out entering the shoe again.
    if (r.WongInCondition == kStartShuffle) r.EnterShoeMultiple = 0;
    // The single values repeat the first of the levels, so they are refreshed on every store
    // rather than edited by themselves.
    r.WongInValue = r.WongInValues[0];
    r.WongOutValue = r.WongOutValues[0];
    // 7. Attaching: the seat's strategy name.
    if (attachMode_ && env_.seatSetup) env_.seatSetup->SeatBetName[request_.seat] = r.BetName;
    // 9. A Basic strategy's bet tables come from its Basic table.
    if (r.BasicStrategy == -1) generateFromBasic();
    // 11. Columns beyond the range and previous bets without a row.
    completeBetTables(r);
    // 12. The most hands in one round.
    if (r.BasicStrategy == -1) {
        // Counted again for a Basic strategy, because generateFromBasic may just have filled in
        // cells of the Hands column that this loop reads.
        maxHands = 1;
        const CountRange range = CountRange::of(r);
        for (int row = 1; row <= range.levels(); ++row) {
            const int k = range.basicColumn(row);
            if (k >= 0 && k < BetStrategyRecord::kCountRows) maxHands = std::max<int>(maxHands, r.StandardHands[k]);
        }
    }
    // The shuffle round can need more places than the tables do: two hands at most in the table
    // and three after a shuffle make 3. initOrAttach hands this number to the multi-strategy
    // window.
    r.SeatsRequired = static_cast<std::int16_t>(std::max<int>(maxHands, r.ShuffleHands));
}

// For check boxes that alter the record directly. The redraw follows the store because storing may
// change spins as well, as when the reset after a shuffle is switched off.
void BetEditor::storeUnlessActivating() {
    if (activating_) return;
    storeStrategy();
    relayout();
}

// Turns the Basic table into text rows, lets DoConv build the bet tables from them under the cover
// options, then takes the rows back. It overwrites the bet tables, so calling it on an advanced
// strategy loses the cells edited there.
void BetEditor::generateFromBasic() {
    std::vector<BasicTableRow> rows = basicTableRows(record_);
    DoConv(record_, rows, coverOptionsOf(record_), record_.ShuffleHands);
    // Cells the generation filled in are kept in the Basic table.
    const CountRange range = CountRange::of(record_);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int k = range.basicColumn(static_cast<int>(i) + 1);
        if (k < 0 || k >= BetStrategyRecord::kCountRows) continue;
        // A cell that still holds no number leaves the stored value alone instead of setting it to
        // zero.
        if (auto units = parseNumber(rows[i].units)) record_.StandardBets[k] = roundToInt16(*units);
        if (auto hands = parseNumber(rows[i].hands)) record_.StandardHands[k] = roundToInt16(*hands);
    }
}

// Puts the last-hand entries back to their defaults before the tables are generated, then shows
// the result. The defaults depend on whether the same bet is kept after a push, so they are asked
// for anew each time.
void BetEditor::basicToAdvancedRefresh() {
    const auto defaults = lastHandDefaults(isOn(record_.SameBetAfterPush));
    for (int e = 0; e < 8; ++e) record_.LastHandStatus[e] = defaults[e];
    generateFromBasic();
    showStrategy();
}

// Resets the eight last-hand entries and nothing else; ranges, bets and back-counting settings
// stay. The derived fields are not stored here.
void BetEditor::setToDefaults() {
    const auto defaults = lastHandDefaults(isOn(record_.SameBetAfterPush));
    for (int e = 0; e < 8; ++e) record_.LastHandStatus[e] = defaults[e];
    showStrategy();
}

// ---------------------------------------------------------------- validation and saving

bool BetEditor::validateBetStrategy() {
    // 1, 2. Nothing to check while loading, nor without an open strategy.
    if (loading_ || activating_) return false;
    // With nothing open the answer is true, so that New and Open can go on. During loading it is
    // false without any message, which stops the action quietly.
    if (!strategyOpen_) return true;
    const BetStrategyRecord& r = record_;
    const CountRange range = CountRange::of(r);
    // 3, 4. The bet tables; in the back-counting-only mode the window shows
    //       neither, and the user could not mend what they held.
    if (request_.wongOnly) {
    } else if (r.BasicStrategy == -1) {
        // 3. Every row of the Basic table.
        for (int row = 1; row <= range.levels(); ++row) {
            const int k = range.basicColumn(row);
            if (k < 0 || k >= BetStrategyRecord::kCountRows) {
                ui_.ask().message("Non-numeric cell.");
                return false;
            }
            // Units and hands are each tested before their product, so the product of two positive
            // numbers is what meets the limit: 3 hands of 40 units count as 120 for the round.
            const int units = r.StandardBets[k], hands = r.StandardHands[k];
            if (units < 1) {
                ui_.ask().message("Must bet at least one unit without using an advanced strategy.");
                return false;
            }
            if (hands < 1) {
                ui_.ask().message(
                    "Must play at least one hand without using an advanced strategy. Fill in the Hands "
                    "column.");
                return false;
            }
            if (units * hands > kMaxRoundUnits) {
                ui_.ask().message("Cannot bet more than " + std::to_string(kMaxRoundUnits) +
                                  " units in one round.");
                return false;
            }
        }
        // Checking a Basic strategy also changes the record: once the rows are found valid, the
        // bet tables are generated from them and the last-hand entries go back to their defaults.
        basicToAdvancedRefresh();
    } else {
        // 4. Every bet the table shows is at least one unit.
        for (std::size_t p = 0; p < view_.betPairs.size(); ++p)
            for (int side = 0; side < 2; ++side) {
                // The rows come from the view and the codes from the record, so the view must have
                // been laid out for the current record. Bets that have no row are not checked.
                const int b = view_.betPairs[p].bet;
                for (int c = 2; c < range.levels() + 2; ++c) {
                    const int k = range.betColumn(c);
                    if (k < 0 || k >= BetStrategyRecord::kCountRows) continue;
                    const int code = side == 0 ? r.advancedTable(k, b) : r.advancedTable2(k, b);
                    if (code < 1 || codeUnits(code) < 1) {
                        // Grid rows start at 2 and each pair takes two: the loss row of the second
                        // pair is 2 + 2 * 1 + 1 = 5. The cell is focused before the message, so
                        // the user sees which one is meant.
                        ui_.focusBetCell(2 + 2 * static_cast<int>(p) + side, c);
                        ui_.ask().message("Cannot bet less than one unit.");
                        return false;
                    }
                }
            }
    }
    // 5. The start and stop methods must make a pair.
    const int s = r.WongInCondition, e = r.WongOutCondition;
    // The tests form one chain, so at most one complaint is made at a time; an empty text at the
    // end means the pair is accepted.
    std::string message;
    if (s == kStartOff && e != kStopOff) message = "If Start Play is set to OFF then Stop Play must be set to OFF.";
    else if (s != kStartOff && e == kStopOff) message = "If Stop Play is set to OFF then Start Play must be set to OFF.";
    else if (s == kStartShuffle && e == kStopShuffle) message = "Start Play and Stop Play cannot both be set to SHUFFLE.";
    else if ((s == kStartRcAtLeast && e == kStopTcAtMost) || (s == kStartTcAtLeast && e == kStopRcAtMost))
        message = "Start Play and Stop Play cannot bet set to different Count methods (RC vs. TC.)";
    else if (s == kStartRcAtLeast && e == kStopRcAtLeast) message = "RC>= and RC<= cannot both be set.";
    else if (s == kStartTcAtLeast && e == kStopTcAtLeast) message = "TC>= and TC<= cannot both be set.";
    if (!message.empty()) {
        // The back-counting page is brought up before the message, since the user may have been on
        // another page where the two methods are not visible.
        page_ = targetPage_ = kWongingPage;
        ui_.showPage(kWongingPage);
        ui_.ask().message(message);
        return false;
    }
    return true;
}

// The result tells the caller whether it may go on, not whether a file was written: with nothing
// open, an included strategy or a display-only window it is true without writing. It is false only
// after a failed write, which has been reported.
bool BetEditor::writeOpenStrategy() {
    if (!strategyOpen_) return true;
    storeStrategy();
    const int number = result_.betStrategyNumber;
    // The record was stored in memory just above, so a base strategy can still be looked at and
    // changed on screen while its included original stays as it is.
    if (number >= kFirstIncludedBetNumber || request_.displayOnly) return true;
    try {
        writeBetStrategy(env_.dataFolder, playerFileNumberOf(number), record_);
    } catch (const std::exception& e) {
        ui_.ask().message(std::string("The betting strategy could not be saved: ") + e.what() +
                          ". It stays open; nothing else was changed.");
        return false;
    }
    return true;
}

// Serves the Exit tool. Validation, storing and writing come before the page is emptied, so that a
// refusal by the user or a failed write leaves the window as it was with the strategy still open.
void BetEditor::saveBetStrategy() {
    // 1. Checked, completed and written.
    //    A strategy the checks refuse does not hold the window: what is
    //    wrong has been said, and the user may leave without saving (the
    //    file keeps what it held).
    if (strategyOpen_ && !request_.displayOnly) {
        if (!validateBetStrategy()) {
            // Answering no returns to the editor; answering yes goes on to close without writing
            // the file. The caller still receives the record as it stands, through result_.record.
            if (!ui_.ask().confirm("Exit", kLeaveWithoutSaving, true)) return;
        } else {
            if (record_.BasicStrategy == -1) basicToAdvancedRefresh();
            if (!writeOpenStrategy()) return;
        }
    }
    // 2. The empty page; no page tool is checked.
    page_ = targetPage_ = kNullPage;
    ui_.showPage(kNullPage);
    if (!checkedTool_.empty()) setChecked(checkedTool_, false);
    currentAction_.clear();
    result_.record = record_;
    // 3. The set-up wizard attaches the strategy next.
    if (request_.setupWizardActive) {
        // The window stays open here. wizardBack and wizardNext do nothing unless attachMode_ is
        // set, so it must be on before the wizard goes further.
        attachMode_ = true;
        return;
    }
    ui_.closeWindow();
}

// ---------------------------------------------------------------- tool bar

void BetEditor::setChecked(const std::string& tool, bool on) {
    // checked_ mirrors what the tool bar shows, and runTool reads it to see whether Basic or
    // Advanced is already chosen. Setting a tool in the window without this method would make the
    // two disagree.
    if (on) checked_.insert(tool);
    else checked_.erase(tool);
    ui_.setToolChecked(tool, on);
}

// Clears the mark of the last page tool and remembers the current action as the one to clear next
// time. "Advanced" is not remembered, because it stays marked beside the page tool. Callers set
// currentAction_ first and mark the new tool afterwards; the other way round, choosing the same
// tool twice would clear its mark.
void BetEditor::unCheck() {
    if (!checkedTool_.empty()) setChecked(checkedTool_, false);
    if (!equalNoCase(currentAction_, "Advanced")) checkedTool_ = currentAction_;
}

// Carries out the change to targetPage_, which the caller must have set. It picks the assistant's
// screen and the direction, then records the new page and its help topic.
void BetEditor::doTran1() {
    const int order = pageOrderOf(targetPage_);
    if (targetPage_ >= 0 && targetPage_ <= 9 && order >= 0) pageOrder_ = order;
    assistantScreen_ =
        (equalNoCase(currentAction_, "open") && targetPage_ == kNewOpenPage) ? kOpenScreen : targetPage_ + 30;
    ui_.greet(assistantScreen_);
    // A page of equal rank counts as forward. After the bet table (40), the back-counting page
    // (30) comes in backwards and the last-hand page (50) forwards.
    const int effect = pageOrder_ < previousPageOrder_ ? kBetEffectBack : kBetEffectForward;
    ui_.changePage(targetPage_, effect, !(env_.settings && env_.settings->SuppressSounds == -1));
    // Updated after the direction has been worked out; doing it earlier would compare the rank
    // with itself and never go back.
    previousPageOrder_ = pageOrder_;
    page_ = targetPage_;
    helpTopic_ = betPageHelpTopic(page_);
}

int betPageHelpTopic(int page) {
    return (page == kNewOpenPage || page == kNullPage) ? kHelpTreePages : 30 + page;
}

// Sets captions, marks and available tools for one kind of strategy and also writes the kind into
// the record. It is therefore not a mere display step, and record_ must already be the strategy
// meant.
void BetEditor::showStrategyKind(bool basic) {
    ui_.setTabCaptions(basic ? "Basic" : "Basic|Parameters|Bet Table|Last Hand Table");
    // This comes before the fixed marks so that those have the last word: initOrAttach arrives
    // with "Rules" as the action, which an advanced strategy marks here and clears again below.
    if (!currentAction_.empty()) setChecked(currentAction_, !basic);
    if (basic) {
        setChecked("Rules", true);
        setChecked("Advanced", false);
        setChecked("Basic", true);
        ui_.setToolAvailable("Last Hand", false);
        ui_.setToolAvailable("Bets", false);
        ui_.setToolAvailable("Rules", true);
        // Remembered so that the next unCheck clears the mark just set, even though no click on
        // that tool took place.
        checkedTool_ = "Rules";
    } else {
        setChecked("Bets", true);
        setChecked("Advanced", true);
        setChecked("Basic", false);
        ui_.setToolAvailable("Last Hand", true);
        ui_.setToolAvailable("Bets", true);
        setChecked("Rules", false);
        ui_.setToolAvailable("Rules", false);
        checkedTool_ = "Bets";
    }
    record_.BasicStrategy = basic ? -1 : 0;
    view_.basic = basic;
}

// The set is built once and shared. The second text of each tool is the same name that
// setToolChecked and setToolAvailable are called with in this class, so renaming one means
// changing the other.
const bands::BandSet& betEditorBands() {
    static const bands::BandSet bands = {framedEditorToolBar<BetTool>(
        {BetTool::Assistant, BetTool::New, BetTool::Open, BetTool::Help, BetTool::Exit},
        {
            editorTool(BetTool::Basic, "Basic", "Basic", "Basic Strategy"),
            editorTool(BetTool::Advanced, "Advanced", "&Advanced", "Advanced strategy"),
            editorTool(BetTool::Rules, "Rules", "&Rules", "Rules"),
            editorTool(BetTool::Wonging, "Wonging", "Sit Out", "Backcounting/Wonging"),
            editorTool(BetTool::Bets, "Bets", "&Bets", "Bet Table"),
            editorTool(BetTool::LastHand, "Last Hand", "&Last Hand", "Last Hand Status table"),
        })};
    return bands;
}

void BetEditor::doFlip2(BetTool tool) {
    const std::string name = toolNameOf(betEditorBands().front(), tool);
    if (!name.empty()) doFlip2(name);
}

// Every tool goes through here: store and write the open strategy, then run the tool.
// currentAction_ is set before the name is looked up, so unCheck and loadTree see the new action;
// an unknown name still causes the write but runs nothing.
void BetEditor::doFlip2(const std::string& action) {
    // 1, 2. The open strategy is stored and written before every action,
    //       but Exit: it writes only a strategy its checks pass, so that
    //       leaving without saving leaves the file as it was.
    currentAction_ = action;
    const bands::BandSet& bands = betEditorBands();
    const auto tool = bands::commandFor<BetTool>(bands, toolNameNoCase(bands.front(), action));
    if (tool == BetTool::Exit) {
        // Exit is stored in memory only, because saveBetStrategy has yet to check it and may let
        // the user leave the file untouched.
        if (strategyOpen_) storeStrategy();
    } else if (!writeOpenStrategy()) {
        // The failure has been reported. Going on could replace the record that the user has not
        // managed to save.
        return;
    }
    // 3. The tool's own action; its name compares with letter case aside.
    if (tool) runTool(*tool);
}

void BetEditor::runTool(BetTool tool) {
    switch (tool) {
        case BetTool::Help:
            ui_.ask().showHelp(helpTopic_);
            return;
        case BetTool::Assistant:
            if (!request_.displayOnly && !env_.assistantOff) ui_.recallAssistant(assistantScreen_);
            return;
        case BetTool::New:
        case BetTool::Open:
            if (request_.displayOnly) {
                ui_.ask().message(kDisplayRefusal);
                return;
            }
            // New and Open may replace the open strategy, so its faults must be mended first. The
            // file was already written by doFlip2 before this check.
            if (!validateBetStrategy()) return;
            prepareNewOrOpen(tool == BetTool::New);
            return;
        case BetTool::Rules:
        case BetTool::LastHand:
        case BetTool::Bets:
        case BetTool::Wonging: {
            if (!strategyOpen_) {
                ui_.ask().message(kOpenFirstMessage);
                return;
            }
            const std::pair<BetTool, std::pair<const char*, int>> pageTools[] = {
                {BetTool::Rules, {"Rules", kBasicPage}},
                {BetTool::LastHand, {"Last Hand", kLastHandPage}},
                {BetTool::Bets, {"Bets", kBetTablePage}},
                {BetTool::Wonging, {"Wonging", kWongingPage}}};
            // The loop finds the page that belongs to the tool. The old mark is cleared before the
            // new one is set, which keeps the mark in place when the user clicks the tool already
            // chosen.
            for (const auto& [pageTool, namedPage] : pageTools) {
                if (pageTool != tool) continue;
                targetPage_ = namedPage.second;
                doTran1();
                unCheck();
                setChecked(namedPage.first, true);
            }
            return;
        }
        case BetTool::Advanced:
        case BetTool::Basic: {
            const bool toBasic = tool == BetTool::Basic;
            // A kind already chosen is not chosen again.
            if (checked_.count(toBasic ? "Basic" : "Advanced")) return;
            if (request_.displayOnly) {
                ui_.ask().message(kDisplayRefusal);
                return;
            }
            if (!strategyOpen_) {
                ui_.ask().message(kOpenFirstMessage);
                return;
            }
            unCheck();
            if (!toBasic) {
                // From here on storeStrategy no longer builds the bet tables from the Basic table.
                // They are generated once more below, so the advanced strategy starts out with the
                // same bets as the Basic one.
                record_.BasicStrategy = 0;
                const auto defaults = lastHandDefaults(isOn(record_.SameBetAfterPush));
                for (int e = 0; e < 8; ++e)
                    record_.LastHandStatus[e] = defaults[e];
                generateFromBasic();
                showStrategy();
                showStrategy();
                showStrategyKind(false);
                targetPage_ = kBetTablePage;
            } else {
                // Asked because a Basic strategy has its bet tables regenerated from the Basic
                // table on every store, which overwrites cells edited by hand. A record that is
                // Basic already has nothing to lose and is not asked about.
                if (record_.BasicStrategy != -1 &&
                    !ui_.ask().confirm(
                        "Confirm",
                        "If you change this strategy to a Basic Strategy; you will lose information in "
                        "the Bets Table. Are you sure you want to convert to a Basic Strategy?",
                        false))
                    return;
                record_.LastRoundBet = 0;
                showStrategyKind(true);
                relayout();
                targetPage_ = kBasicPage;
            }
            doTran1();
            return;
        }
        case BetTool::Exit:
            saveBetStrategy();
            return;
    }
}

// Both tools share one tree page and differ in wording and controls: New asks for a name and
// copies the choice, Open offers the file buttons. The button pressed on that page leads to
// initOrAttach, which tells the two apart by currentAction_.
void BetEditor::prepareNewOrOpen(bool forNew) {
    BetTreePageLayout layout;
    layout.title = "    Betting Strategies";
    layout.initVisible = true;
    if (forNew) {
        layout.instruction =
            "You must base a new user strategy on an existing included or user strategy. Enter a new name below, "
            "click on the desired strategy at the right and press INIT.";
        layout.initCaption = "Init";
        layout.nameFrame = true;
        layout.clearName = true;
    } else {
        layout.instruction = "Click on the user strategy that you wish to modify and hit OPEN.";
        layout.initCaption = "Open";
        layout.fileButtons = true;
    }
    ui_.prepareTreePage(layout);
    // doFlip2 has written the open strategy by now, so the tree is read from files that hold its
    // latest name.
    loadTree();
    if (forNew) {
        unCheck();
        targetPage_ = kNewOpenPage;
        doTran1();
        setChecked("new", true);
    } else {
        targetPage_ = kNewOpenPage;
        doTran1();
        unCheck();
        setChecked("open", true);
    }
}

// Reads the strategy files anew on each call. What is listed depends on currentAction_ and
// attachMode_, so both must be set before: the included strategies appear for "new", "open" and
// attaching, and are left out after a strategy has been opened.
void BetEditor::loadTree() {
    BetTreeOptions options;
    options.currentAction = currentAction_;
    options.attachMode = attachMode_;
    options.listMulti = request_.attachListsMulti;
    options.showFileNumbers = env_.showFileNumbers;
    StrategyTree tree = loadBetTree(env_.dataFolder, options);
    std::string select;
    if (attachMode_) {
        // The target's strategy is chosen in the tree; a seat's is looked up.
        if (request_.heatAttachRow == 0 && request_.trackAttachRow == 0 && env_.seatSetup)
            result_.betStrategyNumber = env_.seatSetup->SeatBetNumber[request_.seat];
        // A number that the tree does not list, such as that of a deleted file, leaves the choice
        // empty.
        if (tree.find(std::to_string(result_.betStrategyNumber))) select = std::to_string(result_.betStrategyNumber);
    }
    ui_.showTree(tree, select);
}

// ---------------------------------------------------------------- the New/Open page

void BetEditor::initOrAttach(const TreeSelection& selection, const std::string& nameText) {
    // 1. A strategy must be chosen.
    auto key = selection.selectedKeys.empty() ? std::nullopt : keyNumber(selection.focusedKey);
    // A folder's key is its caption and not a number, so choosing a folder ends here like choosing
    // nothing.
    if (!key || *key < 0) {
        ui_.ask().message(kSelectFirst);
        return;
    }
    int number = *key;
    // 2. A new strategy is a copy of the chosen one under the next number.
    if (equalNoCase(currentAction_, "new") && !attachMode_) {
        // The name box still holding its initial text means that no name was typed.
        if (nameText == kNameBoxInitialText) {
            ui_.ask().message(kFillInName);
            return;
        }
        auto base = readStrategy(number);
        if (!base) return;
        base->BetName = fieldText(nameText, kBetNameLength);
        const std::int16_t last = env_.settings->LastUserBetStrategy;
        // A number counts as taken when its file exists, whatever the settings say, so a new
        // strategy does not overwrite an old one.
        auto fresh = nextFreeNumber(last, kFirstUserBetNumber, kLastUserBetNumber, [&](int n) {
            return findFileNoCase(env_.dataFolder, strategy_files::betFileName(n)).has_value();
        });
        if (!fresh) {
            ui_.ask().message(noFreeNumberMessage(kLastUserBetNumber));
            return;
        }
        // Returns true when there is no settings service, so creation can go on without one. The
        // same function serves to put the former number back.
        const auto lastNumberTo = [this](std::int16_t number) {
            return !env_.updateSettings ||
                   env_.updateSettings([number](SettingsRecord& s) { s.LastUserBetStrategy = number; });
        };
        // The number is saved before the file is written. If either step fails the former number
        // is restored, so a failed attempt does not use up a number.
        if (!lastNumberTo(static_cast<std::int16_t>(*fresh))) {
            lastNumberTo(last);
            return;
        }
        try {
            writeBetStrategy(env_.dataFolder, *fresh, *base);
        } catch (const std::exception& e) {
            lastNumberTo(last);
            ui_.ask().message(std::string("The new strategy could not be written: ") + e.what() +
                              ". Nothing was created.");
            return;
        }
        // The new strategy now goes the same way as an opened one: step 5 reads the file just
        // written and shows it.
        number = *fresh;
    } else {
        // 3. The multi-strategy window asks for the chosen strategy's hands.
        if (request_.multiBetHandsRequest) {
            // The hands are taken from the file as SeatsRequired, which storeStrategy worked out
            // when the strategy was last stored. If the file cannot be read the window stays open
            // and nothing is attached.
            auto chosen = readStrategy(number);
            if (!chosen) return;
            result_.multiBetHands = chosen->SeatsRequired;
        }
        // 4. Attach: the target takes the strategy and the window closes.
        if (attachMode_) {
            result_.betStrategyNumber = number;
            result_.attached = true;
            result_.attachedCaption = selection.focusedText;
            // Row 0 means that the target is not of that kind. The heat row is tried first, then
            // the tracking row, and the seat takes the strategy only when neither applies, so one
            // attach changes one target.
            if (request_.heatAttachRow != 0 && env_.setup) {
                env_.setup->HeatStrategyNumbers[request_.heatAttachRow] = number;
                env_.setup->HeatStrategyNames[request_.heatAttachRow] = selection.focusedText;
            } else if (request_.trackAttachRow != 0 && env_.setup) {
                env_.setup->StStrategyNumbers[request_.trackAttachRow] = static_cast<std::int16_t>(number);
                env_.setup->StStrategyNames[request_.trackAttachRow] = selection.focusedText;
            } else if (env_.seatSetup) {
                env_.seatSetup->SeatBetNumber[request_.seat] = static_cast<std::int16_t>(number);
            }
            page_ = targetPage_ = kNullPage;
            ui_.showPage(kNullPage);
            result_.record = record_;
            ui_.closeWindow();
            return;
        }
    }
    // 5. Open for editing.
    auto read = readStrategy(number);
    // Nothing of the editor's state has been changed up to here, so after a failed read the
    // strategy opened before stays open under its own number.
    if (!read) return;
    result_.betStrategyNumber = number;
    result_.opened = true;
    // Replaces "new" or "open" before unCheck, which clears the old tool's mark and remembers
    // "Rules". The tree loaded below then also leaves out the included strategies.
    currentAction_ = "Rules";
    unCheck();
    setChecked("Rules", true);
    strategyOpen_ = true;
    loadTree();
    // showStrategy must follow at once to load the spins. changeSpin writes all spins into the
    // record, so spins left from the previous strategy would overwrite the new one's range and
    // shuffle bets.
    record_ = std::move(*read);
    showStrategy();
    ui_.setCaption("Define Betting Strategy: " + fieldText(record_.BetName, kBetNameLength));
    showStrategyKind(record_.BasicStrategy == -1);
    targetPage_ = record_.BasicStrategy == -1 ? kBasicPage : kBetTablePage;
    doTran1();
}

// Works on the file of the chosen strategy, not on the open one, and changes the name alone.
// Included strategies, and anything else from the back-counting-only number upward, are refused
// before a file is read.
void BetEditor::rename(const TreeSelection& selection) {
    auto key = selection.selectedKeys.empty() ? std::nullopt : keyNumber(selection.focusedKey);
    if (!key || *key < 0) {
        ui_.ask().message("Select a strategy from the list before hitting Rename.");
        return;
    }
    if (*key >= kWongOnlyBetNumber) {
        ui_.ask().message("The included strategies cannot be renamed. Nothing was changed.");
        return;
    }
    try {
        BetStrategyRecord record = readBetStrategy(env_.dataFolder, *key);
        // No answer means that the user cancelled, and then the file is not written.
        if (auto name = ui_.ask().askText(renameRequest(trimRight(record.BetName), kBetNameLength))) {
            record.BetName = *name;
            writeBetStrategy(env_.dataFolder, *key, record);
        }
        record_ = record;
    } catch (const std::exception& e) {
        ui_.ask().message(std::string("The strategy could not be renamed: ") + e.what() +
                          ". Nothing was changed.");
    }
    loadTree();
    // record_ now holds the chosen strategy, while result_.betStrategyNumber may still name
    // another one. Without closing it here, the next tool would write the one under the other's
    // number.
    strategyOpen_ = false;
}

// A multiple choice, or one that starts with a folder, takes the first way; a single strategy
// takes the second. Both ask before a file is removed, and the tree is read again at the end, so
// it shows the files that are really left.
void BetEditor::deleteSelection(const TreeSelection& selection) {
    if (selection.selectedKeys.empty()) {
        ui_.ask().message("Select a strategy from the list before hitting DELETE.");
        return;
    }
    // Only the user's own strategy files are ever deleted.
    bool keptIncluded = false;
    // Skips keys without a number, and notes included strategies for one message at the end. The
    // removal uses an error code, so a file that cannot be removed does not throw and the
    // remaining ones are still handled.
    auto deleteKey = [&](const std::string& keyText) {
        auto key = keyNumber(keyText);
        if (!key || *key < 0) return;
        if (*key >= kWongOnlyBetNumber) {
            keptIncluded = true;
            return;
        }
        if (auto file = findFileNoCase(env_.dataFolder, strategy_files::betFileName(*key))) {
            std::error_code ec;
            std::filesystem::remove(*file, ec);
        }
    };
    if (selection.selectedKeys.size() >= 2 || selection.firstHasChildren) {
        if (!ui_.ask().confirm("Confirm Delete",
                               "Are you sure you want to delete " +
                                   std::to_string(selection.selectedKeys.size()) + " strategies?",
                               true))
            return;
        // The question comes first, but a folder is refused even after a yes, so its contents
        // stay.
        if (selection.firstHasChildren) {
            ui_.ask().inform("For safety, an entire folder cannot be deleted.");
            return;
        }
        for (const auto& k : selection.selectedKeys) deleteKey(k);
    } else {
        auto key = keyNumber(selection.focusedKey);
        if (!key || *key < 0) {
            ui_.ask().message("Select a strategy from the list before hitting DELETE.");
            return;
        }
        if (*key >= kWongOnlyBetNumber) {
            ui_.ask().message("The included strategies cannot be deleted. Nothing was changed.");
            return;
        }
        if (!ui_.ask().confirm("Delete Confirm",
                               "Are you sure you want to delete strategy " + selection.focusedText, false))
            return;
        deleteKey(selection.focusedKey);
    }
    if (keptIncluded)
        ui_.ask().message("The included strategies cannot be deleted; they were left in place.");
    loadTree();
}

// Leaves the target as it was; the caller tells from the result that nothing was chosen.
void BetEditor::cancelAttach() {
    result_.attachCancelled = true;
    result_.record = record_;
    ui_.closeWindow();
}

// Turns the attach window into the define window. Clearing activated_ lets activate() run again,
// and with attachMode_ off and an edit request of 0 it opens the start page.
void BetEditor::defineInstead() {
    result_.defineRequested = true;
    attachMode_ = false;
    editRequest_ = 0;
    activated_ = false;
    activate();
}

// Moves the shared step counter back by one and attaches nothing.
void BetEditor::wizardBack() {
    if (!(attachMode_ && request_.setupWizardActive)) return;
    if (env_.setupWizardStep) --*env_.setupWizardStep;
}

// Attaches the chosen strategy exactly as the attach button would, since attachMode_ is set. The
// step counter is not moved here.
void BetEditor::wizardNext(const TreeSelection& selection, const std::string& nameText) {
    if (!(attachMode_ && request_.setupWizardActive)) return;
    initOrAttach(selection, nameText);
}

// ---------------------------------------------------------------- controls

void BetEditor::changeSpin(int i, int value) {
    // 1. A spin set from here does not come back as a change.
    if (spinGuard_ || i < 0 || i >= kSpinCount) return;
    // Held while values are pushed back to the window, so that a spin reporting its own correction
    // is ignored.
    spinGuard_ = true;
    auto& f = spins_;
    const int previous = f[i];
    f[i] = value;
    // A value past what its twin allows goes back to the limit: one step back
    // for a click of the arrows, and for a typed number the limit with a
    // message that says so.
    auto back = [&](int limit, const char* label) {
        // A change of exactly one counts as a click on the arrows: 5 to 6 goes back without a
        // word, while 5 to 9 brings the message. The correction returns before step 6, so the
        // record is not touched by the refused value.
        const bool typed = value - previous != 1 && previous - value != 1;
        f[i] = limit;
        view_.spins = f;
        ui_.showView(view_);
        spinGuard_ = false;
        if (typed)
            ui_.ask().message(value > limit ? tooLargeMessage(label, std::to_string(limit))
                                            : tooSmallMessage(label, std::to_string(limit)));
    };
    // 2. The start of the range never passes its end.
    if (i == kSpinStartingIndex && f[kSpinStartingIndex] > f[kSpinEndingIndex])
        return back(f[kSpinEndingIndex], "Starting Index");
    if (i == kSpinEndingIndex && f[kSpinStartingIndex] > f[kSpinEndingIndex])
        return back(f[kSpinStartingIndex], "Ending Index");
    if (i == kSpinRangeStart && f[kSpinRangeStart] > f[kSpinRangeEnd])
        return back(f[kSpinRangeEnd], "Count Range Start");
    if (i == kSpinRangeEnd && f[kSpinRangeStart] > f[kSpinRangeEnd])
        return back(f[kSpinRangeStart], "Count Range End");
    // 3. At most 50 units on the shuffle round.
    constexpr int kMostShuffleUnits = 50;
    // The allowed number is found by whole division: with 3 hands, 20 units would make 60, so the
    // bet goes back to 50 / 3 = 16, or 48 in all. The divisor cannot be 0 here, since the product
    // is above the limit.
    if (i == kSpinAdvShuffleBet && f[kSpinAdvShuffleHands] * f[kSpinAdvShuffleBet] > kMostShuffleUnits)
        return back(kMostShuffleUnits / f[kSpinAdvShuffleHands], "Shuffle Bet");
    if (i == kSpinAdvShuffleHands && f[kSpinAdvShuffleHands] * f[kSpinAdvShuffleBet] > kMostShuffleUnits)
        return back(kMostShuffleUnits / f[kSpinAdvShuffleBet], "Shuffle Hands");
    if (i == kSpinShuffleBet && f[kSpinShuffleBet] * f[kSpinShuffleHands] > kMostShuffleUnits)
        return back(kMostShuffleUnits / f[kSpinShuffleHands], "Shuffle Bet");
    if (i == kSpinShuffleHands && f[kSpinShuffleBet] * f[kSpinShuffleHands] > kMostShuffleUnits)
        return back(kMostShuffleUnits / f[kSpinShuffleBet], "Shuffle Hands");
    // 4. At most 22 counts.
    if (i == kSpinRangeEnd && f[kSpinRangeEnd] > f[kSpinRangeStart] + 21) f[kSpinRangeStart] = f[kSpinRangeEnd] - 21;
    if (i == kSpinEndingIndex && f[kSpinEndingIndex] > f[kSpinStartingIndex] + 21)
        f[kSpinStartingIndex] = f[kSpinEndingIndex] - 21;
    // The opposite end follows instead of the change being refused: with an end of 5, a start of
    // -20 moves the end to 1, which makes 22 counts from -20 to 1.
    if (i == kSpinRangeStart && f[kSpinRangeStart] < f[kSpinRangeEnd] - 21) f[kSpinRangeEnd] = f[kSpinRangeStart] + 21;
    if (i == kSpinStartingIndex && f[kSpinStartingIndex] < f[kSpinEndingIndex] - 21)
        f[kSpinEndingIndex] = f[kSpinStartingIndex] + 21;
    // 5. Twins.
    if (i == kSpinStartingIndex || i == kSpinEndingIndex) {
        // The twins are copied after all limits have been applied, so both pages show the
        // corrected numbers.
        f[kSpinRangeStart] = f[kSpinStartingIndex];
        f[kSpinRangeEnd] = f[kSpinEndingIndex];
    }
    if (i == kSpinRangeStart || i == kSpinRangeEnd) {
        f[kSpinStartingIndex] = f[kSpinRangeStart];
        f[kSpinEndingIndex] = f[kSpinRangeEnd];
    }
    if (i == kSpinAdvShuffleBet) f[kSpinShuffleBet] = f[kSpinAdvShuffleBet];
    if (i == kSpinShuffleBet) f[kSpinAdvShuffleBet] = f[kSpinShuffleBet];
    if (i == kSpinShuffleHands) f[kSpinAdvShuffleHands] = f[kSpinShuffleHands];
    if (i == kSpinAdvShuffleHands) f[kSpinShuffleHands] = f[kSpinAdvShuffleHands];
    // 6. The record.
    BetStrategyRecord& r = record_;
    // A start of -5 is stored as base -4 and CountRangeStart -1. The second line needs the new
    // base, so the order matters; showStrategy adds the two again.
    r.CountRangeBase = static_cast<std::int16_t>(f[kSpinRangeStart] + 1);
    r.CountRangeStart = static_cast<std::int16_t>(f[kSpinRangeStart] - r.CountRangeBase);
    r.CountRangeEnd = static_cast<std::int16_t>(f[kSpinRangeEnd]);
    r.ShuffleBet = static_cast<std::int16_t>(f[kSpinShuffleBet]);
    r.ShuffleHands = static_cast<std::int16_t>(f[kSpinShuffleHands]);
    r.MultiHandIncrement = static_cast<std::int16_t>(f[kSpinMultiHandIncrement]);
    r.LastRoundBetUnits = static_cast<std::int16_t>(f[kSpinLastRoundMargin]);
    // 7, 8. Stored and shown again.
    if (showing_) {
        // During a showing pass the record takes the value, but storing and redrawing are left to
        // the pass that is running.
        spinGuard_ = false;
        return;
    }
    storeStrategy();
    spinGuard_ = false;
    showStrategy();
}

void BetEditor::setCover(int option, bool on) {
    // The order of the five fields must match the list that relayout puts into the view's cover
    // options, since both are addressed by the same index.
    std::int16_t* fields[5] = {&record_.NoIncreaseAfterLoss, &record_.NoDecreaseAfterWin, &record_.SameBetAfterPush,
                               &record_.NoLargeIncreases, &record_.NoLargeDecreases};
    if (option < 0 || option > 4) return;
    *fields[option] = flagOf(on);
    storeUnlessActivating();
}

void BetEditor::setResetAfterShuffle(bool on) {
    // Switching this off makes the store set the shuffle round to one hand of one unit. Switching
    // it on again does not bring the former numbers back.
    record_.ResetAfterShuffle = flagOf(on);
    storeUnlessActivating();
}

void BetEditor::setRunningCount(bool basicPage, bool on) {
    if (runningGuard_) return;
    // Keeps a change reported by the redraw below from starting the same work again.
    runningGuard_ = true;
    record_.ByRunningCount = flagOf(on);
    // On the Basic page the bet tables are generated again and the last-hand entries reset. From
    // the other page only the labels change, so cells edited by hand are kept.
    if (basicPage) {
        const auto defaults = lastHandDefaults(isOn(record_.SameBetAfterPush));
        for (int e = 0; e < 8; ++e) record_.LastHandStatus[e] = defaults[e];
        generateFromBasic();
        showStrategy();
    } else {
        relayout();
    }
    runningGuard_ = false;
}

void BetEditor::setLastRoundBet(bool on) {
    record_.LastRoundBet = flagOf(on);
    relayout();
}

void BetEditor::setStartMethod(int method) {
    record_.WongInCondition = static_cast<std::int16_t>(method);
    if (showing_) return;
    // Storing comes first because a start at the shuffle also clears the option to enter a shoe
    // again, which the redraw must show. A start that does not suit the stop is accepted for now
    // and refused later by validateBetStrategy.
    storeStrategy();
    showStrategy();
}

void BetEditor::setStopMethod(int method) {
    record_.WongOutCondition = static_cast<std::int16_t>(method);
    if (showing_) return;
    storeStrategy();
    showStrategy();
}

void BetEditor::setWongByDepth(bool on) {
    record_.WongByDepth = flagOf(on);
    relayout();
}

void BetEditor::setEnterShoeMultiple(bool on) {
    record_.EnterShoeMultiple = flagOf(on);
    // Entering a shoe several times and forcing a shuffle on leaving exclude each other, so
    // switching one on clears the other here and in setForceShuffle. Switching one off leaves the
    // other alone.
    if (on) record_.ForceShuffleOnExit = 0;
    relayout();
}

void BetEditor::setForceShuffle(bool on) {
    record_.ForceShuffleOnExit = flagOf(on);
    if (on) record_.EnterShoeMultiple = 0;
    relayout();
}

void BetEditor::setSecondCut(bool on) {
    record_.SecondCutCard = flagOf(on);
    relayout();
}

// An unknown field name changes nothing in the record and just redraws the page.
void BetEditor::setWongValue(const std::string& field, int value) {
    const auto v = static_cast<std::int16_t>(value);
    if (field == "reentry") record_.ReentryDelay = v;
    else if (field == "findTable") record_.FindTableDelay = v;
    else if (field == "restricted") record_.RestrictedCards = v;
    else if (field == "wongOut") record_.WongOutLimit = v;
    relayout();
}

void BetEditor::chooseLastHand(int entry, int value) {
    if (entry < 0 || entry > 7) return;
    // A tie is never left to the hand before it.
    if (value < kLastHandWon || value > kLastHandStatus || (entry >= 6 && value == kLastHandStatus)) return;
    record_.LastHandStatus[entry] = static_cast<std::int16_t>(value);
    storeStrategy();
    showStrategy();
}

// Rows count from 1; column 1 holds the units and column 2 the hands. A cell outside the table
// gives an empty outcome, and a refused entry leaves the record as it was.
EntryOutcome BetEditor::editBasicCell(int row, int column, const std::string& text) {
    const CountRange range = CountRange::of(record_);
    const int k = range.basicColumn(row);
    if (row < 1 || row > range.levels() || k < 0 || k >= BetStrategyRecord::kCountRows || (column != 1 && column != 2))
        return {};
    // 1..3. A number; at most seven hands; at most 200 units in the round.
    auto value = parseNumber(text);
    if (!value) return {false, kInvalidNumeric, true};
    if (column == 2 && *value > kMaxHands) return {false, "Cannot play more than seven hands", true};
    // The column not being edited is taken from the record, so the limit applies to the round as
    // it would become: with 3 hands stored, typing 40 is tested as 120.
    const double units = column == 1 ? *value : record_.StandardBets[k];
    const double hands = column == 2 ? *value : record_.StandardHands[k];
    if (hands * units > kMaxRoundUnits)
        return {false, "Cannot bet more than " + std::to_string(kMaxRoundUnits) + " units in one round.", true};
    // 4. The cell is stored and its row shown again.
    (column == 1 ? record_.StandardBets[k] : record_.StandardHands[k]) = roundToInt16(*value);
    // Just this row of the view is renewed. The bet tables do not follow yet; they are generated
    // on the next store.
    view_.basicRows[static_cast<std::size_t>(row - 1)].units = std::to_string(record_.StandardBets[k]);
    view_.basicRows[static_cast<std::size_t>(row - 1)].hands = std::to_string(record_.StandardHands[k]);
    return {true, {}, false};
}

EntryOutcome BetEditor::editBetCell(int gridRow, int gridColumn, const std::string& text) {
    const CountRange range = CountRange::of(record_);
    // Rows 2 and 3 belong to pair 0, rows 4 and 5 to pair 1. Row 1 would also give 0, because the
    // division drops the fraction, so the rows below 2 are tested separately.
    const std::size_t pair = static_cast<std::size_t>((gridRow - 2) / 2);
    const int k = range.betColumn(gridColumn);
    if (gridRow < 2 || pair >= view_.betPairs.size() || gridColumn < 2 || k < 0 ||
        k >= BetStrategyRecord::kCountRows)
        return {};
    // 1..3.
    const int code = splitX(text);
    // splitX answers 0 for text it cannot use and -1 for a round over the limit; any other result
    // is stored as the cell's code.
    if (code == 0) return {false, "Invalid input", false};
    if (code == -1)
        return {false, "Total bet in a round cannot exceed " + std::to_string(kMaxRoundUnits) + " units", true};
    // 4. The bet after a win (first row of a pair) or a loss.
    const int b = view_.betPairs[pair].bet;
    const bool won = (gridRow - 2) % 2 == 0;
    (won ? record_.advancedTable(k, b) : record_.advancedTable2(k, b)) = static_cast<std::int16_t>(code);
    (won ? view_.betPairs[pair].won : view_.betPairs[pair].lost)[static_cast<std::size_t>(gridColumn - 2)] =
        showX(code);
    // 5. A newly reachable previous bet gets its pair of rows.
    std::set<int> shown;
    // The new bet may itself become a previous bet, or an old one may no longer occur. The full
    // redraw takes place only when the set of rows differs, since it can move the rows under the
    // user.
    for (const auto& p : view_.betPairs) shown.insert(p.bet);
    if (reachablePreviousBets(record_) != shown) relayout();
    return {true, {}, false};
}

// Grids count from 1 and levels from 0, and only the six levels shown can be edited, although the
// arrays hold eight.
EntryOutcome BetEditor::editWongCell(int grid, int level, const std::string& text) {
    if (grid < 1 || grid > 3 || level < 0 || level > 5) return {};
    auto value = parseNumber(text);
    if (!value) return {false, kInvalidNumeric, true};
    std::array<std::int16_t, 8>& table =
        grid == 1 ? record_.WongInValues : (grid == 2 ? record_.WongOutValues : record_.ObserveStopValues);
    // Doubled before rounding, so with half-point counts 1.5 is kept as 3 and not lost to a whole
    // number.
    table[static_cast<std::size_t>(level)] = halfPointCounts() ? roundToInt16(2 * *value) : roundToInt16(*value);
    // The typed text stays on view until the next relayout, which writes the label of the stored
    // value instead.
    view_.wongCells[static_cast<std::size_t>(grid - 1)][static_cast<std::size_t>(level)] = text;
    return {true, {}, false};
}

}  // namespace zb::strategy

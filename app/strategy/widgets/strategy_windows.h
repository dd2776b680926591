// The strategy area's windows as the rest of the program opens them. The
// main program keeps one StrategyWindows with the program's strategy
// session and registers it in the application context as the strategy
// area's port; the set-up pages reach these entry points through what the
// main program wires for them.
#pragma once

#include <functional>

#include "app/context/window_ports.h"
#include "app/strategy/logic/bet_editor.h"
#include "app/strategy/logic/play_editor.h"
#include "app/strategy/logic/strategy_session.h"
#include "app/strategy/widgets/attach_strategy_window.h"
#include "app/strategy/widgets/bet_strategy_editor.h"
#include "app/strategy/widgets/multi_strategy_windows.h"
#include "app/strategy/widgets/play_strategy_editor.h"

class QWidget;

namespace zb {
class AppContext;
}

namespace zb::strategy {

class StrategyWindows : public StrategyPort {
public:
    StrategyWindows(AppContext& context, StrategySession& session);

    // --- the strategy port
    // Rebuilds the session's decision tables for the strategy the settings
    // choose.
    void loadStrategyTables() override;
    // The archive's Modify Strategy: the playing editor on `strategyNumber`,
    // and the multi-strategy window on a seat's multi-strategy.
    void editPlayingStrategy(QWidget* owner, int strategyNumber) override;
    int editPlayingMultiStrategy(QWidget* owner, int strategyNumber, int seat) override;
    // The index window's Tables: the table-set chooser on the strategy the
    // window is making; the session's own strategy is given back afterwards.
    void modifyStrategyTables(QWidget* owner, int strategyNumber, PlayStrategyRecord& strategy,
                              PlayStrategyExtension& extension, bool saveChanges) override;

    // The windows the playing editor opens: the table-set chooser, the
    // composition-dependent index editor and the imports.
    PlayEditorLinks playEditorLinks();
    AttachWindowLinks attachLinks();

    // "Define/Edit Strategy": the playing editor; the strategy last opened
    // or created (see PlayStrategyEditor).
    int definePlayingStrategy(QWidget* owner, const PlayEditorRequest& request);
    // "Attach a Strategy": true when it was left through "Define/Edit
    // Strategy". The choice is in the settings and the session.
    bool attachPlayingStrategy(QWidget* owner, const AttachWindowRequest& request);
    // The table-set chooser on the session's strategy (`curStrategy`).
    void modifyTables(QWidget* owner);
    // The strategy-table window, view only, on the session's tables.
    void displayTables(QWidget* owner);
    // The betting editor.
    BetEditorResult editBettingStrategy(QWidget* owner, const BetEditorRequest& request,
                                        BetEditorTargets targets);
    // The Tools menu's "Maintain Playing Strategies" and "Maintain Betting
    // Strategies": the editors on no strategy in particular, changing no
    // seat; and "Efficiency Calculator" on the point values of the
    // session's strategy.
    void maintainPlayingStrategies(QWidget* owner) override;
    void maintainBettingStrategies(QWidget* owner) override;
    void showEfficiencyCalculator(QWidget* owner) override;
    // A seat's archived strategies, view only: the playing strategy's
    // tables in the strategy-table window (the session's own strategy,
    // tables and the settings come back afterwards), the betting strategy
    // in the betting editor.
    void showArchivedPlaying(QWidget* owner, const PlayStrategyRecord& play) override;
    void showArchivedBetting(QWidget* owner, const BetStrategyRecord& bet) override;
    // The batch window's option windows on the open set-up, each through
    // the set-up document's edit; the threads window opened as the batch
    // window opens it.
    void editTwoHandsBetting(QWidget* owner) override;
    void editDepthBetting(QWidget* owner) override;
    void editFixedBonuses(QWidget* owner) override;
    void showBatchThreads(QWidget* owner) override;
    // The multi-strategy windows: the number saved, 0 when cancelled.
    int assembleBettingMulti(QWidget* owner, const MultiWindowRequest& request);
    int assemblePlayingMulti(QWidget* owner, const MultiWindowRequest& request);

    // The dialog the playing editor edits a counting-by-inference strategy
    // in (the program wires it); without it the editor says it is not available.
    std::function<void(QWidget* owner, CountInferenceRecord& record)> editCountInference;

private:
    AppContext& context_;
    StrategySession& session_;
};

}  // namespace zb::strategy

// The windows the set-up pages' buttons open, as the program provides them:
// the strategy area's chooser, editors, multi-strategy, side-count and count
// tables, the question which strategy a seat keeps, and the shuffle
// designer's library, defaults and fine-tuning window. The windows of
// areas this build does not have say so and change nothing.
#pragma once

#include <QPointer>
#include <functional>

#include "app/setup/logic/setup_windows.h"
#include "app/shuffle/widgets/frmstrip.h"

class QWidget;

namespace zb {

class AppContext;

namespace strategy {
struct StrategySession;
class StrategyWindows;
}  // namespace strategy

class ProgramSetupWindows : public setup::UnwiredSetupWindows, public ShuffleWindowOpener {
public:
    // `owner` gives the window the opened windows belong to.
    ProgramSetupWindows(AppContext& context, strategy::StrategySession& session,
                        strategy::StrategyWindows& windows, std::function<QWidget*()> owner);
    ~ProgramSetupWindows() override;
    ProgramSetupWindows(const ProgramSetupWindows&) = delete;
    ProgramSetupWindows& operator=(const ProgramSetupWindows&) = delete;

    AttachResult attachPlayingStrategy(const AttachRequest& request) override;
    int definePlayingStrategy(int strategy, bool openDirect) override;
    LoadedStrategy loadStrategyTables(int strategy) override;
    void modifyTables(int strategy) override;
    MultiResult playMultiStrategy(int seat, int open) override;
    BetResult betStrategyEditor(const BetRequest& request) override;
    MultiResult betMultiStrategy(int seat, int open) override;
    void betSideCount(SeatSetupRecord& seats, int seat) override;
    void customTrueCount(SimSetupRecord& setup, int seat) override;
    void bigPlayerTable(SimSetupRecord& setup) override;
    bool takeNewStrategy(const std::string& current, const std::string& chosen) override;
    void shuffleTracking(SimSetupRecord& setup) override;
    void customBonuses(SimSetupRecord& setup, SeatSetupRecord& seats, int bettingSeat) override;
    void threads() override;
    void openManual(const std::string& fileName) override;
    // The shuffle designer's library, defaults, fine-tuning window and video
    // editor.
    void chooseShuffle() override;
    void shuffleDefaults() override;
    void shuffleFineTuning() override;
    void shuffleEditor() override;
    void openLibrary(QWidget* owner) override;
    void openDefaults(QWidget* owner) override;

private:
    AppContext& context_;
    strategy::StrategySession& session_;
    strategy::StrategyWindows& windows_;
    std::function<QWidget*()> owner_;
    // The one modeless fine-tuning window, while it exists: its owner window
    // deletes it with itself, a close deletes it, and so do these windows
    // when they go first.
    QPointer<frmstrip> fineTuning_;
};

}  // namespace zb

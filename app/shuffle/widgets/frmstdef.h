// The shuffle video editor "Shuffle Video Editor": the shuffle in use as
// card stacks on a green table, played back like a video (step back and
// forward, rewind, fast forward, play, a jump to any line of the step list,
// erase of the last step) and written with the mouse: lifting part of a
// stack and dropping it on the table or on another stack, and the strip and
// restack tools of the right-button menu. Every step is saved at once.
// Modal. The table and the replay are app/shuffle/logic's (video_table.h,
// video_replay.h, video_editing.h); this window draws and animates them.
//
// While a replay or an animation runs, every click that would play or
// write a step is held off; Ctrl+Z stops a replay at the next step.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "app/shuffle/logic/video_editing.h"
#include "app/shuffle/logic/video_replay.h"

class QListWidget;
class QToolButton;
class QWidget;

namespace zb {

class AppContext;
class SoundPlayer;
namespace bands {
class BandWidgets;
}
class VideoTableView;

class frmstdef : public QDialog {
    Q_OBJECT
public:
    explicit frmstdef(AppContext& context, QWidget* parent = nullptr);
    ~frmstdef() override;

    // The buttons, as the window's commands.
    enum class Vcr { Back = 0, Forward = 1, FastForward = 2, Rewind = 3, Erase = 4 };
    void vcr(Vcr button);
    void playToEnd();
    void clickLine(int line);
    // The step tools of the right-button menu.
    void runTool(const QString& name);

    // True while a replay, a flight or a strip is under way.
    bool busy() const;
    void setSoundsOn(bool on);

    VideoTableView* table = nullptr;
    QListWidget* List1 = nullptr;
    std::array<QToolButton*, 5> cmdVCR1{};
    QToolButton* cmdPlay = nullptr;
    QToolButton* cmdHelp = nullptr;
    QToolButton* cmdExit = nullptr;
    QWidget* buttonPanel = nullptr;  // Picture1(0)
    QWidget* listPanel = nullptr;    // Picture1(1)

    const shuffle::VideoTable& state() const { return state_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void loadShuffle();
    void startReplay(int fromStep, int toStep, bool drawn);
    void replayIdle();
    void endReplay();
    void silentReplay(int fromStep, int toStep);
    void stepBack(bool forErase);
    void selectLine(int line);
    void AppendStep(int step);
    void saveScript();
    bool lastLineSelected() const;
    std::optional<std::string> refuseNewStep() const;
    shuffle::TableArea area() const;

    void pointerMoved(QPointF at);
    void pressed(Qt::MouseButton button, QPointF at);
    void released(QPointF at);
    void dragTo(QPointF at);
    void hideLabel();
    void wrote(const shuffle::Written& written);

    AppContext& ctx_;
    shuffle::VideoTable state_;
    shuffle::Drag drag_;
    std::optional<shuffle::Pointing> pointing_;
    std::unique_ptr<shuffle::ReplaySteps> replay_;
    SoundPlayer* sounds_ = nullptr;
    bands::BandWidgets* tools_ = nullptr;  // the pop-up "Strip"
    bool Replaying = false;
    bool Stripping = false;
    bool ListUpdating = false;
    bool changed_ = false;
};

}  // namespace zb

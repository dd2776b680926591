// Balloon help on this desktop: the tool tips of the attached window's
// controls, answered from the balloon tables by the control's name ("name"
// or "name(index)" for an element of a control array, as the control's
// object name holds it).
#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

#include "app/context/balloon_service.h"
#include "app/setup/logic/balloon_texts.h"

class QWidget;

namespace zb {

class BalloonHelp : public QObject, public BalloonService {
    Q_OBJECT
public:
    explicit BalloonHelp(QObject* parent = nullptr);
    ~BalloonHelp() override;

    void attach(QWidget* window, Window slot) override;
    void release(Window slot) override;
    void setOn(bool on) override;
    bool isOn() const override { return on_; }
    void setResultsTables(int currentTable, std::vector<std::string> tableHelpTexts) override;

    // The balloon a control would get now: its window must be the attached
    // one and hold a slot; the name is the nearest object name up from the
    // control.
    setup::BalloonAnswer answerFor(QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool on_ = true;
    QPointer<QWidget> attached_;
    std::map<Window, QPointer<QWidget>> slots_;
    int currentTable_ = 0;
    std::vector<std::string> tableHelpTexts_;
};

}  // namespace zb

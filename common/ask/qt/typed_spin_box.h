// Spin boxes that keep what the user types: a number typed beyond the range
// is taken to the nearest limit and the user is told which limit it took
// ("Maximum Threads can be at most 16: it was set to 16"). A plain spin box
// drops the key that would take its text beyond the range, so "30" typed
// under a maximum of 16 became 3 and "400" under 311 became 40 without a
// word; a number typed below the minimum went back to the old value.
//
// Every window builds its spin boxes from these two. The message goes to
// the `onLimitTaken` of the box when one is set; else to the ask service
// given to the nearest window on the way up the box's parents (a dialog's
// parent is the window that opened it) by `tellTypedCorrections`. The box
// is named in the message by `setValueName`, else by the label whose buddy
// it is, else by the label beside it in its layout (a form's label, the
// cell to its left in a grid, or the heading of its grid column when a box
// or a button stands on its left, the label before it in a row), else as
// "The value"; a closing ":" and a buddy label's mnemonic "&" are left out.
#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>
#include <functional>

namespace zb {

class AskUser;

// What a spin box tells when it has taken a limit: whether the typed
// number was above the range, and the limit as the box shows it.
using LimitTaken = std::function<void(bool above, const QString& limit)>;

class TypedSpinBox : public QSpinBox {
public:
    explicit TypedSpinBox(QWidget* parent = nullptr);
    // The name the box's messages give it.
    void setValueName(const QString& name) { valueName_ = name; }
    // Told instead of the ask service, once the box holds the limit.
    LimitTaken onLimitTaken;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    QString valueName_;
};

class TypedDoubleSpinBox : public QDoubleSpinBox {
public:
    explicit TypedDoubleSpinBox(QWidget* parent = nullptr);
    void setValueName(const QString& name) { valueName_ = name; }
    LimitTaken onLimitTaken;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    QString valueName_;
};

// The ask service that hears the corrections of the spin boxes of `window`
// and of the dialogs it opens (those that have no nearer one), for as long as
// the window lives.
void tellTypedCorrections(QWidget& window, AskUser& ask);

// The name a spin box's messages give it (see above).
QString typedValueName(const QAbstractSpinBox& box, const QString& given);

}  // namespace zb

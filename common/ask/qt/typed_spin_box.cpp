// Spin boxes that keep what the user types; see typed_spin_box.h.
#include "common/ask/qt/typed_spin_box.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <optional>

#include "common/ask/ask_user.h"
#include "common/ask/typed_values.h"

namespace zb {

namespace {

// The ask service a window's spin boxes tell their corrections to: a child
// of the window, found by the boxes on their way up.
class CorrectionsListener : public QObject {
public:
    CorrectionsListener(AskUser& ask, QObject* window) : QObject(window), ask(ask) {}
    AskUser& ask;
};

CorrectionsListener* listenerOf(const QWidget& widget) {
    for (QObject* child : widget.children())
        if (auto* listener = dynamic_cast<CorrectionsListener*>(child)) return listener;
    return nullptr;
}

// The number a box's text holds, its prefix and suffix and the locale's
// group separators left out; nothing when it holds none (or, for a box of
// whole numbers, none that is whole).
std::optional<double> typedNumber(const QAbstractSpinBox& box, const QString& input, const QString& prefix,
                                  const QString& suffix, bool whole) {
    QString text = input.trimmed();
    if (!prefix.isEmpty() && text.startsWith(prefix)) text.remove(0, prefix.size());
    if (!suffix.isEmpty() && text.endsWith(suffix)) text.chop(suffix.size());
    text = text.trimmed();
    const QLocale locale = box.locale();
    if (!locale.groupSeparator().isEmpty()) text.remove(locale.groupSeparator());
    bool ok = false;
    if (whole) {
        qlonglong number = locale.toLongLong(text, &ok);
        if (!ok) number = text.toLongLong(&ok);
        return ok ? std::optional<double>(static_cast<double>(number)) : std::nullopt;
    }
    double number = locale.toDouble(text, &ok);
    if (!ok) number = text.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

bool signAlone(const QString& input, const QString& prefix, const QString& suffix) {
    QString text = input.trimmed();
    if (!prefix.isEmpty() && text.startsWith(prefix)) text.remove(0, prefix.size());
    if (!suffix.isEmpty() && text.endsWith(suffix)) text.chop(suffix.size());
    text = text.trimmed();
    return text == "-" || text == "+";
}

// A label's text as a name: without a closing ":" and, for a label with a
// buddy (the one kind that shows a mnemonic), without its mnemonic "&".
QString nameOf(const QLabel& label) {
    QString text = label.text();
    if (label.buddy()) {
        text.replace("&&", QString(QChar(0x1)));
        text.remove('&');
        text.replace(QChar(0x1), "&");
    }
    text = text.trimmed();
    while (text.endsWith(':'))
        text.chop(1);
    return text.trimmed();
}

// The layout that holds `widget` directly, with the widget's place in it.
QLayout* holderOf(QLayout* layout, const QWidget* widget, int& index) {
    if (!layout) return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            index = i;
            return layout;
        }
        if (QLayout* inner = holderOf(item->layout(), widget, index)) return inner;
    }
    return nullptr;
}

const QLabel* labelBeside(const QWidget& box) {
    if (!box.parentWidget()) return nullptr;
    int index = -1;
    QLayout* holder = holderOf(box.parentWidget()->layout(), &box, index);
    if (!holder) return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(holder))
        return qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(&box)));
    if (auto* grid = qobject_cast<QGridLayout*>(holder)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        for (int left = column - 1; left >= 0; --left)
            if (QLayoutItem* item = grid->itemAtPosition(row, left); item && item->widget()) {
                if (auto* label = qobject_cast<const QLabel*>(item->widget())) return label;
                break;  // a box or a button on its left: the column's heading names it
            }
        // A column of boxes under a heading (a label in the column's first row).
        for (int above = 0; above < row; ++above)
            if (QLayoutItem* item = grid->itemAtPosition(above, column); item && item->widget())
                if (auto* label = qobject_cast<const QLabel*>(item->widget())) return label;
        return nullptr;
    }
    if (qobject_cast<QBoxLayout*>(holder) && index > 0)
        if (QLayoutItem* item = holder->itemAt(index - 1); item && item->widget())
            return qobject_cast<const QLabel*>(item->widget());
    return nullptr;
}

// Tells, once the box holds the limit (outside the box's own handling of
// its text), the box's own listener or the nearest window's ask service.
// The name, the listener and its ask service are found now: the window may
// rebuild its boxes, or close (Enter in a dialog's box presses its default
// button), before the message is shown. The message waits on the outermost
// window the box belongs to (a dialog's parents included), which the ask
// service outlives.
void tellLimitTaken(const QAbstractSpinBox& box, const LimitTaken& own, const QString& name, bool above,
                    const QString& limit) {
    if (own) {
        QTimer::singleShot(0, &box, [own, above, limit] { own(above, limit); });
        return;
    }
    const std::string label = typedValueName(box, name).toStdString();
    const std::string message =
        above ? tooLargeMessage(label, limit.toStdString()) : tooSmallMessage(label, limit.toStdString());
    const QWidget* outermost = &box;
    while (outermost->parentWidget())
        outermost = outermost->parentWidget();
    for (const QWidget* widget = &box; widget; widget = widget->parentWidget())
        if (CorrectionsListener* listener = listenerOf(*widget)) {
            AskUser* ask = &listener->ask;
            QTimer::singleShot(0, outermost, [ask, message] { ask->message(message); });
            return;
        }
}

}  // namespace

TypedSpinBox::TypedSpinBox(QWidget* parent) : QSpinBox(parent) {}

QValidator::State TypedSpinBox::validate(QString& input, int& pos) const {
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid) return state;
    // A sign alone may begin a number; a whole number beyond the range is
    // kept until it is complete, to be brought to the limit then.
    if (signAlone(input, prefix(), suffix())) return QValidator::Intermediate;
    const auto typed = typedNumber(*this, input, prefix(), suffix(), true);
    return typed && (*typed < minimum() || *typed > maximum()) ? QValidator::Intermediate
                                                               : QValidator::Invalid;
}

void TypedSpinBox::fixup(QString& input) const {
    const auto typed = typedNumber(*this, input, prefix(), suffix(), true);
    if (!typed || (*typed >= minimum() && *typed <= maximum())) {
        QSpinBox::fixup(input);
        return;
    }
    const bool above = *typed > maximum();
    const QString limit = textFromValue(above ? maximum() : minimum());
    input = prefix() + limit + suffix();
    tellLimitTaken(*this, onLimitTaken, valueName_, above, limit);
}

TypedDoubleSpinBox::TypedDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}

QValidator::State TypedDoubleSpinBox::validate(QString& input, int& pos) const {
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    if (state != QValidator::Invalid) return state;
    if (signAlone(input, prefix(), suffix())) return QValidator::Intermediate;
    const auto typed = typedNumber(*this, input, prefix(), suffix(), false);
    return typed && (*typed < minimum() || *typed > maximum()) ? QValidator::Intermediate
                                                               : QValidator::Invalid;
}

void TypedDoubleSpinBox::fixup(QString& input) const {
    const auto typed = typedNumber(*this, input, prefix(), suffix(), false);
    if (!typed || (*typed >= minimum() && *typed <= maximum())) {
        QDoubleSpinBox::fixup(input);
        return;
    }
    const bool above = *typed > maximum();
    const QString limit = textFromValue(above ? maximum() : minimum());
    input = prefix() + limit + suffix();
    tellLimitTaken(*this, onLimitTaken, valueName_, above, limit);
}

void tellTypedCorrections(QWidget& window, AskUser& ask) {
    if (CorrectionsListener* old = listenerOf(window)) delete old;
    new CorrectionsListener(ask, &window);
}

QString typedValueName(const QAbstractSpinBox& box, const QString& given) {
    if (!given.isEmpty()) return given;
    if (const QWidget* window = box.window())
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == &box && !nameOf(*label).isEmpty()) return nameOf(*label);
    if (const QLabel* label = labelBeside(box); label && !nameOf(*label).isEmpty()) return nameOf(*label);
    return QString(kUnnamedValue);
}

}  // namespace zb

// The display rules of the control-to-field table: how one row's stored value
// becomes its control's state, and back.
#include <algorithm>
#include <cstdint>

#include "app/setup/logic/setup_form.h"
#include "app/setup/logic/text_numbers.h"

namespace zb::setup {

namespace {

bool contains(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string decimalText(double value) {
    return std::to_string(static_cast<std::int64_t>(value));
}

}  // namespace

void SetupForm::loadRows(LoadStep step) {
    for (const FieldRow& row : setupFieldRows())
        if (row.load == step) loadRow(row);
}

void SetupForm::loadRow(const FieldRow& row) {
    const FieldRef& f = row.field;
    if (row.zeroDefault && f.number(pair_, 0) == 0) f.setNumber(pair_, 0, *row.zeroDefault);
    const ControlId id = row.control;
    switch (row.rule) {
        case Rule::Flag:
        case Rule::SimpleRule:
            controls_.setChecked(id, f.number(pair_, 0) != 0);
            break;
        case Rule::Value:
        case Rule::ListIndex:
            controls_.setValue(id, static_cast<int>(f.number(pair_, 0)));
            break;
        case Rule::OptionIndex:
            showOptionCode(id.array, static_cast<int>(f.number(pair_, 0)));
            break;
        case Rule::DecimalText:
            controls_.setText(id, decimalText(f.number(pair_, 0)));
            break;
        case Rule::TrimmedText:
        case Rule::StoredText: {
            std::string text = textBeforeNul(f.text(pair_, 0));
            if (row.rule == Rule::TrimmedText) text = trimBlanks(trimRight(text));
            if (controls_.state(id).kind == ControlKind::Text)
                controls_.setText(id, text);
            else
                controls_.setCaption(id, text);
            break;
        }
        case Rule::OneDecimalText:
            controls_.setText(id, formatOneDecimal(f.number(pair_, 0)));
            break;
        case Rule::RoundsInMillions:
            controls_.setText(id, roundsInMillionsText(pair_.sim.TotalRounds));
            break;
        case Rule::GridCell:
            controls_.setCell(id, row.row, row.column, decimalText(f.number(pair_, 0)));
            break;
        case Rule::CodeBox: {
            const int code = static_cast<int>(f.number(pair_, 0));
            if (row.codes.untickFirst) controls_.setChecked(id, false);
            if (contains(row.codes.ticksFor, code))
                controls_.setChecked(id, true);
            else if (row.codes.untickFor.empty() || contains(row.codes.untickFor, code))
                controls_.setChecked(id, false);
            break;
        }
        case Rule::MriKindBox: {
            // The seven boxes show their stored states (so that a box ticked for
            // an earlier set-up cannot change this one's kind), and the box of
            // the stored kind is ticked. The states are read before any box
            // is set, since a box's click stores all seven.
            const int kind = static_cast<int>(f.number(pair_, 0));
            const auto states = pair_.sim.DataLimitChecks;
            for (int i = 1; i <= 7; ++i)
                controls_.setChecked({Ctl::OptMRI, i}, states[static_cast<std::size_t>(i)] != 0);
            if (kind != 0) controls_.setChecked({Ctl::OptMRI, kind}, true);
            break;
        }
        case Rule::HalfTcBox:
            controls_.setChecked(id, static_cast<int>(f.number(pair_, 0)) == 'Y');
            break;
    }
}

void SetupForm::storeRows(SaveStep step) {
    for (const FieldRow& row : setupFieldRows())
        if (row.save == step) storeRow(row);
}

void SetupForm::storeRow(const FieldRow& row) {
    const FieldRef& f = row.field;
    const ControlId id = row.control;
    switch (row.rule) {
        case Rule::Flag:
            f.setNumber(pair_, 0, controls_.ticked(id) ? -1 : 0);
            break;
        case Rule::SimpleRule:
            f.setNumber(pair_, 0, controls_.ticked(id) ? 1 : 0);
            break;
        case Rule::Value:
        case Rule::ListIndex:
            f.setNumber(pair_, 0, controls_.value(id));
            break;
        case Rule::OptionIndex: {
            // A group with no selected button leaves its field.
            const int selected = controls_.selectedOption(id.array);
            if (selected >= 0) f.setNumber(pair_, 0, selected);
            break;
        }
        case Rule::DecimalText: {
            // A text that is not a number stores 0.
            const auto number = parseNumber(controls_.text(id));
            f.setNumber(pair_, 0, number ? static_cast<double>(roundHalfEven(*number)) : 0.0);
            break;
        }
        case Rule::TrimmedText:
            f.setText(pair_, 0, trimBlanks(controls_.text(id)));
            break;
        case Rule::StoredText:
            f.setText(pair_, 0, controls_.text(id));
            break;
        case Rule::OneDecimalText: {
            if (!isNumeric(controls_.text(id))) controls_.setText(id, "1.0");
            f.setNumber(pair_, 0, *parseNumber(controls_.text(id)));
            break;
        }
        case Rule::GridCell: {
            // Taken without a numeric check; a cell that is not a number stores 0.
            const auto number = parseNumber(controls_.cell(id, row.row, row.column));
            f.setNumber(pair_, 0, number ? static_cast<double>(roundHalfEven(*number)) : 0.0);
            break;
        }
        case Rule::CodeBox: {
            if (row.codes.resetsCode) f.setNumber(pair_, 0, 0);
            const bool condition =
                row.codes.onlyWithout.array == Ctl::Page || !controls_.ticked(row.codes.onlyWithout);
            if (controls_.ticked(id) && condition) f.setNumber(pair_, 0, row.codes.storeWhenTicked);
            break;
        }
        case Rule::HalfTcBox:
            f.setNumber(pair_, 0, controls_.ticked(id) ? 'Y' : 'N');
            break;
        case Rule::RoundsInMillions:
        case Rule::MriKindBox:
            break;  // stored by their own save steps
    }
}

void SetupForm::setOptionFromField(const FieldRow& row) {
    showOptionCode(row.control.array, static_cast<int>(row.field.number(pair_, 0)));
}

void SetupForm::showOptionCode(Ctl group, int code) {
    if (!controls_.select({group, code})) controls_.clearOption(group);
}

}  // namespace zb::setup

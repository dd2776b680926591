// The step panel of the fine-tuning window: which fields a step kind shows,
// under which labels and within which ranges, and how the shown values go
// back into the script.
//
// One rule for every range: a stored value outside the kind's range widens
// the range to take it in, so what is shown is what is stored and nothing
// the user has not changed is written back differently (a pairs count of
// 1, a grab of 600 cards). Switching the unit option keeps the maxima of the
// shown step: 500 cards, or 98 (grab) and 99 (plug) percent, each widened to
// the value in the field, which is not converted.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/records/shuffle_script_record.h"

namespace zb::shuffle {

struct PanelField {
    bool shown = false;
    std::string label;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
};

// Fields 0..4 as the panel numbers them: 0 the amount, 1 the second amount,
// 2 the plus-or-minus, 3 the restack's grab plus-or-minus, 4 its pairs.
struct StepPanel {
    int step = 0;
    char code = '\0';
    std::string heading;  // "Step 3: Grab Parameters"
    std::string explanation;
    bool choiceShown = false;
    std::string choiceTitle, option0, option1;
    int option = 0;  // 0 or 1
    std::array<PanelField, 5> fields{};
    bool gridShown = false;
    std::array<std::int16_t, 4> drops{};  // the riffle grid's percentages, 1..4 cards
    bool topFirstShown = false;
    bool topFirst = false;
};

// Fills the panel for `step`. A riffle-type step without drop chances gets
// 80, 17, 3 and 0 in memory (they reach the file with the next save).
StepPanel showStep(ShuffleScriptRecord& script, int step);

// The unit option chosen (0 percent, 1 cards): relabels and re-ranges field
// 0 of a grab or plug; a strip keeps its labels.
void chooseUnit(StepPanel& panel, int option);

// A field's new value, kept within its range.
void setFieldValue(StepPanel& panel, int field, int value);

// A riffle grid cell (column 1..4) edited to `text`: a number that fits a
// 16-bit integer (rounded, halves to even) is taken; anything else leaves
// the panel unchanged. True when taken.
bool setDropCell(StepPanel& panel, int column, const std::string& text);

// Writes what the panel shows of its kind back into the script's step.
void saveShownStep(ShuffleScriptRecord& script, const StepPanel& panel);

}  // namespace zb::shuffle

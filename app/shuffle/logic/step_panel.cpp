// The step panel's decisions; see step_panel.h.
#include "app/shuffle/logic/step_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/shuffle/logic/number_text.h"

namespace zb::shuffle {

namespace {

// Turns one step of a shuffle script into labelled, ranged fields and back again. showStep reads
// the step's values and picks the fields by step code; chooseUnit, setFieldValue and setDropCell
// then change the panel alone, and saveShownStep writes it into the script. The save relies on the
// code and the shown flags that showStep set, so a field added to a step kind must be written to
// the same array it was read from.
constexpr const char* kExplanation = "The below details can be set for the highlighted step at the left.";
constexpr int kMostCards = 500;
constexpr int kMostGrabPercent = 98;
constexpr int kMostPlugPercent = 99;

// A field shown with `value` within [minimum, maximum], widened to take it in.
PanelField field(const char* label, int minimum, int maximum, int value) {
    // For the range 1 to 26, a stored 30 gives 1 to 30 and a stored 0 gives 0 to 26.
    return PanelField{true, label, std::min(minimum, value), std::max(maximum, value), value};
}

// Sets label and range of field 0 from the panel's code and option, so both must be set before the
// call. The value stays: a grab of 60 cards switched to percent becomes 60 in 1 to 98, one of 200
// becomes 200 in 1 to 200.
void unitField(StepPanel& panel, int storedMaximumValue) {
    PanelField& amount = panel.fields[0];
    const bool cards = panel.option == 1;
    const int percentMaximum = panel.code == step_code::kPlug ? kMostPlugPercent : kMostGrabPercent;
    amount.label = cards ? "Number of cards" : "Percentage of pile";
    amount.minimum = std::min(1, amount.value);
    amount.maximum = std::max({cards ? kMostCards : percentMaximum, amount.value, storedMaximumValue});
}

}  // namespace

StepPanel showStep(ShuffleScriptRecord& script, int step) {
    StepPanel panel;
    // The panel returned here keeps step 0, which saveShownStep refuses, so it can never be
    // written into a script.
    if (step < 1 || step > ShuffleScriptRecord::kSteps) return panel;
    const auto s = static_cast<std::size_t>(step);
    panel.step = step;
    panel.code = script.StepCode[s];
    panel.option = script.SizeUnit[s] != 0 ? 1 : 0;
    panel.explanation = kExplanation;
    const int size = script.Size[s];
    const int size2 = script.Size2[s];
    const int spread = script.Spread[s];
    std::string title;
    switch (panel.code) {
        case step_code::kGrab:
        case step_code::kPlug: {
            const bool grab = panel.code == step_code::kGrab;
            title = grab ? "Grab Parameters" : "Plug Parameters";
            panel.choiceShown = true;
            panel.choiceTitle = grab ? "Grab From Pile Quantities" : "Plug Position";
            panel.option0 = "By percentage of pile";
            panel.option1 = "By number of cards";
            // The empty label and the range 1 to 1 are placeholders; this call marks the field as
            // shown and holds its value until unitField sets the rest.
            panel.fields[0] = field("", 1, 1, size);
            unitField(panel, size);
            panel.fields[2] = field("Plus or Minus", 0, grab ? 20 : 104, spread);
            break;
        }
        case step_code::kStrip:
            title = "Strip Parameters";
            panel.choiceShown = true;
            panel.choiceTitle = "Strip from";
            panel.option0 = "The Top";
            panel.option1 = "The Top and Bottom";
            panel.fields[0] = field("Cards per top strip", 1, 26, size);
            panel.fields[1] = field("Cards per bottom strip", 1, 26, size2);
            panel.fields[2] = field("Plus or Minus", 0, 6, spread);
            break;
        case step_code::kStart:
            title = "Start Parameters";
            panel.fields[0] = field("Number of Decks", 1, 8, size);
            panel.fields[1] = field("Avg. Penetration %", 1, 90, size2);
            panel.fields[2] = field("Plus or Minus", 0, 40, spread);
            break;
        case step_code::kRiffle:
            title = "Riffle Parameters";
            panel.gridShown = true;
            break;
        case step_code::kRiffleRestack:
        case step_code::kStepladder: {
            const bool ladder = panel.code == step_code::kStepladder;
            title = ladder ? "Stepladder" : "Riffle & Restack";
            panel.gridShown = true;
            const int grabs = script.PlaceYOrGrabs[s];
            panel.fields[0] = field("Plus or Minus Split", 0, 20, size2);
            panel.fields[3] = field("Plus or Minus Grabs", 0, 13, script.PlaceXOrGrabSpread[s]);
            // The sign of the stored grabs is a flag: -6 means six pairs with the top first. The
            // field shows the 6, and saveShownStep puts the sign back.
            panel.fields[4] = field("Pairs of Grabs", 2, 16, std::abs(grabs));
            panel.topFirst = grabs < 0;
            // Filled for a restack too, although its box is hidden there, so that saving a restack
            // keeps a negative count negative.
            panel.topFirstShown = ladder;
            break;
        }
        case step_code::kTop:
            title = "Top Parameters";
            panel.explanation = "There are no Top parameters.";
            break;
        case step_code::kBottom:
            title = "Bottom Parameters";
            panel.explanation = "There are no Bottom parameters.";
            break;
        case step_code::kMove:
            title = "Move Parameters";
            panel.explanation = "There are no Move parameters.";
            break;
        default:
            panel.explanation.clear();
            break;
    }
    panel.heading = "Step " + std::to_string(step) + ": " + title;
    if (panel.gridShown) {
        // A reference into the script, so the defaults below land in the script itself and not
        // just in the panel.
        auto& drops = script.RiffleDrop[s];
        if (drops[1] == 0 && drops[2] == 0 && drops[3] == 0 && drops[4] == 0) {
            drops[1] = 80;
            drops[2] = 17;
            drops[3] = 3;
        }
        // The script's drops are indexed by the number of cards, 1 to 4, the panel's from 0.
        for (std::size_t k = 0; k < 4; ++k)
            panel.drops[k] = drops[k + 1];
    }
    return panel;
}

void chooseUnit(StepPanel& panel, int option) {
    panel.option = option == 1 ? 1 : 0;
    // Only these two kinds change their label and range with the unit; for a strip the option just
    // says where the cards come from.
    if (panel.code == step_code::kGrab || panel.code == step_code::kPlug)
        unitField(panel, panel.fields[0].value);
}

void setFieldValue(StepPanel& panel, int index, int value) {
    if (index < 0 || index > 4) return;
    PanelField& f = panel.fields[static_cast<std::size_t>(index)];
    if (!f.shown) return;
    // std::clamp needs minimum <= maximum, which field and unitField ensure by widening both ends
    // around the value.
    f.value = std::clamp(value, f.minimum, f.maximum);
}

bool setDropCell(StepPanel& panel, int column, const std::string& text) {
    if (column < 1 || column > 4 || !panel.gridShown) return false;
    const auto number = parseNumber(text);
    if (!number) return false;
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(*number);
    // Tested before the cast, because converting a double outside the 16-bit range is undefined.
    // 32767.4 is taken as 32767, while 32767.5 rounds to 32768 and is refused.
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return false;
    panel.drops[static_cast<std::size_t>(column - 1)] = static_cast<std::int16_t>(rounded);
    return true;
}

void saveShownStep(ShuffleScriptRecord& script, const StepPanel& panel) {
    if (panel.step < 1 || panel.step > ShuffleScriptRecord::kSteps) return;
    const auto s = static_cast<std::size_t>(panel.step);
    auto value = [&](int i) {
        return static_cast<std::int16_t>(panel.fields[static_cast<std::size_t>(i)].value);
    };
    // These two kinds keep field 0, the split's plus-or-minus, in Size2; the general branch would
    // write it to Size.
    if (panel.code == step_code::kRiffleRestack || panel.code == step_code::kStepladder) {
        script.Size2[s] = value(0);
        script.PlaceXOrGrabSpread[s] = value(3);
        script.PlaceYOrGrabs[s] = static_cast<std::int16_t>(panel.topFirst ? -value(4) : value(4));
    } else {
        if (panel.choiceShown) script.SizeUnit[s] = static_cast<std::int16_t>(panel.option);
        // A hidden field holds 0, so writing it would wipe a value the script keeps for this step.
        if (panel.fields[0].shown) script.Size[s] = value(0);
        if (panel.fields[1].shown) script.Size2[s] = value(1);
        if (panel.fields[2].shown) script.Spread[s] = value(2);
    }
    // Separate from the branches above, since a plain riffle and both restack kinds all show the
    // grid.
    if (panel.gridShown)
        for (std::size_t k = 0; k < 4; ++k)
            script.RiffleDrop[s][k + 1] = panel.drops[k];
}

}  // namespace zb::shuffle

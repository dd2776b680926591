// Step texts; see step_text.h.
#include "app/shuffle/logic/step_text.h"

#include <cstdlib>

namespace zb::shuffle {

// Builds one display line for a step by reading the script's parallel arrays at the step's 1-based
// number and picking the wording by step code. Steps outside 1 to kSteps and codes without a case
// give an empty string. Grab, top, bottom, riffle and plug texts also depend on whether cards are
// held in the hand, which is read from HoldGrab.
std::string describeShuffleStep(const ShuffleScriptRecord& script, int step) {
    if (step < 1 || step > ShuffleScriptRecord::kSteps) return {};
    const auto s = static_cast<std::size_t>(step);
    const std::string from = std::to_string(script.FromPile[s]);
    const std::string to = std::to_string(script.ToPile[s]);
    const std::string size = std::to_string(script.Size[s]);
    const std::string unit = script.SizeUnit[s] != 0 ? " cards" : "%";
    // The grab was made by the previous step, so its HoldGrab of -1 is what counts. Testing step
    // >= 2 first keeps step 1 from reading slot 0.
    const bool heldBefore = step >= 2 && script.HoldGrab[s - 1] == -1;
    // Top, bottom and plug need step 3 or later to speak of a grab; a riffle may do so from step
    // 2.
    const bool held = heldBefore && step >= 3;
    switch (script.StepCode[s]) {
        case step_code::kGrab: {
            std::string text = "GRAB " + size + unit + " from pile " + from;
            if (script.HoldGrab[s] != -1) text += " to " + to;
            return text;
        }
        case step_code::kRiffle:
            return (heldBefore ? std::string("RIFFLE grab") : "RIFFLE pile " + from) + " and pile " + to;
        case step_code::kRiffleRestack:
            return "RIFFLE & RESTACK " + std::to_string(script.PlaceYOrGrabs[s]) + " Grabs ";
        case step_code::kStepladder:
            // The sign is dropped here, so -4 reads "STEPLADDER 4 Grabs ", while RIFFLE & RESTACK
            // prints -4 as stored.
            return "STEPLADDER " + std::to_string(std::abs(static_cast<int>(script.PlaceYOrGrabs[s]))) +
                   " Grabs ";
        case step_code::kTop:
            return (held ? std::string("TOP grab") : "TOP pile " + from) + " on pile " + to;
        case step_code::kBottom:
            return (held ? std::string("BOTTOM grab") : "BOTTOM pile " + from) + " under pile " + to;
        case step_code::kPlug:
            return held ? "PLUG grab " + size + unit + " into pile " + to
                        : "PLUG pile " + from + " " + size + unit + " into " + to;
        case step_code::kStrip:
            return "STRIP  pile " + from;
        case step_code::kStart:
            return "START ";
        case step_code::kMove:
            return "MOVE pile " + from;
        default:
            return {};
    }
}

}  // namespace zb::shuffle

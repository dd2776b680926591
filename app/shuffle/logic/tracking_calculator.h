// "NRS Calculate": from the shoe, tracking-zone, play-zone and slug sizes and
// the situation, the pseudo-decks n, the multiplier r and the adjustment f
// that the tracking set-up's play-zone and count tables take. All sizes are
// in cards or decks alike.
#pragma once

#include <array>
#include <string>

namespace zb::shuffle {

enum class NrsSituation { None, CutPoorSlugOut, CutRichSlugToMiddle, CutRichSlugToTop };

struct NrsInputs {
    float d = 0;  // "Shoe size (d)"
    float k = 0;  // "Track Zone size (k)"
    float q = 0;  // "Play Zone size (q)"
    float b = 0;  // "Slug outside the PZ (b)"
};

struct NrsResults {
    float n = 0;  // "Pseudo-Decks (n)"
    float r = 0;  // "Multiplier (r)"
    float f = 0;  // "Adjustment (f)"
};

// Each step in double precision, its result kept as a Single.
NrsResults nrsCalculate(NrsInputs in, NrsSituation situation);

// An input box's number; a text that is not a number counts as 0.
float nrsInput(const std::string& text);

// A result as its panel shows it: "####0.000", or "undefined" when the
// formula has no finite value.
std::string nrsShown(float value);

// Which boxes a situation shows.
struct NrsLayout {
    bool slugOutside = true;  // "Slug outside the PZ (b)"
    bool trackZone = true;    // "Track Zone size (k)"
    bool adjustment = true;   // "Adjustment (f)"
};
// The boxes after choosing `situation`; `shown` is what was shown before
// (None changes nothing).
NrsLayout nrsLayout(NrsSituation situation, NrsLayout shown = {});

// What Calculate must be told before it can work, as a message: the boxes
// shown (`texts` in the order k, q, d, b) that are empty or hold no number,
// by their captions. Empty when nothing is missing.
std::string nrsMissing(NrsLayout shown, const std::array<std::string, 4>& texts);

}  // namespace zb::shuffle

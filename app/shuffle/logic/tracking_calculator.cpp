// The tracking calculator; see tracking_calculator.h.
#include "app/shuffle/logic/tracking_calculator.h"

#include <cmath>
#include <limits>

#include "common/format/number_format.h"

namespace zb::shuffle {

NrsResults nrsCalculate(NrsInputs in, NrsSituation situation) {
    double k = in.k, q = in.q, d = in.d, b = in.b;
    if (situation == NrsSituation::CutPoorSlugOut) k = 0;
    if (situation == NrsSituation::CutRichSlugToTop) b = 0;
    const float dPrime = static_cast<float>(d - b);
    const double dp = dPrime;
    const float n = static_cast<float>(q * q * (dp - k) / ((q - k) * (q - k) + k * (dp - k)));
    const float r = static_cast<float>(-(static_cast<double>(n) / q) * (1 - (q - k) / (dp - k)));
    const float f = static_cast<float>((q - k) / (dp - q));
    return {n, r, f};
}

float nrsInput(const std::string& text) {
    const auto v = fmt::readShownNumber(text);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(*v);
}

std::string nrsShown(float value) {
    if (!std::isfinite(value)) return "undefined";
    return fmt::formatNumber(value, "####0.000");
}

NrsLayout nrsLayout(NrsSituation situation, NrsLayout shown) {
    switch (situation) {
        case NrsSituation::CutPoorSlugOut: return {true, false, false};
        case NrsSituation::CutRichSlugToMiddle: return {true, true, true};
        case NrsSituation::CutRichSlugToTop: return {false, true, false};
        case NrsSituation::None: break;
    }
    return shown;
}

std::string nrsMissing(NrsLayout shown, const std::array<std::string, 4>& texts) {
    static const char* const kCaptions[4] = {"Track Zone size (k)", "Play Zone size (q)", "Shoe size (d)",
                                             "Slug outside the PZ (b)"};
    const bool asked[4] = {shown.trackZone, true, true, shown.slugOutside};
    // In the order the boxes stand: d, k, q, b.
    std::string missing;
    int count = 0;
    for (int i : {2, 0, 1, 3}) {
        if (!asked[i]) continue;
        const auto value = fmt::readShownNumber(texts[static_cast<std::size_t>(i)]);
        if (value && std::isfinite(*value)) continue;
        missing += std::string(count++ ? ", " : "") + kCaptions[i];
    }
    if (count == 0) return {};
    return "Fill in " + missing + (count == 1 ? ": it is" : ": they are") + " empty or not a number.";
}

}  // namespace zb::shuffle

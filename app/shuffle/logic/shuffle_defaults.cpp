// The shuffle defaults; see shuffle_defaults.h.
#include "app/shuffle/logic/shuffle_defaults.h"

#include <cmath>
#include <limits>

#include "app/shuffle/logic/number_text.h"
#include "app/shuffle/logic/shuffle_settings.h"

namespace zb::shuffle {

namespace {

std::int16_t flag(bool on) {
    return on ? kTrue : 0;
}

// A cell as a 16-bit integer, rounded half to even; nothing when it is no
// number or does not fit.
std::optional<int> cellValue(const std::string& text) {
    const auto number = parseNumber(text);
    if (!number) return std::nullopt;
    const double rounded = std::nearbyint(*number);
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

}  // namespace

DefaultsForm loadDefaults(SettingsRecord& settings, const SimSetupRecord& setup) {
    DefaultsForm form;
    form.grabUnit = DefaultGrabUnit(settings) == 1 ? 1 : 0;
    form.plugUnit = DefaultPlugUnit(settings) == 1 ? 1 : 0;
    form.grabSpread = DefaultGrabSpread(settings);
    form.plugSpread = DefaultPlugSpread(settings);
    form.stripSpread = DefaultStripSpread(settings);
    form.topStrip = DefaultTopStrip(settings);
    form.bottomStrip = DefaultBottomStrip(settings);
    form.keepPilesNeat = KeepPilesNeat(settings) != 0;
    form.bottomToTop = CardsNumberedTopDown(settings) == 0;
    form.matchUnevenGrabs = setup.ShuffleDefaultMatch != 0;
    form.seatOneLast = setup.ShuffleDefaultPick1Off == 0;
    form.dealerInOrder = setup.ShuffleDefaultPick2 != 0;
    if (DefaultRiffle(settings, 1) == 0 && DefaultRiffle(settings, 2) == 0 &&
        DefaultRiffle(settings, 3) == 0 && DefaultRiffle(settings, 4) == 0) {
        DefaultRiffle(settings, 1) = 80;
        DefaultRiffle(settings, 2) = 17;
        DefaultRiffle(settings, 3) = 3;
    }
    for (int k = 1; k <= 4; ++k) {
        form.percent[static_cast<std::size_t>(k - 1)] = std::to_string(DefaultRiffle(settings, k));
        form.end[static_cast<std::size_t>(k - 1)] = std::to_string(RiffleEnd(settings, k));
    }
    return form;
}

std::optional<std::string> closeDefaults(const DefaultsForm& form, SettingsRecord& settings,
                                         SimSetupRecord& setup) {
    // 1. The units.
    DefaultGrabUnit(settings) = static_cast<std::int16_t>(form.grabUnit);
    DefaultPlugUnit(settings) = static_cast<std::int16_t>(form.plugUnit);
    // 2. The spinners.
    DefaultGrabSpread(settings) = static_cast<std::int16_t>(form.grabSpread);
    DefaultPlugSpread(settings) = static_cast<std::int16_t>(form.plugSpread);
    DefaultStripSpread(settings) = static_cast<std::int16_t>(form.stripSpread);
    DefaultTopStrip(settings) = static_cast<std::int16_t>(form.topStrip);
    DefaultBottomStrip(settings) = static_cast<std::int16_t>(form.bottomStrip);
    // 3. The check boxes, two of them inverted.
    KeepPilesNeat(settings) = flag(form.keepPilesNeat);
    CardsNumberedTopDown(settings) = flag(!form.bottomToTop);
    MatchUnevenGrabs(setup) = flag(form.matchUnevenGrabs);
    PickupSeatsAscending(setup) = flag(!form.seatOneLast);
    PickupDealerInOrder(setup) = flag(form.dealerInOrder);
    // 4. Every cell a number, column by column, "Percent" before "End".
    std::array<int, 4> percent{}, end{};
    for (std::size_t k = 0; k < 4; ++k) {
        const auto p = cellValue(form.percent[k]);
        if (!p) return std::string("Invalid character in Riffle array.");
        const auto e = cellValue(form.end[k]);
        if (!e) return std::string("Invalid character in Riffle array.");
        percent[k] = *p;
        end[k] = *e;
    }
    // 5. The percentages add up to 100.
    if (percent[0] + percent[1] + percent[2] + percent[3] != 100)
        return std::string("Riffle percents do not add to 100%");
    // 6. The end percentages to 100 or 0.
    const int endSum = end[0] + end[1] + end[2] + end[3];
    if (endSum != 100 && endSum != 0) return std::string("Riffle End percents do not add to 100% or 0%");
    // 7. Both rows are stored.
    for (int k = 1; k <= 4; ++k) {
        DefaultRiffle(settings, k) = static_cast<std::int16_t>(percent[static_cast<std::size_t>(k - 1)]);
        RiffleEnd(settings, k) = static_cast<std::int16_t>(end[static_cast<std::size_t>(k - 1)]);
    }
    return std::nullopt;
}

}  // namespace zb::shuffle

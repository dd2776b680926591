// The floating-advantage dialog's decisions: where each of the eight
// sections of the shoe begins (`FloatDeckRanges`, elements 1 to 7; section 1
// always begins at card 1). A start left at 0 is offered as one deck per
// section. Changing a start pushes its neighbours along, so that the starts
// of sections 2 to 8 stay strictly increasing; nothing reaches the set-up
// record until the dialog is saved.
#pragma once

#include <array>

#include "common/records/sim_setup_record.h"

namespace zb::setup {

class FloatingAdvantage {
public:
    static constexpr int kSections = 8;

    explicit FloatingAdvantage(const SimSetupRecord& setup);

    // The start card of section k + 1 (k 1..7), as its spin box `sp99(k)` shows it.
    int start(int k) const { return starts_[static_cast<std::size_t>(k)]; }
    // The range of `sp99(k)`: k + 1 to 408 + k.
    static int minimum(int k) { return k + 1; }
    static int maximum(int k) { return 408 + k; }

    // A change of `sp99(k)`; the value is held within its range.
    void setStart(int k, int value);

    // "Save": the starts into `FloatDeckRanges` 1..7 (element 0 is never written).
    void save(SimSetupRecord& setup) const;

private:
    std::array<int, kSections> starts_{};
};

}  // namespace zb::setup

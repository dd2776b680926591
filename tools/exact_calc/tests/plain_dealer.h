// The dealer's final totals by plain recursion over every card he can draw,
// written apart from the calculator's own way of working them out.
#pragma once

#include <array>

namespace zb::calc::reference {

// Adds to `out` the chance `p` spread over the dealer's final totals when
// he holds `cards` cards totalling `total` (aces as 1) and draws from
// `shoe` (counts by value 1..10): out[17..21], out[22] for a bust and
// out[0] for a natural (the up card `up` and the hole card make 21).
inline void dealerFinals(std::array<int, 11>& shoe, int total, bool ace, int cards, bool hitsSoft17, int up,
                         double p, std::array<double, 23>& out) {
    const int soft = ace && total + 10 <= 21 ? total + 10 : 0;
    const bool stands = total > 21 || total >= 17 || soft >= 18 || (soft == 17 && !hitsSoft17);
    if (cards >= 2 && stands) {
        out[static_cast<std::size_t>(total > 21 ? 22 : (soft ? soft : total))] += p;
        return;
    }
    int left = 0;
    for (int v = 1; v <= 10; ++v)
        left += shoe[static_cast<std::size_t>(v)];
    for (int v = 1; v <= 10; ++v) {
        int& n = shoe[static_cast<std::size_t>(v)];
        if (n == 0) continue;
        const double q = p * n / left;
        if (cards == 1 && ((up == 1 && v == 10) || (up == 10 && v == 1))) {
            out[0] += q;
            continue;
        }
        --n;
        dealerFinals(shoe, total + v, ace || v == 1, cards + 1, hitsSoft17, up, q, out);
        ++n;
    }
}

}  // namespace zb::calc::reference

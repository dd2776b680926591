// The batch page of the Quillam window, as a shipped set-up carries it; see quillam_setups.h.
#include "tools/make_shipped_data/quillam_setups.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "app/quillam/logic/batch_pages.h"
#include "app/quillam/logic/batch_plan.h"
#include "common/records/byte_io.h"

namespace zb::shipped {

void storeQuillamBatch(SetupPair& pair, const QuillamBatch& batch) {
    using namespace zb::quillam::batch;
    SimPage page;
    for (int d : batch.decks) {
        const auto* box = std::find(kDeckBoxes.begin(), kDeckBoxes.end(), d);
        if (box == kDeckBoxes.end()) throw std::logic_error("no deck box for " + std::to_string(d) + " decks");
        page.decks[static_cast<std::size_t>(std::distance(kDeckBoxes.begin(), box))] = true;
    }
    page.players.fill(batch.players);
    for (int r : batch.rules) {
        if (r < 0 || r >= kRuleChoices) throw std::logic_error("no rule choice " + std::to_string(r));
        page.rules[static_cast<std::size_t>(r)] = true;
    }
    page.autoLowest = true;
    page.lowestCount = -1;  // what the automatic choice gives a balanced count
    page.simName = batch.name;
    page.notes = batch.notes;
    storeSimPage(page, pair.sim);
    pair.seat.Reserved2380 = trimRight(pair.seat.SeatPlayName[0]);
}

}  // namespace zb::shipped

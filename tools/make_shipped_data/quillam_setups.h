// The batch page of the Quillam window, as a shipped set-up carries it: the
// deck counts and rule choices the batch plays, stored in the set-up's batch
// block the way the window stores its page, so that the window opens on a
// batch ready to start.
#pragma once

#include <initializer_list>
#include <string>

#include "common/records/setup_pair.h"

namespace zb::shipped {

struct QuillamBatch {
    std::initializer_list<int> decks;  // deck counts played: 1, 2, 4, 6, 8
    int players = 1;                   // at the table, for every deck count
    std::initializer_list<int> rules;  // rule choices 0..7: bit 0 DAS, bit 1 surrender, bit 2 H17
    std::string name;                  // the sim's name
    std::string notes;
};

// Stores the batch page into the set-up's batch block: 50 million rounds an
// item, the lowest count tracked worked out by the window for each deck
// count. Seat 0's playing strategy is shown on the Rules page by the name
// the window's own attach keeps for it.
void storeQuillamBatch(SetupPair& pair, const QuillamBatch& batch);

}  // namespace zb::shipped

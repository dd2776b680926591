// The set-up document: the open configuration's two records, the set-up
// record `CurSimSetup` and the seat record `CurSeatSetup`, that every window
// of the program shares.
//
// The one door for changes: a window or a routine that changes the
// configuration as a whole (opens, creates or restores one, plays it, brings
// it up to date) calls edit(), and every listener of onChanged() is then
// told what kind of change it was. Outside the document the records are
// read only (const references under the program's names); plain logic that
// must change them is called inside edit()'s lambda. The document saves
// nothing: the pair's files are written by the set-up window
// and the run launch as before.
//
// Another configuration's pair is put in place by replace(sim, seats);
// listeners hear SetupChange::Replaced or Edited. There is no undo. Two long-
// lived edit buffers hold writable references by key, and only they: the set-up
// pages' form (pagesSim/pagesSeats, a key only setup::SetupPages can make) and
// the batch viewer's layout cells (quillam::ViewerCellsAccess, which keeps a
// change by settings.update({})).
#pragma once

#include <functional>
#include <utility>

#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"
#include "common/services/change_signal.h"
#include "common/services/door_guard.h"

namespace zb {

namespace setup {
class SetupPages;
}

// What changed: the records were replaced by another configuration's (or a
// restored copy), or fields of the open one were edited.
enum class SetupChange { Replaced, Edited };

class SetupDocument {
public:
    using Changed = ChangeSignal<SetupChange>;
    using Listening = Changed::Listening;

    SetupDocument() = default;
    SetupDocument(const SetupDocument&) = delete;
    SetupDocument& operator=(const SetupDocument&) = delete;

    const SimSetupRecord& CurSimSetup = sim_;      // the open configuration's set-up record
    const SeatSetupRecord& CurSeatSetup = seats_;  // and its seat record

    // `change` changes the two records, then every listener is told `what`.
    // An edit asked for from inside another's `change` is a fault of its
    // caller (door_guard.h).
    void edit(const std::function<void(SimSetupRecord&, SeatSetupRecord&)>& change,
              SetupChange what = SetupChange::Edited) {
        if (change) {
            const DoorGuard::Held held = door_.hold();
            change(sim_, seats_);
        }
        changed_.notify(what);
    }
    // Puts another configuration's pair in place of the open one.
    void replace(const SimSetupRecord& sim, const SeatSetupRecord& seats) {
        edit(
            [&](SimSetupRecord& s, SeatSetupRecord& p) {
                s = sim;
                p = seats;
            },
            SetupChange::Replaced);
    }
    // The set-up pages edit the open configuration field by field while the
    // user works them: their form is a long-lived edit buffer that is the
    // records themselves, so they alone are handed writable references,
    // through this key only they can make.
    class PagesKey {
        friend class setup::SetupPages;
        PagesKey() = default;
    };
    SimSetupRecord& pagesSim(PagesKey) { return sim_; }
    SeatSetupRecord& pagesSeats(PagesKey) { return seats_; }

    [[nodiscard]] Listening onChanged(std::function<void(SetupChange)> listener) {
        return changed_.connect(std::move(listener));
    }

private:
    SimSetupRecord sim_;
    SeatSetupRecord seats_;
    Changed changed_;
    DoorGuard door_{"set-up"};
};

}  // namespace zb

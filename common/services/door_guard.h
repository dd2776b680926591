// The check of a door (the settings' update, the set-up document's edit)
// that no change is asked for while another is being made: a change is one
// short call that changes the record and then tells every listener, and a
// second change made from inside the first would be told before the first
// is whole. Callers work out what they change first and make it in one call.
//
// In builds with assertions (the sanitizer tree the tests run in) a change
// asked for while the door is held throws std::logic_error naming the door;
// without them the change is made as it is asked.
#pragma once

#include <stdexcept>
#include <string>

namespace zb {

class DoorGuard {
public:
    explicit DoorGuard(const char* door) : door_(door) {}
    DoorGuard(const DoorGuard&) = delete;
    DoorGuard& operator=(const DoorGuard&) = delete;

    // Held while a change is being made; let go when it goes.
    class Held {
    public:
        explicit Held(DoorGuard& guard) : guard_(guard), was_(guard.held_) { guard_.held_ = true; }
        ~Held() { guard_.held_ = was_; }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        DoorGuard& guard_;
        bool was_;
    };

    // Takes the door for one change; see above for a door already held.
    [[nodiscard]] Held hold() {
#ifndef NDEBUG
        if (held_)
            throw std::logic_error(std::string("a change of the ") + door_ +
                                   " was asked for while another was being made");
#endif
        return Held(*this);
    }
    bool held() const { return held_; }

private:
    const char* door_;
    bool held_ = false;
};

}  // namespace zb

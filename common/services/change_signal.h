// A change signal: the one place a shared record tells its listeners that it
// changed (the settings service, the set-up document). Its call is notify(),
// not emit(), which Qt takes for a macro.
//
// connect() hands back a Listening that disconnects the listener when it
// goes, so a window that listens keeps the Listening as a member and needs
// no code in its destructor. Listeners are called in the order they
// connected; a listener may disconnect itself or others while it is called
// (those not yet called are then skipped), and one that connects another
// during a call is called from the next change on. The signal must outlive
// its Listenings' use; a Listening that outlives its signal is not allowed.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zb {

template <class... Args>
class ChangeSignal {
    struct Slot {
        std::size_t id;
        std::function<void(Args...)> listener;
    };

public:
    class Listening {
    public:
        Listening() = default;
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;
        Listening(Listening&& other) noexcept { *this = std::move(other); }
        Listening& operator=(Listening&& other) noexcept {
            if (this != &other) {
                disconnect();
                signal_ = std::exchange(other.signal_, nullptr);
                id_ = other.id_;
            }
            return *this;
        }
        ~Listening() { disconnect(); }
        void disconnect() {
            if (signal_) signal_->remove(id_);
            signal_ = nullptr;
        }

    private:
        friend class ChangeSignal;
        Listening(ChangeSignal* signal, std::size_t id) : signal_(signal), id_(id) {}
        ChangeSignal* signal_ = nullptr;
        std::size_t id_ = 0;
    };

    ChangeSignal() = default;
    ChangeSignal(const ChangeSignal&) = delete;
    ChangeSignal& operator=(const ChangeSignal&) = delete;

    [[nodiscard]] Listening connect(std::function<void(Args...)> listener) {
        slots_.push_back({++lastId_, std::move(listener)});
        return Listening(this, lastId_);
    }

    void notify(Args... args) {
        // Ids, not iterators: a listener may connect or disconnect.
        std::vector<std::size_t> ids;
        ids.reserve(slots_.size());
        for (const Slot& slot : slots_) ids.push_back(slot.id);
        for (std::size_t id : ids) {
            for (const Slot& slot : slots_) {
                if (slot.id != id) continue;
                auto listener = slot.listener;  // a copy: the slot may go while it runs
                listener(args...);
                break;
            }
        }
    }

    std::size_t listeners() const { return slots_.size(); }

private:
    void remove(std::size_t id) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it)
            if (it->id == id) {
                slots_.erase(it);
                return;
            }
    }

    std::vector<Slot> slots_;
    std::size_t lastId_ = 0;
};

}  // namespace zb

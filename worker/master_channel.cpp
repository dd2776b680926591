#include "worker/master_channel.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace zb {
namespace {
// Reads per poll at most; what is left is read at the next yield.
constexpr int kMostReads = 16;
}  // namespace

void MasterChannel::apply(const protocol::Message& message) {
    if (const auto* m = std::get_if<protocol::Millions>(&message)) {
        control_.setMillionsTarget(m->target);
    } else if (std::holds_alternative<protocol::Abort>(message)) {
        control_.requestAbort();
    }
}

void MasterChannel::poll() {
    if (masterGone_) return;
    for (int read = 0; read < kMostReads; ++read) {
        pollfd watch{input_, POLLIN, 0};
        const int ready = ::poll(&watch, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        char buffer[1024];
        const ssize_t n = ::read(input_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            // The master closed its end, or died.
            masterGone_ = true;
            control_.requestAbort();
            return;
        }
        for (const std::string& line : lines_.append(std::string_view(buffer, static_cast<std::size_t>(n))))
            if (auto message = protocol::parse(line)) apply(*message);
    }
}

}  // namespace zb

// The worker's ends of the lines it exchanges with its master (worker_protocol.h); see master_channel.h.
#include "worker/master_channel.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

namespace zb {
namespace {
// Reads per poll at most; what is left is read at the next yield.
constexpr int kMostReads = 16;
}  // namespace

void MasterChannel::tell(const protocol::Message& message) {
    if (output_ < 0) return;
    const std::string line = protocol::format(message) + "\n";
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(output_, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The master has gone: nobody reads these lines any more.
            output_ = -1;
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

void MasterChannel::chunkStarting(int chunk) {
    chunksStarted_ = chunk;
    tell(protocol::ChunkStarted{chunk});
}

void MasterChannel::apply(const protocol::Message& message) {
    if (const auto* m = std::get_if<protocol::Millions>(&message)) {
        control_.setMillionsTarget(m->target);
        // The run stops before the first chunk above the target, never in
        // the middle of one it has started.
        tell(protocol::TargetHeld{m->target <= 0 ? m->target : std::max(m->target, chunksStarted_)});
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

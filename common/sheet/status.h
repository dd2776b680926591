// The result of a worksheet operation: done, or refused with a message that
// says what failed. A refused operation has changed nothing.
#pragma once

#include <string>
#include <utility>

namespace zb::sheet {

class [[nodiscard]] Status {
public:
    Status() = default;
    static Status failure(std::string message) { return Status(std::move(message)); }

    bool ok() const { return message_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }

private:
    explicit Status(std::string message)
        : message_(message.empty() ? "The operation failed." : std::move(message)) {}
    std::string message_;
};

}  // namespace zb::sheet

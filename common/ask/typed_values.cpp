// What a window says when it changes a number the user typed to fit its box; see typed_values.h.
#include "common/ask/typed_values.h"

namespace zb {

std::string notNumericMessage(std::string_view label, std::string_view kept) {
    return std::string(label) + " is not numeric: it was set to " + std::string(kept);
}

std::string tooLargeMessage(std::string_view label, std::string_view kept) {
    return std::string(label) + " can be at most " + std::string(kept) + ": it was set to " +
           std::string(kept);
}

std::string tooSmallMessage(std::string_view label, std::string_view kept) {
    return std::string(label) + " must be at least " + std::string(kept) + ": it was set to " +
           std::string(kept);
}

}  // namespace zb

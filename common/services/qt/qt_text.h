// The program's texts, held as UTF-8 std::string, as Qt strings.
#pragma once

#include <QString>
#include <string>

namespace zb {

inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace zb

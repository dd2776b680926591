// The registry writer of the platform the program was first written for (`StoreRegistryValue`,
// `StoreRegistryData`); see settings_registry.h.
#include "platform/qt/settings_registry.h"

#include <QSettings>
#include <QString>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace zb::platform {

namespace {

// The results, as the registry's own codes.
constexpr int kStored = 0;
constexpr int kNoSuchKey = 2;
constexpr int kNotWritten = 5;
constexpr int kWrongValue = 13;

std::string numberText(double number) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, number);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// The value as a 32-bit integer, rounded half to even; nothing for a text
// that is not a number or a number beyond 32 bits.
std::optional<std::int32_t> wholeNumber(const RegistryValue& value) {
    double number = 0;
    if (const auto* text = std::get_if<std::string>(&value)) {
        char* end = nullptr;
        number = std::strtod(text->c_str(), &end);
        if (text->empty() || end != text->c_str() + text->size()) return std::nullopt;
    } else {
        number = std::get<double>(value);
    }
    const double whole = std::nearbyint(number);
    if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
          whole <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

}  // namespace

int StoreRegistryData(QSettings& key, const std::string& valueName, int valueType,
                      const RegistryValue& value) {
    QVariant stored;
    if (valueType == kRegistryString) {
        const auto* text = std::get_if<std::string>(&value);
        stored = QString::fromStdString(text ? *text : numberText(std::get<double>(value)));
    } else if (valueType == kRegistryNumber) {
        const auto number = wholeNumber(value);
        if (!number) return kWrongValue;
        stored = *number;
    } else {
        return kStored;  // a type the writer does not know writes nothing
    }
    key.setValue(QString::fromStdString(valueName), stored);
    key.sync();
    return key.status() == QSettings::NoError ? kStored : kNotWritten;
}

int StoreRegistryValue(RegistryRoot, const std::string& subKeyPath, const std::string& valueName,
                       const RegistryValue& value, int valueType) {
    // The path's parts; "Software" first is where the settings layer keeps
    // every program's settings anyway.
    std::vector<QString> parts;
    for (const QString& part : QString::fromStdString(subKeyPath).split('\\', Qt::SkipEmptyParts))
        parts.push_back(part);
    if (!parts.empty() && parts.front().compare("Software", Qt::CaseInsensitive) == 0)
        parts.erase(parts.begin());
    if (parts.empty()) return kNoSuchKey;
    // Both roots are the user's own settings (see the header).
    QSettings key(QSettings::NativeFormat, QSettings::UserScope, parts.front());
    QStringList group(parts.begin() + 1, parts.end());
    if (!group.isEmpty()) key.beginGroup(group.join('/'));
    return StoreRegistryData(key, valueName, valueType, value);
}

}  // namespace zb::platform

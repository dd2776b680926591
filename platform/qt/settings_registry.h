// The registry writer of the platform the program was first written for
// (`StoreRegistryValue`, `StoreRegistryData`), standing on this desktop's
// settings layer (QSettings in its native format): a key path becomes a
// group of the settings an organisation keeps, a value a key of that group.
//
// "Software\Tolvane\Sub" is the organisation "Tolvane" (the leading
// "Software" is where every program's settings live, which the settings
// layer adds by itself) with the group "Sub". Both roots write the signed-in
// user's settings: the program's data folder is the user's own here, and the
// machine-wide settings need administrator rights, where every write would
// fail unseen. A key that does not exist yet is created. Nothing here throws;
// a write that fails is reported by the result and otherwise ignored, as the
// start-up that writes the data folder's location does.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

class QSettings;

namespace zb::platform {

enum class RegistryRoot { LocalMachine, CurrentUser };

// The value types the writer understands, the registry's own codes.
inline constexpr int kRegistryString = 1;
inline constexpr int kRegistryNumber = 4;

// A value as the caller hands it over: a text or a number.
using RegistryValue = std::variant<std::string, double>;

// Writes one value on an open key: type 1 as text, type 4 as a 32-bit
// integer (a text that is not a number, or a number beyond 32 bits, writes
// nothing and gives a non-zero result). Any other type writes nothing and
// gives 0. The result is 0 once the value is stored.
int StoreRegistryData(QSettings& key, const std::string& valueName, int valueType,
                      const RegistryValue& value);

// Opens `subKeyPath` under `root`, writes the value through
// StoreRegistryData and closes the key. Gives StoreRegistryData's result, or
// a non-zero code when the path names no organisation or the settings
// cannot be written.
int StoreRegistryValue(RegistryRoot root, const std::string& subKeyPath, const std::string& valueName,
                       const RegistryValue& value, int valueType);

// Where the start-up records the data folder: "Loc" under
// "Software\Tolvane" of the machine's root.
inline constexpr const char* kLocationKeyPath = "Software\\Tolvane";
inline constexpr const char* kLocationValueName = "Loc";

}  // namespace zb::platform

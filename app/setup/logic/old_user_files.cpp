// The one-time upgrade of the older product's user files; see old_user_files.h.
#include "app/setup/logic/old_user_files.h"

#include <cstdio>
#include <optional>

#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/records/sim_setup_record.h"
#include "common/records/strategy_files.h"

namespace zb::setup {
namespace fs = std::filesystem;

namespace {

// Converts numbered strategy and set-up files to the newer names, once for each settings record.
// upgradeOldUserFiles tests the mark, takes the strategies, sets and saves the mark, then takes
// the set-ups. Each slot is handled by its own call, which catches its exceptions and files the
// result under written, skipped or failed, so one bad file does not stop the rest. A slot whose
// older file is absent leaves no entry.
constexpr int kSevenCard = 7;
constexpr std::int16_t kOldRedSevenMark = 10000;
constexpr std::int16_t kOnePoint = 10;  // point values are in tenths
// The offset maps slot 8 to number 100 and slot 17 to 109, which is why the next free user number
// is 110.
constexpr int kFirstUserSlot = 8, kLastUserSlot = 17, kUserNumberOffset = 92;
constexpr int kLastOldStrategy = 80;
constexpr int kOldSetupSlots = 10;
constexpr std::int16_t kNextUserStrategy = 110;

bool beginsWithUser(const std::string& name) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It is case-sensitive and needs the blank: "User 3" matches, "Users" does not.
    return name.rfind("User ", 0) == 0;
}

// The first record of an older file, or nothing when the file is missing.
std::optional<Bytes> readFirstRecord(const fs::path& dataFolder, const std::string& name,
                                     std::size_t length) {
    auto file = findFileNoCase(dataFolder, name);
    if (!file) return std::nullopt;
    return readExactFile(*file, length, true);
}

void upgradeStrategy(const fs::path& dataFolder, int slot, OldFileUpgrade& result) {
    const std::string oldName = "US" + std::to_string(slot) + ".BIN";
    try {
        auto bytes = readFirstRecord(dataFolder, oldName, PlayStrategyRecord::kSize);
        if (!bytes) return;
        // fromBytes is given exactly one record's length, whatever length was read.
        bytes->resize(PlayStrategyRecord::kSize);
        PlayStrategyRecord strategy = PlayStrategyRecord::fromBytes(*bytes);
        convertRedSeven(strategy);
        // The name rule applies to slots 8 to 17 only; a strategy in another slot is converted
        // even if its name begins with "User ".
        const bool userSlot = slot >= kFirstUserSlot && slot <= kLastUserSlot;
        if (userSlot && beginsWithUser(strategy.StrategyName)) {
            result.skipped.push_back(oldName);
            return;
        }
        const int number = userSlot ? slot + kUserNumberOffset : slot;
        const std::string newName = strategy_files::playFileName(number, strategy_files::kCapitalExtension);
        fs::path target = dataFolder / newName;
        // An existing file whose name differs only in case is taken as the target, so that it is
        // replaced and no second file appears beside it.
        if (auto existing = findFileNoCase(dataFolder, newName)) target = *existing;
        // Record 1 is replaced; whatever the file holds behind it stays.
        Bytes image = strategy.toBytes();
        std::error_code ec;
        if (fs::exists(target, ec)) {
            Bytes old = readWholeFile(target);
            if (old.size() > image.size()) image.insert(image.end(), old.begin() + image.size(), old.end());
        }
        writeFileAtomic(target, image);
        result.written.emplace_back(oldName, target.filename().string());
    } catch (const std::exception& e) {
        result.failed.emplace_back(oldName, e.what());
    }
}

void upgradeSetup(const fs::path& dataFolder, int slot, OldFileUpgrade& result) {
    // Room for two digits and the terminating NUL, enough for slots 1 to 10 ("01" to "10").
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", slot);
    const std::string setupName = std::string("setup") + digits + ".zb";
    const std::string seatName = std::string("simcfg") + digits + ".bin";
    try {
        if (!findFileNoCase(dataFolder, setupName)) return;
        auto seatBytes = readFirstRecord(dataFolder, seatName, SeatSetupRecord::kSize);
        // A set-up needs both files. No set-up file means an empty slot and returns quietly above,
        // but a set-up file without its seat file is reported as failed.
        if (!seatBytes) throw FileError(dataFolder / seatName, "the file is missing");
        seatBytes->resize(SeatSetupRecord::kSize);
        SeatSetupRecord seat = SeatSetupRecord::fromBytes(*seatBytes);
        if (beginsWithUser(seat.SetupName)) {
            result.skipped.push_back(setupName);
            return;
        }
        // The stem has to be taken before the seat record is moved into the pair below.
        const std::string stem = setupFileStem(trimBlanks(seat.SetupName));
        auto simBytes = readFirstRecord(dataFolder, setupName, SimSetupRecord::kSize);
        simBytes->resize(SimSetupRecord::kSize);
        SetupPair pair{SimSetupRecord::fromBytes(*simBytes), std::move(seat)};
        saveSetupPair(dataFolder, stem, pair);
        result.written.emplace_back(setupName, stem);
    } catch (const std::exception& e) {
        result.failed.emplace_back(setupName, e.what());
    }
}

}  // namespace

bool convertRedSeven(PlayStrategyRecord& strategy) {
    if (strategy.CardValues[kSevenCard] != kOldRedSevenMark) return false;
    // The copy comes before the sevens are set, since it also carries the 10000 mark into the
    // black seven, which is then overwritten with 0. Afterwards the seven holds 10, so a second
    // call finds no mark and returns false.
    for (int card = 1; card <= 10; ++card)
        strategy.BlackCardValues[card] = strategy.CardValues[card];
    strategy.SeparateRedBlack = -1;
    strategy.CardValues[kSevenCard] = kOnePoint;
    strategy.BlackCardValues[kSevenCard] = 0;
    return true;
}

OldFileUpgrade upgradeOldUserFiles(SettingsRecord& settings, const fs::path& dataFolder,
                                   const std::function<void()>& saveSettings) {
    OldFileUpgrade result;
    if (settings.SettingsInitialised != 0) return result;
    result.ran = true;
    // 1. Defaults of the settings that the older product did not have.
    settings.TableIndexHigh = 99;
    settings.TableIndexLow = -99;
    settings.ChartTitle = "Summary Chart";
    // 2. Strategies of the user slots 8 to 17, then all the others up to 80.
    for (int slot = kFirstUserSlot; slot <= kLastUserSlot; ++slot)
        upgradeStrategy(dataFolder, slot, result);
    for (int slot = 0; slot <= kLastOldStrategy; ++slot)
        if (slot < kFirstUserSlot || slot > kLastUserSlot) upgradeStrategy(dataFolder, slot, result);
    // 3. The mark, saved before the set-ups are touched.
    settings.SettingsInitialised = -1;
    settings.LastUserStrategy = kNextUserStrategy;
    // An exception from the save leaves the function before any set-up is converted. An empty
    // function is allowed; the mark is then set only in the record in memory.
    if (saveSettings) saveSettings();
    // 4. The numbered set-up slots become named pairs.
    for (int slot = 1; slot <= kOldSetupSlots; ++slot)
        upgradeSetup(dataFolder, slot, result);
    return result;
}

}  // namespace zb::setup

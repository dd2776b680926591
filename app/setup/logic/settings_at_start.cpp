// The settings file as the program starts on it; see settings_at_start.h.
#include "app/setup/logic/settings_at_start.h"

#include <algorithm>
#include <functional>
#include <system_error>

#include "app/strategy/logic/thread_setting.h"
#include "common/records/byte_count.h"
#include "common/records/file_io.h"

namespace zb::setup {

namespace {

// One field a window sets only within a range: how it is described to the
// user, whether a value is one the window could have stored, and its default
// (what a new data folder holds).
struct RangedField {
    // Goes into the user's message with the rejected value after it in brackets, so it reads as a
    // noun phrase without an article change or full stop.
    const char* description;
    // Widened to 64 bits, so that one table serves fields of whatever integer width the record
    // stores.
    std::function<std::int64_t(const SettingsRecord&)> value;
    // False sends the field to putBack, so the default written there has to pass this test. In the
    // table below each default is 0, and each test accepts 0.
    std::function<bool(std::int64_t)> allowed;
    std::function<void(SettingsRecord&)> putBack;
};

// Both ends belong to the range: 0 and 8 pass for 0 to 8, 9 does not.
bool within(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

// The results window's Updates choices, in seconds (0: never chosen, 5).
bool isUpdatesChoice(std::int64_t seconds) {
    // The values have gaps, so a range test would not do: 7 lies between 5 and 10 and is still
    // rejected.
    constexpr std::int64_t kChoices[] = {0, 2, 3, 4, 5, 10, 15, 30};
    return std::find(std::begin(kChoices), std::end(kChoices), seconds) != std::end(kChoices);
}

// The stop mark of a multi-sim, above every step number.
constexpr std::int64_t kMultiSimStopped = 9999;
constexpr std::int64_t kMostDecks = 8;

const std::vector<RangedField>& rangedFields() {
    // Built on the first call and shared afterwards. The order of the entries is the order in
    // which the user's message lists the fields.
    static const std::vector<RangedField> kFields{
        {"the results window's update interval (seconds)",
         [](const SettingsRecord& s) { return s.RefreshChoice; }, isUpdatesChoice,
         [](SettingsRecord& s) { s.RefreshChoice = 0; }},
        {"the number of threads for runs", [](const SettingsRecord& s) { return s.ThreadsSetting; },
         [](std::int64_t v) {
             // 0 is tested apart from the range, so that the default passes whatever the lowest
             // setting is.
             return v == 0 ||
                    within(v, strategy::threads::kLowestSetting, strategy::threads::kHighestSetting);
         },
         [](SettingsRecord& s) { s.ThreadsSetting = 0; }},
        {"the last archive number", [](const SettingsRecord& s) { return s.LastArchiveNumber; },
         [](std::int64_t v) { return v >= 0; }, [](SettingsRecord& s) { s.LastArchiveNumber = 0; }},
        {"the un-zip counter", [](const SettingsRecord& s) { return s.UnzipArchiveNumber; },
         [](std::int64_t v) { return v >= 0; }, [](SettingsRecord& s) { s.UnzipArchiveNumber = 0; }},
        {"the deck count of the strategy tables", [](const SettingsRecord& s) { return s.TableDecks; },
         [](std::int64_t v) { return within(v, 0, kMostDecks); },
         [](SettingsRecord& s) { s.TableDecks = 0; }},
        {"the multi-sim step", [](const SettingsRecord& s) { return s.MultiSimRunNumber; },
         [](std::int64_t v) { return within(v, 0, kMultiSimStopped); },
         [](SettingsRecord& s) { s.MultiSimRunNumber = 0; }},
        {"the print orientation", [](const SettingsRecord& s) { return s.PrintOrientation; },
         [](std::int64_t v) { return within(v, 0, 1); }, [](SettingsRecord& s) { s.PrintOrientation = 0; }},
    };
    return kFields;
}

// Finds a name not yet taken, in the file's own folder: "x.dat" gives "x.dat.unreadable", then
// "x.dat.unreadable-2", "x.dat.unreadable-3" and so on, so earlier kept copies are not replaced.
// Nothing is created here; the caller does the renaming.
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".unreadable";
    // With an error code a failed existence test returns false, which ends the search instead of
    // throwing.
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += ".unreadable-" + std::to_string(n);
    }
    return aside;
}

}  // namespace

std::vector<std::string> putBackOutOfRange(SettingsRecord& record) {
    std::vector<std::string> putBack;
    for (const RangedField& field : rangedFields()) {
        const std::int64_t value = field.value(record);
        if (field.allowed(value)) continue;
        // The text takes the value read before the reset, so the user sees what the file held and
        // not the default.
        putBack.push_back(std::string(field.description) + " (" + std::to_string(value) + ")");
        field.putBack(record);
    }
    return putBack;
}

namespace {

// The most fields a message names one by one.
constexpr std::size_t kFieldsNamed = 6;

// A settings file cut short: every field it holds whole is kept, the others
// read as in new settings; the fields not kept are named.
SettingsRecord keepWholeFields(const Bytes& data, std::vector<std::string>& notKept) {
    // The end of the furthest field that lies whole in the data. With 100 bytes, a field at offset
    // 96 of size 4 ends at 100 and is kept; one at offset 98 of size 4 would end at 102 and is
    // not.
    std::size_t kept = 0;
    for (const RecordField& field : SettingsRecord::layout()) {
        if (field.offset + field.size <= data.size()) {
            kept = std::max(kept, field.offset + field.size);
            continue;
        }
        const std::string name = field.name;
        // Fields with "Spare" in their name are dropped like the others but not reported to the
        // user.
        if (name.find("Spare") == std::string::npos) notKept.push_back(name);
    }
    // Full record size, zero-filled: a field cut in the middle stays zero rather than holding half
    // a value. The caller passes fewer bytes than this, so the copy fits.
    Bytes image(SettingsRecord::kSize, 0);
    std::copy_n(data.begin(), std::min(kept, data.size()), image.begin());
    return SettingsRecord::fromBytes(std::move(image));
}

}  // namespace

// A missing file gives new settings without a message. Unreadable, blank and cut files each give a
// message; only the unreadable and the cut ones are renamed. FileError leaves this function when
// that renaming fails.
SettingsAtStart readSettingsAtStart(const std::filesystem::path& file) {
    SettingsAtStart start;
    const std::string name = "\"" + file.filename().string() + "\"";
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    Bytes data;
    std::string unreadable;
    try {
        if (exists) data = readWholeFile(file);
    } catch (const FileError& e) {
        unreadable = e.what();
    }
    // Has to run before a message is composed, since the messages quote start.keptAside. A failed
    // renaming throws, so the start does not go on with the file still under its usual name.
    const auto keepAside = [&] {
        start.keptAside = asideName(file);
        std::error_code renamed;
        std::filesystem::rename(file, start.keptAside, renamed);
        if (renamed)
            throw FileError(file, "the file cannot be read, nor kept aside (" + renamed.message() + ")");
    };
    if (!unreadable.empty()) {
        keepAside();
        start.record = SettingsRecord();
        start.message = "The settings could not be read (" + unreadable + "). The file was kept as \"" +
                        start.keptAside.filename().string() + "\" and the program starts with new settings.";
        return start;
    }
    // An empty file, or one of zero bytes only, holds no setting at all.
    if (exists && std::all_of(data.begin(), data.end(), [](std::uint8_t b) { return b == 0; })) {
        // all_of is true for an empty range, so a file without bytes comes here too. The test of
        // exists keeps out a missing file, whose data is just as empty.
        start.record = SettingsRecord();
        start.message =
            "The settings file " + name +
            (data.empty() ? " was empty" : " held nothing but zero bytes (" + byteCount(data.size()) + ")") +
            "; the program starts with new settings.";
        return start;
    }
    if (exists && data.size() < SettingsRecord::kSize) {
        std::vector<std::string> notKept;
        start.record = keepWholeFields(data, notKept);
        keepAside();
        start.message = "The settings file " + name + " was cut short (" + groupedCount(data.size()) +
                        " of " + byteCount(SettingsRecord::kSize) +
                        "): every setting read whole was kept; the settings after them start as new";
        if (!notKept.empty()) {
            start.message += " (";
            // With nine fields not kept, six are named and "and 3 more" follows.
            for (std::size_t i = 0; i < notKept.size() && i < kFieldsNamed; ++i)
                start.message += (i == 0 ? "" : ", ") + notKept[i];
            if (notKept.size() > kFieldsNamed)
                start.message += " and " + std::to_string(notKept.size() - kFieldsNamed) + " more";
            start.message += ")";
        }
        start.message += ". The cut file was kept as \"" + start.keptAside.filename().string() + "\".";
    } else {
        // The bytes read above served only the checks; a file of full length or longer is read
        // again by the record's own reader, outside the try block.
        start.record = exists ? readSettingsFile(file) : SettingsRecord();
    }
    // Runs for cut, whole and missing files alike; the earlier returns skip it because they hand
    // back a fresh record. A cut file can therefore bring two messages, parted by a line break.
    start.putBack = putBackOutOfRange(start.record);
    if (!start.putBack.empty()) {
        if (!start.message.empty()) start.message += "\n";
        start.message += "These settings were out of range and were put back to their defaults: ";
        for (std::size_t i = 0; i < start.putBack.size(); ++i)
            start.message += (i == 0 ? "" : "; ") + start.putBack[i];
        start.message += ".";
    }
    return start;
}

}  // namespace zb::setup

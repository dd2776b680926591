// The batch window's archive page; see sims_tree.h.
#include "app/quillam/logic/sims_tree.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <variant>

#include "app/quillam/analysis/date_form.h"
#include "app/quillam/logic/batch_window_logic.h"
#include "common/records/quillam_table_record.h"

namespace zb::quillam::sims {

namespace fs = std::filesystem;

namespace {

// Lists the archived batch sims of a data folder and carries out the page's commands on them.
// simNumber is the gate: a file name it cannot read is neither listed, deleted nor unpacked here.
// The decide functions look only at the selection and answer with keys or a message, while the
// functions that touch the disk take such a key. Viewing and uploading both unpack the sim first,
// into the same table file of the data folder, so each replaces what the one before left there.
// Nothing is remembered between calls; the folder and its log hold the state.
constexpr std::int32_t kLargestSimNumber = 32767;
constexpr double kSecondsPerDay = 86400.0;

std::string lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // Text of blanks alone has no first character to cut from, so it returns early. Only the space
    // counts as a blank; tabs and NULs stay.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

std::string withThousands(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    const int count = static_cast<int>(digits.size());
    for (int i = 0; i < count; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 has
        // seven, so commas fall before i = 1 and i = 4, giving 1,234,567. The sign is kept out of
        // the count and put back at the end.
        if (i > 0 && (count - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return value < 0 ? "-" + out : out;
}

bool endsWithSzp(const std::string& key) {
    return key.size() >= 4 && lower(key.substr(key.size() - 4)) == ".szp";
}

// A half to the even whole number.
long long roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    long long whole = static_cast<long long>(floor);
    // 2.5 stays 2 and 3.5 becomes 4. Floor keeps the fraction positive below zero too, so -2.5
    // starts from -3, which is odd, and ends at -2. Testing against != 0 matters because -3 % 2 is
    // -1.
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

}  // namespace

// ---- The tree ----

std::optional<std::int32_t> simNumber(const std::string& key) {
    // Seven characters is the shortest name, "sl1.SZP". The length test comes first so that the
    // substr calls here and below stay within the text.
    if (key.size() < 7 || lower(key.substr(0, 2)) != "sl" || !endsWithSzp(key)) return std::nullopt;
    // Six characters are not digits: two in front and four behind. "sl12.SZP" has eight, which
    // leaves "12".
    const std::string digits = key.substr(2, key.size() - 6);
    // At most five digits keeps stoi from overflowing; the range test below then refuses values
    // such as 40000. Leading zeros pass, so "sl007.SZP" reads as 7.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    for (const char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const std::int32_t number = std::stoi(digits);
    if (number < 1 || number > kLargestSimNumber) return std::nullopt;
    return number;
}

std::string roundsPart(float rounds) {
    // Only an exact zero is left out: 0.4 still shows as " (0)", and 1.2 thousand million shows as
    // " (1,200,000,000)". A float holds every whole number only up to 16,777,216, so larger counts
    // show the nearest value it can hold.
    if (rounds == 0.0f) return {};
    // A whole number with separators, however many.
    return " (" + withThousands(roundHalfEven(rounds)) + ")";
}

std::string notesPart(const std::string& notes) {
    // The NUL is tested apart because trimBlanks removes spaces only and would keep such notes as
    // text.
    if (notes.empty() || notes[0] == '\0') return {};
    const std::string trimmed = trimBlanks(notes);
    if (trimmed.empty()) return {};
    return " [" + trimmed + "]";
}

std::string nodeText(const ArchiveLogRecord& record, std::int16_t sortOrder, const std::string& dateForm) {
    const CivilDateTime when = civilFromOleDate(record.ArchiveDate);
    const std::string date = dateByForm(when, dateForm.empty() ? "yy/MM/dd" : dateForm);
    const std::string time = twoDigits(when.hour) + ":" + twoDigits(when.minute);
    const std::string name = trimBlanks(record.ArchiveName);
    // Both parts bring their own leading blank or are empty, so the tail can be appended without a
    // separator.
    const std::string tail = roundsPart(record.ArchiveRounds) + notesPart(record.ArchiveNotes);
    if (sortOrder == 0) return name + " - " + trimBlanks(date + " " + time) + tail;
    // Order 0 gives "name - date time", any other order "date time - name", each followed by the
    // same tail.
    return trimBlanks(date + " " + time + " - " + name) + tail;
}

SimsTree buildSimsTree(const fs::path& dataFolder, std::int16_t sortOrder, const std::string& dateForm) {
    SimsTree tree;
    tree.descending = sortOrder == 1;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing: the loop ends and
    // the tree holds what was read so far, possibly nothing.
    for (fs::directory_iterator it(dataFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string key = it->path().filename().string();
        const auto number = simNumber(key);
        if (!number) continue;
        ArchiveLogRecord record;
        try {
            // When no record comes back, the blank one stays and its kind decides below, as with
            // any other record.
            if (auto read = readArchiveLog(dataFolder, *number)) record = *read;
        } catch (...) {
            continue;  // an index that cannot be read lists nothing
        }
        SimNode node{key, nodeText(record, sortOrder, dateForm), *number, record.ArchiveDate,
                     trimBlanks(record.ArchiveName)};
        // A sim of any other kind goes into neither list, although its file is in the folder.
        if (record.ArchiveKind == "Y")
            tree.user.push_back(std::move(node));
        else if (record.ArchiveKind == "Z")
            tree.included.push_back(std::move(node));
    }
    // The text of a date no longer sorts as the date does (5/3/24 after
    // 12/1/23): the date-first orders compare the dates themselves.
    const auto before = [&](const SimNode& a, const SimNode& b) {
        // Under order 0 this settles the matter unless the names are equal. The other orders skip
        // it and start with the date, then use name and text to break ties.
        if (sortOrder == 0 && a.name != b.name) return a.name < b.name;
        if (a.date != b.date) return a.date < b.date;
        if (a.name != b.name) return a.name < b.name;
        return a.text < b.text;
    };
    const auto order = [&](const SimNode& a, const SimNode& b) {
        // Descending swaps the arguments instead of negating the result, because a negated test
        // would call equal nodes smaller than each other, which a sort must not be given. The swap
        // also turns the ties round, so sims of the same date run from the last name to the first.
        return tree.descending ? before(b, a) : before(a, b);
    };
    std::stable_sort(tree.user.begin(), tree.user.end(), order);
    std::stable_sort(tree.included.begin(), tree.included.end(), order);
    return tree;
}

// ---- The selection ----

bool isMajorCategory(const std::string& key) {
    static const std::array<const char*, 9> kCategories{"Archives",
                                                        "Basic Simulations",
                                                        "Multi-Simulations",
                                                        "Imported Simulations",
                                                        "Quillam It! Simulations",
                                                        "Included Simulations",
                                                        "User Simulations",
                                                        "Old Simulations",
                                                        "Batch Simulations"};
    // The comparison is by content and exact, so a different letter case does not match.
    return std::any_of(kCategories.begin(), kCategories.end(), [&](const char* c) { return key == c; });
}

// Children are looked at as well, so a parent whose own key is not on the list is still refused
// when a category lies directly below it. Deeper levels are not searched. An empty selection
// passes, so callers must test for that themselves before using selection[0].
bool CheckSSTX(const Selection& selection) {
    for (const SelectedNode& node : selection) {
        if (isMajorCategory(node.key)) return false;
        for (const std::string& child : node.childKeys)
            if (isMajorCategory(child)) return false;
    }
    return true;
}

namespace {

Decision stop(std::string message) {
    Decision d;
    d.message = std::move(message);
    return d;
}

Decision goWith(std::string key) {
    Decision d;
    d.go = true;
    d.key = std::move(key);
    return d;
}

// Export and Upload: one sim, no category.
Decision decideOneFile(const Selection& selection) {
    if (selection.empty()) return stop(kClickFileFirst);
    if (!CheckSSTX(selection)) return stop(kMajorCategory);
    // A single node that has children stands for several sims, so it is refused like a multiple
    // selection.
    if (selection.size() > 1 || !selection[0].childKeys.empty()) return stop(kNotMultiple);
    return goWith(selection[0].key);
}

}  // namespace

Decision decideView(const Selection& selection) {
    if (!CheckSSTX(selection)) return stop(kMajorCategory);
    if (selection.empty()) return stop(kClickSimFirst);
    // With several nodes selected, the first one is viewed and the rest are ignored.
    return goWith(selection[0].key);
}

Decision decideDelete(const Selection& selection) {
    if (!CheckSSTX(selection)) return stop(kMajorCategory);
    if (selection.empty()) return stop(kClickSimFirst);
    Decision d;
    d.go = true;
    const bool one = selection.size() == 1 && selection[0].childKeys.empty();
    d.question = one ? kDeleteOne : kDeleteMany;
    for (const SelectedNode& node : selection) {
        // A node with children stands for its children and its own key is not used. Selecting a
        // parent of sl1.SZP and sl2.SZP together with sl2.SZP itself gives two keys, since the
        // search below drops repeats.
        const std::vector<std::string> keys = node.childKeys.empty() ? std::vector{node.key} : node.childKeys;
        for (const std::string& key : keys)
            if (simNumber(key) && std::find(d.keys.begin(), d.keys.end(), key) == d.keys.end())
                d.keys.push_back(key);
    }
    return d;
}

Decision decideNote(const Selection& selection) {
    if (selection.empty()) return stop(kClickSimFirst);
    if (!CheckSSTX(selection)) return stop(kMajorCategory);
    if (selection.size() > 1 || !selection[0].childKeys.empty()) return stop(kOneNoteAtATime);
    return goWith(selection[0].key);
}

Decision decideExport(const Selection& selection) {
    return decideOneFile(selection);
}

Decision decideUpload(const Selection& selection) {
    Decision d = decideOneFile(selection);
    // Testing go first guarantees that selection[0] exists. The refusal is a fresh Decision, so
    // the key already found is not passed on.
    if (d.go && selection[0].parentKey != kUserKey) return stop(kOnlyUserUpload);
    return d;
}

void deleteSims(const fs::path& dataFolder, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // A key that passes holds only "sl", digits and ".SZP", with no path separator, so the
        // path below names an entry directly in the data folder. An absolute path joined with /
        // would replace the folder altogether.
        if (!simNumber(key)) continue;
        std::error_code error;
        fs::remove(dataFolder / key, error);
    }
}

// ---- Viewing ----

bool viewableKind(const std::string& kind) {
    return kind == "Z" || kind == "Y" || kind == "N" || kind == "U" || kind == "C";
}

namespace {

ViewOpening readOpened(const fs::path& dataFolder, const std::string& key, std::int32_t number) {
    ViewOpening out;
    out.key = key;
    try {
        if (auto record = readArchiveLog(dataFolder, number)) out.record = *record;
    } catch (const std::exception& e) {
        out.message = e.what();
        return out;
    }
    // A kind that is not viewable leaves open false and the message empty, which is the silent
    // ending.
    out.open = viewableKind(out.record.ArchiveKind);
    return out;
}

}  // namespace

ViewOpening openSim(const fs::path& dataFolder, const std::string& key) {
    const auto number = simNumber(key);
    // A key that is no sim name is reported like a missing archive, without touching the disk.
    if (!number) return ViewOpening{false, ZipResult{zip_code::kArchiveMissing, key}.message(), key, {}};
    // Unpacking comes before the record is read, so a sim whose kind is then refused has already
    // replaced the table file in the data folder.
    const ZipResult unpacked = batch::unpackBatchArchive(dataFolder, *number);
    if (!unpacked.ok()) return ViewOpening{false, unpacked.message(), key, {}};
    return readOpened(dataFolder, key, *number);
}

ViewOpening openPrevious(const fs::path& dataFolder, const std::string& lastQuillamArchive) {
    // The empty test must come first, because the next one reads the first character.
    if (lastQuillamArchive.empty() || lastQuillamArchive[0] == '\0' || trimBlanks(lastQuillamArchive).empty())
        return ViewOpening{false, kNoPrevious, {}, {}};
    const std::string name = trimBlanks(lastQuillamArchive);
    const auto number = simNumber(name);
    if (!number) return ViewOpening{false, kNoPreviousFile, name, {}};
    const ZipResult unpacked = batch::unpackBatchArchive(dataFolder, *number);
    // Only a missing archive gets the "previous" wording; one that is there but cannot be unpacked
    // keeps its own error code in the message.
    if (unpacked.code == zip_code::kArchiveMissing) return ViewOpening{false, kNoPreviousFile, name, {}};
    if (!unpacked.ok()) return ViewOpening{false, unpacked.message(), name, {}};
    return readOpened(dataFolder, name, *number);
}

// ---- Upload ----

std::string uploadStamp(int month, int day, double secondsSinceMidnight) {
    // Nothing is padded: month 3, day 7 and 45296.5 seconds give "3745296", the half going to the
    // even number.
    return std::to_string(month) + std::to_string(day) + std::to_string(roundHalfEven(secondsSinceMidnight));
}

std::string uploadStampOf(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    // tm_mon counts from 0, hence the + 1. The remainder only matters for a leap second at the end
    // of the day, where 86400 becomes 0.
    return uploadStamp(local.tm_mon + 1, local.tm_mday, std::fmod(seconds, kSecondsPerDay));
}

UploadCopy copyForUpload(const fs::path& dataFolder, const std::string& key, const fs::path& documents,
                         const std::string& stamp, const std::string& uploadAddress,
                         const std::string& uploadedSimsAddress) {
    UploadCopy out;
    const auto number = simNumber(key);
    if (!number) {
        out.message = ZipResult{zip_code::kArchiveMissing, key}.message();
        return out;
    }
    const ZipResult unpacked = batch::unpackBatchArchive(dataFolder, *number);
    if (!unpacked.ok()) {
        out.message = unpacked.message();
        return out;
    }
    std::error_code error;
    if (documents.empty() || !fs::is_directory(documents, error)) {
        out.message = "The documents folder could not be found; nothing was copied.";
        return out;
    }
    const std::string fileName = "z" + stamp + ".szz";
    const fs::path target = documents / fileName;
    const fs::path aside = documents / (fileName + ".part");
    // The copy is made under a ".part" name and renamed when complete, so the final name does not
    // appear on a half-written file. A failed copy skips the rename, and the one test below covers
    // both steps and clears up the partial file.
    fs::copy_file(dataFolder / quillam_file::kFileName, aside, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(aside, target, error);
    if (error) {
        fs::remove(aside, error);
        out.message = "Could not copy the sim to " + target.string() + "; nothing was copied.";
        return out;
    }
    out.ok = true;
    out.copy = target;
    out.message =
        "File " + fileName +
        " has been placed in your My Documents directory. To upload this file to ZbQm, go to " +
        uploadAddress +
        " on the Internet. Drag and drop the file, or click Choose Files to upload. It can take up to "
        "a day for it to appear. You can use the file from " +
        uploadedSimsAddress + " using sims file " + stamp + ".";
    return out;
}

// ---- Addresses ----

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as not set, so the defaults apply to it too.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

WebAddresses webAddresses(EnvironmentLookup lookup) {
    // A null lookup is allowed and leaves every address at its default.
    const auto get = [&](const char* name) { return lookup ? lookup(name) : std::nullopt; };
    std::string site = get("ZB_MAKER_SITE").value_or("https://www.orvanta.example");
    // Trailing slashes go because the paths below begin with one. The upload and conditions
    // addresses are used exactly as the environment gives them.
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    WebAddresses out;
    out.archivesPage = site + "/zbqmArchivesV3.htm";
    out.uploadService = get("ZB_UPLOAD_SERVICE").value_or(site + "/upload");
    out.uploadedSims = site + "/uploadedsims";
    out.conditionsHost = get("ZB_CONDITIONS_SERVICE").value_or("");
    return out;
}

}  // namespace zb::quillam::sims

#include "common/archive/archive_exchange.h"

namespace zb::quillam::sims {

SimTransfer importSim(const std::filesystem::path& dataFolder, const std::filesystem::path& exchangeFile,
                      const std::function<std::int32_t()>& takeNumber) {
    ImportRequest request;
    request.dataFolder = dataFolder;
    request.exchangeFile = exchangeFile;
    request.mode = ImportMode::Batch;
    request.takeNumber = takeNumber;
    request.runFileLimit = quillam_file::kLongestFile;
    const ImportOutcome outcome = importExchangeFile(request);
    SimTransfer out;
    // Returning here, before the removal below, is what keeps the exchange file after a failed
    // import.
    if (outcome.result != ImportOutcome::Result::Imported) {
        out.message = outcome.message;
        return out;
    }
    std::error_code error;
    std::filesystem::remove(exchangeFile, error);  // a failure is passed over
    out.ok = true;
    out.number = outcome.number;
    out.message = "Done.";
    return out;
}

SimTransfer exportSim(const std::filesystem::path& dataFolder, const std::string& key,
                      const std::filesystem::path& target) {
    const ExportOutcome outcome = exportArchivedRun(dataFolder, key, target);
    SimTransfer out;
    out.ok = outcome.ok;
    out.message = outcome.message;
    // The number comes from the key alone, whether or not the export worked; 0 means the key is no
    // sim name.
    out.number = simNumber(key).value_or(0);
    return out;
}

}  // namespace zb::quillam::sims

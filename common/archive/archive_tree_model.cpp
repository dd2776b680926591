// What the archive browser shows; see archive_tree_model.h.
#include "common/archive/archive_tree_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "common/archive/run_archive.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"

namespace zb {
namespace fs = std::filesystem;

namespace {

// Turns archive file names and their "ARC.LOG" records into the tree the browser shows. The folder
// version of buildArchiveTree lists the files, loads the index once and passes lookups to the
// other version, which takes the number from each name, fetches its record and picks a branch by
// the record's kind. Builder keeps all nodes in one vector and links them by index, so a parent
// must be added before its children. Sorting comes last, in finish, when every label is known.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

std::string formatArchiveDate(double oleDate) {
    if (!oleDateInRange(oleDate)) return "-";
    const CivilDateTime c = civilFromOleDate(oleDate);
    char buf[16];
    // Only the last two digits of the year are shown, so 5 March 2024 becomes "24/03/05".
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", ((c.year % 100) + 100) % 100, c.month, c.day);
    return buf;
}

std::string formatArchiveTime(double oleDate) {
    if (!oleDateInRange(oleDate)) return "-";
    const CivilDateTime c = civilFromOleDate(oleDate);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", c.hour, c.minute);
    return buf;
}

std::string formatArchiveRounds(double rounds) {
    const double r = rounds;
    // A damaged record may hold rounds that no run plays.
    if (!std::isfinite(r) || r < 0) return "-";
    // A whole number with separators, however many rounds.
    const long long whole = std::llround(std::min(r, 9e18));
    std::string digits = std::to_string(whole);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: "1234567"
        // gets one before the 2 and one before the 5, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Accepts "sl", digits and the extension in any letter case: "SL12.szp" with ".SZP" gives 12. Any
// other name gives nothing, which is how callers tell archives from other files.
std::optional<int32_t> archiveNumberOf(const std::string& fileName, const std::string& extension) {
    const std::string low = foldCase(fileName);
    const std::string ext = foldCase(extension);
    // The length test comes first so that at least one character is left for the number and the
    // substr calls stay within the name.
    if (low.size() <= 2 + ext.size() || low.rfind("sl", 0) != 0 || low.substr(low.size() - ext.size()) != ext)
        return std::nullopt;
    const std::string digits = fileName.substr(2, fileName.size() - 2 - ext.size());
    // Ten digits at most keep stoll from overflowing. The range test after it then rejects values
    // such as 9999999999 that do not fit an int32_t.
    if (digits.empty() || digits.size() > 10 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const long long n = std::stoll(digits);
    if (n < 1 || n > 2147483647LL) return std::nullopt;
    return static_cast<int32_t>(n);
}

// Searches all nodes in turn and compares keys exactly, including letter case.
int ArchiveTreeModel::find(const std::string& key) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].key == key) return static_cast<int>(i);
    return -1;
}

namespace {

// Nodes are referred to by index because the vector may move them as it grows. An index stays
// valid, a reference does not.
class Builder {
public:
    explicit Builder(const ArchiveTreeOptions& o) : opt(o) {}

    // Adds a node under `parent` unless its key exists; returns the node.
    int group(const std::string& key, const std::string& text, int parent, int sort) {
        // When the key exists, the node keeps its first text, parent and sort order, and the new
        // arguments are ignored. This lets each run ask for its group without knowing whether an
        // earlier run made it.
        if (int existing = model.find(key); existing >= 0) return existing;
        ArchiveTreeNode n;
        n.key = key;
        n.text = text;
        n.parent = parent;
        n.selectedImage = parent < 0 ? -1 : 10;
        return add(std::move(n), sort);
    }

    // Unlike group, this does not look for an existing key, so each file must be passed once.
    void entry(const std::string& key, const std::string& text, int parent) {
        ArchiveTreeNode n;
        n.key = key;
        n.text = text;
        n.parent = parent;
        n.image = 1;
        n.bold = false;
        n.isEntry = true;
        add(std::move(n), 0);
    }

    ArchiveTreeModel finish() {
        for (std::size_t i = 0; i < model.nodes.size(); ++i) {
            auto& kids = model.nodes[i].children;
            const int s = sortOf[i];
            if (s == 0) continue;
            // Only the child indices are reordered. The nodes stay in place, so parent links
            // remain right, and entries with equal text keep the order they were added in.
            std::stable_sort(kids.begin(), kids.end(), [&](int a, int b) {
                const std::string ta = foldCase(model.nodes[static_cast<std::size_t>(a)].text);
                const std::string tb = foldCase(model.nodes[static_cast<std::size_t>(b)].text);
                return s > 0 ? ta < tb : ta > tb;
            });
        }
        // The model is moved out, so this must be the last call on the builder.
        return std::move(model);
    }

    ArchiveTreeModel model;
    const ArchiveTreeOptions& opt;

private:
    int add(ArchiveTreeNode n, int sort) {
        const int index = static_cast<int>(model.nodes.size());
        // The child is linked before the push, since growing the vector could invalidate a
        // reference to the parent.
        if (n.parent >= 0) model.nodes[static_cast<std::size_t>(n.parent)].children.push_back(index);
        model.nodes.push_back(std::move(n));
        // Runs parallel to the nodes: sortOf[i] is the order for the children of node i, so both
        // vectors must grow together.
        sortOf.push_back(sort);
        return index;
    }
    std::vector<int> sortOf;  // 0 unsorted, 1 ascending, -1 descending
};

// Setting 0 sorts descending, which puts the latest date first when labels begin with the date.
// Every other setting sorts ascending.
int direction(int setting) { return setting == 0 ? -1 : 1; }

// From 2^24 up a float no longer holds every whole number of rounds.
constexpr double kExactFloatRounds = 16'777'216.0;

}  // namespace

// Works only on what it is given, without touching the disk itself. The reader for exact rounds
// may be empty, and then the record's rounds are shown.
ArchiveTreeModel buildArchiveTree(const std::vector<std::string>& fileNames,
                                  const std::function<std::optional<ArchiveLogRecord>(int32_t)>& readRecord,
                                  const ArchiveTreeOptions& opt, const ExactRoundsReader& exactRounds) {
    Builder b(opt);
    const int root = b.group("Archives", "Archives", -1, 0);
    const int qm = b.group("ZbQm Simulations", "ZbQm Simulations", root, 0);
    // The fixed groups are made before any file is looked at, so they appear in this order even
    // when they hold nothing.
    const int included = b.group("Included Simulations", "Included Simulations", qm, direction(opt.qmArchiveSort));
    const int user = b.group("User Simulations", "User Simulations", qm, direction(opt.qmArchiveSort));
    const int index = b.group("ZbIndex Simulations", "ZbIndex Simulations", root, direction(opt.simArchiveSort));
    const int multi = b.group("Multi-Simulations", "Multi-Simulations", root, direction(opt.simArchiveSort));
    const int batch = b.group("Batch Simulations", "Batch Simulations", root, direction(opt.simArchiveSort));
    const int imported = b.group("Imported Simulations", "Imported Simulations", root, direction(opt.simArchiveSort));
    const int basic = b.group("Basic Simulations", "Basic Simulations", root, direction(opt.simArchiveSort));
    b.model.nodes[static_cast<std::size_t>(basic)].expanded = true;

    const std::string folderUpper = upper(opt.dataFolder);
    auto notesPart = [](const ArchiveLogRecord& r) -> std::string {
        const std::string& n = r.ArchiveNotes;
        // Notes count as absent when empty, when they start with a NUL, as in a zero-filled
        // record, or when they are all 80 blanks.
        if (n.empty() || n[0] == '\0' || n == std::string(80, ' ')) return {};
        return " [" + trimBlanks(n) + "]";
    };
    auto dated = [](const ArchiveLogRecord& r, int setting) {
        const std::string d = formatArchiveDate(r.ArchiveDate), t = formatArchiveTime(r.ArchiveDate);
        // Setting 2 puts the name first, so the text sort in finish orders by name. Other settings
        // put the date first and so order by date and time.
        if (setting == 2) return trimBlanks(r.ArchiveName) + " - " + trimBlanks(d + " " + t);
        return trimBlanks(d + " " + t + " - " + r.ArchiveName);
    };

    std::vector<std::string> archives, reports;
    for (const auto& f : fileNames) {
        if (archiveNumberOf(f, ".SZP")) archives.push_back(f);
        else if (archiveNumberOf(f, ".REP")) reports.push_back(f);
    }
    for (const auto& file : archives) {
        auto rec = readRecord(*archiveNumberOf(file, ".SZP"));
        if (!rec) continue;  // no index record for this number
        const ArchiveLogRecord& r = *rec;
        double rounds = r.ArchiveRounds;
        // A float turns 16,777,217 rounds into 16,777,216, so from there on the exact count is
        // asked for. Smaller runs skip that lookup, and the record's value stays when no exact
        // count is found.
        if (rounds >= kExactFloatRounds && exactRounds)
            if (const auto exact = exactRounds(file)) rounds = *exact;
        std::string suffix = " (" + formatArchiveRounds(rounds) + ")";
        if (opt.showFileNumbers) suffix += " [" + file + "]";
        suffix += notesPart(r);
        const std::string d = formatArchiveDate(r.ArchiveDate);
        // An empty kind is treated as a blank and ends up in the default branch with the basic
        // runs.
        const char kind = r.ArchiveKind.empty() ? ' ' : r.ArchiveKind[0];
        switch (kind) {
            case 'Z': b.entry(file, dated(r, opt.qmArchiveSort) + suffix, included); break;
            case 'Y': b.entry(file, dated(r, opt.qmArchiveSort) + suffix, user); break;
            case 'I': b.entry(file, dated(r, opt.simArchiveSort) + suffix, imported); break;
            case 'M': {
                // Date and name form the key, so runs of the same name archived on one day share a
                // node, and each entry is told apart by its second name.
                const std::string g = trimBlanks(d + " " + " - " + trimBlanks(r.ArchiveName));
                const int node = b.group(g, g, multi, 0);
                b.entry(file, trimBlanks(d + " " + " - " + r.ArchiveName2) + suffix, node);
                break;
            }
            case 'B': {
                std::string name = r.ArchiveName;
                // An empty folder text must be skipped: find would match it at position 0 every
                // time and erase nothing, so the loop would never end.
                if (!folderUpper.empty())
                    for (auto pos = name.find(folderUpper); pos != std::string::npos; pos = name.find(folderUpper))
                        name.erase(pos, folderUpper.size());
                name = trimBlanks(name);
                // The key has one blank before the dash and the text has two. Lookup goes by the
                // key, so the difference does not split a group.
                const int node =
                    b.group(trimBlanks(d + " - " + name), trimBlanks(d + " " + " - " + name), batch, 0);
                b.entry(file, trimBlanks(r.ArchiveName2) + suffix, node);
                break;
            }
            // Runs of these kinds get no entry in the tree, though their files and records remain.
            case 'N':
            case 'U':
            case 'C': break;
            default: {
                // A group that is empty or starts with a NUL or a blank means no group, and the
                // run goes directly under the basic ones.
                if (r.ArchiveGroup.empty() || r.ArchiveGroup[0] == '\0' || r.ArchiveGroup[0] == ' ') {
                    b.entry(file, dated(r, opt.simArchiveSort) + suffix, basic);
                } else {
                    const std::string g = trimBlanks(r.ArchiveGroup);
                    const int node = b.group(g, g, basic, 0);
                    // Entries here are always labelled date first, whatever the setting. Their
                    // group is unsorted, so they stay in the order the files were given.
                    b.entry(file, dated(r, 0) + suffix, node);
                }
            }
        }
    }
    for (const auto& file : reports) {
        auto rec = readRecord(*archiveNumberOf(file, ".REP"));
        // A report is listed only when its record says "X". Its label carries no rounds and no
        // file number.
        if (!rec || rec->ArchiveKind != "X") continue;
        b.entry(file, dated(*rec, opt.simArchiveSort) + notesPart(*rec), index);
    }
    b.model.nodes[static_cast<std::size_t>(root)].expanded = true;
    return b.finish();
}

ArchiveTreeModel buildArchiveTree(const fs::path& dataFolder, const ArchiveTreeOptions& options) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives no names instead of an exception.
    for (const auto& e : fs::directory_iterator(dataFolder, ec))
        if (e.is_regular_file(ec)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so sorting makes the tree repeatable. The order is
    // by characters, which puts "sl10.SZP" before "sl2.SZP".
    std::sort(names.begin(), names.end());
    // "ARC.LOG" is read once.
    Bytes log;
    if (auto file = findFileNoCase(dataFolder, ArchiveLogRecord::kFileName)) log = readWholeFile(*file);
    auto reader = [&](int32_t n) -> std::optional<ArchiveLogRecord> {
        const std::size_t start = static_cast<std::size_t>(n - 1) * ArchiveLogRecord::kSize;
        // The number is tested before start is used, so a value wrapped around by a number below 1
        // never reaches the log.
        if (n < 1 || log.size() < start + ArchiveLogRecord::kSize) return std::nullopt;
        return ArchiveLogRecord::fromBytes(
            Bytes(log.begin() + static_cast<std::ptrdiff_t>(start),
                  log.begin() + static_cast<std::ptrdiff_t>(start + ArchiveLogRecord::kSize)));
    };
    // This goes to the archive file itself, which costs far more than the index already in memory,
    // so it is called only for runs whose float count may be inexact.
    const auto exactRounds = [&](const std::string& name) { return archivedRounds(dataFolder / name); };
    return buildArchiveTree(names, reader, options, exactRounds);
}

}  // namespace zb

// Zip packing of archives and exports, and the guarded unpacking of archives that may come from other
// computers; see archive_zip.h.
#include "common/archive/archive_zip.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "common/records/byte_count.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"

namespace zb {
namespace fs = std::filesystem;
using namespace zip_code;

namespace {

// In a ZipResult code 0 means success, so a failure that arrives with 0 becomes kInternalError;
// otherwise ok() would be true for it. This happens through libraryFailure when the library
// recorded no error, as when zip_stat_index succeeds but gives no size.
ZipResult fail(int code, std::string detail) {
    return ZipResult{code == 0 ? kInternalError : code, std::move(detail)};
}

// Must run while `za` is still open, because the code and the text both come from the archive's
// own error state. Callers therefore build the result before they reset the handle.
ZipResult libraryFailure(zip_t* za, const std::string& what) {
    zip_error_t* error = zip_get_error(za);
    ZipResult result = fail(zip_error_code_zip(error), what + ": " + zip_strerror(za));
    // The second code is an errno only for errors of type ZIP_ET_SYS; for a compression error it
    // is a zlib code, so it is not passed on.
    if (zip_error_system_type(error) == ZIP_ET_SYS) result.systemError = zip_error_code_system(error);
    return result;
}

// Runs a zip operation so that no exception leaves it: an allocation that
// fails or a file-system error becomes a failed result.
template <class Operation>
ZipResult guarded(const char* what, Operation&& operation) {
    try {
        return operation();
    } catch (const std::exception& e) {
        return fail(kInternalError, std::string(what) + ": " + e.what());
    } catch (...) {
        return fail(kInternalError, std::string(what) + ": unknown failure");
    }
}

using ZipHandle = std::unique_ptr<zip_t, void (*)(zip_t*)>;
using EntryHandle = std::unique_ptr<zip_file_t, int (*)(zip_file_t*)>;

// Builds the archive under a temporary name in the target's own folder, since a rename replaces a
// file in one step only within one file system. Until that rename an existing `zipFile` keeps its
// contents.
ZipResult writeZip(const fs::path& zipFile, const std::vector<std::pair<fs::path, std::string>>& entries) {
    // The process id keeps two programs apart: "sl3.SZP" written by process 812 goes through
    // ".sl3.SZP.tmp812". Two threads of one process must not write the same zip file at once, as
    // they would share this name.
    const fs::path temp = zipFile.parent_path() / ("." + zipFile.filename().string() + ".tmp" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove(temp, ec);
    int err = 0;
    // zip_discard drops pending changes, so leaving early by a return or an exception writes no
    // archive.
    ZipHandle za(zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err), zip_discard);
    if (!za) return fail(err, "cannot create " + zipFile.string());
    for (const auto& [file, name] : entries) {
        zip_source_t* src = zip_source_file(za.get(), file.c_str(), 0, -1);
        // Once added, the source belongs to the archive; after a failure it still belongs to this
        // function and is freed below. With ZIP_FL_OVERWRITE a name listed twice keeps the later
        // file.
        if (!src || zip_file_add(za.get(), name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS) < 0) {
            if (src) zip_source_free(src);
            ZipResult r = libraryFailure(za.get(), "cannot add " + file.string());
            za.reset();
            fs::remove(temp, ec);
            return r;
        }
    }
    // The library reads and compresses the added files here, so they must still exist now. A
    // failed close leaves the handle open, which is why its error can be read and it must still be
    // discarded.
    if (zip_close(za.get()) < 0) {
        ZipResult r = libraryFailure(za.get(), "cannot write " + zipFile.string());
        za.reset();
        fs::remove(temp, ec);
        return r;
    }
    // A successful close has freed the archive, and the deleter would free it a second time.
    za.release();  // closed
    fs::rename(temp, zipFile, ec);
    if (ec) {
        // The removal below reuses `ec` and would overwrite the reason the rename failed.
        const std::string why = ec.message();
        const int systemError = ec.value();
        fs::remove(temp, ec);
        ZipResult result = fail(kWriteFailed, "cannot replace " + zipFile.string() + ": " + why);
        result.systemError = systemError;
        return result;
    }
    return {};
}

// One entry to unpack: where it is in the archive, the name to store it
// under, and the size it declares (already checked against its limit).
struct Planned {
    zip_uint64_t index;
    std::string name;
    zip_uint64_t size;
};

// Reads an entry whose declared size was checked, refusing one that holds
// more or fewer bytes than it declares or whose check sum is wrong.
ZipResult readEntry(zip_t* za, const Planned& entry, Bytes& data) {
    EntryHandle file(zip_fopen_index(za, entry.index, 0), zip_fclose);
    if (!file) return libraryFailure(za, "cannot open entry " + entry.name);
    // The caller has already held this size to the entry's maxSize, so it bounds the allocation.
    // For an empty entry the loop is skipped, but the read after it still runs.
    data.assign(static_cast<std::size_t>(entry.size), 0);
    std::size_t done = 0;
    while (done < data.size()) {
        // A read may give fewer bytes than asked for. If 60 of 100 bytes arrive, the next turn
        // asks for 40 at offset 60.
        const zip_int64_t got = zip_fread(file.get(), data.data() + done, data.size() - done);
        if (got < 0)
            return fail(kEntryDamaged,
                        "entry " + entry.name + " is damaged: " + zip_file_strerror(file.get()));
        // Zero means the end of the entry; without this return the loop would never finish.
        if (got == 0) return fail(kEntryDamaged, "entry " + entry.name + " is shorter than it declares");
        done += static_cast<std::size_t>(got);
    }
    // Reading on to the end checks the entry's check sum and finds an entry
    // that unpacks to more than it declares.
    std::uint8_t extra = 0;
    const zip_int64_t more = zip_fread(file.get(), &extra, 1);
    if (more < 0)
        return fail(kEntryDamaged, "entry " + entry.name + " is damaged: " + zip_file_strerror(file.get()));
    if (more > 0) return fail(kEntryTooLarge, "entry " + entry.name + " unpacks to more than it declares");
    return {};
}

// Reads every entry of `zipFile` into memory, each under its expected
// spelling, after checking the archive as unzipExpected promises.
ZipResult readExpected(const fs::path& zipFile, const std::vector<ExpectedEntry>& expected,
                       std::vector<std::pair<std::string, Bytes>>& out) {
    int err = 0;
    // ZIP_CHECKCONS adds stricter consistency checks on opening. An archive that fails them gives
    // ZIP_ER_INCONS, which reason() words as a damaged zip file.
    ZipHandle za(zip_open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err), zip_discard);
    if (!za) return fail(err, "cannot open " + zipFile.string());

    // `wanted`, `found` and `expected` share one index, so a match among the folded names leads
    // straight to the entry's limit and spelling.
    std::vector<std::string> wanted;
    for (const auto& e : expected)
        wanted.push_back(foldCase(e.name));
    std::vector<bool> found(expected.size(), false);
    std::set<std::string> seen;
    std::vector<Planned> plan;

    // 1. Check every entry's name and declared size before reading any.
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0) return libraryFailure(za.get(), "cannot list " + zipFile.string());
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(za.get(), index, ZIP_FL_ENC_GUESS);
        // A name the library cannot give becomes empty and is then refused as not plain.
        const std::string name = raw ? raw : "";
        // Separators and colons are refused because the name must stand for a file directly in the
        // folder. ".." is refused anywhere, so "a..b" fails even if it is expected.
        const bool plain = !name.empty() && name.find_first_of("/\\:") == std::string::npos &&
                           name.find("..") == std::string::npos;
        const auto match = std::find(wanted.begin(), wanted.end(), foldCase(name));
        if (!plain || match == wanted.end())
            return fail(kUnexpectedEntry, "unexpected entry \"" + name + "\" in " + zipFile.string());
        // The set holds folded names, so "A.DAT" followed by "a.dat" counts as a duplicate
        // although both match the same expected entry.
        if (!seen.insert(foldCase(name)).second)
            return fail(kDuplicateEntry, "entry \"" + name + "\" is held twice in " + zipFile.string());
        const auto which = static_cast<std::size_t>(match - wanted.begin());
        found[which] = true;

        zip_stat_t st;
        zip_stat_init(&st);
        // Without the ZIP_STAT_SIZE bit `st.size` holds no usable value, and the limit below could
        // not be checked.
        if (zip_stat_index(za.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return libraryFailure(za.get(), "cannot read entry " + name);
        if (st.size > expected[which].maxSize)
            return fail(kEntryTooLarge, "entry \"" + name + "\" declares " + byteCount(st.size) +
                                            "; it may hold at most " + groupedCount(expected[which].maxSize));
        // The plan carries the caller's spelling, not the archive's, so the paths unpack() builds
        // never use text from the zip file.
        plan.push_back({index, expected[which].name, st.size});
    }
    // Absence is known only after the whole listing has been seen; an optional entry may be left
    // out.
    for (std::size_t e = 0; e < expected.size(); ++e)
        if (!found[e] && expected[e].required)
            return fail(kEntryMissing, zipFile.string() + " holds no \"" + expected[e].name + "\"");

    // 2. Read every entry whole.
    for (const Planned& entry : plan) {
        Bytes data;
        // Entries read before a failure stay in `out`. readZipExpected clears them, and unpack()
        // returns without using them.
        if (ZipResult r = readEntry(za.get(), entry, data); !r.ok()) return r;
        out.emplace_back(entry.name, std::move(data));
    }
    return {};
}

ZipResult unpack(const fs::path& zipFile, const fs::path& destFolder,
                 const std::vector<ExpectedEntry>& expected) {
    // 1. Read everything before writing anything, so that a damaged entry
    // leaves the folder untouched.
    std::vector<std::pair<std::string, Bytes>> entries;
    if (ZipResult r = readExpected(zipFile, expected, entries); !r.ok()) return r;
    std::vector<std::pair<fs::path, Bytes>> out;
    for (auto& [name, data] : entries)
        out.emplace_back(destFolder / name, std::move(data));
    // 2. Write all files as one.
    try {
        writeFilesAtomic(out);
    } catch (const FileError& e) {
        // Caught here to keep the code kWriteFailed; in guarded() it would become kInternalError,
        // which reason() words as an archive that could not be read.
        return fail(kWriteFailed, e.what());
    }
    return {};
}

}  // namespace

std::string ZipResult::message() const {
    return "Compression error: " + std::to_string(code);
}

std::string ZipResult::reason() const {
    switch (code) {
        case 0:
            return "no error";
        case kUnexpectedEntry:
            return "it holds a file it should not hold";
        case kWriteFailed:
            return "the files unpacked from it could not be written";
        case kArchiveMissing:
            return "it is missing";
        case kEntryTooLarge:
            return "it holds a file larger than an archived run can be";
        case kEntryMissing:
            return "a file it must hold is missing";
        case kDuplicateEntry:
            return "it holds two files of the same name";
        case kEntryDamaged:
            return "a file in it is damaged";
        case kInternalError:
            return "it could not be read";
        case ZIP_ER_NOZIP:
            return "it is not a zip file";
        case ZIP_ER_INCONS:
            return "the zip file is damaged";
        case ZIP_ER_NOENT:
        case ZIP_ER_OPEN:
            return "it cannot be opened";
        case ZIP_ER_READ:
        case ZIP_ER_CRC:
            return "it cannot be read whole";
        default:
            break;
    }
    // Codes without wording above are looked up as the library's own. The text is copied first
    // because it may belong to `error`, which zip_error_fini releases.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

ZipResult zipFiles(const fs::path& zipFile, const std::vector<std::pair<fs::path, std::string>>& entries) {
    return guarded("cannot write the zip file", [&] { return writeZip(zipFile, entries); });
}

ZipResult unzipExpected(const fs::path& zipFile, const fs::path& destFolder,
                        const std::vector<ExpectedEntry>& expected) {
    return guarded("cannot unpack the zip file", [&] { return unpack(zipFile, destFolder, expected); });
}

ZipResult readZipExpected(const fs::path& zipFile, const std::vector<ExpectedEntry>& expected,
                          std::vector<std::pair<std::string, Bytes>>& entries) {
    entries.clear();
    ZipResult result =
        guarded("cannot read the zip file", [&] { return readExpected(zipFile, expected, entries); });
    // readExpected may have added some entries before it failed, and a caller must not take them
    // for a whole archive.
    if (!result.ok()) entries.clear();
    return result;
}

// Lists names without the consistency, name and size checks of readExpected, so a listed archive
// may still be refused by unzipExpected.
std::vector<std::string> zipEntryNames(const fs::path& zipFile) {
    std::vector<std::string> names;
    try {
        int err = 0;
        ZipHandle za(zip_open(zipFile.c_str(), ZIP_RDONLY, &err), zip_discard);
        if (!za) return names;
        const zip_int64_t n = zip_get_num_entries(za.get(), 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* name = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
            // An unreadable name is kept as an empty string, so positions in the result still
            // match the archive's entry order.
            names.emplace_back(name ? name : "");
        }
    } catch (...) {
        names.clear();
    }
    return names;
}

}  // namespace zb

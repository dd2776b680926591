// Where the user's files live, and the first-start fill of that folder from the files shipped with the
// program; see data_folder.h.
#include "common/services/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/services/program_services.h"

namespace zb {
namespace fs = std::filesystem;

fs::path runningProgramFolder() {
    std::error_code ec;
    // On Linux this link names the running binary itself, so the result does not depend on the
    // directory the program was started from.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // The error code is passed again so that a current directory that cannot be read gives an
    // empty path instead of an exception.
    if (ec || exe.empty()) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path userDataFolder() {
    // A relative XDG_DATA_HOME is ignored and the home folder is used, since its meaning would
    // change with the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg);
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
        home = entry->pw_dir;
    }
    if (home.empty()) return {};
    return fs::path(home) / ".local" / "share";
}

fs::path standardDataFolder() {
    if (const char* env = std::getenv(kDataFolderVariable); env && *env) return fs::path(env);
    fs::path base = userDataFolder();
    // Appending to an empty base would give a relative path under the current directory. The empty
    // result is passed on instead, and resolveFolders turns it into a FileError.
    if (base.empty()) return {};
    return base / "tolvane" / "zbdata";
}

bool isProgramOnlyFile(const std::string& name) {
    return endsWithNoCase(name, ".EXE") || endsWithNoCase(name, ".CHM") || endsWithNoCase(name, ".ACS") ||
           endsWithNoCase(name, ".DLL");
}

DataFolderFill fillDataFolder(const fs::path& shippedFolder, const fs::path& dataFolder) {
    DataFolderFill fill;
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(shippedFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which controls the loop: an entry whose type cannot be read is
        // skipped without ending the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || isProgramOnlyFile(name)) continue;
        names.push_back(name);
    }
    // A stable order, with the marker last.
    std::sort(names.begin(), names.end());
    // The stable form keeps the sorted order within both groups: "a.txt", "sample.dbb", "z.txt"
    // becomes "a.txt", "z.txt", "sample.dbb". By the marker's turn, fill.failed therefore holds
    // every other failure.
    std::stable_partition(names.begin(), names.end(),
                          [](const std::string& n) { return !equalNoCase(n, kFilledMarkerName); });

    for (const std::string& name : names) {
        // Compared without case because on a case-sensitive file system "Notes.txt" and
        // "NOTES.TXT" could otherwise stand side by side.
        if (findFileNoCase(dataFolder, name)) {
            fill.kept.push_back(name);
            continue;
        }
        // Without every other file the fill is not done: no marker.
        if (equalNoCase(name, kFilledMarkerName) && !fill.failed.empty()) continue;
        try {
            // A FileError from either the read or the write ends this file only; it is recorded
            // below and the loop goes on to the next name.
            writeFileAtomic(dataFolder / name, readWholeFile(shippedFolder / name));
            fill.copied.push_back(name);
        } catch (const FileError& e) {
            // The reason without the file it names (the copy's temporary file).
            std::string reason = e.what();
            // Cuts a leading quoted path with the colon and blank after it: in "/d/a": no room,
            // the closing quote is at index 5, so 8 characters go and "no room" is left. A text
            // that does not begin with a quote is kept whole.
            if (const auto named = reason.find("\": ");
                !reason.empty() && reason[0] == '"' && named != std::string::npos)
                reason.erase(0, named + 3);
            fill.failed.emplace_back(name, reason);
        }
    }
    return fill;
}

std::string fillFailureMessage(const DataFolderFill& fill, const fs::path& dataFolder) {
    if (fill.failed.empty()) return {};
    std::string text = std::to_string(fill.failed.size()) +
                       (fill.failed.size() == 1 ? " file shipped with the program could not be put"
                                                : " files shipped with the program could not be put") +
                       " in the data folder " + dataFolder.string() + ":";
    for (const auto& [name, reason] : fill.failed)
        text += "\n" + name + ": " + reason;
    return text + "\nThe program tries again at its next start.";
}

ResolvedFolders resolveFolders(const fs::path& programFolder, const fs::path& givenDataFolder, bool mayCreate) {
    fs::path dataFolder = givenDataFolder.lexically_normal();
    // Normalising keeps a trailing slash, so "/home/u/zb/" has an empty last part; its parent path
    // is the same folder without the slash.
    if (!dataFolder.empty() && !dataFolder.has_filename()) dataFolder = dataFolder.parent_path();
    if (dataFolder.empty()) throw FileError(dataFolder, "the folder for the user's files could not be determined");
    ResolvedFolders r;
    r.program = programFolder;
    r.data = dataFolder;
    r.work = dataFolder;
    // On this way out filled stays false and fill stays empty. With mayCreate false the folder is
    // not even checked to exist.
    if (!mayCreate || FileExists(dataFolder / kFilledMarkerName)) return r;

    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    // This test decides, not the error code of the creation: a folder that was already there
    // passes, and an ordinary file of that name is refused.
    if (!fs::is_directory(dataFolder, ec))
        throw FileError(dataFolder, "the folder for the user's files could not be created");
    r.fill = fillDataFolder(programFolder / kShippedFolderName, dataFolder);
    // Says that the fill ran, not that it was complete; fill.failed tells which files are still
    // lacking.
    r.filled = true;
    return r;
}

ResolvedFolders ResolveDataFolder(bool mayCreate) {
    return resolveFolders(runningProgramFolder(), standardDataFolder(), mayCreate);
}

}  // namespace zb

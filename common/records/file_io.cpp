// File access shared by every record of the data folder; see file_io.h.
#include "common/records/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "common/records/byte_count.h"
#include "common/records/field_text.h"

namespace zb {
namespace fs = std::filesystem;

// what() carries only the last part of the path, while file_ keeps the full path. The bare reason
// is kept apart so that errorReason can return it without the file name in front.
FileError::FileError(const fs::path& file, const std::string& what, int systemError)
    : std::runtime_error("\"" + file.filename().string() + "\": " + what),
      file_(file),
      reason_(what),
      systemError_(systemError) {}

// A full disk and a used-up quota count alike.
bool noRoomError(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT;
}

// The pointer form of dynamic_cast gives null for other exception types, so they answer false
// instead of throwing.
bool noRoomLeft(const std::exception& error) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    return fileError && noRoomError(fileError->systemError());
}

std::string asSentence(std::string text) {
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

std::string errorReason(const std::exception& error) {
    if (const auto* fileError = dynamic_cast<const FileError*>(&error)) return fileError->reason();
    return error.what();
}

namespace {

// Atomic, so threads saving at the same moment draw different numbers; the process id in the name
// keeps separate processes apart.
std::atomic<unsigned> tempCounter{0};

// The temporary file sits in the target's own folder because a rename can only replace a file
// within one file system. "a.df" in process 12 gives ".a.df.tmp12_0" on the first call.
fs::path tempPathFor(const fs::path& file) {
    std::string name = "." + file.filename().string() + ".tmp" + std::to_string(::getpid()) + "_" +
                       std::to_string(tempCounter.fetch_add(1));
    return file.parent_path() / name;
}

// Writes data to a new file and flushes it to disk. A failure names the
// file the user knows, `target`, never the temporary file written aside.
void writeAndSync(const fs::path& path, const Bytes& data, const fs::path& target) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        throw FileError(target, std::string("could not be written: ") + std::strerror(err), err);
    }
    std::size_t done = 0;
    while (done < data.size()) {
        // write may accept fewer bytes than asked, so each pass goes on from `done` until
        // everything is out.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written; the same bytes are tried
            // again.
            if (errno == EINTR) continue;
            // Saved at once, since close and unlink may overwrite errno.
            int err = errno;
            ::close(fd);
            ::unlink(path.c_str());
            throw FileError(target, std::string("could not be written: ") + std::strerror(err), err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(path.c_str());
        throw FileError(target, std::string("could not be written: ") + std::strerror(err), err);
    }
}

// Flushes the folder entry, so that a finished rename also survives a power loss. Failures are
// ignored because the new file is already in place by then. An empty path, the parent of a bare
// file name, means the current folder.
void syncDir(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// The exact spelling wins without a scan of the folder. Otherwise the folded names are compared,
// and of several matches the lowest in byte order is taken, whatever order the folder lists them
// in. A folder that cannot be opened gives no result.
std::optional<fs::path> findFileNoCase(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::path exact = dir / name;
    if (fs::is_regular_file(exact, ec)) return exact;
    const std::string want = foldCase(name);
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return std::nullopt;
    std::optional<fs::path> found;
    for (const auto& entry : it) {
        std::string candidate = entry.path().filename().string();
        if (foldCase(candidate) == want && entry.is_regular_file(ec)) {
            // Prefer a stable choice when several spellings exist.
            if (!found || candidate < found->filename().string()) found = entry.path();
        }
    }
    return found;
}

// An existing file keeps its spelling, so saving under "temp.df" replaces a present "Temp.df"
// instead of adding a second file beside it. With no match the name is used as given.
fs::path dataFilePath(const fs::path& dir, const std::string& name) {
    if (auto found = findFileNoCase(dir, name)) return *found;
    return dir / name;
}

Bytes readWholeFile(const fs::path& file) {
    std::error_code ec;
    // The error_code overloads return false instead of throwing, so a path whose status cannot be
    // read is also reported as not found.
    if (!fs::exists(file, ec)) throw FileError(file, "file not found");
    if (!fs::is_regular_file(file, ec)) throw FileError(file, "is not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(file, "cannot be opened for reading");
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError(file, "could not be read");
    return data;
}

// With allowLonger the extra bytes are returned too, not cut off, so the caller may get more than
// `length` bytes. An empty file is refused first, with a message of its own.
Bytes readExactFile(const fs::path& file, std::size_t length, bool allowLonger) {
    Bytes data = readWholeFile(file);
    if (data.empty()) throw FileError(file, "file is empty (expected " + byteCount(length) + ")");
    if (data.size() < length)
        throw FileError(
            file, "file is too short: " + byteCount(data.size()) + ", expected " + groupedCount(length));
    if (data.size() > length && !allowLonger)
        throw FileError(file, "file has the wrong length: " + byteCount(data.size()) + ", expected " +
                                  groupedCount(length));
    return data;
}

void writeFileAtomic(const fs::path& file, const Bytes& data) { writeFilesAtomic({{file, data}}); }

// For content that a callback produces itself. The callback must create the file at the path it
// gets and have its own buffers written out before it returns, since only what has reached the
// system by then is flushed here. The target is not touched until the rename.
void writeFileAtomicWith(const fs::path& file, const std::function<void(const fs::path& temp)>& writeTemp) {
    const fs::path temp = tempPathFor(file);
    std::error_code ec;
    try {
        writeTemp(temp);
        // Opened anew just to have a descriptor for fsync, which flushes the file's data whichever
        // descriptor wrote it. If the callback created no file, this open fails and the target
        // stays as it was.
        const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            throw FileError(file, std::string("could not be written: ") + std::strerror(err), err);
        }
        const bool synced = ::fsync(fd) == 0;
        // Taken before close can change errno; the value is used only when the flush failed.
        const int err = errno;
        ::close(fd);
        if (!synced) throw FileError(file, std::string("could not be written: ") + std::strerror(err), err);
    } catch (const FileError&) {
        fs::remove(temp, ec);
        throw;
    } catch (const std::exception& e) {
        // Other exceptions are turned into a FileError naming the target, so callers need to
        // handle one type and never see the temporary name.
        fs::remove(temp, ec);
        throw FileError(file, e.what());
    }
    fs::rename(temp, file, ec);
    if (ec) {
        // The text is copied first because the remove below reuses `ec` and would overwrite the
        // reason.
        const std::string why = ec.message();
        fs::remove(temp, ec);
        throw FileError(file, "could not be replaced: " + why);
    }
    syncDir(file.parent_path());
}

// Works in stages: write and flush all new contents aside, back up the old files, then rename one
// by one. A failure before the renames leaves every target untouched; a failure among them is
// rolled back from the backups.
void writeFilesAtomic(const std::vector<std::pair<fs::path, Bytes>>& files) {
    if (files.empty()) return;
    std::vector<fs::path> temps;
    auto removeTemps = [&] {
        std::error_code ec;
        for (const auto& t : temps) fs::remove(t, ec);
    };
    try {
        for (const auto& [file, data] : files) {
            fs::path t = tempPathFor(file);
            // Listed before it is written, so that removeTemps also covers a file whose writing
            // fails; removing one that does not exist does no harm.
            temps.push_back(t);
            writeAndSync(t, data, file);
        }
    } catch (...) {
        removeTemps();
        throw;
    }
    // A single rename either happens or does not, so one file needs no backup.
    if (files.size() == 1) {
        std::error_code ec;
        fs::rename(temps[0], files[0].first, ec);
        if (ec) {
            removeTemps();
            throw FileError(files[0].first, "could not be replaced: " + ec.message(), ec.value());
        }
        syncDir(files[0].first.parent_path());
        return;
    }
    // Several files: keep hard links to the old contents so that a failed
    // rename can be undone for the files already replaced.
    std::vector<std::optional<fs::path>> backups;
    for (const auto& [file, data] : files) {
        std::error_code ec;
        if (fs::exists(file, ec)) {
            fs::path b = tempPathFor(file).string() + ".old";
            // The link keeps the old contents reachable once the rename gives the name to the new
            // file. Where links cannot be made, a full copy serves instead.
            fs::create_hard_link(file, b, ec);
            if (ec) fs::copy_file(file, b, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                // The reason is taken before the clean-up, which has error
                // codes of its own.
                const std::string why = ec.message();
                std::error_code ignore;
                for (auto& bb : backups)
                    if (bb) fs::remove(*bb, ignore);
                removeTemps();
                throw FileError(file, "could not be backed up before saving: " + why);
            }
            backups.emplace_back(b);
        } else {
            // The empty entry keeps backups in step with files by index and records that there was
            // no old file, so a rollback deletes the new one.
            backups.emplace_back(std::nullopt);
        }
    }
    std::size_t done = 0;
    std::error_code ec;
    for (; done < files.size(); ++done) {
        fs::rename(temps[done], files[done].first, ec);
        if (ec) break;
    }
    // `done` is the index of the file whose rename failed. If the second of three fails, done is
    // 1: file 0 gets its old contents back, and the temporaries and backups of files 1 and 2 are
    // removed.
    if (done < files.size()) {
        std::string why = ec.message();
        std::error_code ignore;
        for (std::size_t i = 0; i < done; ++i) {
            if (backups[i]) fs::rename(*backups[i], files[i].first, ignore);
            else fs::remove(files[i].first, ignore);
        }
        for (std::size_t i = done; i < files.size(); ++i) {
            fs::remove(temps[i], ignore);
            // These targets were never replaced, so their backups are simply dropped.
            if (backups[i]) fs::remove(*backups[i], ignore);
        }
        throw FileError(files[done].first, "could not be replaced: " + why);
    }
    for (auto& b : backups)
        if (b) fs::remove(*b, ec);
    syncDir(files[0].first.parent_path());
}

// Returns the message to show the user, or an empty string when the name is acceptable.
std::string checkFileBaseName(const std::string& name) {
    if (name.empty() || name.find_first_not_of(' ') == std::string::npos) return "Please enter a name.";
    if (name == "." || name == ".." || name.find("..") != std::string::npos)
        return "A name may not contain \"..\".";
    // Read as unsigned so that the bytes of accented UTF-8 letters, 0x80 and up, are not negative
    // and taken for control characters by the test below 32.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return "A name may not contain \\ or /.";
        if (c < 32 || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            return "A name may not contain any of the characters : * ? \" < > | or control characters.";
    }
    if (name.back() == ' ' || name.back() == '.') return "A name may not end with a blank or a full stop.";
    if (name.size() > 200) return "A name may not be longer than 200 characters.";
    return {};
}

}  // namespace zb

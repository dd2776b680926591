// File access shared by every record of the data folder.
//
// - Reads never create files and report a missing, short or unreadable file
//   with a FileError whose message names the file and what was wrong.
// - Writes are atomic: the new contents go to a temporary file in the same
//   folder, which is flushed and renamed over the old file.
// - File names in the data folder are matched without regard to case.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/records/byte_io.h"

namespace zb {

class FileError : public std::runtime_error {
public:
    // `systemError`: the errno of the call that failed, 0 when the fault is
    // not the system's (a file too short, a name that is not a file).
    FileError(const std::filesystem::path& file, const std::string& what, int systemError = 0);
    const std::filesystem::path& file() const { return file_; }
    // What was wrong, without the file's name (for a message that names the
    // file in its own words).
    const std::string& reason() const { return reason_; }
    int systemError() const { return systemError_; }

private:
    std::filesystem::path file_;
    std::string reason_;
    int systemError_ = 0;
};

// Whether an error code of the system says the disk (or the user's quota on
// it) has no room left.
bool noRoomError(int systemError);
// Whether `error` is a FileError of a write that found no room left.
bool noRoomLeft(const std::exception& error);

// What went wrong, for a message that names the file itself: a FileError's
// reason, any other error's text.
std::string errorReason(const std::exception& error);
// `text` as a sentence of a message: with a full stop at its end.
std::string asSentence(std::string text);

// Finds `name` in `dir`: the exact spelling first, then any spelling that
// differs only in letter case. Returns nothing when no such file exists.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& dir, const std::string& name);

// The path to use for `name` in `dir`: an existing file of any case, or
// dir/name as spelled when there is none.
std::filesystem::path dataFilePath(const std::filesystem::path& dir, const std::string& name);

// Reads a whole file. Throws FileError when it is missing or unreadable.
Bytes readWholeFile(const std::filesystem::path& file);

// Reads a file that must hold exactly `length` bytes (or at least `length`
// bytes when `allowLonger`). Throws FileError naming the file otherwise.
Bytes readExactFile(const std::filesystem::path& file, std::size_t length, bool allowLonger = false);

// Replaces `file` with `data` atomically. Throws FileError on failure; the
// old file is then left as it was.
void writeFileAtomic(const std::filesystem::path& file, const Bytes& data);

// Replaces `file` with what `writeTemp` writes into the temporary file it is
// given (beside `file`, for libraries that write files themselves): the
// temporary file is flushed to disk and renamed over `file`. Throws FileError
// when `writeTemp` throws or the file cannot be replaced; the old file is then
// left as it was and the temporary file removed.
void writeFileAtomicWith(const std::filesystem::path& file,
                         const std::function<void(const std::filesystem::path& temp)>& writeTemp);

// Replaces several files as one: either all get their new contents or, on a
// failure, all keep their old contents (files that did not exist stay absent).
// An empty list writes nothing.
void writeFilesAtomic(const std::vector<std::pair<std::filesystem::path, Bytes>>& files);

// Checks a name the user gives to something that becomes a file name in the
// data folder. Returns an empty string when it is acceptable, otherwise the
// message to show.
std::string checkFileBaseName(const std::string& name);

}  // namespace zb

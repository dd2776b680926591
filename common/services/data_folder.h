// Where the user's files live, and the first-start fill of that folder from
// the files shipped with the program.
//
// The data folder is "tolvane/zbdata" under the user's data folder of the
// desktop ($XDG_DATA_HOME, by default ~/.local/share), or the folder named
// by the environment variable ZB_DATA_DIR when it is set. The program ships
// its sample files in the subfolder "data" of the program folder (the folder
// of the running executable); on the first start they are copied into the
// data folder. "sample.dbb" in the data folder marks the fill as done; it is
// put in place only when every other file was, so that a fill that could not
// copy them all (a full disk) is tried again at the next start.
//
// The copy never replaces a file that already exists in the data folder, so
// a repeated fill (a program folder without the marker, or a fill that was
// interrupted) cannot overwrite the user's own files.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zb {

// Environment variable that overrides the data folder's location.
inline constexpr const char* kDataFolderVariable = "ZB_DATA_DIR";
// Subfolder of the program folder that holds the shipped files.
inline constexpr const char* kShippedFolderName = "data";
// Its presence in the data folder means the first-start fill was done.
inline constexpr const char* kFilledMarkerName = "sample.dbb";

// The folder of the running executable.
std::filesystem::path runningProgramFolder();

// The desktop's folder for the user's data: $XDG_DATA_HOME when it is an
// absolute path, otherwise ".local/share" in the home folder ($HOME, or the
// password database's entry when HOME is not set). Empty when no home folder
// is known.
std::filesystem::path userDataFolder();

// The data folder: ZB_DATA_DIR when set and not empty, otherwise
// "tolvane/zbdata" under userDataFolder(). Empty when neither can be
// determined.
std::filesystem::path standardDataFolder();

// Program files that are never copied into the data folder: names ending in
// ".exe", ".chm", ".acs" or ".dll" in any letter case.
bool isProgramOnlyFile(const std::string& name);

// What a fill did.
struct DataFolderFill {
    std::vector<std::string> copied;    // names copied, in the order copied
    std::vector<std::string> kept;      // names left alone because the data folder has them already
    // Names whose copy failed, each with the reason (the fill goes on).
    std::vector<std::pair<std::string, std::string>> failed;
};

// What the user is told of a fill into `dataFolder` that could not copy
// every file: the files and why, and that the next start tries again.
// Empty when nothing failed.
std::string fillFailureMessage(const DataFolderFill& fill, const std::filesystem::path& dataFolder);

// Copies every ordinary file of `shippedFolder` (no folders, no hidden
// files, no program files) into `dataFolder`, skipping each name that the
// data folder already holds in any letter case. The marker is copied last
// and only when no other copy failed, so that a fill that stops half-way or
// fails is finished at the next start. Each file is written atomically. A
// missing shipped folder copies nothing.
DataFolderFill fillDataFolder(const std::filesystem::path& shippedFolder, const std::filesystem::path& dataFolder);

// The three folders of a program.
struct ProgramFolders {
    std::filesystem::path data;     // DataFolder: every user and result file
    std::filesystem::path work;     // WorkFolder: where file dialogs start (the same as data)
    std::filesystem::path program;  // ProgramFolder: the installation
};

struct ResolvedFolders : ProgramFolders {
    bool filled = false;            // the first-start fill ran at this call
    DataFolderFill fill;            // what it did
};

// Resolves the three folders. `dataFolder` is the folder the user's files
// live in; unless `mayCreate` is false (the worker program), a data folder
// without the marker is created and filled from programFolder/"data".
// Throws FileError naming the folder when the data folder is not known
// (empty) or cannot be created, or is not a folder: the program cannot run
// without it.
ResolvedFolders resolveFolders(const std::filesystem::path& programFolder, const std::filesystem::path& dataFolder,
                               bool mayCreate);

// Start-up step: resolves the folders from runningProgramFolder() and
// standardDataFolder(). Throws FileError as resolveFolders does.
ResolvedFolders ResolveDataFolder(bool mayCreate = true);

}  // namespace zb

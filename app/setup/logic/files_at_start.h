// The data folder as the program finds it at a start, once the settings are
// read: what an earlier run that ended part way left behind is cleared or put
// right, and the user's files that cannot be read are named, once.
//
// - The temporary files of the program's atomic saves (".<name>.tmp<pid>_<n>",
//   ".<name>.tmp<pid>" and the zip library's ".<name>.tmp<pid>.XXXXXX") that
//   no running process of this program is writing are removed: only this
//   instance runs on the folder, and the workers an earlier run left were
//   ended before. They are never named to the user.
// - The archive and its index are brought into step (archive_at_start.h).
// - What a run left when the program was ended while it ran (killed, or the
//   desktop logged out): its workers' results "xxx<i>.SZZ", their empty
//   status files "temp<i>.rep", the run's pairs "zzzztemp<N>" and its own
//   copy of the workers' inputs ("zzzztempSim" or "zzzztempQm": .zba, .cfa
//   and .dat, and the folder of its strategies, ".str"). Nothing runs at a start, so they are removed, and
//   the run is named in one line: its set-up, the rounds its workers had saved and whether it was archived (a
//   kill after its archive was written, before its files went); a batch ("zzzztempQm") is named as a batch,
//   and its table "temp.SZZ" goes too when it was not archived. The workers' files alone are what a run's end
//   kept on purpose (a run it could not archive): they stay, unsaid, until the next run replaces them. Empty
//   status files alone, and an index generation's report "temp.rep" left empty, are removed unsaid.
// - The workbooks the spreadsheet kept at the program's end because nobody
//   could be asked about them (the desktop logged out) are in the folder
//   "Unsaved workbooks" of the data folder: each start names those there,
//   until the user has moved them.
// - A strategy ("USP<n>.dat", "USC<n>.dat", "sambet<n>.zb") or a set-up
//   ("<name>.zba", "<name>.cfa") of a length its reader refuses, and an index
//   database "ZbD.mdb" that is not one, are named and left as they were (the
//   index window keeps a damaged database aside and makes a new one). A
//   database that cannot be looked at now (no room, held by another program,
//   a read-only folder) is named with that reason, never as damaged.
// Nothing here throws; nothing the user made is deleted.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zb::setup {

// Removes the stale temporary files of `dataFolder` (those of process `self`
// stay); returns how many it removed.
int removeStaleTempFiles(const std::filesystem::path& dataFolder, pid_t self);

// Removes what a run ended with the program left, and says so in one line
// (empty when there was nothing).
std::string interruptedRunAtStart(const std::filesystem::path& dataFolder);

// The folder of the data folder where the spreadsheet's workbooks still
// unsaved when the program was ended without asking are kept.
inline constexpr const char* kUnsavedWorkbooksFolder = "Unsaved workbooks";
// The workbooks in that folder named in one line (empty when there are none).
std::string unsavedWorkbooksAtStart(const std::filesystem::path& dataFolder);

// One line for each strategy, set-up or index database that cannot be read.
std::vector<std::string> unreadableUserFiles(const std::filesystem::path& dataFolder);

struct FilesAtStart {
    int tempFilesRemoved = 0;
    std::vector<std::string> said;  // what could not be read and what was done with it
    std::string message;            // the one message of them all; empty when all was well
};

// The whole check at a start: the temporary files, the archive, the user's
// files. `settingsMessage` (what the settings read said) comes first in the
// one message, each finding a paragraph of its own.
FilesAtStart checkFilesAtStart(const std::filesystem::path& dataFolder, pid_t self,
                               const std::string& settingsMessage);

}  // namespace zb::setup

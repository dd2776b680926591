// The archive as the program finds it at a start: its files and its index
// "ARC.LOG" brought back into step after a run that ended part way (the
// program killed while it archived a run, a disk that filled), and what
// could not be read named.
//
// An archive is written in steps: the payload "temp.SZZ" (written aside and
// renamed), the zip "sl<N>.SZP" (written aside and renamed), record N of
// "ARC.LOG", then the archive counter. A stop between the zip and its record
// leaves an archive whose record is missing (beyond the end of "ARC.LOG",
// or all zero bytes once a later run wrote a record above it); no run was
// ever listed from such a record. Here such an archive gets its record again
// from what it holds (the set-up's name, the file's date, a note saying it
// was listed again; a batch's table, which the batch window archives under
// the same entry name, is listed again as a batch), or, when it cannot be
// read, is kept aside as
// "sl<N>.SZP.unreadable" and named; an index report "sl<N>.REP" without its
// record is listed again as an index report. A cut "ARC.LOG" (its length not
// a whole number of records) is named, its last part-record counted as
// missing, and its length made whole. An archive with its record whose zip
// cannot be opened or does not hold its payload is named and left as it
// was. Nothing is deleted; every record that was whole stays as it was.
//
// Never throws: what cannot be done is said in the lines it returns.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zb {

struct ArchiveAtStart {
    std::vector<std::string> said;  // one line for each thing done or not readable
    int listedAgain = 0;            // archives given their record again
    int keptAside = 0;              // archives kept aside as unreadable
};

ArchiveAtStart reconcileArchiveAtStart(const std::filesystem::path& dataFolder);

// The note of a record written again at start.
inline constexpr const char* kListedAgainNote = "Listed again at start: its archive index record was missing";

}  // namespace zb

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
// from what it holds: a simulation run (its payload starts with a results
// block, with or without the exact-counts trailer) under its set-up's name
// with its rounds, under Basic Simulations (a step of a multi-sim series,
// which its set-up says it was, with its series under Multi-Simulations, by
// the step's title); a batch's table (whole
// 31,200-byte records, which the batch window archives under the same entry
// name) as a batch under User Simulations; an index report "sl<N>.REP" (whole
// 404-byte records) as an index report. A file named like one of them that is
// not what its name says (an empty report, a payload that is neither) is kept
// aside as "<name>.unreadable" and named. An archive whose number lies far
// past the index's last record is renamed to the first free number after it,
// so that the index never grows by more than a few empty records. A cut
// "ARC.LOG" (its length not a whole number of records) is named, its last
// part-record counted as missing, and its length made whole. An archive with
// its record whose zip cannot be opened or does not hold its payload is named
// and left as it was. Nothing is deleted; every record that was whole stays as
// it was.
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

// The batch window's archive page: the tree of archived batch sims and what
// its commands decide.
//
// An archived sim is "sl<N>.SZP" in the data folder (a zip of its batch
// table file "temp.SZZ") with record N of "ARC.LOG". The tree lists the sims
// of kind "Y" (the user's own batches) and "Z" (sims that came in exchange
// files) under four fixed category nodes; every command first refuses a
// selection that reaches a category. Unpacking a sim takes only its
// "temp.SZZ" of at most a table file's size; anything else is refused and
// the data folder left as it was.
//
// Plain C++; nothing here throws: failures come back as the message to show.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/archive/archive_log_record.h"
#include "common/archive/archive_zip.h"

namespace zb::quillam::sims {

// ---- The tree ----

inline constexpr const char* kRootKey = "Archives";
inline constexpr const char* kSimsKey = "ZbQm Simulations";
inline constexpr const char* kIncludedKey = "Included Simulations";
inline constexpr const char* kUserKey = "User Simulations";

// Pictures of the window's image list.
inline constexpr int kCategoryImage = 4;
inline constexpr int kSimImage = 1;
inline constexpr int kSelectedImage = 10;

struct SimNode {
    std::string key;   // "sl<N>.SZP" as the folder lists it
    std::string text;  // name, date, rounds and notes (nodeText)
    std::int32_t number = 0;
    double date = 0;   // when it was archived, an OLE date: the sorts compare it, not its text
    std::string name;  // the archive's name, trimmed
};

// The two categories' sims, each already in the order the sort gives.
struct SimsTree {
    std::vector<SimNode> included;  // kind "Z"
    std::vector<SimNode> user;      // kind "Y"
    bool descending = false;        // sort order 1: newest first
};

// N of a sim key: the digits between "sl" and ".SZP" (letters in any
// case), from 1 to 32,767; nothing for any other name.
std::optional<std::int32_t> simNumber(const std::string& key);

// " (50,000,000)", " (1.2000e09)" above 999,999,999, "" for 0.
std::string roundsPart(float rounds);
// " [notes]" with the notes trimmed; "" for blank notes or notes that begin
// with a NUL.
std::string notesPart(const std::string& notes);
// The node text under sort order 0 (name first) or any other (date first),
// the date written by `dateForm`, the locale's short date form (d, dd, M, MM,
// yy, yyyy; "" gives yy/MM/dd), the time as hh:mm.
std::string nodeText(const ArchiveLogRecord& record, std::int16_t sortOrder, const std::string& dateForm);

// Builds the tree from the data folder's "sl*.SZP" files and "ARC.LOG".
// A file whose record cannot be read is listed as a blank record would be
// (and so not at all). Order 0 sorts by name, then by date; the others by
// date (1 newest first, 2 oldest first), then by name: always the date
// itself, whatever its text puts first.
SimsTree buildSimsTree(const std::filesystem::path& dataFolder, std::int16_t sortOrder,
                       const std::string& dateForm);

// ---- The selection ----

// One selected node: its key and the keys of its children.
struct SelectedNode {
    std::string key;
    std::vector<std::string> childKeys;
    std::string parentKey;
};
using Selection = std::vector<SelectedNode>;

// The keys that may not be selected.
bool isMajorCategory(const std::string& key);
// CheckSSTX: false when a selected node or one of its children is a major
// category (the caller then shows kMajorCategory).
bool CheckSSTX(const Selection& selection);

inline constexpr const char* kMajorCategory = "Cannot select a major category.";
inline constexpr const char* kClickSimFirst = "You must click on a sim first.";
inline constexpr const char* kClickFileFirst = "You must click on a file first.";
inline constexpr const char* kOneNoteAtATime = "You can apply a note only to one file at a time";
inline constexpr const char* kNotMultiple = "You cannot select multiple sims to load.";
inline constexpr const char* kOnlyUserUpload = "You can only upload your User Simulations.";
inline constexpr const char* kNoPrevious = "There is no previous.";
inline constexpr const char* kNoPreviousFile = "No previous file";
inline constexpr const char* kDeleteTitle = "Confirm Delete";
inline constexpr const char* kDeleteOne = "Are you sure you want to delete this sim?";
inline constexpr const char* kDeleteMany = "Are you sure you want to delete multiple sims?";

// What a command does with the selection: go on with `key` (or `keys`), or
// stop showing `message` ("" stops silently).
struct Decision {
    bool go = false;
    std::string message;
    std::string key;
    std::vector<std::string> keys;
    std::string question;  // Delete: the question to ask first
};

Decision decideView(const Selection& selection);
Decision decideDelete(const Selection& selection);
Decision decideNote(const Selection& selection);
Decision decideExport(const Selection& selection);
Decision decideUpload(const Selection& selection);

// Deletes the sims' files ("sl<N>.SZP" keys only); "ARC.LOG" is not
// changed. A file that cannot be deleted is passed over.
void deleteSims(const std::filesystem::path& dataFolder, const std::vector<std::string>& keys);

// ---- Viewing ----

// The kinds the viewer opens: "Z", "Y", "N", "U", "C".
bool viewableKind(const std::string& kind);

struct ViewOpening {
    bool open = false;        // show the viewer
    std::string message;      // what to show when it does not open ("" silently)
    std::string key;          // "sl<N>.SZP"
    ArchiveLogRecord record;  // the sim's record
};
// View: unpacks the sim's "temp.SZZ" into the data folder ("Compression
// error: " and the code when it cannot) and reads its record; a kind the
// viewer does not open ends silently.
ViewOpening openSim(const std::filesystem::path& dataFolder, const std::string& key);
// View previous: the same from the settings' last batch name; "There is no
// previous." without one, "No previous file" when it cannot be unpacked.
ViewOpening openPrevious(const std::filesystem::path& dataFolder, const std::string& lastQuillamArchive);

// ---- Upload ----

// The upload copy's stamp: month, day and the seconds since midnight to the
// nearest whole number (a half to the even one), in decimal, joined.
std::string uploadStamp(int month, int day, double secondsSinceMidnight);
std::string uploadStampOf(std::time_t when);

struct UploadCopy {
    bool ok = false;
    std::string message;  // the panel's text, or what failed
    std::filesystem::path copy;
};
// Unpacks the sim's "temp.SZZ" and copies it to `documents` as
// "z<stamp>.szz"; the message names the file, the upload service's page and
// the maker's page of uploaded sims.
UploadCopy copyForUpload(const std::filesystem::path& dataFolder, const std::string& key,
                         const std::filesystem::path& documents, const std::string& stamp,
                         const std::string& uploadAddress, const std::string& uploadedSimsAddress);

// ---- Addresses ----

// The web addresses the page and the lookup use; each may be set from the
// environment (ZB_MAKER_SITE, ZB_UPLOAD_SERVICE, ZB_CONDITIONS_SERVICE),
// the conditions service has no default.
struct WebAddresses {
    std::string archivesPage;    // Web: the maker's page of exchange files
    std::string uploadService;   // the upload service's page
    std::string uploadedSims;    // the maker's page of uploaded sims
    std::string conditionsHost;  // the conditions service ("" none)
};
using EnvironmentLookup = std::optional<std::string> (*)(const char* name);
WebAddresses webAddresses(EnvironmentLookup lookup);
std::optional<std::string> processEnvironment(const char* name);

}  // namespace zb::quillam::sims

namespace zb::quillam::sims {

// ---- Import and export ----

struct SimTransfer {
    bool ok = false;
    std::string message;  // "Done." or what failed
    std::int32_t number = 0;
};
// Imports an exchange file as the next archive number (taken through
// `takeNumber` only when the sim is about to be stored): kinds "C", "N" and
// "U" stay, any other becomes "Z". The exchange file is removed only once
// the archive and its record are stored; a failed import leaves it.
SimTransfer importSim(const std::filesystem::path& dataFolder, const std::filesystem::path& exchangeFile,
                      const std::function<std::int32_t()>& takeNumber);
// Exports the sim `key` into the exchange file `target`.
SimTransfer exportSim(const std::filesystem::path& dataFolder, const std::string& key,
                      const std::filesystem::path& target);

}  // namespace zb::quillam::sims

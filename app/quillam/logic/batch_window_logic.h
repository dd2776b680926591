// What the batch window decides beside its set-up pages: the moves between
// its pages and their transitions, the marks on the option buttons, the
// archive page's sort cycle, the archiving of a finished batch, and the
// "/CL" start that opens the last archived batch in the viewer.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "app/quillam/logic/batch_plan.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/archive_zip.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/settings_record.h"

namespace zb::quillam::batch {

// ---- Pages ----

enum class Page : int { Home = 0, Archives = 1, Sim = 2, Rules = 3, Start = 4 };

// The order value of a page: home 10, archives 20, Rules 30, Sim 40; the
// start page 4.
int pagePosition(Page page);

enum class Slide { Opening, Forward, Back };
struct Transition {
    Slide slide = Slide::Forward;
    int milliseconds = 800;
};
// The transition from the page at `lastPosition` to `page`: leaving the
// start page always opens in 800 ms; otherwise forward when the new page
// lies further on in the order, back when before it, in 800 ms or at once
// with transitions off.
Transition transitionTo(Page page, int lastPosition, bool transitionsOff);

// The title bar of a page ("" for the Sim and start pages).
std::string pageTitle(Page page);

// ---- Option buttons ----

struct OptionMarks {
    bool wonging = false;    // the Wonging strategy starts or stops at a count
    bool depthBets = false;  // depth-based betting on
    bool twoHands = false;   // the two-hands choice is not "Always play one hand"
};
// Marquee: which of the three option buttons are marked.
OptionMarks Marquee(const BetStrategyRecord& wongingStrategy, std::int16_t depthBetting, int twoHandsMode);

// ---- Archive page ----

// "&Sort": -1 is taken as 0, then 0 -> 1 -> 2 -> 0; any other value stays.
std::int16_t nextSortOrder(std::int16_t order);

// ---- Archiving a finished batch ----

struct ArchivedBatch {
    std::int32_t number = 0;  // N of "sl<N>.SZP"
    std::string fileName;     // "sl<N>.SZP"
    ZipResult zip;            // the packing's result
    bool stored() const { return zip.ok(); }
};
struct BatchArchiveInfo {
    std::string simName;        // Text3
    std::string notes;          // SimNotes
    double roundsMillions = 0;  // the rounds box: rounds of each item
    std::int16_t flag = 0;      // the set-up's reserved flag, carried into the record
    std::time_t when = 0;
};
// Takes the next free archive number (saved at once through `saveCounter`
// so that it is never handed out again), writes record N of "ARC.LOG" of
// kind "Y" and packs "temp.SZZ" of the data folder as "sl<N>.SZP". A
// failed write of the record comes back as a zip result of its own code.
ArchivedBatch archiveBatch(const std::filesystem::path& dataFolder, std::int32_t& counter,
                           const std::function<void()>& saveCounter, const BatchArchiveInfo& info);
// The archive record the batch writes.
ArchiveLogRecord batchLogRecord(const BatchArchiveInfo& info);

// Unpacks batch archive N ("sl<N>.SZP") into the data folder: it must hold
// "temp.SZZ" of at most a batch table file's size and nothing else; any
// other archive is refused and the folder left as it was. The result's
// message() is "Compression error: " and its code.
ZipResult unpackBatchArchive(const std::filesystem::path& dataFolder, std::int32_t number);

// ---- "/CL" ----

// What a "/CL" start reads of its command line (1-based positions): the
// deck count at 5, the penetration percent at 6..8, a digit at 9.
struct ViewerStart {
    std::optional<std::int16_t> deckChoice;  // 8 -> 0, 6 -> 1, 4 -> 2, 2 -> 3, 1 -> 4; others leave it
    std::int16_t ninth = 0;
    std::int16_t cardsBehindCut = 0;  // (100 - p) x decks x 52 / 100, to the nearest whole number
};
// The command line holds "/CL" (in any letter case).
bool hasViewerSwitch(const std::string& commandLine);
// The viewer's choices from the command line, or the message to show when
// the line is too short or not numeric where it is read.
std::variant<ViewerStart, std::string> parseViewerStart(const std::string& commandLine);
// Puts them into the viewer's fields of the settings.
void applyViewerStart(const ViewerStart& start, SettingsRecord& settings);

// The archive number of the last batch name ("sl<N>.SZP", blanks around
// allowed), or the message to show: "No archive file selected." when it
// does not begin with "s"; a name whose number cannot be read is refused too.
std::variant<std::int32_t, std::string> lastArchiveNumber(const std::string& lastQuillamArchive);

}  // namespace zb::quillam::batch

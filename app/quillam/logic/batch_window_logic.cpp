// What the batch window decides beside its set-up pages; see batch_window_logic.h.
#include "app/quillam/logic/batch_window_logic.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "common/archive/run_archive.h"
#include "common/records/byte_io.h"
#include "common/records/quillam_table_record.h"
#include "common/records/rounds_count.h"

namespace zb::quillam::batch {

namespace {

constexpr int kTransitionMs = 800;
constexpr int kStartPosition = 4;
constexpr std::size_t kDeckCharacter = 4;  // 0-based: the fifth character
constexpr std::size_t kPercentFrom = 5;    // the sixth to the eighth
constexpr std::size_t kPercentLength = 3;
constexpr std::size_t kNinthCharacter = 8;
constexpr std::size_t kViewerDeckChoice = 1;  // QmSettings [1], disk 874
constexpr std::size_t kViewerNinth = 0;       // QmSettings [0], disk 872
constexpr std::size_t kViewerCut = 2;         // QmSettings [2], disk 876
constexpr int kCardsInDeck = 52;
// Reported in the same field as the packer's own codes, so a caller has one result to look at.
constexpr int kZipRecordFailed = 1009;  // the archive record could not be written

// Empty text is refused explicitly, because all_of is true for an empty range and the number
// conversions that follow would throw. The unsigned char keeps isdigit defined for characters
// above 127.
bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// Positions serve only to compare pages: a higher one lies further forward. The start page's 4 is
// below all others, and a value outside the enum counts as Home.
int pagePosition(Page page) {
    switch (page) {
        case Page::Home:
            return 10;
        case Page::Archives:
            return 20;
        case Page::Rules:
            return 30;
        case Page::Sim:
            return 40;
        case Page::Start:
            return kStartPosition;
    }
    return 10;
}

// Leaving the start page gives the opening slide at full length even with transitions off.
// Otherwise the positions decide: from Rules (30) to Archives (20) is Back, and staying on the
// same page counts as Forward. Switching transitions off only sets the time to 0; the direction is
// still given.
Transition transitionTo(Page page, int lastPosition, bool transitionsOff) {
    if (lastPosition == kStartPosition) return {Slide::Opening, kTransitionMs};
    const int position = pagePosition(page);
    return {position >= lastPosition ? Slide::Forward : Slide::Back, transitionsOff ? 0 : kTransitionMs};
}

std::string pageTitle(Page page) {
    switch (page) {
        case Page::Home:
            return "     Quillam It! Simulator/Risk/Bankroll Calculator";
        case Page::Archives:
            return "     Quillam It! Archives";
        case Page::Rules:
            return "     Quillam It! Rules";
        default:
            return "";
    }
}

// Either wonging value above zero is enough; zero and negative values do not count as set.
OptionMarks Marquee(const BetStrategyRecord& wonging, std::int16_t depthBetting, int twoHandsMode) {
    OptionMarks marks;
    marks.wonging = wonging.WongInValue > 0 || wonging.WongOutValue > 0;
    marks.depthBets = depthBetting != 0;
    marks.twoHands = twoHandsMode != 0;
    return marks;
}

// Cycles 0, 1, 2 and back to 0. An order of -1 is treated as 0 and so gives 1; any other value
// comes back unchanged.
std::int16_t nextSortOrder(std::int16_t order) {
    if (order == -1) order = 0;
    switch (order) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 0;
        default:
            return order;
    }
}

ArchiveLogRecord batchLogRecord(const BatchArchiveInfo& info) {
    ArchiveLogRecord record;
    record.ArchiveDate = oleDateFromTime(info.when);
    record.ArchiveName = info.simName;
    record.ArchiveNotes = info.notes;
    record.ArchiveName2 = "";
    // The count arrives in millions and is stored as single rounds. A float holds about seven
    // significant digits, so large counts are rounded.
    record.ArchiveRounds = static_cast<float>(roundsOfMillions(info.roundsMillions));
    record.ArchiveKind = "Y";
    record.ArchiveFlag = info.flag;
    return record;
}

// The steps run in this order so that the number is already used up if a later one fails. Number
// and file name are filled in either way; success or failure is read from `zip`. An exception
// while taking the number is not caught here and reaches the caller.
ArchivedBatch archiveBatch(const std::filesystem::path& dataFolder, std::int32_t& counter,
                           const std::function<void()>& saveCounter, const BatchArchiveInfo& info) {
    ArchivedBatch archived;
    // 1. The number, saved at once
    archived.number = takeArchiveNumber(dataFolder, counter, saveCounter);
    archived.fileName = archiveFileName(archived.number);
    // 2. The archive record of kind "Y"
    try {
        writeArchiveLog(dataFolder, archived.number, batchLogRecord(info));
    } catch (const std::exception& e) {
        // Without its record the archive is not packed: the failure is returned as a result, not
        // thrown, and the table file stays where it is.
        archived.zip = ZipResult{kZipRecordFailed, e.what()};
        return archived;
    }
    // 3. The table file, packed
    archived.zip = zipFiles(dataFolder / archived.fileName,
                            {{dataFolder / quillam_file::kFileName, quillam_file::kFileName}});
    return archived;
}

ZipResult unpackBatchArchive(const std::filesystem::path& dataFolder, std::int32_t number) {
    const std::filesystem::path zip = dataFolder / archiveFileName(number);
    std::error_code error;
    if (!std::filesystem::exists(zip, error))
        return ZipResult{zip_code::kArchiveMissing, archiveFileName(number) + " not found"};
    return unzipExpected(zip, dataFolder, {{quillam_file::kFileName, quillam_file::kLongestFile}});
}

// The search ignores case and finds the switch anywhere in the line, also as the start of a longer
// word.
bool hasViewerSwitch(const std::string& commandLine) {
    std::string upper = commandLine;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return upper.find("/CL") != std::string::npos;
}

// Reads fixed columns, not words. Four characters followed by "60752" mean 6 decks, 075 percent
// and option 2: deck choice 1 and (100 - 75) * 6 * 52 / 100 = 78 cards behind the cut.
std::variant<ViewerStart, std::string> parseViewerStart(const std::string& line) {
    const std::string refused =
        "The command line is too short or not numeric where the viewer's deck count, penetration and option "
        "are "
        "read; nothing was opened.";
    // Nine characters are the least that make every substr below stay within the line.
    if (line.size() <= kNinthCharacter) return refused;
    const std::string deck = line.substr(kDeckCharacter, 1);
    const std::string percent = line.substr(kPercentFrom, kPercentLength);
    const std::string ninth = line.substr(kNinthCharacter, 1);
    if (!allDigits(deck) || !allDigits(percent) || !allDigits(ninth)) return refused;
    const int decks = deck[0] - '0';
    const int p = std::stoi(percent);
    // More than 100 percent would give a negative number of cards behind the cut.
    if (p > 100) return refused;
    ViewerStart start;
    // The choices run opposite to the deck counts, from 0 for eight decks to 4 for one. Another
    // digit leaves the choice empty, and applyViewerStart then keeps the stored one, while the cut
    // is still worked out from the digit.
    switch (decks) {
        case 1:
            start.deckChoice = 4;
            break;
        case 2:
            start.deckChoice = 3;
            break;
        case 4:
            start.deckChoice = 2;
            break;
        case 6:
            start.deckChoice = 1;
            break;
        case 8:
            start.deckChoice = 0;
            break;
        default:
            break;
    }
    start.ninth = static_cast<std::int16_t>(ninth[0] - '0');
    start.cardsBehindCut = static_cast<std::int16_t>(roundToEven((100.0 - p) * decks * kCardsInDeck / 100.0));
    return start;
}

void applyViewerStart(const ViewerStart& start, SettingsRecord& settings) {
    if (start.deckChoice) settings.QmSettings[kViewerDeckChoice] = *start.deckChoice;
    settings.QmSettings[kViewerNinth] = start.ninth;
    settings.QmSettings[kViewerCut] = start.cardsBehindCut;
}

// Returns the number, or the message to show. Only the first letter is checked, in either case;
// prefix and suffix are then cut off by length. "sl00042.SZP" leaves "00042", which gives 42.
std::variant<std::int32_t, std::string> lastArchiveNumber(const std::string& lastQuillamArchive) {
    std::string name = trimRight(lastQuillamArchive);
    const auto first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first);
    if (name.empty() || std::tolower(static_cast<unsigned char>(name[0])) != 's')
        return std::string("No archive file selected.");
    constexpr std::size_t kPrefix = 2, kSuffix = 4;  // "sl" and ".SZP"
    // A name of six characters or fewer has nothing between prefix and suffix; the empty text is
    // refused by the digit test below.
    const std::string digits = name.size() > kPrefix + kSuffix
                                   ? name.substr(kPrefix, name.size() - kPrefix - kSuffix)
                                   : std::string();
    // At most nine digits keeps the value at 999,999,999 or less, which fits 32 bits and cannot
    // make stol throw.
    if (!allDigits(digits) || digits.size() > 9)
        return "The last archive's name " + name + " holds no archive number; nothing was opened.";
    return static_cast<std::int32_t>(std::stol(digits));
}

}  // namespace zb::quillam::batch

// The shuffle script record and its files; see shuffle_script_record.h.
#include "common/records/shuffle_script_record.h"

#include <algorithm>
#include <map>
#include <string>
#include <system_error>

#include "common/records/field_text.h"
#include "common/records/file_io.h"

namespace zb {

namespace fs = std::filesystem;

// Decoding the record's own image at once makes the members agree with it before a caller sets any
// of them.
ShuffleScriptRecord::ShuffleScriptRecord() {
    decodeImage();
}

// One list serves both directions, so an offset changed here moves the field for reading and
// writing alike. The closing 1 is the lowest stored index: 200 steps of two bytes fill 400 bytes,
// from 80 up to ToPile at 480, and element 0 never reaches the file.
void ShuffleScriptRecord::visit(record_detail::FieldCodec& c) {
    c.text("Title", 0, kTitleLength, Title);
    c.i16s("FromPile", 80, FromPile, 1);
    c.i16s("ToPile", 480, ToPile, 1);
    c.i16s("SizeUnit", 880, SizeUnit, 1);
    c.i16s("Size", 1280, Size, 1);
    c.i16s("PlaceXOrGrabSpread", 1680, PlaceXOrGrabSpread, 1);
    c.i16s("PlaceYOrGrabs", 2080, PlaceYOrGrabs, 1);
    c.numbers("StepCode", 2480, StepCode, 1);
    c.i16s("Spread", 2680, Spread, 1);
    c.i16s("Size2", 3080, Size2, 1);
    c.i16s("HoldGrab", 3480, HoldGrab, 1);
    c.text("ShuffleName", 3880, kNameLength, ShuffleName);
    c.i16s("SpareSteps", 3930, SpareSteps, 1);
    // The step index varies fastest: the 200 one-card chances come first.
    c.field("RiffleDrop", 4330, 2 * kSteps * 4, RiffleDrop, 2, record_detail::Shape{0, ' ', {1, 1, 0, 0}});
    // The 150 bytes end at 5930 + 150 = 6080, exactly kSize.
    c.text("SpareText", 5930, kSpareTextLength, SpareText);
}

// Cutting at the NUL comes first: for "Plain  ", a NUL and leftovers, trimming first would miss
// the blanks before the NUL.
std::string ShuffleScriptRecord::name() const {
    return trimBlanks(textBeforeNul(ShuffleName));
}

// The range test guards the array index. Element 198, the work step, passes it like any other.
bool ShuffleScriptRecord::hasStep(int step) const {
    if (step < 1 || step > kSteps) return false;
    const char code = StepCode[static_cast<std::size_t>(step)];
    return code != ' ' && code != '\0';
}

std::string shuffleFileName(std::int32_t number) {
    return "USH" + std::to_string(number) + ".dat";
}

ShuffleScriptRecord blankShuffle(const std::string& name) {
    ShuffleScriptRecord r;
    r.ShuffleName = name;
    r.StepCode[1] = step_code::kStart;
    r.Size[1] = 6;
    r.Size2[1] = 70;
    r.Spread[1] = 13;
    return r;
}

ShuffleScriptRecord readShuffleFile(const fs::path& file) {
    Bytes bytes = readExactFile(file, ShuffleScriptRecord::kSize, true);
    // Keeps the first record of a longer file. A shorter one has already thrown, so this does not
    // pad with zeros.
    bytes.resize(ShuffleScriptRecord::kSize);
    return ShuffleScriptRecord::fromBytes(std::move(bytes));
}

void writeShuffleFile(const fs::path& file, const ShuffleScriptRecord& record) {
    writeFileAtomic(file, record.toBytes());
}

fs::path shuffleFilePath(const fs::path& dataFolder, std::int32_t number) {
    return dataFilePath(dataFolder, shuffleFileName(number));
}

ShuffleScriptRecord loadShuffle(const fs::path& dataFolder, std::int32_t number) {
    return readShuffleFile(shuffleFilePath(dataFolder, number));
}

void saveShuffle(const fs::path& dataFolder, std::int32_t number, const ShuffleScriptRecord& record) {
    writeShuffleFile(shuffleFilePath(dataFolder, number), record);
}

namespace {

// Nine digits reach 999,999,999, below the 32-bit limit of 2,147,483,647; ten could pass it.
constexpr std::size_t kMostDigits = 9;  // fits a 32-bit number

// The number in "USH<digits>.dat", or -1.
std::int32_t numberOfName(const std::string& name) {
    // "USH" and ".dat" take seven characters, so a name needs at least eight. This also keeps
    // size() - 7 below from wrapping round.
    if (name.size() <= 7 || !startsWithNoCase(name, "USH") || !endsWithNoCase(name, ".dat")) return -1;
    const std::string middle = name.substr(3, name.size() - 7);
    if (middle.empty() || middle.size() > kMostDigits) return -1;
    // "USH007.dat" would never be found again as shuffle 7.
    if (middle.size() > 1 && middle[0] == '0') return -1;
    // std::stol would accept a sign or leading blanks; with digits only, "USH-5.dat" is left out
    // and the conversion cannot throw.
    if (!std::all_of(middle.begin(), middle.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return -1;
    return static_cast<std::int32_t>(std::stol(middle));
}

}  // namespace

std::vector<ShuffleFileEntry> listShuffleFiles(const fs::path& dataFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An unreadable folder gives an empty list, and an error midway ends the loop with the names
    // read so far.
    for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        names.push_back(it->path().filename().string());
    }
    // emplace keeps the first name of a number, so sorting makes the choice independent of the
    // folder's order: "USH7.dat" comes before "ush7.dat".
    std::sort(names.begin(), names.end());
    std::map<std::int32_t, std::string> byNumber;
    for (const auto& name : names) {
        const std::int32_t number = numberOfName(name);
        if (number >= 0) byNumber.emplace(number, name);
    }
    std::vector<ShuffleFileEntry> entries;
    for (const auto& [number, name] : byNumber)
        entries.push_back({number, name});
    return entries;
}

std::int32_t nextUserShuffleNumber(const fs::path& dataFolder, std::int32_t& lastUserNumber) {
    lastUserNumber = std::max(lastUserNumber, kLastStandardShuffle);
    // Counting up before the test means the old number is never returned: 1500 is raised to 2000,
    // then 2001 is tried first.
    do {
        ++lastUserNumber;
    } while (findFileNoCase(dataFolder, shuffleFileName(lastUserNumber)));
    return lastUserNumber;
}

}  // namespace zb

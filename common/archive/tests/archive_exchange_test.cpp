// The exchange file ".HST": its description line, export and import on two
// data folders (as on two computers), the refusal of any exchange file with
// entries it should not have, and the automatic import at start-up.
#include "common/archive/archive_exchange.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/archive/run_archive.h"
#include "common/records/file_io.h"
#include "common/results/results_serializer.h"
#include "common/testing/temp_folder.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

// A zip made by the zip library, with any entry names at all.
void writeZip(const fs::path& file, const std::vector<std::pair<std::string, Bytes>>& entries) {
    // A failed ASSERT leaves this helper but not the test that called it, so a test that can't go
    // on without the zip wraps the call in ASSERT_NO_FATAL_FAILURE. ZIP_TRUNCATE drops what the
    // path held before, which lets a test write the same file name again for its next case.
    int err = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, content] : entries) {
        // With the last argument 0 libzip neither copies nor frees the buffer, and it reads the
        // bytes at zip_close. The loop therefore binds by reference into the caller's vector,
        // which outlives the call; a copy made per turn would be gone by then.
        zip_source_t* src = zip_source_buffer(za, content.data(), content.size(), 0);
        ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_RAW), 0) << name;
    }
    // The file appears on disk here, so the result must be checked. libzip leaves no file for an
    // archive without entries, which is why the tests build an empty zip or a file that is no zip
    // by hand.
    ASSERT_EQ(zip_close(za), 0);
}

Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Maps each regular file below the folder, by its relative path, to its whole content. Two equal
// snapshots mean that no file was added, removed, renamed or changed; an empty subfolder does not
// show.
std::map<std::string, Bytes> snapshot(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = readWholeFile(entry.path());
    return files;
}

// Text fields of a record come back padded with blanks to their width, so tests compare them
// without the trailing ones. Leading blanks stay, and a field of nothing but blanks gives an empty
// string.
std::string trimmed(const std::string& s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// The run file of a run: its results block, then bytes that name the run.
Bytes runPayload(int32_t number) {
    ResultsBlock results;
    Bytes payload;
    SaveResultsBlock(results, payload);
    // The 5,000 bytes of filler after the results take their value from the number, so runs 1 and
    // 9 give payloads, and thus archives, that differ. The number is cut to one byte: 1 and 257
    // would give the same payload.
    payload.resize(payload.size() + 5000, static_cast<std::uint8_t>(number));
    return payload;
}

// Two data folders, as on two computers, and a folder for exchange files.
class Exchange : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(here);
        fs::create_directories(there);
        fs::create_directories(outside);
    }

    // Archive `number` of this computer: a zip holding a payload (its
    // results, then bytes that name it), and its record.
    Bytes archiveRunHere(int32_t number, ArchiveLogRecord record) {
        writeZip(here / archiveFileName(number), {{"temp.SZZ", runPayload(number)}});
        writeArchiveLog(here, number, record);
        // The bytes as they lie on disk, so that a test can check that export and import carry the
        // archive unchanged.
        return readWholeFile(here / archiveFileName(number));
    }

    // The number comes through a callback, not as a value, so the import itself decides when to
    // take one; the refusal tests rely on this when they check that `counter` has not moved. The
    // empty save function means that the fixture's `counter` is the sole copy of the numbering.
    ImportOutcome importThere(const fs::path& file, ImportMode mode = ImportMode::Manual) {
        return importExchangeFile(
            {there, file, mode, [this] { return takeArchiveNumber(there, counter, {}); }, kImportTime});
    }

    // The values are hard to carry on a "~"-separated line: a separator in the name, both a
    // separator and backslashes in the second name, a backslash in the notes, and more rounds than
    // a signed 32-bit integer holds. 3e9 is 11,718,750 times 256, so a float holds it exactly and
    // tests can compare with ==.
    static ArchiveLogRecord sampleRecord() {
        ArchiveLogRecord r;
        r.ArchiveName = "H17 6D ~ spread 1-12";
        r.ArchiveName2 = "C:\\PROGRA~1\\night";
        r.ArchiveDate = oleDateFromCivil({2023, 11, 4, 21, 15, 42});
        r.ArchiveRounds = 3e9f;
        r.ArchiveKind = " ";
        r.ArchiveNotes = "deep pen \\ notes";
        r.ArchiveFlag = 7;
        r.ArchiveGroup = "OWN GROUP";
        return r;
    }

    // A fixed time, so that the date given to a run without a usable one can be checked exactly.
    static constexpr std::time_t kImportTime = 1700000000;
    // Must stay above the three paths: members are initialised in the order of their declaration,
    // and the paths are made from this one.
    zb::testing::TempFolder folder;
    const fs::path here = folder / "here";
    const fs::path there = folder / "there";
    const fs::path outside = folder / "outside";
    int32_t counter = 0;
};

TEST(ExchangeLine, FieldsSurviveSeparatorsEscapesAndNuls) {
    ArchiveLogRecord r;
    // The NUL is added as a character because one inside the literal would end the string there
    // and lose the "d".
    r.ArchiveName = std::string("a~b\\c") + '\0' + "d";
    r.ArchiveName2 = "~";
    r.ArchiveDate = oleDateFromCivil({2024, 2, 29, 23, 59, 59});
    // Below 2^24 (16,777,216), so the float holds every digit and the comparison after the round
    // trip can be exact.
    r.ArchiveRounds = 12345678.0f;
    r.ArchiveKind = "M";
    r.ArchiveNotes = "x\\~y";
    r.ArchiveFlag = -3;
    const std::string line = formatExchangeLine(r);
    const ExchangeLineFields f = parseExchangeLine(line);
    // The fields are optionals and are dereferenced below, so a missing one has to end the test
    // here.
    ASSERT_TRUE(f.name && f.kind && f.date && f.name2 && f.rounds && f.notes && f.flag) << line;
    EXPECT_EQ(trimmed(*f.name), "a~b\\c d");  // the NUL went out as a blank
    // The name travels at its full width: 7 characters and 53 blanks make 60.
    EXPECT_EQ(f.name->size(), 60u);
    EXPECT_EQ(*f.kind, "M");
    EXPECT_EQ(*f.date, r.ArchiveDate);
    EXPECT_EQ(trimmed(*f.name2), "~");
    EXPECT_EQ(*f.rounds, 12345678.0f);
    EXPECT_EQ(trimmed(*f.notes), "x\\~y");
    EXPECT_EQ(*f.flag, -3);
}

TEST(ExchangeLine, AnUnescapedLineIsReadFieldByField) {
    // A line as an older program wrote it: no escapes, the date in its own
    // form; a backslash before an ordinary character stays.
    const ExchangeLineFields f = parseExchangeLine("C:\\night run~Y~11/4/2023 9:15:42 PM~second~1E+09~n~-1");
    EXPECT_EQ(f.name, std::string("C:\\night run"));
    EXPECT_EQ(f.kind, std::string("Y"));
    // A date in another form leaves its own field absent and does not stop the reading: the rounds
    // and the flag behind it still come through.
    EXPECT_FALSE(f.date);
    EXPECT_EQ(f.rounds, 1e9f);
    EXPECT_EQ(f.flag, std::int16_t{-1});
    // Fewer fields: the missing ones are absent.
    const ExchangeLineFields two = parseExchangeLine("only~Z");
    EXPECT_EQ(two.kind, std::string("Z"));
    EXPECT_FALSE(two.date || two.name2 || two.rounds || two.notes || two.flag);
}

TEST(ExchangeLine, DatesInTheOneFixedForm) {
    struct Case {
        const char* text;
        bool valid;
    };
    // February 29 passes in 2024 and fails in 2023, so the day is checked against the month and
    // the leap year, not just against 31. The hour ends at 23, and the text must end right after
    // the seconds.
    const Case cases[] = {
        {"2023-11-04 21:15:42", true},
        {"1999-12-31 00:00:00", true},
        {"2024-02-29 12:00:00", true},
        {"2023-02-29 12:00:00", false},
        {"2023-13-01 00:00:00", false},
        {"2023-04-31 00:00:00", false},
        {"2023-11-04 24:00:00", false},
        {"2023-11-04", false},
        {"11/4/2023 9:15:42 PM", false},
        {"2023-11-04 21:15:42x", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseExchangeDate(c.text).has_value(), c.valid) << c.text;
    const double date = *parseExchangeDate("2023-11-04 21:15:42");
    // 4 November 2023 is day 45,234 of the OLE calendar.
    EXPECT_DOUBLE_EQ(date, 45234 + (21 * 3600 + 15 * 60 + 42) / 86400.0);
    // 21:15:42 is 76,542 seconds, and 76,542 / 86,400 has no exact binary form. The way back must
    // still land on second 42 and not slip to 41.
    EXPECT_EQ(formatExchangeDate(date), "2023-11-04 21:15:42");
}

TEST(ExchangeLine, RoundsAreWholeNumbersBeyondTwoToTheThirtyOne) {
    struct Case {
        const char* text;
        std::optional<float> rounds;
    };
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. Blanks around the number are
    // accepted. Empty text, words and a value beyond the range of a double (1e400) give nothing,
    // which differs from zero rounds.
    const Case cases[] = {
        {"3E+09", 3e9f},        {"3000000000", 3e9f},    {"3e+09", 3e9f}, {"12345678", 12345678.0f},
        {"1.5", 2.0f},          {"2.5", 2.0f},           {" 40 ", 40.0f}, {"", std::nullopt},
        {"many", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseExchangeRounds(c.text), c.rounds) << c.text;
    // What the export writes, the import must read back as the very same float, from 0 up to
    // 1.7e38, about half of the largest float.
    for (float r : {0.0f, 1.0f, 1e6f, 12345678.0f, 3e9f, 1.7e38f})
        EXPECT_EQ(parseExchangeRounds(formatExchangeRounds(r)), r) << r;
}

TEST(ExchangeLine, FieldsAreCutWithoutSplittingACharacter) {
    EXPECT_EQ(fitField("abcdef", 4), "abcd");
    EXPECT_EQ(fitField("abc\xC3\xA9", 4), "abc");  // "é" takes bytes 4 and 5
    // The limit counts bytes, not characters: here the two-byte character ends exactly at byte 4
    // and stays whole.
    EXPECT_EQ(fitField("ab\xC3\xA9", 4), "ab\xC3\xA9");
}

TEST_F(Exchange, ExportThenImportCarriesThePayloadAndTheRecord) {
    const ArchiveLogRecord sent = sampleRecord();
    const Bytes archive = archiveRunHere(5, sent);
    const fs::path hst = outside / "night.HST";
    const ExportOutcome exported = exportArchivedRun(here, "sl5.SZP", hst);
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_EQ(exported.message, "Done.");
    // The archive comes first and the description line second; these two names are what an import
    // looks for.
    EXPECT_EQ(zipEntryNames(hst), (std::vector<std::string>{"temp.xxx", "arc.xxx"}));
    EXPECT_EQ(readWholeFile(here / "sl5.SZP"), archive);  // the run itself is not changed

    // The receiving side counts for itself: with 11 as its last number, the run that was number 5
    // at the sender becomes 12.
    counter = 11;
    const ImportOutcome imported = importThere(hst);
    ASSERT_EQ(imported.result, ImportOutcome::Result::Imported) << imported.message;
    EXPECT_EQ(imported.number, 12);
    EXPECT_EQ(imported.message, "Imported H17 6D ~ spread 1-12.");
    EXPECT_EQ(readWholeFile(there / "sl12.SZP"), archive);
    const ArchiveLogRecord got = *readArchiveLog(there, 12);
    // Record fields are stored at full width: the name has 20 characters and 40 blanks (60), the
    // second name 17 and 23 (40).
    EXPECT_EQ(got.ArchiveName, sent.ArchiveName + std::string(40, ' '));
    EXPECT_EQ(got.ArchiveName2, sent.ArchiveName2 + std::string(23, ' '));
    EXPECT_EQ(got.ArchiveDate, sent.ArchiveDate);
    EXPECT_EQ(got.ArchiveRounds, 3e9f);  // 3,000,000,000 rounds, as a whole number
    EXPECT_EQ(got.ArchiveKind, "I");
    EXPECT_EQ(trimmed(got.ArchiveNotes), "deep pen \\ notes");
    EXPECT_EQ(got.ArchiveFlag, 7);
    EXPECT_EQ(got.ArchiveGroup, std::string(12, ' '));  // the group is not carried
    // The exchange file is left where it was, and importing it again gives
    // the same run under a second number.
    ASSERT_TRUE(fs::exists(hst));
    // A manual import makes no check for a run that is already archived, unlike the automatic one,
    // which skips it.
    const ImportOutcome again = importThere(hst);
    ASSERT_EQ(again.result, ImportOutcome::Result::Imported);
    EXPECT_EQ(again.number, 13);
    EXPECT_EQ(readWholeFile(there / "sl13.SZP"), archive);
    EXPECT_EQ(counter, 13);
}

TEST_F(Exchange, KindsOnImport) {
    struct Case {
        const char* sent;
        const char* manual;
        const char* automatic;
    };
    // A manual import turns most kinds into "I", but "Y" into "Z", and keeps "N" and "U". An
    // automatic import makes "Z" of every kind listed here. Kind "X" follows a rule of its own,
    // tested with the index report.
    const Case cases[] = {{" ", "I", "Z"}, {"B", "I", "Z"}, {"M", "I", "Z"}, {"I", "I", "Z"}, {"Z", "I", "Z"},
                          {"Y", "Z", "Z"}, {"N", "N", "Z"}, {"U", "U", "Z"}, {"C", "I", "Z"}};
    int32_t number = 0;
    for (const Case& c : cases) {
        ArchiveLogRecord r = sampleRecord();
        r.ArchiveKind = c.sent;
        // The number goes up before it is used, so the first case is archive 1. OLE dates count in
        // days, so its date lies one day after the sample's, the second two days, and so on.
        r.ArchiveDate += ++number;  // a run of its own for the automatic import
        archiveRunHere(number, r);
        const fs::path hst = outside / ("k" + std::to_string(number) + ".HST");
        ASSERT_TRUE(exportArchivedRun(here, archiveFileName(number), hst).ok);
        EXPECT_EQ(importThere(hst, ImportMode::Manual).record.ArchiveKind, c.manual) << c.sent;
        EXPECT_EQ(importThere(hst, ImportMode::Automatic).record.ArchiveKind, c.automatic) << c.sent;
    }
}

TEST_F(Exchange, AnIndexReportKeepsItsKindAndItsExtension) {
    // Three whole records of 404 bytes, 1,212 in all. The length matters: a report that ends
    // inside a record is refused, as two cases of the refusal suite show.
    const Bytes report(404 * 3, 0x2A);
    writeFileAtomic(here / "sl4.REP", report);
    ArchiveLogRecord r = sampleRecord();
    r.ArchiveKind = "X";
    writeArchiveLog(here, 4, r);
    const fs::path hst = outside / "index.HST";
    ASSERT_TRUE(exportArchivedRun(here, "sl4.REP", hst).ok);
    // Both modes must keep "X", although the automatic one turns the kinds of runs into "Z".
    for (ImportMode mode : {ImportMode::Manual, ImportMode::Automatic}) {
        // Emptying the folder and the counter gives both modes the same start, so each stores the
        // report as number 1.
        fs::remove_all(there);
        fs::create_directories(there);
        counter = 0;
        const ImportOutcome got = importThere(hst, mode);
        ASSERT_EQ(got.result, ImportOutcome::Result::Imported) << got.message;
        // The kind decides the extension, as the exchange file carries reports and runs alike
        // under the name "temp.xxx".
        EXPECT_EQ(got.storedFile, "sl1.REP");
        EXPECT_EQ(readWholeFile(there / "sl1.REP"), report);
        EXPECT_FALSE(fs::exists(there / "sl1.SZP"));
        EXPECT_EQ(readArchiveLog(there, 1)->ArchiveKind, "X");
    }
}

struct RefusedCase {
    const char* what;
    std::vector<std::pair<std::string, Bytes>> entries;  // empty: not a zip at all
};

// Exchange already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base and make the fixture ambiguous.
class RefusedExchange : public Exchange, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedExchange, NothingIsWrittenAndNoNumberTaken) {
    const RefusedCase& c = GetParam();
    const fs::path hst = outside / "bad.HST";
    if (c.entries.empty())
        writeFileAtomic(hst, bytesOf("this is not a zip file"));
    else
        ASSERT_NO_FATAL_FAILURE(writeZip(hst, c.entries));
    // A leftover with the name of a carried entry. It is written before the snapshot, so an import
    // that unpacked over it or deleted it would show as a difference.
    writeFileAtomic(there / "arc.xxx", bytesOf("left~Y~2020-01-01 00:00:00~x~1~n~1"));
    const auto dataBefore = snapshot(there);
    // This folder holds the exchange file itself, so the comparison also shows that a refused file
    // stays in place, unchanged.
    const auto outsideBefore = snapshot(folder.path() / "outside");
    // Not zero, so that a counter that was reset shows up as well as one that moved on.
    counter = 3;

    const ImportOutcome got = importThere(hst);

    EXPECT_EQ(got.result, ImportOutcome::Result::Refused) << c.what;
    EXPECT_FALSE(got.message.empty()) << c.what;
    EXPECT_EQ(counter, 3) << c.what;
    EXPECT_EQ(snapshot(there), dataBefore) << c.what;
    EXPECT_EQ(snapshot(folder.path() / "outside"), outsideBefore) << c.what;
    // "../evil", unpacked from either the data folder or the exchange folder, would land here, one
    // level up and outside both snapshots; "../temp.xxx" likewise.
    EXPECT_FALSE(fs::exists(folder.path() / "evil")) << c.what;
    EXPECT_FALSE(fs::exists(folder.path() / "temp.xxx")) << c.what;
}

// Just the opening bytes of a zip, with no entry behind them. It lets a case with a stray second
// entry carry something that at least begins like an archive.
const Bytes kZipImage = {'P', 'K', 3, 4, 0, 0};
const Bytes kLine = {'n', '~', ' '};
// Two fields are enough to give a line its kind: a name, then "X" for a report or, in the line
// above, a blank for a run.
const Bytes kReportLine = {'n', '~', 'X'};

// Cases are named by their index, as `what` holds blanks and a test name may not. A row put in the
// middle therefore renames those after it. The second short report has 807 bytes, one whole record
// and 403 bytes of the next, so passing a minimum size is not enough.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, RefusedExchange,
    ::testing::Values(
        RefusedCase{"an extra entry", {{"temp.xxx", kZipImage}, {"arc.xxx", kLine}, {"readme.txt", kLine}}},
        RefusedCase{"an entry that climbs out", {{"temp.xxx", kZipImage}, {"../evil", kLine}}},
        RefusedCase{"the archive entry with a folder part", {{"../temp.xxx", kZipImage}, {"arc.xxx", kLine}}},
        RefusedCase{"an absolute entry", {{"temp.xxx", kZipImage}, {"/tmp/evil", kLine}}},
        RefusedCase{"a \"..\" entry", {{"temp.xxx", kZipImage}, {"..", kLine}}},
        RefusedCase{"a description line and no archive", {{"arc.xxx", kLine}}},
        RefusedCase{"a run archive with a second entry", {{"temp.SZZ", kLine}, {"other", kLine}}},
        RefusedCase{"an archive that is not a zip and no report kind",
                    {{"temp.xxx", kLine}, {"arc.xxx", kLine}}},
        RefusedCase{"a report of 21 bytes", {{"temp.xxx", Bytes(21, 0x2A)}, {"arc.xxx", kReportLine}}},
        RefusedCase{"a report a byte short of two records",
                    {{"temp.xxx", Bytes(2 * 404 - 1, 0x2A)}, {"arc.xxx", kReportLine}}},
        RefusedCase{"not a zip file at all", {}}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(Exchange, ARunArchiveRenamedIsImportedWithItsOwnDefaults) {
    // The full record is written here but stays behind: the copy below takes the zip alone, so the
    // import has no description to work from.
    archiveRunHere(9, sampleRecord());
    const fs::path hst = outside / "sl9 copy.HST";
    fs::copy_file(here / "sl9.SZP", hst);
    // A description line left in the data folder by an earlier program is
    // never taken for this run.
    writeFileAtomic(there / "arc.xxx", bytesOf("stale~Y~2020-01-01 00:00:00~old~77~old~5"));
    const ImportOutcome got = importThere(hst);
    ASSERT_EQ(got.result, ImportOutcome::Result::Imported) << got.message;
    EXPECT_EQ(readWholeFile(there / "sl1.SZP"), readWholeFile(here / "sl9.SZP"));
    const ArchiveLogRecord r = *readArchiveLog(there, 1);
    // Without a line the file's own name becomes the run's name, and the time of the import
    // becomes its date.
    EXPECT_EQ(trimmed(r.ArchiveName), "sl9 copy.HST");
    EXPECT_EQ(r.ArchiveKind, "I");
    EXPECT_EQ(r.ArchiveRounds, 0.0f);
    EXPECT_EQ(r.ArchiveFlag, 0);
    EXPECT_EQ(trimmed(r.ArchiveName2), "");
    EXPECT_EQ(r.ArchiveDate, oleDateFromTime(kImportTime));
}

TEST_F(Exchange, AnExchangeFileWithoutLineTakesNothingFromTheImportBefore) {
    archiveRunHere(1, sampleRecord());
    ASSERT_TRUE(exportArchivedRun(here, "sl1.SZP", outside / "with.HST").ok);
    writeZip(outside / "without.HST", {{"temp.xxx", readWholeFile(here / "sl1.SZP")}});
    // This import brings 3e9 rounds and flag 7 into record 1. Zeros in record 2 then show that
    // nothing of it was kept for the next file.
    ASSERT_EQ(importThere(outside / "with.HST").result, ImportOutcome::Result::Imported);
    const ImportOutcome got = importThere(outside / "without.HST");
    ASSERT_EQ(got.result, ImportOutcome::Result::Imported) << got.message;
    const ArchiveLogRecord r = *readArchiveLog(there, 2);
    EXPECT_EQ(trimmed(r.ArchiveName), "without.HST");
    EXPECT_EQ(r.ArchiveRounds, 0.0f);
    EXPECT_EQ(r.ArchiveFlag, 0);
}

TEST_F(Exchange, AutomaticImportStoresEachRunOnceAndEmptiesTheFolder) {
    const fs::path inbox = outside / "autoimport";
    fs::create_directories(inbox);
    archiveRunHere(1, sampleRecord());
    ASSERT_TRUE(exportArchivedRun(here, "sl1.SZP", inbox / "a.hst").ok);
    // The same run twice in one folder. The files are handled in the order of their names, so
    // "a.hst" is stored and "b.HST" is the one found to be archived already.
    fs::copy_file(inbox / "a.hst", inbox / "b.HST");
    std::vector<std::string> shown;
    const auto take = [this] { return takeArchiveNumber(there, counter, {}); };
    const auto show = [&](const std::string& s) { shown.push_back(s); };

    const AutoImportReport report = AutoImport(there, inbox, take, show, kImportTime);

    EXPECT_EQ(report.imported, std::vector<std::string>{"a.hst"});
    EXPECT_EQ(report.alreadyArchived, std::vector<std::string>{"b.HST"});
    EXPECT_TRUE(shown.empty());
    // The copy that was not stored is removed too; otherwise it would be looked at again at each
    // start.
    EXPECT_TRUE(fs::is_empty(inbox));
    EXPECT_EQ(counter, 1);  // the second copy took no number
    EXPECT_EQ(readArchiveLog(there, 1)->ArchiveKind, "Z");
    EXPECT_EQ(readWholeFile(there / "sl1.SZP"), readWholeFile(here / "sl1.SZP"));
}

TEST_F(Exchange, AutomaticImportOfALineWithoutAValidDate) {
    const fs::path inbox = outside / "autoimport";
    fs::create_directories(inbox);
    const Bytes archive = archiveRunHere(1, sampleRecord());
    const auto take = [this] { return takeArchiveNumber(there, counter, {}); };
    // The date field does not read: the run is imported with the import's
    // date, and a second copy is still recognised by its bytes.
    writeZip(inbox / "a.hst",
             {{"temp.xxx", archive}, {"arc.xxx", bytesOf("Night~ ~4/11/23~n2~1000~notes~0")}});
    // The import removes "a.hst" once the run is stored, so the file has to be written again below
    // for the second round.
    ASSERT_EQ(AutoImport(there, inbox, take, {}, kImportTime).imported.size(), 1u);
    writeZip(inbox / "a.hst",
             {{"temp.xxx", archive}, {"arc.xxx", bytesOf("Night~ ~4/11/23~n2~1000~notes~0")}});
    // A minute later the date given to the run would be another one, so the second copy can't be
    // recognised by its date.
    const AutoImportReport second = AutoImport(there, inbox, take, {}, kImportTime + 60);
    EXPECT_EQ(second.alreadyArchived, std::vector<std::string>{"a.hst"});
    EXPECT_EQ(counter, 1);
    // A line of fewer than three fields is no failure either.
    writeZip(inbox / "c.hst", {{"temp.xxx", archive}, {"arc.xxx", bytesOf("Other")}});
    // The archive bytes and the import time equal those of the first run, yet this one is stored:
    // equal bytes alone don't make a duplicate when the line describes another run.
    EXPECT_EQ(AutoImport(there, inbox, take, {}, kImportTime).imported, std::vector<std::string>{"c.hst"});
}

TEST_F(Exchange, AnUndeletableFileIsToldAboutAndNeverStoredTwice) {
    const fs::path inbox = outside / "autoimport";
    fs::create_directories(inbox);
    archiveRunHere(1, sampleRecord());
    ASSERT_TRUE(exportArchivedRun(here, "sl1.SZP", inbox / "a.hst").ok);
    const auto take = [this] { return takeArchiveNumber(there, counter, {}); };
    // Takes the place of the function that deletes a handled file, and reports that it could not.
    const auto cannotRemove = [](const fs::path&) { return false; };
    // The first start stores the run as number 1. The next two meet the same file again and must
    // recognise it, or the counter would reach 3. The user is told at each start, once.
    for (int start = 1; start <= 3; ++start) {
        std::vector<std::string> shown;
        const AutoImportReport report = AutoImport(
            there, inbox, take, [&](const std::string& s) { shown.push_back(s); }, kImportTime, cannotRemove);
        EXPECT_EQ(report.notRemoved, std::vector<std::string>{"a.hst"});
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("a.hst"), std::string::npos);
        EXPECT_EQ(counter, 1) << "start " << start;  // no number used up at later starts
    }
}

// A file that cannot be imported is moved aside, named in its message, and
// not tried again at the next start; the others are imported.
TEST_F(Exchange, ABadFileIsMovedAsideOnceAndTheOthersAreImported) {
    const fs::path inbox = outside / "autoimport";
    fs::create_directories(inbox);
    archiveRunHere(1, sampleRecord());
    ASSERT_TRUE(exportArchivedRun(here, "sl1.SZP", inbox / "c.hst").ok);
    // "b.hst" comes before "c.hst", so the bad file is met first and must not end the pass.
    ASSERT_NO_FATAL_FAILURE(writeZip(inbox / "b.hst", {{"temp.xxx", kZipImage}, {"../evil", kLine}}));
    const Bytes bad = readWholeFile(inbox / "b.hst");
    std::vector<std::string> shown;
    const auto take = [this] { return takeArchiveNumber(there, counter, {}); };
    const auto show = [&](const std::string& s) { shown.push_back(s); };
    const AutoImportReport report = AutoImport(there, inbox, take, show, kImportTime);
    EXPECT_EQ(report.refused, std::vector<std::string>{"b.hst"});
    EXPECT_EQ(report.imported, std::vector<std::string>{"c.hst"});
    EXPECT_EQ(shown, std::vector<std::string>{
                         "b.hst cannot be read: it holds a file it should not hold (Compression error: " +
                         std::to_string(zip_code::kUnexpectedEntry) +
                         "); nothing was imported. It was moved to the folder \"refused\" beside it."});
    EXPECT_FALSE(fs::exists(inbox / "b.hst"));
    EXPECT_FALSE(fs::exists(inbox / "c.hst"));
    EXPECT_EQ(readWholeFile(inbox / "refused" / "b.hst"), bad) << "the refused file is kept as it was";

    // The next start finds nothing to do; a second bad file of the same name
    // is kept beside the first.
    shown.clear();
    // The file moved aside lies in a subfolder of the inbox, and the search does not go down into
    // it.
    EXPECT_TRUE(AutoImport(there, inbox, take, show, kImportTime).refused.empty());
    EXPECT_TRUE(shown.empty());
    ASSERT_NO_FATAL_FAILURE(writeZip(inbox / "b.hst", {{"temp.xxx", kZipImage}, {"../evil", kLine}}));
    EXPECT_EQ(AutoImport(there, inbox, take, show, kImportTime).refused, std::vector<std::string>{"b.hst"});
    // The second file gets ".1" added to its name, so the first one kept there is not overwritten.
    EXPECT_TRUE(fs::exists(inbox / "refused" / "b.hst.1"));
    EXPECT_EQ(counter, 1);
}

// A refused automatic import said only "Compression error: 1001", "1004" or
// "19": each now names its file once and says why, with what became of it.
TEST_F(Exchange, ARefusedAutomaticImportNamesItsFileOnceAndSaysWhy) {
    const fs::path inbox = outside / "autoimport";
    fs::create_directories(inbox);
    ASSERT_NO_FATAL_FAILURE(writeZip(inbox / "a.hst", {{"temp.xxx", kZipImage}, {"../evil", kLine}}));
    ASSERT_NO_FATAL_FAILURE(writeZip(
        inbox / "b.hst", {{"temp.xxx", Bytes(exchange::kMaxArchiveBytes + 1, 0)}, {"arc.xxx", kLine}}));
    // Three different causes, one per file: an entry with a wrong name, an entry one byte over the
    // limit, and 500 bytes that are no zip. The messages below come in the order of the file
    // names.
    writeFileAtomic(inbox / "c.hst", Bytes(500, 'x'));
    std::vector<std::string> shown;
    const auto take = [this] { return takeArchiveNumber(there, counter, {}); };
    AutoImport(
        there, inbox, take, [&](const std::string& s) { shown.push_back(s); }, kImportTime);
    // Begins with the bracket that closes "(Compression error: " in each message.
    const std::string moved = "); nothing was imported. It was moved to the folder \"refused\" beside it.";
    // The codes are written as numbers, so renumbering one fails here. 19 is libzip's own code for
    // a file that is not a zip.
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "a.hst cannot be read: it holds a file it should not hold (Compression error: 1001" + moved,
                  "b.hst cannot be read: it holds a file larger than an archived run can be (Compression "
                  "error: 1004" +
                      moved,
                  "c.hst cannot be read: it is not a zip file (Compression error: 19" + moved}));
}

// A file this computer could not store (here the archive counter cannot be
// saved) is not the file's fault: it stays for the next start.
TEST_F(Exchange, AFileThatCouldNotBeStoredStaysForTheNextStart) {
    const fs::path inbox = outside / "autoimport";
    fs::create_directories(inbox);
    archiveRunHere(1, sampleRecord());
    ASSERT_TRUE(exportArchivedRun(here, "sl1.SZP", inbox / "a.hst").ok);
    std::vector<std::string> shown;
    // The callback that takes the number throws. The import must catch this, count the file as
    // failed rather than refused, and still return its report.
    const AutoImportReport report = AutoImport(
        there, inbox, []() -> int32_t { throw FileError("zuvuzira.dat", "the disk is full"); },
        [&](const std::string& s) { shown.push_back(s); }, kImportTime);
    EXPECT_EQ(report.failed, std::vector<std::string>{"a.hst"});
    EXPECT_TRUE(report.refused.empty());
    EXPECT_TRUE(fs::exists(inbox / "a.hst"));
    EXPECT_FALSE(fs::exists(inbox / "refused"));
    ASSERT_EQ(shown.size(), 1u);
    // Finding the text at position 0 means that the message starts with it; what follows is left
    // open.
    EXPECT_EQ(shown[0].rfind("a.hst could not be imported now", 0), 0u) << shown[0];
}

// A run archive must hold its run file, and the work an import does is
// bounded by the sizes an archive's entries may have: whatever the exchange
// file carries, nothing is stored and no number is taken.
TEST_F(Exchange, ACarriedArchiveWithoutItsRunFileIsRefused) {
    // The 22 bytes of a zip with no entry at all.
    Bytes emptyZip = {'P', 'K', 5, 6};
    // Four signature bytes and 18 zeros: the entry counts, the size and offset of the directory
    // and the length of the comment are all nought.
    emptyZip.resize(22, 0);
    const fs::path scratch = folder / "scratch.zip";
    // Packs the entries and returns the zip as bytes, ready to be put inside an exchange file. The
    // scratch file is used again for each call, which works because its content is read into
    // memory before the next one. It lies outside the data folder and stays out of the snapshots.
    const auto zipOf = [&](const std::vector<std::pair<std::string, Bytes>>& entries) {
        writeZip(scratch, entries);
        return readWholeFile(scratch);
    };
    struct Case {
        const char* what;
        Bytes archive;
    };
    // A zip's first bytes and then more than any run archive holds.
    Bytes oversized(exchange::kMaxRunArchiveBytes + 1, 0);
    // The signature makes it look like a run archive, so that its size is what gives it away.
    std::copy(kZipImage.begin(), kZipImage.end(), oversized.begin());
    // Each of these goes out as "temp.xxx" beside an ordinary line, so the outer zip has just the
    // entries it should. The refusal has to come from looking at the carried archive itself.
    const Case cases[] = {
        {"an empty zip", emptyZip},
        {"a zip of some other file", zipOf({{"readme.txt", kLine}})},
        {"a run file beside another file", zipOf({{"temp.SZZ", Bytes(100, 1)}, {"readme.txt", kLine}})},
        {"a run file larger than any run's", zipOf({{"temp.SZZ", Bytes(archive::kPayloadMaxSize + 1, 0)}})},
        {"an archive larger than any run archive", oversized},
    };
    for (const Case& c : cases) {
        const fs::path hst = outside / "hostile.HST";
        ASSERT_NO_FATAL_FAILURE(writeZip(hst, {{"temp.xxx", c.archive}, {"arc.xxx", kLine}}));
        const auto before = snapshot(there);
        counter = 3;
        const ImportOutcome got = importThere(hst, ImportMode::Automatic);
        EXPECT_EQ(got.result, ImportOutcome::Result::Refused) << c.what;
        // The message must name the exchange file the user chose, although the fault lies in the
        // archive inside it.
        EXPECT_NE(got.message.find("hostile.HST"), std::string::npos) << c.what << ": " << got.message;
        EXPECT_EQ(counter, 3) << c.what;
        EXPECT_EQ(snapshot(there), before) << c.what;
    }
}

// A carried run that the results window would show must hold its results:
// stray bytes in its run file would be listed as a run that no command can
// open. Quillam batch runs (kinds the viewer opens) carry run files of their
// own and are taken as they come.
TEST_F(Exchange, ACarriedRunWithoutItsResultsIsRefused) {
    const fs::path scratch = folder / "scratch.zip";
    Bytes stray(archive::kPayloadSize);
    // The file has exactly the size of a payload, 711,608 bytes, so its length gives no hint. The
    // bytes run 0, 138, 25 and so on, which is no results block.
    for (std::size_t i = 0; i < stray.size(); ++i)
        stray[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    ASSERT_NO_FATAL_FAILURE(writeZip(scratch, {{"temp.SZZ", stray}}));
    const Bytes carried = readWholeFile(scratch);
    struct Case {
        const char* kind;
        ImportMode mode;
        bool imported;
    };
    // The outcome follows the kind the run would get. A manual import turns " " and "B" into "I",
    // and these need readable results; "Y" becomes "Z", as does " " in an automatic import, and
    // these are taken as they come.
    const Case cases[] = {{" ", ImportMode::Manual, false},
                          {"B", ImportMode::Manual, false},
                          {"Y", ImportMode::Manual, true},
                          {" ", ImportMode::Automatic, true},
                          {" ", ImportMode::Batch, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("kind [") + c.kind + "] mode " + std::to_string(static_cast<int>(c.mode)));
        ArchiveLogRecord sent = sampleRecord();
        sent.ArchiveKind = c.kind;
        // The distance from the start of the array is the index of the case, so the dates move by
        // 0 to 4 days. This needs `c` to be a reference into `cases`; with a copy the subtraction
        // would mean nothing.
        sent.ArchiveDate += static_cast<double>(&c - cases);  // a run of its own for the automatic import
        const fs::path hst = outside / "stray.HST";
        ASSERT_NO_FATAL_FAILURE(
            writeZip(hst, {{"temp.xxx", carried}, {"arc.xxx", bytesOf(formatExchangeLine(sent))}}));
        const auto before = snapshot(there);
        // Read anew for each case and not set to a fixed value, as the cases that are imported
        // move the counter on.
        const int32_t counterBefore = counter;
        const ImportOutcome got = importThere(hst, c.mode);
        if (c.imported) {
            EXPECT_EQ(got.result, ImportOutcome::Result::Imported) << got.message;
            continue;
        }
        EXPECT_EQ(got.result, ImportOutcome::Result::Refused);
        EXPECT_EQ(got.message,
                  "stray.HST carries a run whose results cannot be read (its run file is not a "
                  "results block); nothing was imported.");
        EXPECT_EQ(counter, counterBefore) << "no number taken";
        EXPECT_EQ(snapshot(there), before) << "nothing written";
    }
}

TEST_F(Exchange, EntriesAndFilesLargerThanAnyArchiveAreRefusedBeforeTheyAreUnpacked) {
    // Eight megabytes of zeros pack into a few kilobytes.
    const fs::path bomb = outside / "bomb.HST";
    ASSERT_NO_FATAL_FAILURE(
        writeZip(bomb, {{"temp.xxx", Bytes(exchange::kMaxArchiveBytes + 1, 0)}, {"arc.xxx", kLine}}));
    // Shows that the file itself is small, so its refusal can't come from the limit on exchange
    // files and must come from the size of the entry.
    ASSERT_LT(fs::file_size(bomb), 100'000u);
    const fs::path large = outside / "large.HST";
    writeFileAtomic(large, Bytes{'P', 'K', 3, 4});
    // Extends the file with zeros to one byte over the limit. It begins like a zip but holds no
    // readable entry, and the answer must still be "too large", not "not a zip file".
    fs::resize_file(large, exchange::kMaxExchangeFileBytes + 1);
    for (const fs::path& file : {bomb, large}) {
        const ImportOutcome got = importThere(file);
        EXPECT_EQ(got.result, ImportOutcome::Result::Refused) << file;
        EXPECT_EQ(got.message, file.filename().string() +
                                   " cannot be read: it holds a file larger than an archived run can be "
                                   "(Compression error: " +
                                   std::to_string(zip_code::kEntryTooLarge) + "); nothing was imported.")
            << file;
        EXPECT_EQ(counter, 0) << file;
    }
}

TEST(ExchangeFolder, ExchangeFilesAreMatchedWithoutRegardToCase) {
    zb::testing::TempFolder folder;
    // ".hst" may stand anywhere in the name, so "c.Hst.bak" counts; "hst" has no dot and does not.
    for (const char* name : {"a.hst", "B.HST", "c.Hst.bak", "d.zip", "hst"})
        folder.write(name, "x");
    // A folder with a fitting name must be passed over, as it can't be read as an exchange file.
    fs::create_directories(folder / "e.hst");
    std::vector<std::string> names;
    for (const fs::path& p : exchangeFilesIn(folder.path()))
        names.push_back(p.filename().string());
    // Sorted by character code, where capitals come before small letters: "B.HST" stands before
    // "a.hst".
    EXPECT_EQ(names, (std::vector<std::string>{"B.HST", "a.hst", "c.Hst.bak"}));
    // A folder that does not exist gives an empty list and no error, so a start without an import
    // folder has nothing to do.
    EXPECT_TRUE(exchangeFilesIn(folder / "missing").empty());
    EXPECT_EQ(automaticImportFolder("/home/u/.local/share"),
              fs::path("/home/u/.local/share/zbdata/autoimport"));
}

TEST_F(Exchange, ExportOfAMissingRunSaysSoAndWritesNothing) {
    // Nothing was archived in this test, so there is neither an archive nor a record 8. The export
    // must find that out without leaving a partial file at the target.
    const ExportOutcome got = exportArchivedRun(here, "sl8.SZP", outside / "x.HST");
    EXPECT_FALSE(got.ok);
    EXPECT_NE(got.message.find("sl8.SZP"), std::string::npos);
    EXPECT_FALSE(fs::exists(outside / "x.HST"));
}

}  // namespace

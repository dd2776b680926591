// Unpacking archives that may come from other computers: every archive that
// does not hold exactly one payload of at most its known size is refused
// before anything is read into memory, and the data folder is left as it
// was, the previous run's "temp.SZZ" included.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/archive/run_archive.h"
#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace archive_unpack_cases {


namespace fs = std::filesystem;
using namespace zb;

namespace {

std::uint32_t crc32Of(const Bytes& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A raw deflate stream of one stored block: what a zip entry of method 8
// holds for `data` when it is not compressed at all.
Bytes storedDeflate(const Bytes& data) {
    Bytes out{0x01};  // final block, stored
    const auto n = static_cast<std::uint16_t>(data.size());
    for (std::uint16_t v : {n, static_cast<std::uint16_t>(~n)}) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A zip file written byte by byte, so that an entry can declare a size that
// its data does not have (as a damaged or hostile archive would).
class RawZip {
public:
    struct Entry {
        std::string name;
        Bytes content;               // what the entry really unpacks to
        std::uint64_t declaredSize;  // the size its headers claim
        bool zip64 = false;          // sizes in a zip64 extra field
    };

    void add(Entry e) { entries_.push_back(std::move(e)); }

    Bytes bytes() const {
        Bytes out, directory;
        for (const Entry& e : entries_) {
            const Bytes data = storedDeflate(e.content);
            const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
            const std::uint32_t crc = crc32Of(e.content);
            const std::uint32_t size32 = e.zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(e.declaredSize);
            const std::uint32_t comp32 = e.zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(data.size());
            Bytes extra;
            if (e.zip64) {
                put(extra, 0x0001, 2);
                put(extra, 16, 2);
                put(extra, e.declaredSize, 8);
                put(extra, data.size(), 8);
            }
            const std::uint16_t version = e.zip64 ? 45 : 20;
            // Local header.
            put(out, 0x04034b50, 4);
            put(out, version, 2);
            put(out, 0, 2);  // flags
            put(out, 8, 2);  // deflate
            put(out, 0, 4);  // time and date
            put(out, crc, 4);
            put(out, comp32, 4);
            put(out, size32, 4);
            put(out, e.name.size(), 2);
            put(out, extra.size(), 2);
            out.insert(out.end(), e.name.begin(), e.name.end());
            out.insert(out.end(), extra.begin(), extra.end());
            out.insert(out.end(), data.begin(), data.end());
            // Central directory header.
            put(directory, 0x02014b50, 4);
            put(directory, 45, 2);
            put(directory, version, 2);
            put(directory, 0, 2);
            put(directory, 8, 2);
            put(directory, 0, 4);
            put(directory, crc, 4);
            put(directory, comp32, 4);
            put(directory, size32, 4);
            put(directory, e.name.size(), 2);
            put(directory, extra.size(), 2);
            put(directory, 0, 2);  // comment
            put(directory, 0, 2);  // disk
            put(directory, 0, 2);  // internal attributes
            put(directory, 0, 4);  // external attributes
            put(directory, offset, 4);
            directory.insert(directory.end(), e.name.begin(), e.name.end());
            directory.insert(directory.end(), extra.begin(), extra.end());
        }
        const std::uint32_t directoryAt = static_cast<std::uint32_t>(out.size());
        out.insert(out.end(), directory.begin(), directory.end());
        put(out, 0x06054b50, 4);
        put(out, 0, 4);  // disks
        put(out, entries_.size(), 2);
        put(out, entries_.size(), 2);
        put(out, directory.size(), 4);
        put(out, directoryAt, 4);
        put(out, 0, 2);  // comment
        return out;
    }

private:
    static void put(Bytes& out, std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i)
            out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
    std::vector<Entry> entries_;
};

// A zip file made by the zip library with deflated entries of real sizes.
void writeDeflatedZip(const fs::path& file, const std::vector<std::pair<std::string, Bytes>>& entries) {
    int err = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, content] : entries) {
        zip_source_t* src = zip_source_buffer(za, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0);
        ASSERT_EQ(zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9), 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

constexpr std::uint64_t kPayload = archive::kPayloadSize;
const Bytes kSmall = {'r', 'u', 'n'};

struct RefusedCase {
    const char* what;
    std::function<void(const fs::path& zipFile)> make;
    int code;  // the code the refusal carries; 0: any failure
};

const RefusedCase kRefused[] = {
    {"an archive with no entries", [](const fs::path& f) { writeFileAtomic(f, RawZip().bytes()); },
     zip_code::kEntryMissing},
    {"an entry that claims more than the payload's size",
     [](const fs::path& f) {
         RawZip z;
         z.add({"temp.SZZ", kSmall, 0xFFFFFFF0u});
         writeFileAtomic(f, z.bytes());
     },
     zip_code::kEntryTooLarge},
    {"a zip64 entry that claims 2^62 bytes",
     [](const fs::path& f) {
         RawZip z;
         z.add({"temp.SZZ", kSmall, std::uint64_t{1} << 62, true});
         writeFileAtomic(f, z.bytes());
     },
     zip_code::kEntryTooLarge},
    {"a compressed entry one byte larger than the payload with its exact counts",
     [](const fs::path& f) {
         writeDeflatedZip(f, {{"temp.SZZ", Bytes(archive::kPayloadMaxSize + 1, 0)}});
     },
     zip_code::kEntryTooLarge},
    {"an entry that unpacks to more than it declares",
     [](const fs::path& f) {
         RawZip z;
         z.add({"temp.SZZ", Bytes(2000, 7), 1000});
         writeFileAtomic(f, z.bytes());
     },
     0},
    {"two entries whose names differ only in letter case",
     [](const fs::path& f) {
         writeDeflatedZip(f, {{"temp.SZZ", kSmall}, {"TEMP.szz", kSmall}});
     },
     zip_code::kDuplicateEntry},
    {"the same name twice",
     [](const fs::path& f) {
         RawZip z;
         z.add({"temp.SZZ", kSmall, kSmall.size()});
         z.add({"temp.SZZ", kSmall, kSmall.size()});
         writeFileAtomic(f, z.bytes());
     },
     0},
    {"another entry instead of the payload",
     [](const fs::path& f) {
         writeDeflatedZip(f, {{"other.SZZ", kSmall}});
     },
     zip_code::kUnexpectedEntry},
    {"not a zip file at all", [](const fs::path& f) { writeFileAtomic(f, Bytes(100, 'x')); }, 0},
};

// Every file of a folder with its contents.
std::map<std::string, Bytes> snapshot(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readWholeFile(entry.path());
    return files;
}

class RefusedArchive : public ::testing::TestWithParam<RefusedCase> {
protected:
    zb::testing::TempFolder folder;
};

TEST_P(RefusedArchive, IsRefusedAndTheFolderLeftAsItWas) {
    const RefusedCase& c = GetParam();
    const fs::path data = folder.path();
    ASSERT_NO_FATAL_FAILURE(c.make(data / "sl3.SZP"));
    writeFileAtomic(data / "temp.SZZ", Bytes{'o', 'l', 'd'});  // the previous run's payload
    const auto before = snapshot(data);

    std::vector<std::string> shown;
    const ZipResult r = unpackArchive(data, 3, [&](const std::string& text) { shown.push_back(text); });

    EXPECT_FALSE(r.ok()) << c.what;
    if (c.code != 0) { EXPECT_EQ(r.code, c.code) << c.what << ": " << r.detail; }
    EXPECT_EQ(shown, std::vector<std::string>{"Compression error: " + std::to_string(r.code)}) << c.what;
    EXPECT_EQ(snapshot(data), before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Archives, RefusedArchive, ::testing::ValuesIn(kRefused));

TEST(AcceptedArchive, APayloadOfExactlyItsSizeIsUnpacked) {
    zb::testing::TempFolder folder;
    const fs::path data = folder.path();
    Bytes payload(kPayload, 0);
    payload[0] = 0x44;
    payload[kPayload - 1] = 0x77;
    writeDeflatedZip(data / "sl4.SZP", {{"TEMP.szz", payload}});
    std::vector<std::string> shown;
    const ZipResult r = unpackArchive(data, 4, [&](const std::string& text) { shown.push_back(text); });
    ASSERT_TRUE(r.ok()) << r.detail;
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(readWholeFile(data / "temp.SZZ"), payload);  // under the expected spelling
}

TEST(AcceptedArchive, EachExpectedEntryIsCheckedAgainstItsOwnLimit) {
    zb::testing::TempFolder folder;
    const fs::path data = folder.path();
    writeDeflatedZip(data / "two.zip", {{"a.dat", Bytes(10, 1)}, {"b.dat", Bytes(20, 2)}});
    EXPECT_TRUE(unzipExpected(data / "two.zip", data, {{"a.dat", 10}, {"b.dat", 20}}).ok());
    EXPECT_EQ(unzipExpected(data / "two.zip", data, {{"a.dat", 10}, {"b.dat", 19}}).code,
              zip_code::kEntryTooLarge);
    EXPECT_EQ(unzipExpected(data / "two.zip", data, {{"a.dat", 10}, {"b.dat", 20}, {"c.dat", 5}}).code,
              zip_code::kEntryMissing);
    // An entry the archive may leave out.
    EXPECT_TRUE(unzipExpected(data / "two.zip", data, {{"a.dat", 10}, {"b.dat", 20}, {"c.dat", 5, false}}).ok());
    // An optional entry still counts against the entries allowed.
    EXPECT_EQ(unzipExpected(data / "two.zip", data, {{"a.dat", 10, false}}).code, zip_code::kUnexpectedEntry);
}

}  // namespace

}  // namespace archive_unpack_cases

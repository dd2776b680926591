// The batch list ".btc": one fixed-length record of 10,050 bytes naming up
// to 200 saved set-ups that a batch runs one after the other.
//
// Entry 0 (bytes 0..49) is not used; entry i (1..200) lies at 50 x i and
// holds the name of the i-th set-up of the batch, left-aligned and padded
// with blanks, cut at 50 characters. An entry of 50 NUL bytes is empty; the
// list ends at its first empty entry, or at one that begins with a blank.
// The file holds the record and nothing else.
//
// The record keeps the image it was read from (field_codec.h); every entry
// is a member holding its 50 bytes as stored.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"

namespace zb {

struct BatchListRecord : record_detail::FieldRecord<BatchListRecord> {
    static constexpr std::size_t kSize = 10050;
    static constexpr const char* kRecordName = "batch list";
    static constexpr std::size_t kEntryLength = 50;
    static constexpr int kMostEntries = 200;

    // A record of 50 NUL bytes per entry, entry 0 included: the list the
    // batch dialog starts a new file with. fromBytes, toBytes and layout()
    // come from FieldRecord.
    BatchListRecord();

    // The record's fields in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);

    // Entry i (1..200): its name, left-aligned and padded with blanks to 50
    // characters, cut at 50. std::out_of_range outside 1..200.
    void setEntry(int i, const std::string& name);
    // Entry i (0..200) made 50 NUL bytes.
    void clearEntry(int i);
    // Every entry, 0 included, made 50 NUL bytes.
    void clear();
    // Whether entry i (0..200) is 50 NUL bytes.
    bool entryEmpty(int i) const;
    // The name entry i (1..200) holds, without its padding; empty for an
    // entry of NUL bytes.
    std::string entryName(int i) const;

    std::array<std::string, 201> Entries{};  // @0 [0..200]: 50 bytes each; entry 0 unused
};

// Reads the record of a batch file. The file must hold exactly 10,050
// bytes: a missing, shorter or longer file throws FileError naming the file.
// A read never creates or changes a file.
BatchListRecord readBatchListFile(const std::filesystem::path& file);

// Replaces `file` with exactly the record's 10,050 bytes, atomically. Throws
// FileError on failure; the old file is then left as it was.
void writeBatchListFile(const std::filesystem::path& file, const BatchListRecord& record);

}  // namespace zb

// Test support for records laid out as a table of named fields: the
// record's own field table against the documented one, and each field
// travelling through its own member.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"

namespace zb::testing {

struct DocumentedField {
    const char* name;
    std::size_t offset;
    std::size_t size;
};

// The record's field table equals the documented one, and its fields cover
// the record without gaps or overlaps.
template <class Record>
void expectTableMatches(const std::vector<DocumentedField>& documented) {
    const auto& table = Record::layout();
    ASSERT_EQ(table.size(), documented.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].name, documented[i].name);
        EXPECT_EQ(table[i].offset, documented[i].offset) << documented[i].name;
        EXPECT_EQ(table[i].size, documented[i].size) << documented[i].name;
    }
    std::size_t pos = 0;
    for (const auto& f : table) {
        EXPECT_EQ(f.offset, pos) << "gap or overlap before " << f.name;
        pos = f.offset + f.size;
    }
    EXPECT_EQ(pos, Record::kSize);
}

// Every field's bytes, and only those, travel through its member: a record
// whose image holds a pattern in one field and zeros elsewhere, decoded and
// its fields written over a zero image (not the kept one), gives back the
// same bytes.
template <class Record>
void expectEachFieldTravelsThroughItsMember(const std::vector<DocumentedField>& table) {
    for (const auto& f : table) {
        Bytes in(Record::kSize, 0);
        for (std::size_t i = 0; i < f.size; ++i) in[f.offset + i] = static_cast<std::uint8_t>(1 + (f.offset + 7 * i) % 250);
        Record r = Record::fromBytes(in);
        ByteImage zeros(Record::kSize);
        record_detail::FieldCodec codec(zeros, record_detail::FieldCodec::Mode::Write);
        r.visit(codec);
        EXPECT_EQ(zeros.bytes(), in) << f.name << " at " << f.offset;
    }
}

}  // namespace zb::testing

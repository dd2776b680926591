// The one way a fixed-layout record is read and written field by field.
//
// Each record lists its fields once, in file order, in its `visit` member:
// name, offset, size on disk and the member that holds the value. The same
// list decodes the record from its byte image (Read), encodes it back into
// the image (Write) and gives the record's field table (Layout), so the
// table the layout checks test is the table the code reads and writes by.
//
// A record built this way offers `kSize`, `fromBytes`, `toBytes`, `layout()`
// and `visit`, and keeps the image it was read from: bytes no field names go
// back to the file exactly as they were read.
//
// Values are stored little-endian and packed (byte_io.h). Arrays are stored
// with the first index varying fastest; a dimension may start at 1 (its
// element 0 is then not stored). Texts hold exactly their stored bytes and are
// padded with blanks (or the field's own padding) when written, cut when too
// long, never inside a character (field_text.h). Nothing here depends on the
// host's struct layout or byte order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/records/byte_io.h"

namespace zb {

// One named field of a record: where it lies and how many bytes it takes.
struct RecordField {
    const char* name;
    std::size_t offset;
    std::size_t size;
};

namespace record_detail {

// How a field's elements are stored: the length of each text element (0 for
// numbers), the text padding and the first index of each dimension.
struct Shape {
    std::size_t textLen = 0;
    char pad = ' ';
    std::array<std::size_t, 4> base{};
};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

inline void readScalar(const ByteImage& img, std::size_t off, std::int16_t& v, const Shape&) {
    v = img.i16(off);
}
inline void readScalar(const ByteImage& img, std::size_t off, std::int32_t& v, const Shape&) {
    v = img.i32(off);
}
inline void readScalar(const ByteImage& img, std::size_t off, std::int64_t& v, const Shape&) {
    v = static_cast<std::int64_t>(img.u64(off));
}
inline void readScalar(const ByteImage& img, std::size_t off, float& v, const Shape&) {
    v = img.f32(off);
}
inline void readScalar(const ByteImage& img, std::size_t off, double& v, const Shape&) {
    v = img.f64(off);
}
inline void readScalar(const ByteImage& img, std::size_t off, std::uint8_t& v, const Shape&) {
    v = img.u8(off);
}
inline void readScalar(const ByteImage& img, std::size_t off, char& v, const Shape&) {
    v = static_cast<char>(img.u8(off));
}
inline void readScalar(const ByteImage& img, std::size_t off, std::string& v, const Shape& s) {
    v = img.text(off, s.textLen);
}

inline void writeScalar(ByteImage& img, std::size_t off, std::int16_t v, const Shape&) {
    img.setI16(off, v);
}
inline void writeScalar(ByteImage& img, std::size_t off, std::int32_t v, const Shape&) {
    img.setI32(off, v);
}
inline void writeScalar(ByteImage& img, std::size_t off, std::int64_t v, const Shape&) {
    img.setU64(off, static_cast<std::uint64_t>(v));
}
inline void writeScalar(ByteImage& img, std::size_t off, float v, const Shape&) {
    img.setF32(off, v);
}
inline void writeScalar(ByteImage& img, std::size_t off, double v, const Shape&) {
    img.setF64(off, v);
}
inline void writeScalar(ByteImage& img, std::size_t off, std::uint8_t v, const Shape&) {
    img.setU8(off, v);
}
inline void writeScalar(ByteImage& img, std::size_t off, char v, const Shape&) {
    img.setU8(off, static_cast<std::uint8_t>(v));
}
inline void writeScalar(ByteImage& img, std::size_t off, const std::string& v, const Shape& s) {
    img.setText(off, s.textLen, v, s.pad);
}

// Element (i0, i1, ...) of a field lies at offset + elementSize * (i0' + n0 *
// (i1' + n1 * ...)), where ik' = ik - base of dimension k and nk is the
// number of stored elements of dimension k.
template <class T>
void readField(const ByteImage& img, std::size_t off, T& v, std::size_t stride, const Shape& s,
               int depth = 0) {
    if constexpr (IsStdArray<T>::value) {
        const std::size_t b = s.base[static_cast<std::size_t>(depth)];
        const std::size_t n = v.size() - b;
        for (std::size_t i = b; i < v.size(); ++i)
            readField(img, off + (i - b) * stride, v[i], stride * n, s, depth + 1);
    } else {
        readScalar(img, off, v, s);
    }
}

template <class T>
void writeField(ByteImage& img, std::size_t off, const T& v, std::size_t stride, const Shape& s,
                int depth = 0) {
    if constexpr (IsStdArray<T>::value) {
        const std::size_t b = s.base[static_cast<std::size_t>(depth)];
        const std::size_t n = v.size() - b;
        for (std::size_t i = b; i < v.size(); ++i)
            writeField(img, off + (i - b) * stride, v[i], stride * n, s, depth + 1);
    } else {
        writeScalar(img, off, v, s);
    }
}

// Bytes one number of type T takes on disk.
template <class T>
constexpr std::size_t diskSize() {
    static_assert(std::is_arithmetic_v<T>, "numbers only");
    return sizeof(T);
}

// Reads every field from an image, writes every field into it, or only notes
// the layout. `base` is where the record starts in the image (a record inside
// a larger file image); field offsets are counted from it.
class FieldCodec {
public:
    enum class Mode { Read, Write, Layout };

    FieldCodec(ByteImage& image, Mode mode, std::vector<RecordField>* layout = nullptr, std::size_t base = 0)
        : image_(image), mode_(mode), layout_(layout), base_(base) {}
    // Reads a record that starts at `base` of an image that stays unchanged
    // (a record inside a whole file's image).
    // The codec only reads from it in this mode.
    FieldCodec(const ByteImage& image, std::size_t base)
        : image_(const_cast<ByteImage&>(image)), mode_(Mode::Read), layout_(nullptr), base_(base) {}
    FieldCodec(const ByteImage&& image, std::size_t base) = delete;  // would outlive the image

    Mode mode() const { return mode_; }

    // Any field: `size` bytes at `off`, elements of `elementSize` bytes laid
    // out as `shape` says.
    template <class T>
    void field(const char* name, std::size_t off, std::size_t size, T& member, std::size_t elementSize,
               const Shape& shape = {}) {
        note(name, off, size);
        if (mode_ == Mode::Read)
            readField(image_, base_ + off, member, elementSize, shape);
        else if (mode_ == Mode::Write)
            writeField(image_, base_ + off, member, elementSize, shape);
    }

    // One number.
    template <class T>
    void number(const char* name, std::size_t off, T& v) {
        field(name, off, diskSize<T>(), v, diskSize<T>());
    }
    void i16(const char* name, std::size_t off, std::int16_t& v) { number(name, off, v); }
    void i32(const char* name, std::size_t off, std::int32_t& v) { number(name, off, v); }
    void f32(const char* name, std::size_t off, float& v) { number(name, off, v); }
    void f64(const char* name, std::size_t off, double& v) { number(name, off, v); }
    void u8(const char* name, std::size_t off, std::uint8_t& v) { number(name, off, v); }

    // Elements first .. N-1 of a one-dimensional array of numbers or
    // characters, stored from `off` on (first > 0 for arrays indexed from 1,
    // whose element 0 is not stored).
    template <class T, std::size_t N>
    void numbers(const char* name, std::size_t off, std::array<T, N>& a, std::size_t first = 0) {
        field(name, off, diskSize<T>() * (N - first), a, diskSize<T>(), Shape{0, ' ', {first, 0, 0, 0}});
    }
    template <std::size_t N>
    void i16s(const char* name, std::size_t off, std::array<std::int16_t, N>& a, std::size_t first = 0) {
        numbers(name, off, a, first);
    }
    template <std::size_t N>
    void i32s(const char* name, std::size_t off, std::array<std::int32_t, N>& a) {
        numbers(name, off, a);
    }
    template <std::size_t N>
    void u8s(const char* name, std::size_t off, std::array<std::uint8_t, N>& a) {
        numbers(name, off, a);
    }

    // Fixed-length text: the member holds all `len` bytes as stored; a
    // shorter value is padded with `pad` when written, a longer one cut.
    void text(const char* name, std::size_t off, std::size_t len, std::string& s, char pad = ' ') {
        field(name, off, len, s, len, Shape{len, pad, {}});
    }
    // N texts of `len` bytes each, one after the other.
    template <std::size_t N>
    void texts(const char* name, std::size_t off, std::size_t len, std::array<std::string, N>& a,
               char pad = ' ') {
        field(name, off, len * N, a, len, Shape{len, pad, {}});
    }

    // N rows of M numbers or characters stored row after row (each row's
    // elements next to each other), as fixed-length names are.
    template <class T, std::size_t M, std::size_t N>
    void rows(const char* name, std::size_t off, std::array<std::array<T, M>, N>& a) {
        constexpr std::size_t rowSize = diskSize<T>() * M;
        note(name, off, rowSize * N);
        for (std::size_t r = 0; r < N; ++r) {
            if (mode_ == Mode::Read)
                readField(image_, base_ + off + r * rowSize, a[r], diskSize<T>(), Shape{});
            else if (mode_ == Mode::Write)
                writeField(image_, base_ + off + r * rowSize, a[r], diskSize<T>(), Shape{});
        }
    }

private:
    void note(const char* name, std::size_t off, std::size_t size) {
        if (mode_ == Mode::Layout && layout_) layout_->push_back({name, off, size});
    }
    ByteImage& image_;
    Mode mode_;
    std::vector<RecordField>* layout_;
    std::size_t base_;
};

// The steps every record shares, written once. `Record` has a public
// `visit(FieldCodec&)`, a `kSize` and a default constructor; the record's
// own functions call these with its kept image.

// Decodes `image` into the record's members.
template <class Record>
void decode(Record& record, ByteImage& image) {
    FieldCodec codec(image, FieldCodec::Mode::Read);
    record.visit(codec);
}

// The record's fields written over `image` (a copy of the kept image). A
// write never changes the record, so a const record can be encoded.
template <class Record>
Bytes encode(const Record& record, ByteImage image) {
    FieldCodec codec(image, FieldCodec::Mode::Write);
    const_cast<Record&>(record).visit(codec);
    return std::move(image.bytes());
}

// The record's field table, in file order.
template <class Record>
std::vector<RecordField> collectLayout() {
    std::vector<RecordField> fields;
    Record record;
    ByteImage scratch(Record::kSize);
    FieldCodec codec(scratch, FieldCodec::Mode::Layout, &fields);
    record.visit(codec);
    return fields;
}

// Throws std::invalid_argument unless `bytes` holds exactly `size` bytes.
void checkImageSize(const Bytes& bytes, std::size_t size, const char* what);

// What every record that keeps its image shares: decoding from an image,
// encoding over the kept image, and the field table. `Record` derives from
// it publicly, has `kSize`, a `kRecordName` for messages and a public
// `visit`, and its default constructor either calls decodeImage() (a record
// as an all-zero image reads) or leaves its members as declared.
template <class Record>
class FieldRecord {
public:
    // Decodes a record image; `bytes` must hold exactly kSize bytes
    // (std::invalid_argument otherwise).
    static Record fromBytes(Bytes bytes) {
        checkImageSize(bytes, Record::kSize, Record::kRecordName);
        Record record;
        record.image_ = ByteImage(std::move(bytes));
        record.decodeImage();
        return record;
    }
    // The record as stored: the kept image with every field written over it.
    Bytes toBytes() const { return encode(static_cast<const Record&>(*this), image_); }
    // Every field with its offset and size, in record order.
    static const std::vector<RecordField>& layout() {
        static const std::vector<RecordField> fields = collectLayout<Record>();
        return fields;
    }

protected:
    FieldRecord() : image_(Record::kSize) {}
    // Reads every field from the kept image.
    void decodeImage() { decode(static_cast<Record&>(*this), image_); }

    // The bytes as last read; bytes no field names go back from here.
    ByteImage image_;
};

}  // namespace record_detail
}  // namespace zb

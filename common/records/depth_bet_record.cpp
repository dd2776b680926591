// The depth-betting table record; see depth_bet_record.h.
#include "common/records/depth_bet_record.h"

#include <stdexcept>

#include "common/records/file_io.h"

namespace zb {

namespace {

// Holds a table of one-byte bets by decks, band and true count, and moves it between a file and a
// record. Decks and bands are counted from 1. This check guards both bet() and betOffset(), which
// turn the same three arguments into a member cell and a byte offset in the image.
void checkDepthCell(int decks, int band, int trueCount) {
    if (decks < 1 || decks > DepthBetRecord::kDecks || band < 1 || band > DepthBetRecord::kBands ||
        trueCount < DepthBetRecord::kLowestCount || trueCount > DepthBetRecord::kHighestCount)
        throw std::out_of_range("depth-betting cell outside the table");
}

}  // namespace

DepthBetRecord::DepthBetRecord() {
    decodeImage();
}

void DepthBetRecord::visit(record_detail::FieldCodec& c) {
    // The table fills bytes 4..5187; the four bytes before it are not listed as a field.
    c.field("Bets", 4, 5184, Bets, 1, record_detail::Shape{});
    c.i16s("RangeFrom", 5188, RangeFrom);
    c.i16s("RangeTo", 5204, RangeTo);
}

std::uint8_t& DepthBetRecord::bet(int decks, int band, int trueCount) {
    checkDepthCell(decks, band, trueCount);
    return Bets[static_cast<std::size_t>(decks - 1)][static_cast<std::size_t>(band - 1)]
               [static_cast<std::size_t>(trueCount - kLowestCount)];
}

std::uint8_t DepthBetRecord::bet(int decks, int band, int trueCount) const {
    // The cast selects the non-const overload; without it this function would call itself without
    // end. Nothing is written, as the value is copied out.
    return const_cast<DepthBetRecord&>(*this).bet(decks, band, trueCount);
}

std::size_t DepthBetRecord::betOffset(int decks, int band, int trueCount) {
    checkDepthCell(decks, band, trueCount);
    // Decks run fastest, then bands, then counts: 2 decks, band 3 at the lowest count is 4 + 1 +
    // 16 = 21, and the next count lies 64 bytes on.
    return 4 + static_cast<std::size_t>(decks - 1) + 8 * static_cast<std::size_t>(band - 1) +
           64 * static_cast<std::size_t>(trueCount - kLowestCount);
}

DepthBetRecord readDepthBetFile(const std::filesystem::path& file) {
    Bytes bytes = readExactFile(file, DepthBetRecord::kSize, /*allowLonger=*/true);
    bytes.resize(DepthBetRecord::kSize);
    return DepthBetRecord::fromBytes(std::move(bytes));
}

void writeDepthBetFile(const std::filesystem::path& file, const DepthBetRecord& record) {
    writeFileAtomic(file, record.toBytes());
}

}  // namespace zb

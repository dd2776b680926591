// The live-link table record; see link_table_record.h.
#include "common/records/link_table_record.h"

#include <string>

#include "common/records/file_io.h"

namespace zb {

// The decoding is started here and not in the base's constructor, because the member arrays do not
// exist until the base is built.
LinkTableRecord::LinkTableRecord() {
    decodeImage();
}

void LinkTableRecord::visit(record_detail::FieldCodec& c) {
    // Every array has 1,001 elements, slot 0 included, so byte arrays lie 1,001 apart and
    // TableNumber takes 2,002 bytes, from 4006 to 6008.
    c.i16("LinkCount", 0, LinkCount);
    c.u8s("GridColumn", 2, GridColumn);
    c.u8s("SheetColumn", 1003, SheetColumn);
    c.u8s("GridRow", 2004, GridRow);
    c.u8s("SheetRow", 3005, SheetRow);
    c.i16s("TableNumber", 4006, TableNumber);
    c.u8s("SeatIndex", 6008, SeatIndex);
    c.u8s("GridSelector", 7009, GridSelector);
}

LinkTableRecord readLinkTableFile(const std::filesystem::path& file) {
    Bytes bytes = readExactFile(file, LinkTableRecord::kSize, true);
    bytes.resize(LinkTableRecord::kSize);
    LinkTableRecord record = LinkTableRecord::fromBytes(std::move(bytes));
    // Links are slots 1..LinkCount of arrays whose last index is 1000, so a larger count would
    // lead users of the record past their ends.
    if (record.LinkCount < 0 || record.LinkCount > LinkTableRecord::kMostLinks)
        throw FileError(file, "holds a link count of " + std::to_string(record.LinkCount) + " (at most " +
                                  std::to_string(LinkTableRecord::kMostLinks) + ")");
    return record;
}

void writeLinkTableFile(const std::filesystem::path& file, const LinkTableRecord& record) {
    writeFileAtomic(file, record.toBytes());
}

}  // namespace zb

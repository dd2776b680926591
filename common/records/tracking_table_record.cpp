// The shuffle-tracking tables record; see tracking_table_record.h.
#include "common/records/tracking_table_record.h"

#include "common/records/file_io.h"

namespace zb {

// Gives the record its byte layout as one list of fields and moves whole records between that
// layout and a file. The numbers in a field call are offset, length in bytes and element size:
// CountTable's 420 floats take 1680 bytes from 300, so BetTable starts at 1980. The fields abut,
// so a changed length shifts the offsets after it.
void TrackingTableRecord::visit(record_detail::FieldCodec& c) {
    c.field("PlayZoneCard", 0, 120, PlayZoneCard, 2);
    c.field("PlayZoneError", 120, 120, PlayZoneError, 2);
    c.field("Zone1", 240, 30, Zone1, 2);
    c.field("ZoneError", 270, 30, ZoneError, 2);
    c.field("CountTable", 300, 1680, CountTable, 4);
    c.field("BetTable", 1980, 420, BetTable, 2);
    c.field("TableRows", 2400, 30, TableRows, 2);
    c.i16("CarriedA", 2430, CarriedA);
    c.i16("NeutralCount", 2432, NeutralCount);
    c.i16("Seat", 2434, Seat);
    c.field("SlugMode", 2436, 30, SlugMode, 2);
    c.field("SkipValue", 2466, 30, SkipValue, 2);
    c.i16s("StrategyNo", 2496, StrategyNo);
    c.texts("StrategyName", 2504, 24, StrategyName);
    c.field("Zone2", 2600, 30, Zone2, 2);
    c.i16("CarriedB", 2630, CarriedB);
    c.i16s("CutPercent", 2632, CutPercent);
}

TrackingTableRecord readTrackingTableFile(const std::filesystem::path& file) {
    Bytes bytes = readExactFile(file, TrackingTableRecord::kSize, true);
    // Bytes past the record are cut off, so fromBytes gets exactly kSize bytes.
    bytes.resize(TrackingTableRecord::kSize);
    return TrackingTableRecord::fromBytes(std::move(bytes));
}

void writeTrackingTableFile(const std::filesystem::path& file, const TrackingTableRecord& record) {
    writeFileAtomic(file, record.toBytes());
}

}  // namespace zb

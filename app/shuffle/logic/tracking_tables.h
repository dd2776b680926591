// The tracking tables file ".nrs2": the tracking window's "&Save" and "&Load".
// The file record mirrors the set-up's tracking fields for zone sets A and B
// and count-table rows 0 to 10; the rest of the record is carried through a
// window's buffer untouched, so a file saved after a load keeps what the
// loaded file held there. The statistics display stays with the set-up.
#pragma once

#include <filesystem>
#include <string>

#include "common/records/sim_setup_record.h"
#include "common/records/tracking_table_record.h"

namespace zb::shuffle {

class TrackingSetup;

inline constexpr const char* kTablesExtension = ".nrs2";

void copySetupToTables(const SimSetupRecord& setup, TrackingTableRecord& tables);
void copyTablesToSetup(const TrackingTableRecord& tables, SimSetupRecord& setup);

// A name typed without an extension gets ".nrs2", the only kind the window
// writes.
std::filesystem::path tablesFilePath(std::filesystem::path chosen);

// What a save or a load tells the user: "Saved", or why nothing changed.
struct TablesOutcome {
    bool done = false;
    std::string message;
};

// Stores the controls, copies the set-up's tracking fields into `buffer` and
// writes it to `file` atomically. A failure leaves the old file as it was.
TablesOutcome saveTrackingTables(TrackingSetup& window, TrackingTableRecord& buffer,
                                 const std::filesystem::path& file);
// Reads `file` into `buffer`, copies it into the set-up and shows the zone
// set selected. A missing, short or unreadable file changes neither the
// buffer nor the set-up. Edits not yet stored are replaced by the file's.
TablesOutcome loadTrackingTables(TrackingSetup& window, TrackingTableRecord& buffer,
                                 const std::filesystem::path& file);

}  // namespace zb::shuffle

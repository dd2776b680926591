// The tracking tables file; see tracking_tables.h.
#include "app/shuffle/logic/tracking_tables.h"

#include "app/shuffle/logic/tracking_setup.h"
#include "common/records/file_io.h"

namespace zb::shuffle {

namespace {

// Moves the tracking fields between a set-up record and a table record, and that table record to
// and from a file. One template lists the fields for both directions, so saving and loading cover
// the same ones. Saving runs from the window's controls to the set-up, the buffer and the file;
// loading runs the other way and ends by refreshing the window. A FileError becomes a message in
// the outcome.
std::size_t ux(int i) {
    return static_cast<std::size_t>(i);
}

// One copy for both directions: `to` takes what `from` holds, for zone sets
// A and B and count-table rows 0 to 10.
template <class From, class To>
void copyTracking(From& setupSide, To& tableSide, bool toTables) {
    // Assigns by copy in the direction asked for; both branches are compiled, so neither side may
    // be const.
    const auto move = [toTables](auto& s, auto& t) {
        if (toTables)
            t = s;
        else
            s = t;
    };
    for (int z = 0; z < kZoneSets; ++z) {
        const std::size_t zz = ux(z);
        for (int slug = 0; slug < 2; ++slug) {
            const std::size_t s = ux(slug);
            // The window shows five play-zone rows; the sixth is carried along unseen.
            for (int r = 0; r < 6; ++r) {
                move(setupSide.StZoneTableA[ux(r)][s][zz], tableSide.PlayZoneCard[ux(r)][s][zz]);
                move(setupSide.StZoneTableB[ux(r)][s][zz], tableSide.PlayZoneError[ux(r)][s][zz]);
            }
            for (int r = 0; r < kCountTableRows; ++r)
                for (int c = 0; c < 2; ++c)
                    move(setupSide.StCountTable[ux(r)][s][ux(c)][zz], tableSide.CountTable[ux(r)][s][ux(c)][zz]);
            for (int r = 0; r < kBetTableRows; ++r)
                move(setupSide.StBetTable[ux(r)][s][zz], tableSide.BetTable[ux(r)][s][zz]);
        }
        // Index 2 has no control in the window for these fields and is passed through as it is.
        for (int p = 0; p < 3; ++p) {
            const std::size_t pp = ux(p);
            move(setupSide.StZoneA[pp][zz], tableSide.Zone1[pp][zz]);
            move(setupSide.StZoneC[pp][zz], tableSide.ZoneError[pp][zz]);
            move(setupSide.StZoneB[pp][zz], tableSide.Zone2[pp][zz]);
            move(setupSide.StCountStart[pp][zz], tableSide.TableRows[pp][zz]);
            move(setupSide.StEnable[pp][zz], tableSide.SlugMode[pp][zz]);
            move(setupSide.StSkip[pp][zz], tableSide.SkipValue[pp][zz]);
        }
    }
    for (int p = 0; p < 3; ++p) move(setupSide.StPercent[ux(p)], tableSide.CutPercent[ux(p)]);
    for (int i = 0; i < 4; ++i) {
        move(setupSide.StStrategyNumbers[ux(i)], tableSide.StrategyNo[ux(i)]);
        move(setupSide.StStrategyNames[ux(i)], tableSide.StrategyName[ux(i)]);
    }
    // TrackingSetup does not use the two StFileValue fields; copying them keeps them through a
    // load and a save. StMode is not copied, so loading leaves it alone.
    move(setupSide.StFileValueA, tableSide.CarriedA);
    move(setupSide.StNeutral, tableSide.NeutralCount);
    move(setupSide.StSeatOffset, tableSide.Seat);
    move(setupSide.StFileValueB, tableSide.CarriedB);
}

}  // namespace

void copySetupToTables(const SimSetupRecord& setup, TrackingTableRecord& tables) {
    // copyTracking needs both sides writable, so a copy stands in for the const record.
    SimSetupRecord copy = setup;
    copyTracking(copy, tables, true);
}

void copyTablesToSetup(const TrackingTableRecord& tables, SimSetupRecord& setup) {
    TrackingTableRecord copy = tables;
    copyTracking(setup, copy, false);
}

std::filesystem::path tablesFilePath(std::filesystem::path chosen) {
    // Anything after a last dot counts as an extension, so "v1.2" is left as it is.
    if (!chosen.has_extension()) chosen += kTablesExtension;
    return chosen;
}

TablesOutcome saveTrackingTables(TrackingSetup& window, TrackingTableRecord& buffer,
                                 const std::filesystem::path& file) {
    // Zone and play-zone entries may exist only in the cells, so they are stored before copying.
    // If the write fails, the set-up and buffer have already been updated.
    window.saveStuff();
    copySetupToTables(window.setup(), buffer);
    try {
        writeTrackingTableFile(file, buffer);
    } catch (const FileError& e) {
        return {false, std::string("The tables were not saved: ") + e.what()};
    }
    return {true, "Saved"};
}

TablesOutcome loadTrackingTables(TrackingSetup& window, TrackingTableRecord& buffer,
                                 const std::filesystem::path& file) {
    // Reading into a local leaves buffer, set-up and window unchanged when the file cannot be
    // read.
    TrackingTableRecord read;
    try {
        read = readTrackingTableFile(file);
    } catch (const FileError& e) {
        return {false, std::string("The tables were not loaded: ") + e.what()};
    }
    buffer = std::move(read);
    copyTablesToSetup(buffer, window.setup());
    // Without this the controls would keep the old values, and the next saveStuff would write them
    // over the loaded tables.
    window.loadIt();
    return {true, {}};
}

}  // namespace zb::shuffle

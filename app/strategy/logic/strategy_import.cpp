// Importing playing strategies from two older programs; see strategy_import.h.
#include "app/strategy/logic/strategy_import.h"

#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/logic/play_catalogue.h"
#include "app/strategy/logic/strategy_keys.h"
#include "common/records/file_io.h"
#include "common/records/strategy_files.h"

namespace zb::strategy {
namespace fs = std::filesystem;

// Lists strategies of older programs and copies a chosen one into the data folder under a new user
// number. An import reads and converts the file in memory, and only then reserves a number in the
// settings and writes the file. Every check of the source therefore comes before anything lasting
// changes, and a later failure has only the reserved number to undo. Failures come back as message
// texts, not as exceptions from reading or writing.
ImportListing listSimulatorStrategies(const std::string& folderText, const fs::path& dataFolder) {
    ImportListing out;
    const fs::path folder = trimBlanks(folderText);
    std::error_code ec;
    // With an error code the comparison does not throw: a folder that does not exist compares as
    // different and is caught by the directory test below.
    if (fs::equivalent(folder, dataFolder, ec)) {
        out.message = "You are trying to import from ZBDATA.";
        return out;
    }
    if (!fs::is_directory(folder, ec)) {
        out.message = "The folder " + folder.string() + " cannot be listed.";
        return out;
    }
    for (const std::string& name : listStrategyFiles(folder, "usp", ".dat")) {
        auto number = fileNameNumber(name, 3, 4);
        if (!number || *number < 100 || *number > 19999) continue;
        try {
            // A longer file is accepted because a second record may follow; only the first is
            // needed for the name. A file that is too short or unreadable throws and is skipped,
            // so one bad file does not end the listing.
            Bytes data = readExactFile(folder / name, PlayStrategyRecord::kSize, /*allowLonger=*/true);
            data.resize(PlayStrategyRecord::kSize);
            out.entries.push_back({name, PlayStrategyRecord::fromBytes(data).StrategyName});
        } catch (const std::exception&) {
        }
    }
    return out;
}

fs::path gameProgramStrategyPath(const std::string& folderText, int spinner) {
    // The slot files are numbered from 8: spinner 1 gives US8.bin and spinner 10 gives US17.bin.
    return fs::path(trimBlanks(folderText)) / ("US" + std::to_string(spinner + 7) + ".bin");
}

void convertOlderSeven(PlayStrategyRecord& record, ImportSource source) {
    // Each source marks the old seven differently, and a simulator record must also have a zero
    // black value. Other records stay as they are, and a converted one no longer matches, so a
    // second call changes nothing.
    const bool convert = source == ImportSource::Simulator ? record.CardValues[7] == 10 && record.BlackCardValues[7] == 0
                                                           : record.CardValues[7] == 10000;
    if (!convert) return;
    record.CardValues[7] = 5;
    record.HalfPoints = -1;
}

ImportResult importStrategy(const fs::path& file, ImportSource source, const ImportEnvironment& env) {
    ImportResult result;
    // The strategy, record 1 (and record 2 of a Double Exposure strategy).
    Bytes data;
    try {
        data = readExactFile(file, PlayStrategyRecord::kSize, /*allowLonger=*/true);
    } catch (const std::exception& e) {
        result.message = std::string("The strategy could not be read: ") + e.what() + ". Nothing was imported.";
        return result;
    }
    PlayStrategyRecord record =
        PlayStrategyRecord::fromBytes(Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(PlayStrategyRecord::kSize)));
    convertOlderSeven(record, source);
    Bytes out = record.toBytes();
    if (record.doubleExposure()) {
        if (data.size() < 2 * PlayStrategyRecord::kSize) {
            result.message = "\"" + file.filename().string() +
                             "\" is a Double Exposure strategy without its second record. Nothing was imported.";
            return result;
        }
        // The second record is copied byte for byte; the seven is converted in the first alone.
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(PlayStrategyRecord::kSize),
                   data.begin() + static_cast<std::ptrdiff_t>(2 * PlayStrategyRecord::kSize));
    }
    // The next number, saved with the settings before the strategy is written.
    const std::int16_t last = env.settings->LastUserStrategy;
    auto number = nextFreeNumber(last, kFirstUserPlayNumber, kLastUserPlayNumber,
                                 [&](int n) { return playNumberTaken(env.dataFolder, n); });
    if (!number) {
        result.message = noFreeNumberMessage(kLastUserPlayNumber);
        return result;
    }
    const auto lastNumberTo = [&env](std::int16_t taken) {
        // Without an updateSettings function this counts as success, and the number is used
        // without being saved.
        return !env.updateSettings ||
               env.updateSettings([taken](SettingsRecord& s) { s.LastUserStrategy = taken; });
    };
    auto giveBack = [&] { lastNumberTo(last); };
    if (!lastNumberTo(static_cast<std::int16_t>(*number))) {
        // A failed save may still have changed the settings in memory, so the old number is put
        // back here too.
        giveBack();
        result.message = "The settings could not be saved. Nothing was imported.";
        return result;
    }
    try {
        writeFileAtomic(env.dataFolder / strategy_files::playFileName(*number, strategy_files::kCapitalExtension), out);
    } catch (const std::exception& e) {
        giveBack();
        result.message = std::string("The strategy could not be written: ") + e.what() + ". Nothing was imported.";
        return result;
    }
    result.imported = true;
    result.number = *number;
    return result;
}

}  // namespace zb::strategy

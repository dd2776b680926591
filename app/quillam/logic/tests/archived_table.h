// The batch's table "temp.SZZ" as a batch test reads it once the batch has
// ended: unpacked from the batch's archive, since its end removes the table
// from the data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/quillam/logic/batch_run.h"
#include "common/archive/archive_zip.h"
#include "common/records/quillam_table_record.h"

namespace zb::quillam::batch::tests {

inline std::filesystem::path archivedTable(const std::filesystem::path& dataFolder, const BatchOutcome& outcome) {
    const std::filesystem::path unpacked = dataFolder / ("unpacked" + std::to_string(outcome.archive.number));
    std::filesystem::create_directories(unpacked);
    std::vector<ExpectedEntry> entries;
    for (const std::string& name : zipEntryNames(dataFolder / outcome.archive.fileName))
        entries.push_back({name, 1u << 30, true});
    const ZipResult unzipped = unzipExpected(dataFolder / outcome.archive.fileName, unpacked, entries);
    EXPECT_TRUE(unzipped.ok()) << unzipped.message();
    return unpacked / quillam_file::kFileName;
}

}  // namespace zb::quillam::batch::tests

// Test support: small playing and counting-by-inference strategy files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/records/count_inference_record.h"
#include "common/records/play_strategy_record.h"

namespace zb::strategy::testing {

// Writes "USP<n>.dat" (or the given file name) holding one record named
// `name`.
inline PlayStrategyRecord writePlay(const std::filesystem::path& folder, int number, const std::string& name,
                                    std::int16_t multiParameter = 0) {
    PlayStrategyRecord r;
    r.StrategyName = name;
    r.MultiParameterTables = multiParameter;
    SavePlayerRecord(folder, number, r, PlayStrategyExtension());
    // The record is returned after a round trip through its bytes, so a test compares against what
    // the file format keeps and not against the object as it was filled in.
    return PlayStrategyRecord::fromBytes(r.toBytes());
}

// Writes the raw bytes under any spelling of the name, such as "usp.dat" or "uspabc.dat", which a
// numbered save cannot express. The folder must exist beforehand, since "wb" creates or truncates
// a file but makes no directories.
inline void writePlayAs(const std::filesystem::path& folder, const std::string& fileName, const std::string& name) {
    PlayStrategyRecord r;
    r.StrategyName = name;
    Bytes b = r.toBytes();
    std::FILE* f = std::fopen((folder / fileName).c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

inline void writeInference(const std::filesystem::path& folder, int number, const std::string& name) {
    CountInferenceRecord r;
    r.Name = name;
    writeCountInference(folder, number, r);
}

}  // namespace zb::strategy::testing

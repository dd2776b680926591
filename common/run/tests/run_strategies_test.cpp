// A run's own copy of the strategy files: it holds every strategy of the data
// folder as it was when the copy was made, whatever is saved afterwards, and
// nothing else; it goes with the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/bet_strategy_record.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/run/run_inputs.h"
#include "common/testing/temp_folder.h"

namespace run_strategies_cases {
namespace {

namespace fs = std::filesystem;
using namespace zb;

PlayStrategyRecord named(const std::string& name) {
    PlayStrategyRecord r;
    r.StrategyName = name;
    return r;
}

TEST(RunStrategies, HoldTheStrategiesAsTheyWereWhateverIsSavedLater) {
    zb::testing::TempFolder data;
    const fs::path folder = data.path();
    SavePlayerRecord(folder, 40, named("Chart"), PlayStrategyExtension());
    BetStrategyRecord flat;
    flat.BetName = "Flat";
    writeBetStrategy(folder, 3, flat);
    writeFileAtomic(folder / "USC7.DAT", Bytes{1, 2, 3});
    for (const char* other : {"Game.zba", "USPx.dat", "sambet.zb", "USP12.txt", "notes.dat"})
        writeFileAtomic(folder / other, Bytes{9});

    const fs::path copy = writeRunStrategies(folder, "zzzztempSim");
    EXPECT_EQ(copy, folder / "zzzztempSim.str");
    EXPECT_EQ(runStrategiesOf(folder, "zzzztempSim.dat"), copy);
    std::vector<std::string> held;
    for (const auto& entry : fs::directory_iterator(copy)) held.push_back(entry.path().filename().string());
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, (std::vector<std::string>{"USC7.DAT", "USP40.dat", "sambet3.zb"}));

    // Saved from the editors while the run plays: the run's copy keeps the old.
    SavePlayerRecord(folder, 40, named("Always stand"), PlayStrategyExtension());
    flat.BetName = "Ramp";
    writeBetStrategy(folder, 3, flat);
    EXPECT_EQ(trimBlanks(textBeforeNul(LoadPlayerRecord(copy, 40).StrategyName)), "Chart");
    EXPECT_EQ(trimBlanks(textBeforeNul(readBetStrategy(copy, 3, IfMissing::Fail).BetName)), "Flat");
    EXPECT_EQ(trimBlanks(textBeforeNul(LoadPlayerRecord(folder, 40).StrategyName)), "Always stand");

    // The next run's copy is made afresh; the end of the run removes it.
    writeRunStrategies(folder, "zzzztempSim");
    EXPECT_EQ(trimBlanks(textBeforeNul(LoadPlayerRecord(copy, 40).StrategyName)), "Always stand");
    removeRunStrategies(folder, "zzzztempSim");
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(folder / "USP40.dat"));
    removeRunStrategies(folder, "zzzztempSim");  // a missing copy is no error
}

TEST(RunStrategies, ACopyThatCannotBeMadeSaysWhichAndLeavesNothing) {
    zb::testing::TempFolder data;
    writeFileAtomic(data.path() / "zzzztempQm.str", Bytes{1});  // a file where the folder goes
    EXPECT_THROW(writeRunStrategies(data.path(), "zzzztempQm"), FileError);
    EXPECT_FALSE(fs::is_directory(data.path() / "zzzztempQm.str"));
}

}  // namespace
}  // namespace run_strategies_cases

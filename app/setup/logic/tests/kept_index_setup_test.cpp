// The set-up "Start Gen" kept aside, found at the next start after the
// program was ended while an index generation ran: it becomes a
// configuration of its own under a free name and is named once; the
// configuration that ran is left as it was; an older program's scratch pair
// of that name, and a pair that cannot be read, stay.
#include "app/setup/logic/kept_index_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/setup/logic/files_at_start.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/testing/temp_folder.h"

namespace kept_index_setup_cases {
namespace {

namespace fs = std::filesystem;
using namespace zb;

SetupPair indexSetup(const std::string& name, std::int16_t bet) {
    SetupPair pair;
    pair.sim.SimulatorType = 3;
    pair.seat.SetupName = name;
    pair.seat.SeatBetNumber[0] = bet;
    return pair;
}

TEST(KeptIndexSetupAtStart, BecomesAConfigurationOfItsOwnAndIsNamedOnce) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> leave;  // what the ended program left
        std::string said;                            // "": nothing
        std::string madeAs;                          // the configuration made ("": none)
        bool keptStays;
    };
    const Case cases[] = {
        {"nothing kept", [](const fs::path&) {}, "", "", false},
        {"the kept pair of an index generation",
         [](const fs::path& d) { saveSetupPair(d, "zzzztemp", indexSetup("Six Deck", 3)); },
         "An index generation of \"Six Deck\" was ended before its end (the program was ended while it ran). "
         "The "
         "set-up it had kept aside is now the configuration \"Kept by Start Gen\"; \"Six Deck\" was left as "
         "saved.",
         "Kept by Start Gen", false},
        {"the name taken already",
         [](const fs::path& d) {
             saveSetupPair(d, "Kept by Start Gen", indexSetup("Kept by Start Gen", 9));
             saveSetupPair(d, "zzzztemp", indexSetup("Six Deck", 3));
         },
         "An index generation of \"Six Deck\" was ended before its end (the program was ended while it ran). "
         "The "
         "set-up it had kept aside is now the configuration \"Kept by Start Gen 2\"; \"Six Deck\" was left "
         "as "
         "saved.",
         "Kept by Start Gen 2", false},
        {"an older program's scratch pair",
         [](const fs::path& d) {
             SetupPair batch = indexSetup("Qmd2", 3);
             batch.sim.SimulatorType = 1;
             saveSetupPair(d, "zzzztemp", batch);
         },
         "", "", true},
        {"a pair that cannot be read",
         [](const fs::path& d) { std::ofstream(d / "zzzztemp.zba") << "short"; },
         "An index generation was ended before its end, and the set-up it had kept aside could not be read (",
         "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zb::testing::TempFolder folder;
        saveSetupPair(folder.path(), "Six Deck", indexSetup("Six Deck", 5));
        c.leave(folder.path());
        const setup::FilesAtStart start = setup::checkFilesAtStart(folder.path(), ::getpid(), "");
        if (c.said.empty())
            EXPECT_TRUE(start.message.empty()) << start.message;
        else
            EXPECT_EQ(start.message.substr(0, c.said.size()), c.said);
        EXPECT_EQ(fs::exists(folder.path() / "zzzztemp.zba"), c.keptStays);
        if (!c.keptStays) EXPECT_FALSE(fs::exists(folder.path() / "zzzztemp.cfa"));
        if (!c.madeAs.empty()) {
            const SetupPair made = loadSetupPair(folder.path(), c.madeAs);
            EXPECT_EQ(trimBlanks(textBeforeNul(made.seat.SetupName)), c.madeAs);
            EXPECT_EQ(made.seat.SeatBetNumber[0], 3);
        }
        // The configuration that ran is as it was saved.
        EXPECT_EQ(loadSetupPair(folder.path(), "Six Deck").seat.SeatBetNumber[0], 5);
        // A second start says nothing more.
        EXPECT_TRUE(setup::checkFilesAtStart(folder.path(), ::getpid(), "").message.empty() || c.keptStays);
    }
}

}  // namespace
}  // namespace kept_index_setup_cases

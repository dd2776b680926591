// The link to the batch analysis: the two-hands weights read from the data
// folder, a missing or short weights file told once and the tables read
// unweighted without the file being made, and the window's flags under the
// library's names.
#include "app/quillam/viewer/viewer_analysis_link.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/testing/temp_folder.h"

namespace zb::quillam {
namespace viewer_analysis_link_cases {

class Messages : public ViewerMessages {
public:
    std::vector<std::string> shown;
    void showMessage(const std::string& text) override { shown.push_back(text); }
};

TEST(ViewerAnalysisLink, WeightsFileMissingShortOrWhole) {
    struct Case {
        const char* what;
        int bytes;  // -1: no file
        bool told;
        float weight;  // of players 2, offset 3, entry count 4
    } cases[] = {
        {"missing", -1, true, 1.0F},
        {"short", 100, true, 1.0F},
        {"whole", static_cast<int>(BetLobWeights::kSize), false, 0.5F},
    };
    for (const auto& c : cases) {
        zb::testing::TempFolder folder;
        const auto file = folder.path() / BetLobWeights::kFileName;
        if (c.bytes >= 0) {
            BetLobWeights weights;
            weights.at(2, 3, 4) = 0.5F;
            Bytes bytes = weights.toBytes();
            bytes.resize(static_cast<std::size_t>(c.bytes));
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        ViewerState state;
        Messages messages;
        ViewerAnalysisLink link(state, messages, folder.path());
        link.readWeights();
        ASSERT_EQ(messages.shown.size(), c.told ? 1U : 0U) << c.what;
        if (c.told) {
            EXPECT_NE(messages.shown[0].find("BetLob.dat"), std::string::npos) << c.what;
        }
        EXPECT_EQ(link.analysis().values().BetLobTable.weight(2, 3, 4), c.weight) << c.what;
        EXPECT_EQ(std::filesystem::exists(file), c.bytes >= 0) << c.what;
    }
}

TEST(ViewerAnalysisLink, NothingIsCalculatedWhileTheWindowHoldsIt) {
    // With events off (the opening before its first reading) the library
    // reads nothing and leaves the results grid empty.
    zb::testing::TempFolder folder;
    ViewerState state;
    Messages messages;
    ViewerAnalysisLink link(state, messages, folder.path());
    state.flags.ControlEventsOn = false;
    state.txtKelly = "1";
    state.lib.txtBankroll = "10000";
    link.DoRead();
    link.docalc();
    EXPECT_EQ(state.lib.GB.text(kGbOptimalRow, 9), "");
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace viewer_analysis_link_cases
}  // namespace zb::quillam

// The files the build shipped for the catalogue and the New page: every
// catalogue number has a strategy file a run can read, named as the
// catalogue lists it, keeping its count; a strategy with generated indexes
// keeps them; every template and every other shipped sample set-up is a
// set-up pair that loads clean, whose strategies are shipped and whose engine
// build can play it; and no list of the user's set-ups shows a shipped one.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <set>
#include <unistd.h>

#include "app/quillam/logic/batch_checks.h"
#include "app/quillam/logic/batch_pages.h"
#include "app/run/logic/batch_dialog.h"
#include "common/run/run_rules.h"
#include "app/setup/logic/configurations.h"
#include "app/strategy/logic/play_catalogue.h"
#include "app/strategy/logic/strategy_session.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "tools/make_shipped_data/catalogue_strategies.h"
#include "tools/make_shipped_data/shipped_strategies.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::shipped;

namespace {

fs::path built() { return runningProgramFolder() / kShippedFolderName; }

// The shipped sample set-ups the New page does not offer.
const std::vector<std::string> kOtherSamples = {"Complex Sample Configuration", "Simple Sample Configuration",
                                                "Index Generation - Multi-Parameter", "Qmd", "Qmd2"};

// Every shipped set-up: the New page's templates, then the other samples.
std::vector<std::string> shippedSetupNames() {
    std::vector<std::string> names;
    for (const auto& [key, name] : setup::configurationTemplates()) names.push_back(name);
    names.insert(names.end(), kOtherSamples.begin(), kOtherSamples.end());
    return names;
}

TEST(CatalogueFiles, EveryCatalogueNumberHasAFileARunReads) {
    int entries = 0;
    for (const auto& group : strategy::editorCatalogue())
        for (const auto& entry : group.strategies) {
            ++entries;
            SCOPED_TRACE(entry.caption);
            PlayStrategyRecord r;
            PlayStrategyExtension x;
            ASSERT_NO_THROW(readPlayStrategy(built(), entry.number, r, x));
            EXPECT_TRUE(checkPlayStrategy(r).empty());
            const CatalogueStrategy* s = findCatalogueStrategy(entry.number);
            if (s == nullptr) continue;  // a basic strategy, checked with the basic strategies
            EXPECT_EQ(trimRight(r.StrategyName), std::string(entry.caption).substr(0, 30));
            if (!s->count) {
                EXPECT_EQ(r.InsuranceRule, 9999) << "a strategy without a count never insures";
                continue;
            }
            const CountSystem& c = countSystem(*s->count);
            for (std::size_t v = 1; v <= 10; ++v) EXPECT_EQ(r.CardValues[v], c.red[v]) << v;
            EXPECT_EQ(r.TrueCountDivisor, c.balanced ? 1 : 2);
        }
    EXPECT_EQ(entries, 69);
}

// The attach chooser loads every catalogue entry's tables: none is refused as
// a file not installed; a file the user deleted still is.
TEST(CatalogueFiles, TheChooserLoadsEveryCatalogueEntry) {
    for (const auto& group : strategy::editorCatalogue())
        for (const auto& entry : group.strategies) {
            SCOPED_TRACE(entry.caption);
            strategy::StrategySession session;
            SettingsRecord settings;
            settings.CurrentPlayStrategy = static_cast<std::int16_t>(entry.number);
            settings.TableDecks = 6;
            settings.TableIndexHigh = 99;
            settings.TableIndexLow = -99;
            const auto error = strategy::loadStrategyTables(session, settings, nullptr, built());
            EXPECT_FALSE(error) << *error;
        }
    const fs::path dir = fs::temp_directory_path() / ("zb_deleted_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    strategy::StrategySession session;
    SettingsRecord settings;
    settings.CurrentPlayStrategy = 35;
    EXPECT_TRUE(strategy::loadStrategyTables(session, settings, nullptr, dir));
    fs::remove_all(dir);
}

TEST(CatalogueFiles, GeneratedIndexesAreInTheShippedFile) {
    const fs::path source = fs::path(ZB_GENERATED_INDEXES_DIR);
    int withResults = 0;
    for (const CatalogueStrategy& s : catalogueStrategies()) {
        const auto g = readGeneratedIndexes(source, s.number);
        if (!g) continue;
        ++withResults;
        SCOPED_TRACE(s.caption);
        const PlayStrategyRecord r = LoadPlayerRecord(built(), s.number);
        for (const auto& c : g->cells) EXPECT_EQ(r.indexCell(c.plane, c.kind, c.row, c.column), c.value);
        ASSERT_FALSE(g->insurance.empty());
        EXPECT_EQ(r.InsuranceRule, 0) << "insured by the decks table";
        for (const auto& [decks, tenths] : g->insurance)
            EXPECT_EQ(r.InsuranceByDecks[static_cast<std::size_t>(decks)], tenths);
    }
    EXPECT_GE(withResults, 1) << "the six-deck Hi-Lo strategy at least ships with generated indexes";
}

// "Hi-Lo Lite" ships fewer index plays than "Basic High-Low", the same count
// on the same shoe: every cell it takes from the generator holds the basic
// strategy's index, and the basic one has cells more.
TEST(CatalogueFiles, HiLoLiteKeepsFewerIndexesThanBasicHighLow) {
    constexpr int kLite = 82, kBasicHighLow = 35;
    const PlayStrategyRecord lite = LoadPlayerRecord(built(), kLite);
    const PlayStrategyRecord basic = LoadPlayerRecord(built(), kBasicHighLow);
    const PlayStrategyRecord start =
        startingStrategy(*findCatalogueStrategy(kLite), LoadPlayerRecord(built(), kCompleteBasicStrategy));
    int liteCells = 0, basicCells = 0;
    for (int v = 0; v < PlayStrategyRecord::kPlanes; ++v)
        for (int kind = 0; kind < PlayStrategyRecord::kKinds; ++kind)
            for (int h = 0; h < PlayStrategyRecord::kRows; ++h)
                for (int d = 0; d < PlayStrategyRecord::kColumns; ++d) {
                    const auto from = start.indexCell(v, kind, h, d);
                    basicCells += basic.indexCell(v, kind, h, d) != from;
                    if (lite.indexCell(v, kind, h, d) == from) continue;
                    ++liteCells;
                    EXPECT_EQ(lite.indexCell(v, kind, h, d), basic.indexCell(v, kind, h, d))
                        << v << " " << kind << " " << h << " " << d;
                }
    EXPECT_GT(liteCells, 0);
    EXPECT_LT(liteCells, basicCells);
    EXPECT_EQ(lite.InsuranceByDecks, basic.InsuranceByDecks);
}

// Every result, the ends of the range included, is laid over the starting
// strategy where it was computed, and nowhere else.
TEST(CatalogueFiles, EveryResultIsLaidOverTheStartingStrategy) {
    PlayStrategyRecord start;
    start.indexCell(0, 0, 9, 5) = 32000;  // 2,2 v 7: never split
    start.indexCell(2, 0, 9, 5) = 32000;
    GeneratedIndexes g;
    g.cells = {{0, 0, 9, 5, -32000}, {0, 0, 1, 3, 5}, {0, 1, 1, 8, -32000}, {0, 0, 3, 8, -31478}};
    applyGenerated(start, g, true);
    EXPECT_EQ(start.indexCell(0, 0, 9, 5), -32000);
    EXPECT_EQ(start.indexCell(2, 0, 9, 5), 32000) << "another plane keeps its cell";
    EXPECT_EQ(start.indexCell(0, 0, 1, 3), 5);
    EXPECT_EQ(start.indexCell(0, 1, 1, 8), -32000);
    EXPECT_EQ(start.indexCell(0, 0, 3, 8), -31478);
}

TEST(CatalogueFiles, ADamagedResultsLineIsReportedWithItsPlace) {
    const fs::path dir = fs::temp_directory_path() / ("zb_generated_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* text;
        bool good;
    };
    const Case cases[] = {
        {"# note\ncell 0 1 5 0 3\ninsurance 6 30\n", true},
        {"cell 0 1 5 0\n", false},          // a field short
        {"cell 0 1 11 0 3\n", false},       // no row 11
        {"insurance 9 30\n", false},        // no ninth deck
        {"cell 0 1 5 0 3 7\n", false},      // a field too many
        {"stand 16 10 0\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeFileAtomic(dir / generatedIndexesFileName(7), Bytes(c.text, c.text + std::strlen(c.text)));
        if (c.good) {
            const auto g = readGeneratedIndexes(dir, 7);
            ASSERT_TRUE(g);
            EXPECT_EQ(g->cells.size(), 1u);
            EXPECT_EQ(g->insurance.size(), 1u);
        } else {
            try {
                readGeneratedIndexes(dir, 7);
                ADD_FAILURE() << "accepted";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("line 1"), std::string::npos) << e.what();
            }
        }
    }
    EXPECT_FALSE(readGeneratedIndexes(dir, 8)) << "no file: no results";
    fs::remove_all(dir);
}

TEST(CatalogueFiles, EveryShippedSetupLoadsWithItsStrategiesAndABuildThatPlaysIt) {
    for (const std::string& name : shippedSetupNames()) {
        SCOPED_TRACE(name);
        SetupPair pair;
        ASSERT_NO_THROW(pair = loadSetupPair(built(), name));
        EXPECT_EQ(setupPairProblem(pair, name), "");
        SetupPair saved = pair;
        EXPECT_EQ(prepareSetupForSave(saved), "");
        std::set<int> strategies;
        for (int i = 0; i < std::max<int>(1, pair.seat.PlayerCount); ++i)
            strategies.insert(pair.seat.SeatPlayNumber[static_cast<std::size_t>(i)]);
        for (const auto n : pair.sim.HcStrategyNumbers)
            if (n != 0) strategies.insert(n);
        for (const int n : strategies) EXPECT_NO_THROW(LoadPlayerRecord(built(), playerFileNumber(n))) << n;
        for (int i = 0; i < std::max<int>(1, pair.seat.PlayerCount); ++i)
            EXPECT_TRUE(fs::exists(betStrategyPath(built(), pair.seat.SeatBetNumber[static_cast<std::size_t>(i)])));
        if (pair.sim.SimulatorType == 3) continue;  // played by the index engine
        const EngineBuild build = chooseEngineBuild(pair.sim, pair.seat, pair.seat, [](int n) {
            return LoadPlayerRecord(built(), playerFileNumber(n));
        });
        EXPECT_EQ(optionTheBuildCannotPlay(build, pair.sim), "") << engineBuildName(build);
    }
}

// A set-up of the ZbQm simulator opens the Quillam window: the window must
// find its batch page stored, its strategy named on the Rules page, and a
// batch Go accepts as it stands (its Wonging strategy the one the window
// makes where there is none).
TEST(CatalogueFiles, EveryQuillamSetupOpensOnABatchReadyToGo) {
    using namespace zb::quillam::batch;
    for (const std::string name : {"ZbQm Simulation", "Qmd", "Qmd2"}) {
        SCOPED_TRACE(name);
        SetupPair pair = loadSetupPair(built(), name);
        EXPECT_EQ(pair.sim.SimulatorType, 2);
        SimPage page;
        EXPECT_TRUE(loadSimPage(pair.sim, page));
        const PlayStrategyRecord strategy =
            LoadPlayerRecord(built(), playerFileNumberOf(pair.seat.SeatPlayNumber[0]), IfMissing::Fail);
        EXPECT_EQ(GetCFGQm(pair).strategyName, trimRight(strategy.StrategyName));
        GoInputs in;
        in.page = page;
        in.companion = name == "Qmd2";
        in.seatStrategyNumber = pair.seat.SeatPlayNumber[0];
        in.strategy = strategy;
        in.wongingStrategy = BetStrategyRecord{};
        const GoDecision decision = checkGo(in, [](const std::string& question) {
            ADD_FAILURE() << "asked: " << question;
            return false;
        });
        EXPECT_TRUE(decision.go) << decision.message;
        EXPECT_EQ(decision.roundsText, "50");
        EXPECT_FALSE(planBatch(page).empty());
    }
}

// The configuration tree lists none of the shipped set-ups under the user's
// configurations, and the batch window none of its seventeen samples: only
// the two templates its list does not name may show there.
TEST(CatalogueFiles, TheListsOfTheUsersSetupsLeaveTheShippedOnesOut) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(built()))
        if (entry.path().extension() == ".cfa") files.push_back(entry.path().stem().string());
    for (const std::string& name : shippedSetupNames())
        EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name << " is not shipped";
    for (const bool newMode : {true, false})
        for (const setup::ConfigNode& node : setup::configurationTree(newMode, {}, files))
            EXPECT_NE(node.kind, setup::ConfigNode::Kind::User) << node.text;
    std::vector<std::string> batch = run::batchConfigurations(built());
    std::sort(batch.begin(), batch.end());
    EXPECT_EQ(batch, (std::vector<std::string>{"Down Under Blackjack", "Index Generation - Spanish 21"}));
}

}  // namespace

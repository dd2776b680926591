// Tests of engine_loader.h: creates engine objects by build name, as the programs did by class identifier.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine_loader.h"

namespace {

using zb::platform::engineByName;

// Engine objects are requested by build name through engineByName, and the tests check that a
// repeated request gives the same engine while different builds keep separate state. The
// parameterised tests run once per build name; the others compare two builds, ask for unknown
// names or use the host. Since engines are shared between requests, a value one test sets can
// still be there in the next.
class EveryBuild : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryBuild, LoadsByNameAndAnswersEveryMember) {
    zb::EngineObject& obj = engineByName(GetParam());
    ASSERT_NE(obj.engine, nullptr);
    zb::IZbG& e = *obj.engine;
    e.put_Path("/tmp/");
    EXPECT_EQ(e.get_Path(), "/tmp/");
    e.put_Abort(-1);
    EXPECT_EQ(e.get_Abort(), -1);
    // Cleared before Init because later requests for this build get the same engine and would find
    // the flag still set.
    e.put_Abort(0);
    e.Init();
    EXPECT_EQ(e.zxsttccntocc(0), 0);
    EXPECT_EQ(e.zzBonusN2(8, 6, 80), 0);
    int32_t a = 0, b = 0, c = 0, d = 0;
    EXPECT_EQ(e.DoCust(a, b, c, d), 0);
    e.DoIndexIns();
    e.ZbIndex();
}

TEST_P(EveryBuild, SecondRequestGivesTheSameObject) {
    auto& first = engineByName(GetParam());
    auto& second = engineByName(GetParam());
    EXPECT_EQ(first.engine, second.engine);
}

// Seven names with two TEST_P bodies give fourteen tests.
INSTANTIATE_TEST_SUITE_P(Builds, EveryBuild,
                         ::testing::Values("zbgo1a", "zbgo2a", "zbgo3a", "zbgo4a", "zbgo5a", "zbgo6a", "zbgo7a"));

TEST(EngineLoader, DifferentBuildsAreDifferentObjects) {
    EXPECT_NE(engineByName("zbgo1a").engine, engineByName("zbgo5a").engine);
}

// Objects of different builds keep their own state: the same class compiled
// seven times must not share symbols inside one process.
TEST(EngineLoader, BuildsDoNotShareState) {
    auto& one = engineByName("zbgo1a");
    auto& five = engineByName("zbgo5a");
    // Both writes come before either read: with shared storage the 4 would replace the 3, and the
    // first read would show it.
    one.engine->put_MultiNum(3);
    five.engine->put_MultiNum(4);
    EXPECT_EQ(one.engine->get_MultiNum(), 3);
    EXPECT_EQ(five.engine->get_MultiNum(), 4);
}

TEST(EngineLoader, UnknownNameIsAClearError) {
    try {
        engineByName("zbgo9a");
        FAIL() << "expected an error";
    } catch (const zb::platform::EngineLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("zbgo9a"), std::string::npos);
    }
    EXPECT_THROW(engineByName("../evil"), zb::platform::EngineLoadError);
}

TEST(EngineLoader, YieldFunctionIsTheClients) {
    auto& obj = engineByName("zbgo5a");
    ASSERT_NE(obj.host, nullptr);
    obj.host->setYieldFunction(nullptr, nullptr);
    EXPECT_EQ(obj.host->lastMessage(), "");
}

}  // namespace

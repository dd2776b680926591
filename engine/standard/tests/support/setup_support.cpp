// Helpers for tests of the Standard build that start from a run set-up; see setup_support.h.
#include "engine/standard/tests/support/setup_support.h"

#include <utility>

namespace standard_test {

// The path is the folder the write helpers fill; path and seed are both set before Init runs.
std::unique_ptr<zbg::ZbG> SetupFolder::engine(std::uint64_t seed) const {
    auto g = std::make_unique<zbg::ZbG>();
    g->props.Path = enginePath();
    g->seedForTest(seed);
    g->Init();
    return g;
}

zb::PlayStrategyRecord hiLo(const std::string& name) {
    zb::PlayStrategyRecord r = zbfix::hiLoStrategy();
    r.StrategyName = name;
    return r;
}

// Changes the record in memory only, so call it before writePlay saves the record.
void setCell(zb::PlayStrategyRecord& r, int kind, int row, int upRow, std::int16_t v) {
    r.indexCell(0, kind, row, upRow) = v;
}

// Entry i of both arrays describes the same sub-strategy. Fields not set here keep the record's
// defaults.
zb::PlayStrategyRecord multiStrategy(const std::int16_t (&numbers)[6], const std::int16_t (&starts)[6], int kind) {
    zb::PlayStrategyRecord r;
    r.StrategyName = "Multi";
    for (std::size_t i = 0; i < 6; ++i) {
        r.MultiStrategyNumbers[i] = numbers[i];
        r.MultiSwitchValues[i] = starts[i];
    }
    r.MultiDecisionFactor = static_cast<std::int16_t>(kind);
    return r;
}

// The running test's name tags the folder, which is declared before z because z is built from it.
StandardSetupTest::StandardSetupTest()
    : folder(::testing::UnitTest::GetInstance()->current_test_info()->name()), z(folder.engine()),
      pair(zbfix::gameR1()) {}

// The pair goes to disk first, since NewSim gets only the name; later changes to pair need another
// run.
void StandardSetupTest::run(zbg::ZbG& g, std::string name) {
    folder.writeSetup(name, pair);
    g.NewSim(name);
}

}  // namespace standard_test

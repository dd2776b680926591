// The members of a run's set-up and round loop, empty, for the builds that
// have no round loop yet: every library answers the whole interface, and
// these builds compile this one small source instead of the engine's.
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

static_assert(!kBuild.roundLoop, "a build with a round loop carries the engine's own members");

void ZbG::PreSim(std::string&) {}
void ZbG::NewSim(std::string&) {}
void ZbG::ccload() {}
int32_t ZbG::XTables(int16_t&, int16_t&, int16_t&, int16_t&) { return 0; }
double ZbG::decks_left(int32_t&) { return 0.0; }
void ZbG::TCTable(int32_t&, int32_t&) {}
void ZbG::TCTableIns(int32_t&, int32_t&) {}
void ZbG::ConvBB() {}
void ZbG::DoPreWong(int32_t&, int32_t&, int32_t&) {}
void ZbG::NewSim2() {}
int16_t ZbG::BiasedRound(float&) { return 0; }
int32_t ZbG::CardIt(int16_t&) { return 0; }
int16_t ZbG::TChips(int32_t&) { return 0; }
void ZbG::DoSim() {}
void ZbG::DoSimMInit() {}
void ZbG::DoSimM() {}
int32_t ZbG::GetNextCard() { return 0; }
int32_t ZbG::DoNC(int32_t&, int32_t&, int32_t&) { return 0; }
int32_t ZbG::DoSD(int32_t&, int32_t&, int32_t&) { return 0; }
void ZbG::DoCalcSDs() {}
void ZbG::DoKLog(int32_t&, double&) {}
void ZbG::DoKLogW(int32_t&, int32_t&) {}
void ZbG::DoKLog3(int32_t&, int32_t&, int16_t&) {}
void ZbG::NormalBonuses(int16_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&) {}
void ZbG::DoBonus(int16_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&,
                  int32_t&, int32_t&, int32_t&, int32_t&, int32_t&) {}
void ZbG::DoCSM() {}
void ZbG::DoCSM2() {}
int16_t ZbG::DoCut() { return 0; }
int32_t ZbG::PMIt(float, float) { return 0; }
int32_t ZbG::StShuf() { return 0; }
void ZbG::stshufClean() {}
int32_t ZbG::DoZbSHuf() { return 0; }

}  // namespace ZBG_NS
}  // namespace zbg

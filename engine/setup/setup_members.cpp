// Reading the set-up, the decision and true-count tables and the betting
// strategies of a run.
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

double ZbG::decks_left(int32_t&) { return 0.0; }
void ZbG::TCTable(int32_t&, int32_t&) {}
void ZbG::TCTableIns(int32_t&, int32_t&) {}
void ZbG::NewSim(std::string&) {}
void ZbG::ccload() {}
void ZbG::ConvBB() {}
int32_t ZbG::CardIt(int16_t&) { return 0; }
void ZbG::NewSim2() {}
int32_t ZbG::XTables(int16_t&, int16_t&, int16_t&, int16_t&) { return 0; }
void ZbG::PreSim(std::string&) {}
int16_t ZbG::BiasedRound(float&) { return 0; }
void ZbG::DoPreWong(int32_t&, int32_t&, int32_t&) {}
int16_t ZbG::TChips(int32_t&) { return 0; }

}  // namespace ZBG_NS
}  // namespace zbg

// The version of a round, as every build's round loop chooses it: once for a
// chunk (or a block of rounds) from the run's switches, never round by round.
// The round's steps are templates on the version (`template <class V>`), so
// that each switch a version fixes compiles its checks away; a step reads the
// switches it needs as V::general, V::mass and so on. A switch a build does
// not use keeps its default and changes nothing there.
//
//   build           folder          versions
//   Standard        standard/round  general or lean, mass, solo, plain, holeCard
//   Multi-Tracking  multi           general or lean (its "plain" round), mass
//   fullest         full            general, or lean with mass, solo, keepDealer
//
// The loops: Standard standard::playChunk<V> -> playRound<V> (round/chunk.cpp,
// its steps in round/ and table/); Multi-Tracking MultiRound::playChunk ->
// playRound<V> (multi_round.cpp; hands.h, settle.h); the fullest
// RoundLoop::playRounds -> roundsAs<V> -> playRoundAs<V> (round_loop.cpp;
// hands.h, settle.h). The batch builds play the Standard loop (2, 6) or the
// Multi-Tracking loop (7), with the batch tables of quillam/ under if constexpr
// (kBuild.batchTables) (one_player_batch.h, several_seat_batch.h). The index
// build (4, engine/index) has no loop: its searches run on the frames of
// search_frame.h, gain_pass.h and cell_entry.h. engine/play holds what every
// loop shares; what one build alone plays stays in its folder.
//
// A loop is one translation unit: its steps are template <class V> or inline
// functions in headers named for what they hold, folded into the round by the
// one source that includes them (the flattened round must see every step); the
// steps that stay out of line are defined in that source. A step reads only
// V::general, V::mass, ...: no loose bool parameters for the version. A build
// that gains a round loop gets a folder, its versions as RoundVersion aliases,
// its sources in zb_engine_sources_of and its number in
// ZB_ENGINE_BUILDS_WITH_ROUND_LOOP (engine/CMakeLists.txt); the pinned-table
// test comes first.
#pragma once

#include "engine/class/build_traits.h"

namespace zbg {
inline namespace ZBG_NS {

template <bool General, bool Mass, bool Solo, bool Plain = false, bool HoleCard = true,
          bool KeepDealer = true>
struct RoundVersion {
    // Every feature; false: the lean round, for a run with every feature its
    // checks leave out switched off.
    static constexpr bool general = General;
    // The extended statistics. (The fullest build's general round reads the
    // run's switch instead, and is built with mass false.)
    static constexpr bool mass = Mass;
    // One seat at the table (Standard: the tracked player alone): every loop
    // over the seats runs once.
    static constexpr bool solo = Solo;
    // Standard's lean round with the plain count (see standard::plainCount).
    static constexpr bool plain = Plain;
    // Standard's lean round: the dealer takes a hole card.
    static constexpr bool holeCard = HoleCard;
    // The fullest build's lean round: the dealer's cards are kept in the hand
    // arrays (for the discard tray).
    static constexpr bool keepDealer = KeepDealer;
    static_assert(!(General && Plain), "the general round tests every count option");
    static_assert(HoleCard || !General, "the general round asks the rules for the hole card");
    static_assert(KeepDealer || !General, "the general round keeps the dealer's cards");
};

}  // namespace ZBG_NS
}  // namespace zbg

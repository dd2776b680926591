// The files shipped with the program in the "data" folder beside the
// programs, from which the data folder is filled on the first start. They
// are generated at build time from the record code, never edited by hand.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/setup_pair.h"
#include "common/records/shuffle_script_record.h"
#include "tools/make_shipped_data/shipped_strategies.h"

namespace zb::shipped {

// A neutral depth-betting table (".dbb", common/records/depth_bet_record.h):
// one unit at every deck count, depth and true count, each deck count shown
// from -2 to +10.
Bytes neutralDepthBetTable();

// The sample configuration "Simple Six Deck Simulation": one player at a
// six-deck table (dealer stands on soft 17, doubling on any two cards and
// after splits, splits to four hands, insurance, Blackjack pays 3 to 2, the
// cut card 78 cards from the end), the shipped "Basic Strategy" and "Flat
// Bet", 100 million rounds, with every default the set-up pages give a new
// configuration.
SetupPair sampleSixDeckSetup();

// The standard shuffle "USH0.dat" every new user starts on: six decks with
// 70 % discards; the discards go on top of the stub, the shoe is split and
// riffled, stripped from the top and then riffled and restacked in three
// pairs of grabs, ending in one pile.
ShuffleScriptRecord standardShuffle();

// The frame of the results window's HTML reports: the page's head, written
// before the report, and its end, written after it (lines end with a single
// carriage return, as the report's own lines do).
inline constexpr const char* kHtmlReportHeadName = "simhtml2.txt";
inline constexpr const char* kHtmlReportTailName = "simhtml3.txt";
inline constexpr std::string_view kHtmlReportHead =
    "<HTML>\r<HEAD>\r<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r"
    "<TITLE>Simulation Report</TITLE>\r</HEAD>\r<BODY BGCOLOR=\"#FFFFFF\">\r";
inline constexpr std::string_view kHtmlReportTail = "</BODY>\r</HTML>\r";

// The picture the graphs window tiles in its charts' title box: a 24-bit
// Windows bitmap of 32 x 40 pixels, red shaded from light at the top to dark
// at the bottom, crossed by a lattice of darker diamonds, which tiles
// without seams from side to side. White text reads on every pixel of it.
inline constexpr const char* kTitlePictureName = "title5.bmp";
inline constexpr int kTitlePictureWidth = 32;
inline constexpr int kTitlePictureHeight = 40;
Bytes titlePicture();

// Writes every shipped file into `folder` (created when missing): the
// standard shuffle, the sample configuration, the neutral depth-betting
// table, the Quillam viewer's two-hands weights "BetLob.dat" (every weight
// 1), the summary page's table head "vskhtml3.txt", the two frames of the
// HTML reports, the empty index database "ZbD.mdb", the charts' title
// picture "title5.bmp", the batch viewer's widget dialog pictures
// "zbqmss1.bmp" and "zbqmss2.bmp" (widget_pictures.h), and the included
// playing and betting strategies, each checked as a run checks it. Returns
// the names written. Throws FileError on failure.
// `generatedFolder`: the generated indexes of the catalogue strategies
// (catalogue_strategies.h).
std::vector<std::string> writeShippedFiles(const std::filesystem::path& folder,
                                           const std::filesystem::path& generatedFolder = {});
// The same with the strategies given (computed once for several folders).
std::vector<std::string> writeShippedFiles(const std::filesystem::path& folder,
                                           const std::vector<ShippedPlayStrategy>& playStrategies,
                                           const std::vector<ShippedBetStrategy>& betStrategies);

}  // namespace zb::shipped

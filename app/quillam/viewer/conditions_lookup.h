// What the casino-conditions lookup decides: the service address it may
// send a log-in to, its three requests, the status texts of a transfer, the
// reading of its two kinds of reply into the window's data (the casino list
// and the games grid), a click on the grid, and the applying of one game's
// rules to the settings record.
//
// Plain C++: the window sends the requests and shows what this hands back.
// Replies come from outside: a reply that is not text (bytes that are not
// UTF-8, control characters other than tab, carriage return and line feed),
// whose count is not a whole number, or that holds fewer entries than its
// count announces is refused whole with a message in the status line, and
// nothing of it is shown or sent back to the service. A whole reply with more
// entries than the window holds (100 casinos, 51 games) shows the first ones
// and says so.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/grid/grid_description.h"
#include "common/records/settings_record.h"

namespace zb::quillam::lookup {

// ---- The service and its requests ----

inline constexpr const char* kRequestBase = "/conditions/zblink.cgi?program=zb&version=22&mode=";
inline constexpr const char* kDecodePage = "/conditions/decode.shtml?game_id=";
// Sent for an empty search: 13 letters.
inline constexpr const char* kEmptySearchText = "blackjackgame";

// Where a log-in may go: https, or http to this computer (a loopback
// address). `message` says why another address is refused.
struct ServiceCheck {
    bool ok = false;
    std::string message;
};
ServiceCheck checkServiceAddress(const std::string& host);

// The path and query of each request, after the host. The search text is
// trimmed (an empty one becomes kEmptySearchText), each apostrophe becomes
// "&apost;", and then the text is percent-encoded.
std::string searchRequest(const std::string& typed);
std::string myConditionsRequest();
std::string gamesRequest(const std::string& casinoId);

// ---- Transfer states ----

// The status line's text for a transfer state 1..12 (11: the reply's code
// and reason, or, with no code (0), that the service could not be reached
// and why); nothing for any other state.
std::optional<std::string> statusText(int state, int responseCode, const std::string& responseInfo);
inline constexpr int kStateFailed = 11;
inline constexpr int kStateCompleted = 12;

// The bounds of one transfer: the longest the service may stay silent (no
// answer, or a pause in the reply), the most bytes a reply may hold and the
// longest the whole request may take, however steadily the reply trickles
// in. A transfer past any of them is stopped, and so is one the user stops;
// the reply is then not read and the status line says which bound ended it.
struct TransferLimits {
    int silenceSeconds = 30;
    std::int64_t mostReplyBytes = 1 << 20;
    int wholeSeconds = 120;
};
enum class TransferEnd { TimedOut, TooLarge, Stopped, TookTooLong };
std::string transferEndText(TransferEnd end, const TransferLimits& limits);

// ---- Replies ----

inline constexpr int kMostCasinos = 100;
inline constexpr int kMostGames = 51;
inline constexpr const char* kInvalidLogin = "Invalid userid or password";
inline constexpr const char* kNotACasinoList =
    "The reply of the conditions service is not a list of casinos; nothing of it was shown.";
inline constexpr const char* kNotAGamesList =
    "The reply of the conditions service is not a list of games; nothing of it was shown.";
inline constexpr const char* kRowWithoutGame = "This row holds no game; nothing was loaded.";

// The keys under which the service names a game's rules, one kind of rule
// each; their values are the rule codes.
inline constexpr std::array<std::string_view, 8> kRuleKeys{"decks", "dealer", "double", "surrender",
                                                           "split", "peek",   "payoff", "other"};

// An answer that is not a reply to read: a redirect (never followed: the
// log-in goes only where the user sent it) and a connection the service
// closed before its reply was whole.
std::string redirectText(int code, const std::string& location);
inline constexpr const char* kClosedWithoutAnswer =
    "The conditions service closed the connection without answering; nothing was loaded.";
inline constexpr const char* kClosedMidReply =
    "The conditions service closed the connection before its reply was complete; nothing was loaded.";

enum class Mode : int { CasinoList = 0, Games = 1 };

// The window's data: what the replies fill and the grid click reads.
struct LookupData {
    Mode mode = Mode::CasinoList;
    std::string selectedCasino;
    std::vector<std::string> casinoIds;    // casino i at i - 1
    std::vector<std::string> casinoNames;  // the list
    grid::GridDescription grid{0, 2};
    std::vector<std::optional<std::int32_t>> gameIds;  // row data
    // A row holds a game when its line gave at least one key with a value;
    // a row without one is shown but never loaded.
    std::vector<bool> rowHoldsGame;
    // Why a row that holds a game is not loaded, empty when it may be: every
    // field of its line must be a known key with a value in its range (a
    // penetration, and the service's other penetration figures, from 0 to
    // 100 per cent, the lowest not above the highest; bets of 0 or more; a
    // game number above 0; under one of kRuleKeys, a rule code of the code
    // table; a field with an empty value is passed over).
    std::vector<std::string> rowRefusal;
    std::vector<std::string> penMin, penMax, minBet, maxBet;
    std::string resultsTitle = "     Fernlow search results";
    std::string prompt;
    std::string status;
    bool listShown = false;
    bool gridShown = false;
};

void readCasinoList(LookupData& data, const std::string& reply);
void readGames(LookupData& data, const std::string& reply);
// A reply that is not read (the transfer stopped, failed or grew too large)
// clears what it would have replaced: the casino list and the games for a
// casino-list request, the games for a games request (the casino list stays,
// to pick another); `status` goes into the status line.
void refuseReply(LookupData& data, const std::string& status);

// ---- A click on the grid ----

enum class ClickAction { Nothing, OpenPage, Apply, NoGame };
struct GridClick {
    ClickAction action = ClickAction::Nothing;
    std::string page;  // OpenPage: the game's page
    int row = -1;      // Apply: the row
    std::string why;   // NoGame: the status line's text
};
// The last column opens the game's page (nothing for a row without a
// numeric game id); any other cell of a game row applies the row (NoGame,
// with the reason, for a row that holds no game or one whose line holds a
// field that is not a known key with a value in its range); a click outside
// the rows does nothing.
GridClick clickGrid(const LookupData& data, int row, int col, const std::string& host);

// ---- Applying a game ----

// The option cells a game resets: 0..87 and the two above that codes set.
inline constexpr int kLastResetCell = 87;
inline constexpr int kKeptCell = 17;

// Applies one code (case ignored, six rewritten first); an unknown code
// changes nothing.
void applyCode(SettingsRecord& settings, const std::string& code);
// Applies row `row` of the grid: resets the cells, sets the defaults,
// applies the codes of columns 1 to cols - 2 in order, and returns the
// lookup penetration (the middle of the row's range to the nearest whole
// number, a half to the even one; 33 below 10 or when not a number, 100
// above 100). The caller saves the settings.
std::int16_t applyGame(SettingsRecord& settings, const LookupData& data, int row);
// The penetration step alone.
std::int16_t lookupPenetration(const std::string& penMin, const std::string& penMax);

}  // namespace zb::quillam::lookup

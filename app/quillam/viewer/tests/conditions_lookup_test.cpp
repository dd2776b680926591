// The casino-conditions lookup without a window: the addresses a log-in may
// go to, the requests, the status texts, the two replies, the grid click and
// the rules a game sets.
#include "app/quillam/viewer/conditions_lookup.h"

#include <gtest/gtest.h>

namespace conditions_lookup_cases {
namespace {

using namespace zb;
using namespace zb::quillam::lookup;

TEST(ConditionsService, LogInGoesOnlyOverHttpsOrToThisComputer) {
    struct Case {
        std::string host;
        bool ok;
    };
    const std::vector<Case> cases{
        {"https://conditions.example", true},
        {"HTTPS://conditions.example:8443", true},
        {"http://127.0.0.1:41234", true},
        {"http://localhost:8080", true},
        {"http://[::1]:8080", true},
        {"http://conditions.example", false},
        {"http://127.0.0.1.evil.example", false},
        {"http://user@evil.example", false},
        {"ftp://127.0.0.1", false},
        {"", false},
        {"conditions.example", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkServiceAddress(c.host).ok, c.ok) << c.host;
    // The refusal has to tell the user that the log-in did not leave the computer.
    EXPECT_NE(checkServiceAddress("http://conditions.example").message.find("nothing was sent"),
              std::string::npos);
}

TEST(ConditionsRequests, PathsAndQueries) {
    const std::string base = "/conditions/zblink.cgi?program=zb&version=22&mode=";
    struct Case {
        std::string typed;
        std::string sent;
    };
    // The typed text is trimmed first, and if nothing is left the fixed search text takes its
    // place. An apostrophe is turned into "&apost;" before the percent-encoding, so its ampersand
    // and semicolon arrive as %26 and %3B. A blank is sent as %20, not as a plus.
    const std::vector<Case> cases{
        {"Main", "Main"},       {"  ", "blackjackgame"},
        {"", "blackjackgame"},  {" Caesar's Palace ", "Caesar%26apost%3Bs%20Palace"},
        {"a&b=c", "a%26b%3Dc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchRequest(c.typed), base + "search_casinos&casino_subtext=" + c.sent) << c.typed;
    EXPECT_EQ(std::string(kEmptySearchText).size(), 13u);
    EXPECT_EQ(myConditionsRequest(), base + "list_myconditions");
    EXPECT_EQ(gamesRequest("17"), base + "list_games&casino_id=17");
}

TEST(ConditionsStatus, TextsOfEveryState) {
    EXPECT_EQ(*statusText(1, 0, ""), "Looking up the IP address of the specified host computer.");
    // The expected text holds a no-break space, written as its two UTF-8 bytes. The literal is
    // split after them because a hex escape takes in all hex digits that follow, and "address"
    // begins with three.
    EXPECT_EQ(*statusText(2, 0, ""),
              "Successfully found the IP\xC2\xA0"
              "address of the specified host computer");
    // State 8 has a text that happens to be empty, while 0 and 13 have no text at all. The result
    // is an optional so that a caller can tell the two apart, and it must be checked before it is
    // read.
    EXPECT_EQ(*statusText(8, 0, ""), "");
    // For state 11 the code decides the wording: a non-zero code is shown with its reason, and 0
    // means that no HTTP answer came, so the connection error is put into a sentence.
    EXPECT_EQ(*statusText(11, 404, "Not Found"), "404: Not Found");
    EXPECT_EQ(*statusText(11, 0, "Connection refused"),
              "The conditions service could not be reached (Connection refused); nothing was loaded.");
    EXPECT_EQ(*statusText(12, 0, ""), "The request has completed and all data has been received.");
    EXPECT_FALSE(statusText(0, 0, ""));
    EXPECT_FALSE(statusText(13, 0, ""));
}

// A redirect names where it pointed, in printable characters and not at any
// length; it is never followed.
TEST(ConditionsStatus, ARedirectIsSaidNotFollowed) {
    // The location is shown byte by byte: anything outside printable ASCII becomes a question
    // mark, so the two bytes of an accented letter give two. Of 500 characters, 120 are kept and
    // followed by three dots. Without a location the "to" part is left out.
    struct Case {
        int code;
        std::string location;
        std::string said;
    } cases[] = {
        {302, "https://elsewhere.example/x",
         "The conditions service answered with a redirect (302 to \"https://elsewhere.example/x\"), "
         "which was not followed; nothing was loaded."},
        {301, "",
         "The conditions service answered with a redirect (301), which was not followed; nothing was "
         "loaded."},
        {307,
         "http://a\x01"
         "b\xC3\xA9",
         "The conditions service answered with a redirect (307 to "
         "\"http://a?b??\"), which was not followed; nothing was loaded."},
        {302, std::string(500, 'w'),
         "The conditions service answered with a redirect (302 to \"" + std::string(120, 'w') +
             "...\"), which was not followed; nothing was loaded."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(redirectText(c.code, c.location), c.said) << c.code;
}

TEST(CasinoListReply, ReadsIdsAndNames) {
    LookupData data;
    // The reply is a count followed by three fields for a casino: its number, its id and its name.
    // Both bars and line feeds end a field, and the "casino_id=" and "casino=" labels are dropped.
    // A plus just before the line end is dropped too, though the cases below keep one inside a
    // name or at the very end of the reply.
    readCasinoList(data, "2\n1|casino_id=17|casino=Main Street\n2|casino_id=23|casino=Harbor+\n");
    EXPECT_EQ(data.casinoIds, (std::vector<std::string>{"17", "23"}));
    EXPECT_EQ(data.casinoNames, (std::vector<std::string>{"Main Street", "Harbor"}));
    EXPECT_EQ(data.resultsTitle, "     Fernlow search Results: 2 casinos found.");
    EXPECT_EQ(data.prompt, "Click on the desired casino below or try another search.");
    EXPECT_TRUE(data.listShown);
    EXPECT_TRUE(data.status.empty());

    struct Case {
        const char* what;
        std::string reply;
        std::vector<std::string> names;
        std::string status;
    };
    // A reply is taken whole or not at all: one bad field, such as an empty id or a byte that is
    // not UTF-8, empties the list even when other casinos were readable. A count of 0 makes the
    // remaining fields irrelevant. A refused log-in is recognised by its page and gets its own
    // message.
    const std::vector<Case> cases{
        {"count 0 with more fields", "0|1|17|Main\n", {}, ""},
        {"plus inside and at the very end", "2|1|5|A+B|2|6|C+", {"A+B", "C+"}, ""},
        {"refused log-in", "<h1>401 Authorization Required</h1>", {}, kInvalidLogin},
        {"count not a number", "x|1|5|A|2|6|B|", {}, kNotACasinoList},
        {"fewer fields than announced", "3|1|5|A|2|6|B|", {}, kNotACasinoList},
        {"a negative count", "-1|1|5|A|", {}, kNotACasinoList},
        {"a casino without an id", "1|1||A|", {}, kNotACasinoList},
        {"bytes that are not UTF-8", "1|1|5|A\xFF|", {}, kNotACasinoList},
        {"a control character", std::string("1|1|5|A") + '\x01' + "B|", {}, kNotACasinoList},
        {"a carriage return stays in the name", "1\r\n1|5|A\r\n", {"A\r"}, ""},
        {"accented names", "1|1|5|Caf\xC3\xA9|", {"Caf\xC3\xA9"}, ""},
    };
    for (const Case& c : cases) {
        LookupData d;
        // A name from an earlier search is put in first, so that the comparison also shows the old
        // list gone after a refused reply.
        d.casinoNames = {"earlier"};
        readCasinoList(d, c.reply);
        EXPECT_EQ(d.casinoNames, c.names) << c.what;
        EXPECT_EQ(d.status, c.status) << c.what;
    }
    LookupData none;
    readCasinoList(none, "0|1|17|Main\n");
    EXPECT_EQ(none.resultsTitle, "     Fernlow search Results: No casinos found.");
    EXPECT_EQ(none.prompt, "Try another search.");
    EXPECT_FALSE(none.listShown);

    // The reply really holds the 150 casinos it announces, so what is tested is the limit of 100
    // and not a wrong count.
    std::string many = "150|";
    for (int i = 1; i <= 150; ++i)
        many += std::to_string(i) + "|" + std::to_string(i) + "|C" + std::to_string(i) + "|";
    LookupData capped;
    readCasinoList(capped, many);
    EXPECT_EQ(capped.casinoNames.size(), 100u);
    EXPECT_EQ(capped.status, "The service found 150 casinos; the first 100 are shown.");

    LookupData one;
    readCasinoList(one, "1\n1|casino_id=17|casino=Main Street\n");
    EXPECT_EQ(one.resultsTitle, "     Fernlow search Results: 1 casino found.");
}

// Random bytes as a reply, the way a broken service or a wrong address may
// answer: never shown as casinos or games, never sent back to the service.
TEST(Replies, JunkIsRefusedWhole) {
    std::string junk;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same bytes on each
    // run, so a failure can be repeated. The bytes come from bits 16 to 23 because the low bits of
    // such a generator repeat after short periods.
    std::uint32_t state = 12345;
    for (int i = 0; i < 5000; ++i) {
        state = state * 1103515245u + 12345u;
        junk += static_cast<char>((state >> 16) & 0xFF);
    }
    // The junk is tried alone, after digits, and after a well-formed count line, so the reader
    // cannot pass by checking the count and trusting the rest.
    for (const std::string& reply : {junk, "15" + junk, "2\n" + junk}) {
        LookupData casinos;
        casinos.casinoNames = {"earlier"};
        readCasinoList(casinos, reply);
        EXPECT_TRUE(casinos.casinoIds.empty());
        EXPECT_TRUE(casinos.casinoNames.empty());
        EXPECT_FALSE(casinos.listShown);
        EXPECT_EQ(casinos.status, kNotACasinoList);

        LookupData games;
        games.casinoNames = {"Harbor"};
        // A good reply is loaded first, so the checks below show the old grid being removed and
        // not merely a grid that was never filled.
        readGames(games, "1\n0|a=6d\n");
        readGames(games, reply);
        EXPECT_EQ(games.grid.rows(), 0);
        EXPECT_TRUE(games.penMin.empty());
        EXPECT_FALSE(games.gridShown);
        EXPECT_TRUE(games.listShown);  // the casinos, to pick another
        EXPECT_EQ(games.status, kNotAGamesList);
        EXPECT_EQ(clickGrid(games, 0, 0, "http://127.0.0.1:9").action, ClickAction::Nothing);
    }
}

TEST(GamesReply, GridOfCodesPenetrationBetsAndLink) {
    LookupData data;
    data.selectedCasino = "Harbor";
    data.casinoNames = {"Harbor"};
    // A game takes two lines, and the second is not read; for the last game it may be absent. In
    // the first line field 0 is skipped, the pen, min, max and id keys go to their own places, and
    // other keys with a value become code columns. "empty=" and "odd" add none.
    readGames(data,
              "2\nx|game_id=901|1=6d|2=h17|3=das|pen_min=70|pen_max=75|min=10|max=500|penetration=72|"
              "empty=\nnot read\nfirst|odd|pen_min=80|pen_max=80\n");
    const auto& g = data.grid;
    ASSERT_EQ(g.rows(), 2);
    // The game with the most codes sets the width: 1 number + 3 codes + penetration + bets + link
    // = 7. The second game has no codes, so its three code cells stay blank and its other figures
    // still line up.
    ASSERT_EQ(g.cols(), 7);  // number, 3 codes, penetration, bets, link
    // A low and high penetration that differ are shown as a range, and equal ones as a single
    // figure. Missing bets leave just the dollar signs.
    const std::vector<std::vector<std::string>> expected{
        {"1", "6d", "h17", "das", "70%-75%", "$10-$500", " ? "},
        {"2", "", "", "", "80%", "$-$", " ? "},
    };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(g.text(r, c), expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                << r << "," << c;
    EXPECT_EQ(g.cell(0, 6).fore, grid::colours::kRed);
    EXPECT_EQ(g.colAlignment(3), grid::Alignment::CentreCentre);
    EXPECT_EQ(data.gameIds[0], 901);
    // Without a game_id the entry is an empty optional, so it still exists and the ids keep the
    // same indexes as the rows.
    EXPECT_FALSE(data.gameIds[1]);
    EXPECT_EQ(data.resultsTitle, "     Harbor : 2 games found.");
    EXPECT_EQ(data.prompt, "To load a rule set below, click on the desired row.");
    EXPECT_TRUE(data.gridShown);
    EXPECT_FALSE(data.listShown);
}

TEST(GamesReply, EdgeReplies) {
    LookupData bare;
    readGames(bare, "1\n0|1=\n");
    // One code column is kept even when no game has a code: number, blank code, penetration, bets
    // and link make 5.
    ASSERT_EQ(bare.grid.cols(), 5);  // column 1 stays empty
    EXPECT_EQ(bare.grid.text(0, 2), "%");
    EXPECT_EQ(bare.grid.text(0, 3), "$-$");

    LookupData none;
    none.casinoNames = {"Main Street", "Harbor"};
    // A count of 0 is a valid answer, unlike a refused one. The casinos stay on show so that the
    // user can pick another.
    readGames(none, "0\n");
    EXPECT_EQ(none.resultsTitle, "     Fernlow search Results: No games found.");
    EXPECT_EQ(none.prompt,
              "There are no games in the database for the selected casino. Try another casino or search.");
    EXPECT_TRUE(none.listShown);
    EXPECT_FALSE(none.gridShown);
    EXPECT_EQ(none.casinoNames.size(), 2u);

    LookupData shortReply;
    // The count says 5 but two games follow, so the whole reply is refused and neither game is
    // shown.
    readGames(shortReply, "5\n0|1=s17\n\n0|1=h17\n");
    EXPECT_EQ(shortReply.grid.rows(), 0);
    EXPECT_EQ(shortReply.status, kNotAGamesList);

    std::string many = "80\n";
    for (int i = 0; i < 80; ++i)
        many += "0|c=6d\n\n";
    LookupData capped;
    readGames(capped, many);
    // Rows stop at 51 while the status gives the count from the reply, so the user learns that
    // games were left out.
    EXPECT_EQ(capped.grid.rows(), 51);
    EXPECT_EQ(capped.status, "The casino has 80 games; the first 51 are shown.");

    LookupData one;
    one.selectedCasino = "Harbor";
    readGames(one, "1\n0|a=6d\n");
    EXPECT_EQ(one.resultsTitle, "     Harbor : 1 game found.");
}

TEST(GamesGrid, ClicksOpenThePageApplyARowOrDoNothing) {
    LookupData data;
    readGames(data, "2\n0|game_id=901|decks=6d\n\n0|game_id=x9|dealer=s17\n");
    // The address ends with a slash on purpose: the page address below must have a single slash
    // after the port.
    const std::string host = "http://127.0.0.1:9/";
    // The last column is the link, wherever the number of code columns puts it, so it is found
    // from the grid's width. Clicks on other columns concern the row itself.
    const GridClick link = clickGrid(data, 0, data.grid.cols() - 1, host);
    EXPECT_EQ(link.action, ClickAction::OpenPage);
    EXPECT_EQ(link.page, "http://127.0.0.1:9/conditions/decode.shtml?game_id=901");
    EXPECT_EQ(clickGrid(data, 1, data.grid.cols() - 1, host).action,
              ClickAction::Nothing);  // id not a number
    EXPECT_EQ(clickGrid(data, 0, 1, host).action, ClickAction::Apply);
    EXPECT_EQ(clickGrid(data, 0, 1, host).row, 0);
    // A game number that is not one: the row is not loaded either.
    EXPECT_EQ(clickGrid(data, 1, 0, host).action, ClickAction::NoGame);
    // Rows are counted from 0 in the code and from 1 in the message, so row 1 is "Game 2".
    EXPECT_EQ(clickGrid(data, 1, 0, host).why, "Game 2 was not loaded: \"game_id=x9\" is not a game number.");
    EXPECT_EQ(clickGrid(data, 2, 0, host).action, ClickAction::Nothing);  // below the rows
    EXPECT_EQ(clickGrid(data, -1, -1, host).action, ClickAction::Nothing);

    // Rows whose lines gave no key with a value hold no game: never loaded.
    LookupData empty;
    // The first line has no fields after field 0, and the second has a word without "=" and a key
    // without a value, so neither holds a game. The third has just a penetration, and that is
    // enough for it to load.
    readGames(empty, "3\n0\n\n0|x|a=\n\n0|pen_min=60\n");
    ASSERT_EQ(empty.grid.rows(), 3);
    EXPECT_EQ(clickGrid(empty, 0, 0, host).action, ClickAction::NoGame);
    EXPECT_EQ(clickGrid(empty, 1, 1, host).action, ClickAction::NoGame);
    EXPECT_EQ(clickGrid(empty, 2, 0, host).action, ClickAction::Apply);
    EXPECT_EQ(clickGrid(empty, 0, 0, host).why, kRowWithoutGame);
}

// A row loads only when every field of its line is a known key with a value
// in its range; any other row is shown, and a click on it says why it loads
// nothing. Field 0 of a line is never read.
TEST(GamesGrid, ARowOfJunkPairsIsNotLoaded) {
    // When several fields are wrong, one is named. In the first case that is pen_min, although the
    // unknown key zz stands before it, so the figures are checked ahead of the rule keys. The last
    // case shows what is let through: keys and codes in capitals, a fraction such as 60.5, a key
    // without a value and an empty field at the end.
    struct Case {
        const char* line;
        const char* why;  // empty: the row loads
    } cases[] = {
        {"zz=qq|pen_min=abc|pen_max=1e308|max=-5|game_id=99999999999",
         "\"pen_min=abc\" is not a penetration from 0 to 100 per cent"},
        {"0|pen_min=60|pen_max=1e308", "\"pen_max=1e308\" is not a penetration from 0 to 100 per cent"},
        {"0|pen_min=-1", "\"pen_min=-1\" is not a penetration from 0 to 100 per cent"},
        {"0|penetration=150", "\"penetration=150\" is not a penetration from 0 to 100 per cent"},
        {"0|pen_min=80|pen_max=60", "its lowest penetration is above its highest"},
        {"0|max=-5", "\"max=-5\" is not a bet of 0 or more"},
        {"0|min=ten", "\"min=ten\" is not a bet of 0 or more"},
        {"0|game_id=99999999999", "\"game_id=99999999999\" is not a game number"},
        {"0|game_id=0", "\"game_id=0\" is not a game number"},
        {"0|other=qq", "\"other=qq\" is not a rule this program knows"},
        {"0|decks=6d|odd", "\"odd\" is not a key with a value"},
        {"0|decks=6d|=6d", "\"=6d\" has no key"},
        // The service's other penetration figures are penetrations too.
        {"3|pen_base=zzz|pen_qual=<script>|pen_var=-1e308",
         "\"pen_base=zzz\" is not a penetration from 0 to 100 per cent"},
        {"0|pen_base=70|pen_qual=<script>",
         "\"pen_qual=<script>\" is not a penetration from 0 to 100 per cent"},
        {"0|pen_var=-1e308", "\"pen_var=-1e308\" is not a penetration from 0 to 100 per cent"},
        {"0|pen_base=101", "\"pen_base=101\" is not a penetration from 0 to 100 per cent"},
        // Rule codes count only under the keys that name a kind of rule.
        {"0|zz=das|yy=1d|qq=s17", "\"zz=das\" is not a key this program knows"},
        {"0|decks=1d|a=s17", "\"a=s17\" is not a key this program knows"},
        {"0|decks=6d|DEALER=H17|double=d9-11|surrender=ls|split=rsa|peek=npk|payoff=2n|other=nw|pen_min=60.5|"
         "pen_max=75|pen_base=70|pen_qual=3|pen_var=0|min=5|max=500|game_id=7|zz=|",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LookupData data;
        readGames(data, std::string("1\n") + c.line + "\n");
        // The row is shown whatever its line holds. The decision falls at the click, so a caller
        // has to look at the action before applying a game.
        ASSERT_EQ(data.grid.rows(), 1);
        const GridClick click = clickGrid(data, 0, 0, "http://127.0.0.1:9/");
        if (*c.why == '\0') {
            EXPECT_EQ(click.action, ClickAction::Apply);
        } else {
            EXPECT_EQ(click.action, ClickAction::NoGame);
            EXPECT_EQ(click.why, std::string("Game 1 was not loaded: ") + c.why + ".");
        }
    }
}

// A reply that is not read clears what it would have replaced: the games for
// a games request (the casinos stay), the casinos and their games for a search.
TEST(Replies, ARefusedReplyClearsWhatItWouldHaveReplaced) {
    for (const Mode mode : {Mode::Games, Mode::CasinoList}) {
        LookupData data;
        data.mode = Mode::CasinoList;
        readCasinoList(data, "1\n1|casino_id=7|casino=Harbor\n");
        data.selectedCasino = "Harbor";
        readGames(data, "1\n0|a=6d\n");
        ASSERT_TRUE(data.gridShown);
        // The mode says which request the refused reply belonged to, and refuseReply uses it to
        // choose what to clear. It must therefore be set before the reply is handled.
        data.mode = mode;
        refuseReply(data, "stopped");
        EXPECT_EQ(data.status, "stopped");
        EXPECT_FALSE(data.gridShown);
        EXPECT_EQ(data.grid.rows(), 0);
        EXPECT_EQ(data.resultsTitle, "     Fernlow search results");
        EXPECT_EQ(clickGrid(data, 0, 0, "http://127.0.0.1:9/").action, ClickAction::Nothing);
        // After a games request the casinos come back into view with their one id, while after a
        // search both the casinos and the games are gone.
        EXPECT_EQ(data.listShown, mode == Mode::Games);
        EXPECT_EQ(data.casinoIds.size(), mode == Mode::Games ? 1u : 0u);
    }
}

// An option counts as set when its value is -1, so a plain test for true would not do; any other
// value is taken as no.
bool yes(const SettingsRecord& s, int cell) {
    return s.GetOptionFlag(cell) == -1;
}

TEST(ApplyingCodes, EveryCodeOfTheTable) {
    struct Case {
        // The two lists hold what a code changes against the defaults named in the loop below, not
        // the whole state. A decks value of 0 means that the code leaves the deck count alone.
        std::string code;
        std::vector<int> yesCells;
        std::vector<int> noCells;
        int decks = 0;
    };
    const std::vector<Case> cases{
        {"1d", {}, {}, 1},
        {"2d", {}, {}, 2},
        {"3D", {}, {}, 3},
        {"4d", {}, {}, 4},
        {"5d", {}, {}, 5},
        {"6d", {}, {}, 6},
        {"7d", {}, {}, 7},
        {"8d", {}, {}, 8},
        {"das", {0}, {}},
        {"dh2", {}, {1}},
        {"da2", {}, {}},
        {"d8", {}, {33, 1}},
        {"d8-11", {}, {33, 1}},
        {"d9", {}, {1, 33, 36}},
        {"d9-11", {}, {1, 33, 36}},
        {"d10", {}, {1, 24, 36, 33}},
        {"d11", {}, {1, 24, 36, 33}},
        {"d1011", {}, {1, 24, 36, 33}},
        {"ls", {2}, {}},
        {"lsr", {2}, {}},
        {"sp3", {3}, {79}},
        {"sp2", {79}, {3}},
        {"sp1", {}, {3, 79}},
        {"nr", {}, {3}},
        {"nrs", {}, {3}},
        {"nspa", {69}, {4}},
        {"spa1", {}, {4, 69}},
        {"spa2", {4}, {69}},
        {"spa3", {4}, {69}},
        {"ra", {4}, {}},
        {"rsa", {4}, {}},
        {"h17", {6}, {}},
        {"s17", {}, {6}},
        {"fd", {7}, {}},
        {"fu", {}, {7}},
        {"fup", {}, {7}},
        {"dtt", {9}, {}},
        {"o/u", {11}, {70}},
        {"o/u*", {11, 70}, {}},
        {"eh", {23, 12}, {}},
        {"npk", {}, {12}},
        {"hspa", {13}, {}},
        {"dbx", {14}, {}},
        {"d3", {15}, {}},
        {"da4", {}, {15}},
        {"dax", {}, {15}},
        {"es", {16}, {}},
        {"pk", {}, {17}},
        {"21p", {19}, {}},
        {"ni", {}, {20}},
        {"nh", {23}, {12}},
        {"6uw", {27}, {}},
        {"2n", {30}, {}},
        {"n2:1", {30}, {}},
        {"b21", {30}, {}},
        {"e10", {34}, {}},
        {"es10", {34}, {}},
        {"ajh", {37}, {}},
        {"ma", {38}, {65, 66, 67}},
        {"ma1", {38, 65}, {66, 67}},
        {"ma1-3", {38, 65}, {66, 67}},
        {"ma2", {38, 66}, {65, 67}},
        {"ma1-2", {38, 66}, {65, 67}},
        {"ma3", {38, 67}, {65, 66}},
        {"ma2-3", {38, 67}, {65, 66}},
        {"rm", {39}, {}},
        {"td", {40}, {}},
        {"5c21", {41}, {}},
        {"6c21", {42}, {}},
        {"777", {43}, {}},
        {"da3", {}, {50}},
        {"nsjq", {52}, {}},
        {"n1:1", {53}, {}},
        {"bje", {53}, {}},
        {"bo", {54}, {}},
        {"s7", {55}, {}},
        {"rb", {56}, {}},
        {"tbj", {59}, {}},
        {"aj2", {68}, {}},
        {"na", {69}, {}},
        {"21w", {71}, {}},
        {"678", {72}, {}},
        {"os", {77}, {}},
        {"nw", {92}, {}},
        {"21m", {97}, {}},
        {"70%-75%", {}, {}},
        {"zzz", {}, {}},
    };
    for (const Case& c : cases) {
        // Start from a game with no codes: the reset and the defaults.
        SettingsRecord s;
        s.TableDecks = 4;
        // This flag is set before the game is applied because the reset does not touch it, and the
        // expected list below counts it as yes.
        s.SetOptionFlag(OptionFlag::DealerPeeksOnTen, -1);
        LookupData data;
        readGames(data, "1\n0|a=" + c.code + "\n");
        // applyGame works from the codes and does not look at the key: "a" is accepted here, while
        // clickGrid turns a row with that key away. The check on keys therefore rests with the
        // click, which has to come first.
        applyGame(s, data, 0);
        const std::vector<int> defaultsYes{17, 18, 20, 22, 3, 1, 24, 33, 36};
        // All hundred cells are compared, so a code that sets one cell too many fails as surely as
        // one that sets too few.
        for (int cell = 0; cell < 100; ++cell) {
            bool expected = std::find(defaultsYes.begin(), defaultsYes.end(), cell) != defaultsYes.end();
            if (std::find(c.yesCells.begin(), c.yesCells.end(), cell) != c.yesCells.end()) expected = true;
            // The no list is applied last and so overrides the defaults. For "d10" the cells 1,
            // 24, 33 and 36 start as yes and are expected to end as no.
            if (std::find(c.noCells.begin(), c.noCells.end(), cell) != c.noCells.end()) expected = false;
            EXPECT_EQ(yes(s, cell), expected) << c.code << " cell " << cell;
        }
        EXPECT_EQ(s.TableDecks, c.decks ? c.decks : 4) << c.code;
    }
}

TEST(ApplyingCodes, ResetsOrderAndTheKeptCell) {
    SettingsRecord s;
    // With each cell set beforehand, a cell that reads no afterwards must have been cleared by
    // applyGame, and one that still reads yes was kept or set again.
    for (int cell = 0; cell < 100; ++cell)
        s.SetOptionFlag(cell, -1);
    LookupData data;
    readGames(data, "2\n0|a=s17|b=h17|c=nw\n\n0|a=pk\n");
    applyGame(s, data, 0);
    // Codes are applied in the order of the line, so where two touch the same cell the later one
    // wins.
    EXPECT_TRUE(yes(s, 6));    // "h17" after "s17"
    EXPECT_TRUE(yes(s, 17));   // kept
    EXPECT_FALSE(yes(s, 50));  // reset
    EXPECT_TRUE(yes(s, 92));
    EXPECT_TRUE(yes(s, 99));  // not set by any code: stays
    // The second game goes onto the same record without a fresh start, as when a user clicks one
    // row after another.
    applyGame(s, data, 1);
    EXPECT_FALSE(yes(s, 17));  // "pk"
    EXPECT_FALSE(yes(s, 92));  // nothing stays from the game before
    EXPECT_FALSE(yes(s, 97));
    EXPECT_TRUE(yes(s, 99));  // a cell no code sets is left alone
}

TEST(ApplyingCodes, Penetration) {
    struct Case {
        std::string low, high;
        int expected;
    };
    // The result is the mean of the two figures, rounded with halves going to the even number: 60
    // and 75 give 67.5 and so 68, while 61 and 76 give 68.5 and also 68. A mean of 105 is cut to
    // 100. Text that is not a number gives 33, and so does the low mean 5.5, whereas 9.5 becomes
    // 10 and stands.
    const std::vector<Case> cases{
        {"60", "75", 68}, {"61", "76", 68}, {"5", "6", 33},   {"100", "110", 100},
        {"", "", 33},     {"x", "70", 33},  {"70", "70", 70}, {"9", "10", 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookupPenetration(c.low, c.high), c.expected) << c.low << "/" << c.high;
    SettingsRecord s;
    LookupData data;
    readGames(data, "1\n0|pen_min=60|pen_max=75\n");
    // The penetration comes back as the return value, so a caller that ignores it loses that part
    // of the game.
    EXPECT_EQ(applyGame(s, data, 0), 68);
}

}  // namespace
}  // namespace conditions_lookup_cases

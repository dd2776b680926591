// The casino-conditions lookup against the stand-in service on this
// computer: the requests as the service receives them, the log-in each one
// carries, the status line, the casino list, the games grid, the page of a
// game, a game loaded into the settings, and the password kept out of the
// settings file; and a service that misbehaves: one that never answers, one
// that sends garbage, replies too large to read, a redirect and a connection
// closed part way, each bounded and told.
#include "app/quillam/widgets/frm_yelto.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/context/app_context.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/services/tests/fake_secret_store.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::quillam;

namespace {

const std::string kBase = "/conditions/zblink.cgi?program=zb&version=22&mode=";
// An option cell of the range a loaded game resets.
constexpr int kResetRangeCell = 50;

// Lets events through until `done` holds; a generous limit, never a sleep
// standing in for the event.
bool waitFor(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class Lookup : public ::testing::Test {
protected:
    void SetUp() override {
        test::testApplication();
        dir = fs::temp_directory_path() / ("zb_lookup_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ctx.folders.data = ctx.folders.work = ctx.folders.program = dir;
        ctx.settings.useSecretStore(secrets);
        ctx.settings.OpenSettingsRecord(dir, false);
        ctx.settings.update([](SettingsRecord& s) {
            s.ServiceUserName = "alice";
            s.ServicePassword = "s3cret";
        });
        service.start(ZB_CONDITIONS_STANDIN, {"--user", "alice", "--password", "s3cret", "--log",
                                              QString::fromStdString((dir / "requests.log").string())});
        ASSERT_TRUE(service.waitForStarted(30000));
        ASSERT_TRUE(waitFor([&] { return service.canReadLine(); }));
        const QString first = QString::fromUtf8(service.readLine()).trimmed();
        ASSERT_TRUE(first.startsWith("PORT ")) << first.toStdString();
        host = "http://127.0.0.1:" + first.mid(5).toStdString();
    }
    void TearDown() override {
        service.kill();
        service.waitForFinished(30000);
        fs::remove_all(dir);
    }
    std::vector<std::string> requests() const { return lines(dir / "requests.log"); }
    static std::string status(const frmYelto& w) { return w.SSPanel2->text().toStdString(); }

    fs::path dir;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    test::FakeSecretStore secrets;
    AppContext ctx{platform, desktop};
    QProcess service;
    std::string host;
};

TEST_F(Lookup, SearchListGamesAndLoadOne) {
    frmYelto w(ctx, host);
    EXPECT_EQ(w.UserID[0]->text().toStdString(), "alice");
    EXPECT_EQ(w.UserID[1]->text().toStdString(), "s3cret");
    w.UserID[2]->setText("Main");
    w.DoNet_Click();
    ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
    EXPECT_EQ(status(w), "The request has completed and all data has been received.");
    ASSERT_EQ(w.combo1->count(), 2);
    EXPECT_EQ(w.combo1->item(0)->text(), "Main Street");
    EXPECT_EQ(w.combo1->item(1)->text(), "Harbor");
    EXPECT_EQ(w.data().casinoIds, (std::vector<std::string>{"17", "23"}));
    EXPECT_EQ(w.WebBar0->text(), "     Fernlow search Results: 2 casinos found.");
    EXPECT_FALSE(w.combo1->isHidden());

    // The games go with the log-in of the last search, not the edits since
    w.UserID[0]->setText("mallory");
    w.combo1->setCurrentRow(0);
    w.combo1_Click();
    ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
    const auto& grid = w.data().grid;
    ASSERT_EQ(grid.rows(), 3);
    ASSERT_EQ(grid.cols(), 9);  // number, 5 codes, penetration, bets, link
    EXPECT_EQ(grid.text(0, 1), "6d");
    EXPECT_EQ(grid.text(0, 6), "70%-75%");
    EXPECT_EQ(grid.text(2, 6), "50%");
    EXPECT_EQ(grid.text(1, 7), "$25-$1000");
    EXPECT_EQ(grid.text(1, 8), " ? ");
    EXPECT_EQ(w.WebBar0->text(), "     Main Street : 3 games found.");
    EXPECT_FALSE(w.G1->isHidden());
    EXPECT_TRUE(w.combo1->isHidden());
    EXPECT_EQ(requests(), (std::vector<std::string>{
                              kBase + "search_casinos&casino_subtext=Main user=alice auth=ok",
                              kBase + "list_games&casino_id=17 user=alice auth=ok",
                          }));
    w.show();
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
        w.grab().save(QString::fromStdString((fs::path(folder) / "conditions_lookup_games.png").string()));

    // The link cell opens the game's page; the window stays
    w.G1_Click(0, 8);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], host + "/conditions/decode.shtml?game_id=4101");
    EXPECT_FALSE(w.chosen());

    // A row loads its game
    ctx.settings.update([](SettingsRecord& s) {
        s.TableDecks = 2;
        s.SetOptionFlag(kResetRangeCell, -1);
    });
    w.G1_Click(0, 0);
    ASSERT_TRUE(w.chosen());
    EXPECT_EQ(w.chosen()->lookupPenetration, 72);  // 72.5 to the even 72
    EXPECT_EQ(w.chosen()->deckCount, 6);
    EXPECT_EQ(w.chosen()->casino, "Main Street");
    EXPECT_EQ(w.chosen()->gameId, 4101);
    EXPECT_EQ(ctx.settings.Settings.TableDecks, 6);
    EXPECT_EQ(ctx.settings.Settings.GetOptionFlag(OptionFlag::DealerHitsSoft17), -1);  // h17
    EXPECT_EQ(ctx.settings.Settings.GetOptionFlag(OptionFlag::LateSurrender), -1);     // ls
    EXPECT_EQ(ctx.settings.Settings.GetOptionFlag(kResetRangeCell), 0);                // reset
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // Closing stored the log-in: the user name in the settings file, the
    // password in the secret store only
    EXPECT_EQ(ctx.settings.Settings.ServiceUserName.substr(0, 7), "mallory");
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.find("s3cret"), std::string::npos) << entry.path();
    }
    bool kept = false;
    for (const auto& [key, secret] : secrets.kept)
        kept = kept || secret.find("s3cret") != std::string::npos;
    EXPECT_TRUE(kept);
}

TEST_F(Lookup, RefusalsEmptyRepliesAndFailures) {
    frmYelto w(ctx, host);
    // A wrong password: the service's refusal
    w.UserID[1]->setText("wrong");
    w.DoNet_Click();
    ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
    EXPECT_EQ(status(w), "Invalid userid or password");
    EXPECT_EQ(w.combo1->count(), 0);

    // No casinos
    w.UserID[1]->setText("s3cret");
    w.UserID[2]->setText("nothing at all");
    w.DoNet_Click();
    ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
    EXPECT_EQ(w.WebBar0->text(), "     Fernlow search Results: No casinos found.");
    EXPECT_EQ(w.pnlsys0->text(), "Try another search.");

    // My conditions, and a game without penetration or bets
    w.SSCommand1_Click();
    ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
    ASSERT_EQ(w.combo1->count(), 1);
    w.combo1->setCurrentRow(0);
    w.combo1_Click();
    ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
    const auto& grid = w.data().grid;
    ASSERT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.text(0, grid.cols() - 3), "%");
    EXPECT_EQ(grid.text(0, grid.cols() - 2), "$-$");
    EXPECT_EQ(requests().size(), 4u);
    EXPECT_EQ(requests()[1], kBase + "search_casinos&casino_subtext=nothing%20at%20all user=alice auth=ok");
    EXPECT_EQ(requests()[2], kBase + "list_myconditions user=alice auth=ok");

    // A failed transfer shows the code and the reason
    frmYelto missing(ctx, host + "/elsewhere");
    missing.DoNet_Click();
    ASSERT_TRUE(waitFor([&] { return !missing.busy(); }));
    EXPECT_EQ(status(missing), "404: Error");

    // A log-in is never sent in the clear to another computer
    frmYelto plain(ctx, "http://conditions.example");
    plain.DoNet_Click();
    EXPECT_FALSE(plain.busy());
    EXPECT_NE(status(plain).find("nothing was sent"), std::string::npos);
    frmYelto none(ctx, "");
    none.SSCommand1_Click();
    EXPECT_NE(status(none).find("ZB_CONDITIONS_SERVICE"), std::string::npos);
    EXPECT_EQ(requests().size(), 5u);
}

// A service on this computer that answers every request in one bad way.
enum class Misbehaviour {
    Stall,
    Garbage,
    HugeAnnounced,
    HugeStreamed,
    Trickle,
    Verbatim,
    Redirect,
    CutOff,
    Hangup
};

// Where the redirecting service points.
const char* const kRedirectTarget = "http://127.0.0.1:1/conditions/zblink.cgi";
// What that service sends with its redirect: a casino list, never read.
const QByteArray kListBehindRedirect = "1\n1|casino_id=17|casino=Main Street\n";

class BadService : public QObject {
public:
    // Verbatim: answers every request with `body`.
    explicit BadService(Misbehaviour how, QByteArray body = {}) : how_(how), body_(std::move(body)) {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
    // The next requests are answered this way.
    void answerWith(Misbehaviour how, QByteArray body = {}) {
        how_ = how;
        body_ = std::move(body);
    }

private:
    void answer(QTcpSocket* socket) {
        socket->readAll();
        if (answered_.contains(socket)) return;
        answered_.insert(socket);
        switch (how_) {
            case Misbehaviour::Stall:
                return;  // reads the request, never answers
            case Misbehaviour::Garbage: {
                QByteArray body;
                for (int i = 0; i < 3000; ++i)
                    body.append(static_cast<char>((i * 7919) % 256));
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
                return;
            }
            case Misbehaviour::HugeAnnounced:
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 200000000\r\n\r\n" + QByteArray(4096, 'x'));
                return;
            case Misbehaviour::Trickle: {
                // One byte a fifth of a second: never silent for long.
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
                auto* drip = new QTimer(socket);
                connect(drip, &QTimer::timeout, socket, [socket] { socket->write("1"); });
                drip->start(200);
                return;
            }
            case Misbehaviour::Verbatim:
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                socket->disconnectFromHost();
                return;
            case Misbehaviour::Redirect:
                socket->write(QByteArray("HTTP/1.1 302 Found\r\nLocation: ") + kRedirectTarget +
                              "\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(kListBehindRedirect.size()) + "\r\n\r\n" +
                              kListBehindRedirect);
                socket->disconnectFromHost();
                return;
            case Misbehaviour::CutOff:
                // A tenth of what it announces, then the connection closed.
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(100, '1'));
                socket->disconnectFromHost();
                return;
            case Misbehaviour::Hangup:
                socket->disconnectFromHost();  // reads the request, closes without a word
                return;
            case Misbehaviour::HugeStreamed:
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
                for (int i = 0; i < 64; ++i)
                    socket->write(QByteArray(8192, 'y'));
                socket->disconnectFromHost();
                return;
        }
    }
    Misbehaviour how_;
    QByteArray body_;
    QTcpServer server_;
    QSet<QTcpSocket*> answered_;
};

class BadServices : public ::testing::Test {
protected:
    void SetUp() override {
        test::testApplication();
        dir = fs::temp_directory_path() / ("zb_bad_lookup_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ctx.folders.data = ctx.folders.work = ctx.folders.program = dir;
        ctx.settings.useSecretStore(secrets);
        ctx.settings.OpenSettingsRecord(dir, false);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    test::FakeSecretStore secrets;
    AppContext ctx{platform, desktop};
    // One second of silence, 64 KB of reply, two seconds in all.
    const lookup::TransferLimits limits{1, 64 * 1024, 2};
};

// The log-in as a fresh data folder holds it: fixed-width fields of NULs,
// or of blanks; the boxes are empty and take what the user types.
TEST_F(BadServices, LoginBoxesTakeTypingWhateverPaddedTheStoredFields) {
    for (const char pad : {'\0', ' '}) {
        SCOPED_TRACE(static_cast<int>(pad));
        ctx.settings.update([&](SettingsRecord& s) {
            s.ServiceUserName = std::string(50, pad);
            s.ServicePassword = std::string("pw") + std::string(48, pad);
        });
        frmYelto w(ctx, "");
        EXPECT_TRUE(w.UserID[0]->text().isEmpty());
        EXPECT_EQ(w.UserID[1]->text().toStdString(), "pw");
        QTest::keyClicks(w.UserID[0], "alice");
        EXPECT_EQ(w.UserID[0]->text().toStdString(), "alice");
    }
}

TEST_F(BadServices, EachTransferIsBoundedAndSaysWhatHappened) {
    struct Case {
        const char* what;
        Misbehaviour how;
        std::string status;
    } cases[] = {
        {"never answers", Misbehaviour::Stall,
         lookup::transferEndText(lookup::TransferEnd::TimedOut, limits)},
        {"announces a huge reply", Misbehaviour::HugeAnnounced,
         lookup::transferEndText(lookup::TransferEnd::TooLarge, limits)},
        {"streams a huge reply", Misbehaviour::HugeStreamed,
         lookup::transferEndText(lookup::TransferEnd::TooLarge, limits)},
        {"trickles a byte at a time", Misbehaviour::Trickle,
         lookup::transferEndText(lookup::TransferEnd::TookTooLong, limits)},
        // Refused whole: nothing of it is listed.
        {"sends garbage", Misbehaviour::Garbage, lookup::kNotACasinoList},
        // Said as what it is, not as a reply that is no list, nor as a
        // service out of reach.
        {"redirects", Misbehaviour::Redirect, lookup::redirectText(302, kRedirectTarget)},
        {"closes the connection part way", Misbehaviour::CutOff, lookup::kClosedMidReply},
        {"closes the connection unanswered", Misbehaviour::Hangup, lookup::kClosedWithoutAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BadService service(c.how);
        frmYelto w(ctx, service.host(), nullptr, limits);
        w.show();
        QCoreApplication::processEvents();
        const int width = w.width();
        w.DoNet_Click();
        EXPECT_TRUE(w.busy());
        EXPECT_TRUE(w.cmdStop->isEnabled());
        ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
        EXPECT_EQ(w.SSPanel2->text().toStdString(), c.status);
        // Said whole, on as many lines as it takes, the window as wide as it was.
        QCoreApplication::processEvents();
        const QRect room = w.SSPanel2->contentsRect();
        const QRect needed =
            w.SSPanel2->fontMetrics().boundingRect(room, Qt::TextWordWrap, w.SSPanel2->text());
        EXPECT_LE(needed.height(), room.height()) << "the status line is cut";
        EXPECT_EQ(w.width(), width);
        EXPECT_FALSE(w.cmdStop->isEnabled());
        EXPECT_EQ(w.combo1->count(), 0);
        EXPECT_TRUE(w.combo1->isHidden());
        EXPECT_FALSE(w.chosen());
    }
    // Stop ends a request that waits for an answer at once.
    BadService stalling(Misbehaviour::Stall);
    frmYelto w(ctx, stalling.host());
    w.DoNet_Click();
    ASSERT_TRUE(w.busy());
    w.cmdStop->click();
    EXPECT_FALSE(w.busy());
    EXPECT_EQ(w.SSPanel2->text().toStdString(), "The request was stopped; nothing was loaded.");
}

// A service that answers every request with one casino of a long name: its
// games reply is that same line, a row without a game. Long texts never widen
// the window (its width stays, Stop and Exit stay in it, the whole text is
// still the label's), and the row loads nothing and says so.
TEST_F(BadServices, LongNamesKeepTheWidthAndARowWithoutAGameLoadsNothing) {
    const std::string name(400, 'W');
    BadService service(Misbehaviour::Verbatim, QByteArray::fromStdString("1\n1|7|" + name + "\n"));
    frmYelto w(ctx, service.host(), nullptr, limits);
    w.show();
    QCoreApplication::processEvents();
    const int width = w.width();
    w.DoNet_Click();
    ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
    ASSERT_EQ(w.combo1->count(), 1);
    w.combo1->setCurrentRow(0);
    w.combo1_Click();
    ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.WebBar0->text().toStdString(), "     " + name + " : 1 game found.");
    EXPECT_EQ(w.width(), width);
    EXPECT_LE(w.cmdExit->geometry().right(), w.width());
    EXPECT_LE(w.cmdStop->geometry().right(), w.width());
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
        w.grab().save(
            QString::fromStdString((fs::path(folder) / "conditions_lookup_long_name.png").string()));

    const std::int16_t decks = ctx.settings.Settings.TableDecks;
    ctx.settings.update([](SettingsRecord& s) { s.SetOptionFlag(kResetRangeCell, -1); });
    w.G1_Click(0, 0);
    EXPECT_FALSE(w.chosen());
    EXPECT_EQ(w.SSPanel2->text().toStdString(), lookup::kRowWithoutGame);
    EXPECT_EQ(ctx.settings.Settings.TableDecks, decks);
    EXPECT_EQ(ctx.settings.Settings.GetOptionFlag(kResetRangeCell), -1);
    EXPECT_TRUE(w.isVisible());
}

// A games reply that is refused, cut off or not read at all clears the games
// it would have replaced: no title of the last casino's games over an empty
// area, no row that a click still loads; the casinos stay, to pick another.
// A refused casino list takes the games of its casinos with it.
TEST_F(BadServices, ARefusedReplyClearsWhatItWouldHaveReplaced) {
    const QByteArray casinos = "1\n1|7|Main Street\n";
    const QByteArray games = "2\n0|game_id=1|a=6d\n\n0|game_id=2|a=s17\n";
    struct Case {
        const char* what;
        Misbehaviour how;
        bool casinoList;  // the refused reply answers a search
        std::string status;
    } cases[] = {
        {"games cut off by their size", Misbehaviour::HugeStreamed, false,
         lookup::transferEndText(lookup::TransferEnd::TooLarge, limits)},
        {"games announced too large", Misbehaviour::HugeAnnounced, false,
         lookup::transferEndText(lookup::TransferEnd::TooLarge, limits)},
        {"games that are garbage", Misbehaviour::Garbage, false, lookup::kNotAGamesList},
        {"a casino list that is garbage", Misbehaviour::Garbage, true, lookup::kNotACasinoList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BadService service(Misbehaviour::Verbatim, casinos);
        frmYelto w(ctx, service.host(), nullptr, limits);
        w.show();
        w.DoNet_Click();
        ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
        ASSERT_EQ(w.combo1->count(), 1);
        service.answerWith(Misbehaviour::Verbatim, games);
        w.combo1->setCurrentRow(0);
        w.combo1_Click();
        ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
        ASSERT_EQ(w.WebBar0->text().toStdString(), "     Main Street : 2 games found.");
        ASSERT_TRUE(w.G1->isVisible());

        service.answerWith(c.how);
        if (c.casinoList)
            w.DoNet_Click();
        else
            w.combo1_Click();
        ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(w.SSPanel2->text().toStdString(), c.status);
        EXPECT_EQ(w.WebBar0->text().toStdString().find("games found"), std::string::npos);
        EXPECT_FALSE(w.G1->isVisible());
        EXPECT_EQ(w.data().grid.rows(), 0);
        const std::int16_t decks = ctx.settings.Settings.TableDecks;
        w.G1_Click(0, 0);
        EXPECT_FALSE(w.chosen());
        EXPECT_EQ(ctx.settings.Settings.TableDecks, decks);
        EXPECT_EQ(w.combo1->isVisible(), !c.casinoList);
        EXPECT_EQ(w.combo1->count(), c.casinoList ? 0 : 1);
    }
}

// A games reply of junk pairs: the row is shown, a click loads nothing (the
// settings as they were, the lookup open) and the status line says which
// field stopped it, as the text it is.
TEST_F(BadServices, AGameOfJunkPairsLoadsNothingAndSaysWhy) {
    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"zz=qq|pen_min=abc|pen_max=1e308|max=-5|game_id=99999999999",
         "\"pen_min=abc\" is not a penetration from 0 to 100 per cent"},
        {"3|pen_base=zzz|pen_qual=<script>|pen_var=-1e308",
         "\"pen_base=zzz\" is not a penetration from 0 to 100 per cent"},
        {"3|pen_qual=<script>", "\"pen_qual=<script>\" is not a penetration from 0 to 100 per cent"},
        {"zz=das|yy=1d|qq=s17", "\"yy=1d\" is not a key this program knows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        BadService service(Misbehaviour::Verbatim, "1\n1|7|Main Street\n");
        frmYelto w(ctx, service.host(), nullptr, limits);
        w.show();
        w.DoNet_Click();
        ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
        service.answerWith(Misbehaviour::Verbatim, QByteArray("1\n") + c.line + "\n");
        w.combo1->setCurrentRow(0);
        w.combo1_Click();
        ASSERT_TRUE(waitFor([&] { return !w.busy(); }));
        ASSERT_EQ(w.data().grid.rows(), 1);
        ctx.settings.update([](SettingsRecord& s) {
            s.TableDecks = 2;
            s.SetOptionFlag(kResetRangeCell, -1);
            s.SetOptionFlag(OptionFlag::DealerHitsSoft17, -1);
        });
        w.G1_Click(0, 0);
        EXPECT_FALSE(w.chosen());
        EXPECT_TRUE(w.isVisible());
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_EQ(w.SSPanel2->text().toStdString(), std::string("Game 1 was not loaded: ") + c.why + ".");
        EXPECT_EQ(w.SSPanel2->textFormat(), Qt::PlainText);
        EXPECT_EQ(ctx.settings.Settings.TableDecks, 2);
        EXPECT_EQ(ctx.settings.Settings.GetOptionFlag(kResetRangeCell), -1);
        EXPECT_EQ(ctx.settings.Settings.GetOptionFlag(OptionFlag::DealerHitsSoft17), -1);
    }
}

}  // namespace

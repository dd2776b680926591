// conditions_standin: a small HTTP server on this computer that answers the
// casino-conditions lookup's three requests with fixed replies, for tests
// and screenshots.
//
//   conditions_standin --user NAME --password SECRET [--port N] [--log FILE]
//
// It listens on 127.0.0.1 only (port 0, the default, lets the system choose)
// and first prints "PORT <n>" on a line of its own. Every request must carry
// the user name and password as HTTP basic authentication; without them the
// reply is the service's refusal (status 401, its page naming "401
// Authorization required"). Each request is recorded as one line of the log
// file: "<path and query> user=<name> auth=<ok|refused>" (the password is
// never written). Replies:
//   mode=search_casinos: "0" for a search text containing "nothing",
//     otherwise two casinos, 17 "Main Street" and 23 "Harbor";
//   mode=list_myconditions: casino 23 "Harbor";
//   mode=list_games: casino 17 three games, casino 23 one game without
//     penetration or bets, any other none;
//   /conditions/decode.shtml: a short page naming the game.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>

namespace {

struct Options {
    QByteArray user;
    QByteArray password;
    quint16 port = 0;
    QString log;
};

QByteArray gamesOf(const QString& casino) {
    if (casino == "17")
        return "3\n"
               "1|game_id=4101|decks=6d|dealer=h17|double=das|surrender=ls|split=rsa|pen_min=70|pen_max=75|"
               "min=10|max=500|penetration=72\n"
               "notes\n"
               "2|game_id=4102|decks=2d|dealer=s17|double=da2|peek=npk|pen_min=60|pen_max=65|min=25|max="
               "1000\n"
               "notes\n"
               "3|game_id=4103|decks=1d|dealer=h17|double=d10|payoff=2n|pen_min=50|pen_max=50|min=5|max="
               "100\n";
    if (casino == "23") return "1\n1|game_id=5201|decks=8d|dealer=s17|double=das|other=nw\n";
    return "0\n";
}

QByteArray replyFor(const QUrl& url, int& status) {
    status = 200;
    if (url.path() == "/conditions/decode.shtml")
        return "<html><body>Game " + QUrlQuery(url).queryItemValue("game_id").toUtf8() + "</body></html>";
    if (url.path() != "/conditions/zblink.cgi") {
        status = 404;
        return "Not found";
    }
    const QUrlQuery query(url);
    const QString mode = query.queryItemValue("mode");
    if (mode == "search_casinos") {
        const QString text = query.queryItemValue("casino_subtext", QUrl::FullyDecoded);
        if (text.contains("nothing", Qt::CaseInsensitive)) return "0\n";
        return "2\n1|casino_id=17|casino=Main Street\n2|casino_id=23|casino=Harbor+\n";
    }
    if (mode == "list_myconditions") return "1\n1|casino_id=23|casino=Harbor\n";
    if (mode == "list_games") return gamesOf(query.queryItemValue("casino_id"));
    status = 400;
    return "Unknown mode";
}

void answer(QTcpSocket* socket, const Options& options) {
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const int end = request.indexOf("\r\n\r\n");
    if (end < 0) return;  // the header is not complete yet
    const QList<QByteArray> lines = request.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QByteArray target = first.value(1);
    QByteArray user;
    QByteArray password;
    for (const QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.toLower().startsWith("authorization: basic ")) {
            const QByteArray pair = QByteArray::fromBase64(trimmed.mid(21).trimmed());
            const int colon = pair.indexOf(':');
            user = pair.left(colon);
            password = colon >= 0 ? pair.mid(colon + 1) : QByteArray();
        }
    }
    const bool allowed = !options.user.isEmpty() && user == options.user && password == options.password;
    if (!options.log.isEmpty()) {
        QFile log(options.log);
        if (log.open(QIODevice::Append | QIODevice::Text))
            log.write(target + " user=" + user + " auth=" + (allowed ? "ok" : "refused") + "\n");
    }
    int status = 401;
    QByteArray body =
        "<html><head><title>401 Authorization Required</title></head><body>"
        "<h1>401 Authorization required</h1></body></html>";
    if (allowed) body = replyFor(QUrl::fromEncoded("http://127.0.0.1" + target), status);
    const QByteArray reason = status == 200 ? "OK" : status == 401 ? "Authorization Required" : "Error";
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n";
    head += "Content-Type: text/plain\r\nConnection: close\r\n";
    if (status == 401) head += "WWW-Authenticate: Basic realm=\"conditions\"\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Options options;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--user")
            options.user = args[i + 1].toUtf8();
        else if (args[i] == "--password")
            options.password = args[i + 1].toUtf8();
        else if (args[i] == "--port")
            options.port = static_cast<quint16>(args[i + 1].toUInt());
        else if (args[i] == "--log")
            options.log = args[i + 1];
    }
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, options.port)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::printf("PORT %u\n", static_cast<unsigned>(server.serverPort()));
    std::fflush(stdout);
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [socket, &options] { answer(socket, options); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return app.exec();
}

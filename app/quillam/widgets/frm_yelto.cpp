// The casino-conditions lookup "frmYelto"; see frm_yelto.h.
#include "app/quillam/widgets/frm_yelto.h"

#include <QAuthenticator>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "common/ask/ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/field_text.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/desktop_services.h"

namespace zb::quillam {

namespace {

// Finds a casino's games through a web service and writes the chosen game's rules into the
// settings. A search or the user's own conditions fill the casino list, a click there asks for
// that casino's games, and a click in the games grid applies one and accepts the dialog. One
// request runs at a time, held in reply_. Stops, time-outs and oversized replies abort it and so
// end in finished, like a normal reply. The outcome is kept in data_, from which showData redraws
// the window.
constexpr const char* kInformation =
    "You can set the rules according to any casino in the online Fernlow database. Enter your Fernlow Userid "
    "& "
    "Password. Then enter a casino name and click Search. Click on the ? for subscription info.";
constexpr std::size_t kLoginWidth = 50;
constexpr int kWidthPixels = 613;   // 9,195 twips
constexpr int kHeightPixels = 386;  // 5,790 twips
// The one error status whose page is still handed to the reading code in finished.
constexpr int kHttpUnauthorised = 401;
constexpr int kFirstRedirect = 300;
constexpr int kLastRedirect = 399;
constexpr int kLookupHelpTopic = 132;
// Transfer states the window shows as the request goes on.
constexpr int kStateResolving = 1;
constexpr int kStateConnecting = 3;
constexpr int kStateSent = 6;
constexpr int kStateReceiving = 7;

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Counts bytes of UTF-8, while the boxes' limit counts UTF-16 units: 30 two-byte letters fit the
// box, arrive here as 60 bytes and leave as 50.
std::string fitted(std::string text) {
    if (text.size() > kLoginWidth) text.resize(kLoginWidth);
    return text;
}

// A one-line text that never widens its window: what does not fit ends in
// an ellipsis, and the whole text is the label's tip.
class ElidingLabel : public QLabel {
public:
    explicit ElidingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // A width of 0 in both hints, with the Ignored policy, keeps a long text from setting the
    // window's least width; the height is still the label's own.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    // The text is shortened at each painting because the room is known only then, so a resized
    // window shows more or less of it. The tip is removed again once the whole text fits.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawFrame(&painter);
        const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        setToolTip(shown == text() ? QString() : text());
        painter.drawText(room, static_cast<int>(alignment()), shown);
    }
};

QLabel* titleBar(const char* text, QWidget* parent) {
    auto* bar = new ElidingLabel(text, parent);
    QFont font = bar->font();
    font.setBold(true);
    bar->setFont(font);
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Raised);
    return bar;
}

}  // namespace

frmYelto::frmYelto(AppContext& ctx, std::string serviceHost, QWidget* parent, lookup::TransferLimits limits)
    : QDialog(parent), ctx_(ctx), host_(std::move(serviceHost)), limits_(limits) {
    setWindowTitle(host_.empty() ? QString("Fernlow") : fromStd(host_));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    resize(kWidthPixels, kHeightPixels);
    auto* layout = new QVBoxLayout(this);
    WebBar8 = titleBar("     Fernlow Search", this);
    layout->addWidget(WebBar8);

    auto* top = new QHBoxLayout;
    pnlsys1 = new QLabel(kInformation, this);
    pnlsys1->setWordWrap(true);
    pnlsys1->setFrameShape(QFrame::Panel);
    pnlsys1->setFrameShadow(QFrame::Sunken);
    top->addWidget(pnlsys1, 1);
    auto* login = new QFrame(this);
    login->setFrameShape(QFrame::Panel);
    login->setFrameShadow(QFrame::Raised);
    auto* form = new QGridLayout(login);
    const std::array<const char*, 3> labels{"User:", "Password:", "Search for:"};
    // Each box spans two columns, so that the two buttons in row 3 can stand side by side beneath
    // them.
    for (std::size_t i = 0; i < 3; ++i) {
        UserID[i] = new QLineEdit(login);
        form->addWidget(new QLabel(labels[i], login), static_cast<int>(i), 0);
        form->addWidget(UserID[i], static_cast<int>(i), 1, 1, 2);
    }
    UserID[0]->setMaxLength(kLoginWidth);
    UserID[1]->setMaxLength(kLoginWidth);
    UserID[1]->setEchoMode(QLineEdit::Password);
    DoNet = new QPushButton("&Search", login);
    SSCommand1 = new QPushButton("&myConditions", login);
    form->addWidget(DoNet, 3, 1);
    form->addWidget(SSCommand1, 3, 2);
    top->addWidget(login, 1);
    layout->addLayout(top);

    WebBar0 = titleBar("     Fernlow search results", this);
    layout->addWidget(WebBar0);
    pnlsys0 = new ElidingLabel({}, this);
    layout->addWidget(pnlsys0);
    combo1 = new QListWidget(this);
    // The list and the grid share one place in the layout and both start hidden; showData later
    // shows what data_ asks for.
    combo1->hide();
    G1 = new grid::GridView(this);
    G1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G1->hide();
    layout->addWidget(combo1, 1);
    layout->addWidget(G1, 1);
    layout->addStretch();

    // The status line has the window's whole width to itself.
    // The status line says why nothing was loaded: it wraps to as many lines
    // as that takes rather than being cut, and never widens the window.
    SSPanel2 = new QLabel(this);
    // It says texts of the service's reply: never read as markup.
    SSPanel2->setTextFormat(Qt::PlainText);
    SSPanel2->setWordWrap(true);
    SSPanel2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    SSPanel2->setFrameShape(QFrame::Panel);
    SSPanel2->setFrameShadow(QFrame::Sunken);
    layout->addWidget(SSPanel2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cmdStop = new QPushButton("S&top", this);
    cmdStop->setEnabled(false);
    cmdhelp = new QPushButton("?", this);
    cmdExit = new QPushButton("E&xit", this);
    bottom->addWidget(cmdStop);
    bottom->addWidget(cmdhelp);
    bottom->addWidget(cmdExit);
    layout->addLayout(bottom);

    // Two limits run side by side. This one starts afresh whenever something arrives; the other is
    // never extended during a request, so a service that sends a little at a time is still ended.
    silence_ = new QTimer(this);
    silence_->setSingleShot(true);
    connect(silence_, &QTimer::timeout, this, [this] { stopTransfer(lookup::TransferEnd::TimedOut); });
    whole_ = new QTimer(this);
    whole_->setSingleShot(true);
    connect(whole_, &QTimer::timeout, this, [this] { stopTransfer(lookup::TransferEnd::TookTooLong); });
    Inet1 = new QNetworkAccessManager(this);
    // A refusal arrives as the service's page; nothing is asked of the user.
    connect(Inet1, &QNetworkAccessManager::authenticationRequired, this,
            [](QNetworkReply*, QAuthenticator*) {});
    connect(DoNet, &QPushButton::clicked, this, [this] { DoNet_Click(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(combo1, &QListWidget::itemClicked, this, [this] { combo1_Click(); });
    connect(G1, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { G1_Click(index.row(), index.column()); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    // reject ends in done, as accept does, so the log-in is saved however the dialog is left.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdhelp, &QPushButton::clicked, this, [this] { ctx_.ask().showHelp(kLookupHelpTopic); });

    // Load: the log-in of the settings
    // The fields are fixed-width: their blank or NUL padding never enters a box.
    UserID[0]->setText(fromStd(trimBlanks(textBeforeNul(ctx_.settings.Settings.ServiceUserName))));
    UserID[1]->setText(fromStd(trimBlanks(textBeforeNul(ctx_.settings.Settings.ServicePassword))));
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
}

frmYelto::~frmYelto() {
    if (reply_) {
        // abort emits finished at once. Without the disconnect that would call back into a window
        // that is being destroyed.
        reply_->disconnect(this);
        reply_->abort();
    }
}

void frmYelto::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // With a user name already filled in, typing can start at the casino name.
    if (!UserID[0]->text().isEmpty()) UserID[2]->setFocus();
}

void frmYelto::done(int result) {
    // Unload: the log-in texts go back into the settings (the password into
    // the secret store)
    const std::string user = fitted(UserID[0]->text().toStdString());
    const std::string password = fitted(UserID[1]->text().toStdString());
    // The texts come from the boxes as they stand now, not from user_ and password_, so a log-in
    // typed but never used for a search is saved too.
    ctx_.settings.update([&](SettingsRecord& s) {
        s.ServiceUserName = user;
        s.ServicePassword = password;
    });
    QDialog::done(result);
}

// ---- Requests ----

void frmYelto::DoNet_Click() {
    // The log-in is copied here because the later games request uses these copies, even if the
    // boxes have been edited since.
    user_ = UserID[0]->text().toStdString();
    password_ = UserID[1]->text().toStdString();
    startRequest(lookup::searchRequest(UserID[2]->text().toStdString()), lookup::Mode::CasinoList);
}

void frmYelto::SSCommand1_Click() {
    user_ = UserID[0]->text().toStdString();
    password_ = UserID[1]->text().toStdString();
    startRequest(lookup::myConditionsRequest(), lookup::Mode::CasinoList);
}

void frmYelto::combo1_Click() {
    const int position = combo1->currentRow();
    // Rows of the list and casinoIds run in parallel, so the row is the index. No current row
    // gives -1, and a row without an id is ignored.
    if (position < 0 || static_cast<std::size_t>(position) >= data_.casinoIds.size()) return;
    data_.selectedCasino = combo1->item(position)->text().toStdString();
    // The games request goes with the log-in of the last search.
    startRequest(lookup::gamesRequest(data_.casinoIds[static_cast<std::size_t>(position)]),
                 lookup::Mode::Games);
}

// The address is checked before anything is changed: when it is refused, a request on its way and
// the results on show stay as they are, and no log-in is sent.
void frmYelto::startRequest(const std::string& pathAndQuery, lookup::Mode mode) {
    const lookup::ServiceCheck check = lookup::checkServiceAddress(host_);
    if (!check.ok) {
        SSPanel2->setText(fromStd(check.message));
        return;
    }
    if (reply_) {
        // The last request started is the one whose reply is read.
        reply_->disconnect(this);
        // The disconnect above keeps this abort from reaching finished, which would otherwise
        // treat it as the end of the current request. For the same reason the old reply must be
        // released here.
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    data_.mode = mode;
    G1->hide();
    combo1->hide();
    std::string base = host_;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    // fromEncoded takes the text as already percent-encoded: a %20 in the query stays %20 and is
    // not encoded a second time.
    QNetworkRequest request(QUrl::fromEncoded(QByteArray::fromStdString(base + pathAndQuery)));
    // The log-in goes with the request unasked, since the handler of authenticationRequired
    // supplies none. User "a" with password "b" is sent as the Base64 form of "a:b", "YTpi". With
    // both empty no header is sent.
    if (!user_.empty() || !password_.empty()) {
        const QByteArray pair = QByteArray::fromStdString(user_ + ":" + password_);
        request.setRawHeader("Authorization", "Basic " + pair.toBase64());
    }
    // A redirect must come back as a plain 3xx reply: finished reports it, and the Authorization
    // header is not carried to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    setStatus(kStateResolving);
    // A reason left from an earlier request would make finished refuse this one.
    ending_.reset();
    reply_ = Inet1->get(request);
    // The handlers hold this reply itself, so that finished can tell it from whatever reply_
    // points to by then.
    QNetworkReply* reply = reply_;
    const int silenceMs = limits_.silenceSeconds * 1000;
    silence_->start(silenceMs);
    whole_->start(limits_.wholeSeconds * 1000);
    cmdStop->setEnabled(true);
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { setStatus(kStateConnecting); });
    connect(reply, &QNetworkReply::requestSent, this, [this] { setStatus(kStateSent); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, silenceMs] {
        silence_->start(silenceMs);
        setStatus(kStateReceiving);
        // A reply that announces more than it may hold is not waited for.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // The header may be missing or too low, so the bytes received are also checked as they
        // come and once more in finished.
        if (length.isValid() && length.toLongLong() > limits_.mostReplyBytes)
            stopTransfer(lookup::TransferEnd::TooLarge);
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, silenceMs](qint64 received, qint64) {
        silence_->start(silenceMs);
        if (received > limits_.mostReplyBytes) stopTransfer(lookup::TransferEnd::TooLarge);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void frmYelto::cmdStop_Click() {
    stopTransfer(lookup::TransferEnd::Stopped);
}

// The reason is set before abort, because abort runs finished before it returns and finished reads
// it there. With no request on its way, a late timer or click does nothing.
void frmYelto::stopTransfer(lookup::TransferEnd end) {
    if (!reply_) return;
    ending_ = end;
    reply_->abort();  // finishes the reply, which tells why
}

// A state for which statusText has no text leaves the line as it was.
void frmYelto::setStatus(int state, int code, const std::string& info) {
    if (const auto text = lookup::statusText(state, code, info)) SSPanel2->setText(fromStd(*text));
}

void frmYelto::finished(QNetworkReply* reply) {
    // This runs inside the reply's own signal, so the reply may only be deleted later, once
    // control is back in the event loop.
    reply->deleteLater();
    if (reply != reply_) return;
    // From here busy() is false and stopTransfer does nothing.
    reply_ = nullptr;
    silence_->stop();
    whole_->stop();
    cmdStop->setEnabled(false);
    // A reply that grew past its bound at its very end is not read either.
    if (!ending_ && reply->bytesAvailable() > limits_.mostReplyBytes) ending_ = lookup::TransferEnd::TooLarge;
    // A reply that is not read clears what it would have replaced.
    if (ending_) {
        // Handled ahead of the error checks, since an aborted reply also carries an error and
        // would otherwise be told as a failed transfer instead of with its real reason.
        lookup::refuseReply(data_, lookup::transferEndText(*ending_, limits_));
        ending_.reset();
        showData();
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A redirect is said, never followed nor read as a list.
    if (status.isValid() && status.toInt() >= kFirstRedirect && status.toInt() <= kLastRedirect) {
        lookup::refuseReply(data_,
                            lookup::redirectText(status.toInt(), reply->rawHeader("Location").toStdString()));
        showData();
        return;
    }
    // A service that closed the connection was reached: said so, with or
    // without the part of a reply it sent.
    if (reply->error() == QNetworkReply::RemoteHostClosedError) {
        // A valid status means that the reply's head had arrived before the connection closed.
        lookup::refuseReply(data_, status.isValid() ? lookup::kClosedMidReply : lookup::kClosedWithoutAnswer);
        showData();
        return;
    }
    // A refused log-in is the service's page: it is read like any reply.
    if (reply->error() != QNetworkReply::NoError && status.toInt() != kHttpUnauthorised) {
        const QVariant reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute);
        // A missing page gives 404 with the service's reason, such as "Not Found"; a host that
        // cannot be found gives 0 with Qt's own error text.
        const int code = status.isValid() ? status.toInt() : 0;  // 0: no answer of the service
        const std::string info = reason.isValid() && !reason.toString().isEmpty()
                                     ? reason.toString().toStdString()
                                     : reply->errorString().toStdString();
        setStatus(lookup::kStateFailed, code, info);
        // The text just shown is handed on because showData writes the status line again from
        // data_.
        lookup::refuseReply(data_, SSPanel2->text().toStdString());
        showData();
        return;
    }
    setStatus(lookup::kStateCompleted);
    G1->hide();
    const QByteArray body = reply->readAll();
    // Built with its length, so a zero byte within the body does not cut the text short.
    const std::string text(body.constData(), static_cast<std::size_t>(body.size()));
    // Stored before the body is read, so the reading code can still replace it.
    data_.status = SSPanel2->text().toStdString();
    if (data_.mode == lookup::Mode::CasinoList)
        lookup::readCasinoList(data_, text);
    else
        lookup::readGames(data_, text);
    showData();
}

// ---- Showing the replies ----

void frmYelto::showData() {
    SSPanel2->setText(fromStd(data_.status));
    WebBar0->setText(fromStd(data_.resultsTitle));
    pnlsys0->setText(fromStd(data_.prompt));
    // The list is refilled only by a casino search. A games reply leaves its rows alone.
    if (data_.mode == lookup::Mode::CasinoList) {
        combo1->clear();
        for (const std::string& name : data_.casinoNames)
            combo1->addItem(fromStd(name));
    }
    G1->setDescription(data_.grid);
    G1->setVisible(data_.gridShown);
    combo1->setVisible(data_.listShown);
}

void frmYelto::G1_Click(int row, int col) {
    const lookup::GridClick click = lookup::clickGrid(data_, row, col, host_);
    if (click.action == lookup::ClickAction::OpenPage) {
        OpenWebPage(click.page, ctx_.desktop, ctx_.messages);
        return;
    }
    // A row without a game only gets its reason on the status line, and the dialog stays open.
    if (click.action == lookup::ClickAction::NoGame) SSPanel2->setText(fromStd(click.why));
    if (click.action != lookup::ClickAction::Apply) return;
    ChosenGame game;
    // The deck count is read after applyGame within the same update, so it is the count the
    // settings hold once the game is applied.
    ctx_.settings.update([&](SettingsRecord& s) {
        game.lookupPenetration = lookup::applyGame(s, data_, click.row);
        game.deckCount = s.TableDecks;
    });
    game.casino = data_.selectedCasino;
    game.gameId = data_.gameIds[static_cast<std::size_t>(click.row)];
    // Set before accept, so that chosen() already has the game when the dialog ends.
    chosen_ = game;
    accept();
}

}  // namespace zb::quillam

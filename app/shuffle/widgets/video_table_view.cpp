// The video editor's table; see video_table_view.h.
#include "app/shuffle/widgets/video_table_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "app/shuffle/widgets/sound_player.h"

namespace zb {

namespace {

// Draws the table of card stacks and plays a queue of steps, redraws, flights, pauses and sounds
// over it. Two pictures carry the state: theback_ holds the table alone, and shown_ is what the
// screen gets, usually theback_ with a moving block on top. Callers queue items and then call
// play(); next() works through them and leaves its loop at a pause or flight, to be called again
// by a timer. When the queue runs dry the idle callback is called.
const QColor kTableGreen(0, 128, 0);
constexpr int kMostCards = 8 * 52;

// One stack picture of the most cards; a stack of n cards is its top part.
const QPixmap& fullStack() {
    // Built on first use and then kept, since a QPixmap cannot be made before the Qt application
    // exists.
    static const QPixmap picture = [] {
        const int w = shuffle::kStackWidth, top = shuffle::kStackTopHeight;
        QPixmap p(w, top + kMostCards);
        p.fill(kTableGreen);
        QPainter g(&p);
        // The side view: one pixel row per card, edges in two shades.
        for (int i = 0; i < kMostCards; ++i) {
            // Alternating shades make neighbouring cards tell apart at one pixel each.
            g.setPen(i % 2 == 0 ? QColor(250, 250, 245) : QColor(200, 200, 192));
            g.drawLine(1, top + i, w - 2, top + i);
        }
        g.setPen(QColor(60, 60, 60));
        // The side lines start 4 pixels up, to meet the top card where its rounded corners curve
        // away.
        g.drawLine(0, top - 4, 0, top + kMostCards - 1);
        g.drawLine(w - 1, top - 4, w - 1, top + kMostCards - 1);
        // The top card: a card back seen from above and a little in front.
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(40, 40, 40), 1));
        g.setBrush(Qt::white);
        g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, top - 1), 6, 6);
        g.setBrush(QColor(150, 20, 30));
        g.setPen(Qt::NoPen);
        const QRectF inner(6, 6, w - 12, top - 12);
        g.drawRoundedRect(inner, 4, 4);
        g.setPen(QPen(QColor(235, 200, 200), 1));
        // Starting at -top lets the slanted lines reach the left edge too. They overshoot the
        // inner field sideways; the 6-pixel frame drawn afterwards covers those ends.
        for (int d = -top; d < w; d += 8) {
            g.drawLine(QPointF(inner.left() + d, inner.top()), QPointF(inner.left() + d + inner.height(), inner.bottom()));
            g.drawLine(QPointF(inner.left() + d + inner.height(), inner.top()), QPointF(inner.left() + d, inner.bottom()));
        }
        g.setClipping(false);
        g.setPen(QPen(QColor(150, 20, 30), 6));
        g.setBrush(Qt::NoBrush);
        g.drawRoundedRect(QRectF(3, 3, w - 6, top - 6), 5, 5);
        g.setPen(QPen(QColor(40, 40, 40), 1));
        g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, top - 1), 6, 6);
        return p;
    }();
    return picture;
}

// Copies the card back and one pixel row per card: 52 cards take kStackTopHeight + 52 rows. Below
// 1 nothing is drawn, and above 416 the height stops growing.
void drawStack(QPainter& g, int x, int y, int cards) {
    if (cards < 1) return;
    const int n = std::min(cards, kMostCards);
    g.drawPixmap(x, y, fullStack(), 0, 0, shuffle::kStackWidth, shuffle::kStackTopHeight + n);
}

}  // namespace

VideoTableView::VideoTableView(QWidget* parent) : QWidget(parent) {
    setObjectName("theback");
    setMouseTracking(true);
    // Qt then no longer clears the widget before painting, so paintEvent() has to lay down the
    // background itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    pnlNum = new QLabel(this);
    pnlNum->setObjectName("pnlNum");
    // Without this the label would not paint the palette's Window colour set below.
    pnlNum->setAutoFillBackground(true);
    pnlNum->setFrameShape(QFrame::Box);
    pnlNum->setAlignment(Qt::AlignCenter);
    QPalette pal = pnlNum->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    pnlNum->setPalette(pal);
    QFont f = pnlNum->font();
    f.setBold(true);
    pnlNum->setFont(f);
    pnlNum->hide();
    frameTimer_.setInterval(shuffle::kFrameMilliseconds);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { frame(); });
}

VideoTableView::~VideoTableView() = default;

QPixmap VideoTableView::stackPicture(int cards) {
    return fullStack().copy(0, 0, shuffle::kStackWidth, shuffle::kStackTopHeight + std::max(cards, 0));
}

void VideoTableView::drawTable(QPixmap& into, const shuffle::VideoTable& table) const {
    // A widget without area still gets a 1 by 1 picture, because a painter cannot open on a null
    // pixmap.
    into = QPixmap(size().isEmpty() ? QSize(1, 1) : size());
    into.fill(kTableGreen);
    QPainter g(&into);
    for (const auto& row : table.Stacks) drawStack(g, row.x, row.y, row.cards);
}

void VideoTableView::showTable(const shuffle::VideoTable& table) {
    lastTable_ = table;
    drawTable(theback_, table);
    shown_ = theback_;
    update();
}

void VideoTableView::showCarried(const shuffle::VideoTable& table, int x, int y, int cards) {
    lastTable_ = table;
    drawTable(theback_, table);
    shown_ = theback_;
    // Painting on shown_ detaches it from theback_, so the carried block does not get into the
    // clean table.
    QPainter g(&shown_);
    drawStack(g, x, y, cards);
    update();
}

void VideoTableView::stepStarted(int step) {
    queue_.push_back(Item{Item::Step, step, false, nullptr, {}});
}

void VideoTableView::redraw(const shuffle::VideoTable& table, bool backBufferOnly) {
    Item item{Item::Redraw, 0, false, nullptr, {}};
    item.backBufferOnly = backBufferOnly;
    // The queue keeps its own copy, so the caller may go on changing the table before this item is
    // played.
    item.table = std::make_shared<shuffle::VideoTable>(table);
    queue_.push_back(std::move(item));
}

void VideoTableView::fly(const shuffle::Flight& flight) {
    Item item{Item::Fly, 0, false, nullptr, {}};
    item.flight = flight;
    queue_.push_back(std::move(item));
}

void VideoTableView::pause(int milliseconds) {
    queue_.push_back(Item{Item::Pause, milliseconds, false, nullptr, {}});
}

void VideoTableView::sound(int code) {
    queue_.push_back(Item{Item::Sound, code, false, nullptr, {}});
}

void VideoTableView::play() {
    // Items queued while playing are picked up by the run already under way; a second run would
    // break their order.
    if (playing_) return;
    playing_ = true;
    next();
}

void VideoTableView::next() {
    while (!queue_.empty()) {
        // Taken off the queue before it is acted on, so a callback may add items without
        // disturbing this one.
        Item item = std::move(queue_.front());
        queue_.pop_front();
        switch (item.kind) {
            case Item::Step:
                if (stepShown_) stepShown_(item.value);
                break;
            case Item::Redraw:
                lastTable_ = *item.table;
                drawTable(theback_, lastTable_);
                // A back-buffer redraw leaves the screen as it is; the new table appears with the
                // next flight frame, which starts from theback_.
                if (!item.backBufferOnly) {
                    shown_ = theback_;
                    update();
                }
                break;
            case Item::Sound:
                if (sounds_) sounds_->play(item.value);
                break;
            case Item::Pause:
                // Even at 0 milliseconds the call comes from the event loop and not from within
                // this one, and it is dropped if the view is destroyed.
                QTimer::singleShot(quick_ ? 0 : item.value, this, [this] { next(); });
                return;
            case Item::Fly:
                flight_ = item.flight;
                plan_ = shuffle::planFlight(flight_.fromX, flight_.fromY, flight_.toX, flight_.toY);
                if (plan_.frames.empty()) break;
                frameNo_ = 0;
                // The first position is drawn at once; the timer supplies the rest.
                frame();
                frameTimer_.start();
                return;
        }
    }
    // Cleared before the callback, so that it can queue more and call play() again.
    playing_ = false;
    if (idle_) idle_();
}

void VideoTableView::frame() {
    if (frameNo_ >= plan_.frames.size()) {
        // Must stop before next(), which may start the timer for another flight.
        frameTimer_.stop();
        // Otherwise the block stays on the screen at its last position, though it is not in
        // theback_.
        if (flight_.vanishAtEnd) {
            shown_ = theback_;
            update();
        }
        next();
        return;
    }
    const auto at = plan_.frames[frameNo_++];
    // Each frame starts from the clean table, which wipes the block's previous position.
    shown_ = theback_;
    QPainter g(&shown_);
    drawStack(g, at[0], at[1], flight_.cards);
    // Passing behind: the stacks named are drawn again over the block.
    for (int pile : flight_.coverPiles)
        if (const auto row = lastTable_.FindStackByPile(pile)) {
            const auto& r = lastTable_.Stacks[static_cast<std::size_t>(*row)];
            drawStack(g, r.x, r.y, r.cards);
        }
    update();
}

void VideoTableView::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // Plain green until a first table has been drawn.
    if (shown_.isNull())
        g.fillRect(rect(), kTableGreen);
    else
        g.drawPixmap(0, 0, shown_);
}

void VideoTableView::mouseMoveEvent(QMouseEvent* event) {
    // The picture is drawn unscaled at 0, 0, so widget positions are table positions as well.
    emit pointerMoved(event->position());
}

void VideoTableView::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), event->position());
}

void VideoTableView::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->position());
}

}  // namespace zb

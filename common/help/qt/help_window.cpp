// The help window, the help desk and the F1 key; see help_window.h.
#include "common/help/qt/help_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpContentWidget>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>

#include "common/help/help_topics.h"

namespace zb::help {
namespace {

// The tool every window's Help command carries as its name.
constexpr const char* kHelpCommandName = "Help";
// The short caption of a Help button.
constexpr const char* kHelpButtonCaption = "?";

constexpr int kWindowWidth = 1100;
constexpr int kWindowHeight = 760;
constexpr int kSideWidth = 360;
// The title bar a desktop adds at the least, while the window's frame is not
// known yet.
constexpr int kLeastTitleBar = 24;

// Keeps the whole window, its frame and title bar included, on the screen
// of the window the user asked from: smaller where the screen is smaller,
// moved in where it reaches past an edge.
void placeOnScreen(QWidget& window) {
    const QWidget* asking = QApplication::activeWindow();
    const QScreen* screen = asking && asking != &window ? asking->screen() : window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const WindowPlace place = placeWithin(screen->availableGeometry(), window.frameGeometry(), window.size(),
                                          std::max(titleBar, kLeastTitleBar));
    if (place.client != window.size()) window.resize(place.client);
    // Placed by the program, always: a window never moved is placed by the
    // window manager as it maps it (openbox put it at 500,255 of a 1000-pixel
    // screen, its foot past the bottom), whatever was worked out here.
    if (place.frameTopLeft != window.frameGeometry().topLeft() || !window.testAttribute(Qt::WA_Moved))
        window.move(place.frameTopLeft);
}

QUrl urlOfTopic(int topic) {
    const HelpPage* page = pageOfTopic(topic);
    if (!page) page = pageOfTopic(kContentsTopic);
    return QUrl(QString::fromStdString(pageUrl(*page)));
}

}  // namespace

WindowPlace placeWithin(const QRect& room, const QRect& frame, const QSize& client, int unframedTitle) {
    const bool framed = frame.height() > client.height() || frame.width() > client.width();
    const int frameWidth = framed ? frame.width() - client.width() : 0;
    const int frameHeight = framed ? frame.height() - client.height() : std::max(unframedTitle, 0);
    const QSize size(std::min(client.width(), room.width() - frameWidth),
                     std::min(client.height(), room.height() - frameHeight));
    // Past the right or bottom edge it moves in; the top left stays on the
    // screen even when the window cannot be made small enough.
    const int left =
        std::max(room.left(), std::min(frame.left(), room.right() + 1 - size.width() - frameWidth));
    const int top =
        std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - size.height() - frameHeight));
    return {QPoint(left, top), size};
}

void HelpWindow::placeOnItsScreen() {
    placeOnScreen(*this);
    awaitingFrame_ = frameGeometry().size() == size();
}

bool HelpWindow::event(QEvent* event) {
    // The desktop frames a window after it is shown: once the frame is
    // known, the window is placed again with it.
    if (awaitingFrame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        frameGeometry().size() != size()) {
        awaitingFrame_ = false;
        placeOnScreen(*this);
    }
    return QWidget::event(event);
}

HelpBrowser::HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() == "qthelp") return QVariant(engine_.fileData(name));
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const QString& collection, QWidget* parent)
    : QWidget(parent, Qt::Window), engine_(std::make_unique<QHelpEngine>(collection)) {
    setObjectName("HelpWindow");
    setWindowTitle("ZbData Help");
    resize(kWindowWidth, kWindowHeight);
    engine_->setReadOnly(false);
    ready_ = engine_->setupData() && !engine_->registeredDocumentations().isEmpty();

    auto* splitter = new QSplitter(this);
    splitter_ = splitter;
    tabs_ = new QTabWidget(splitter);
    tabs_->setObjectName("HelpTabs");
    browser_ = new HelpBrowser(*engine_, splitter);
    browser_->setObjectName("HelpPage");

    // Contents
    QHelpContentWidget* contents = engine_->contentWidget();
    tabs_->addTab(contents, "Contents");
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showUrl);
    // The contents are read in the background: once they are there, the
    // sections stand open and the page shown is marked.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this, contents] {
        contents->expandToDepth(1);
        if (const QModelIndex at = contents->indexOf(browser_->source()); at.isValid())
            contents->setCurrentIndex(at);
    });

    // Index: the words of the index, narrowed as the user types
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* lookFor = new QLineEdit(indexPage);
    lookFor->setObjectName("HelpIndexLine");
    lookFor->setPlaceholderText("Type a word to find in the index");
    QHelpIndexWidget* index = engine_->indexWidget();
    indexLayout->addWidget(lookFor);
    indexLayout->addWidget(index);
    tabs_->addTab(indexPage, "Index");
    connect(lookFor, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
    connect(lookFor, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link, const QString&) { showUrl(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& links, const QString&) {
                if (!links.isEmpty()) showUrl(links.first().url);
            });

    // Search: every word of every page
    QHelpSearchEngine* search = engine_->searchEngine();
    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(search->queryWidget());
    searchLayout->addWidget(search->resultWidget());
    tabs_->addTab(searchPage, "Search");
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, search,
            [search] { search->search(search->queryWidget()->searchInput()); });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::showUrl);
    connect(search, &QHelpSearchEngine::indexingFinished, this, [this] { indexing_ = false; });
    if (ready_) {
        indexing_ = true;
        search->reindexDocumentation();
    }

    splitter->setSizes({kSideWidth, kWindowWidth - kSideWidth});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

HelpWindow::~HelpWindow() {
    // The contents, index and search views show the engine's models: they go
    // before the engine does.
    delete splitter_;
}

bool HelpWindow::isReady() const {
    return ready_;
}

void HelpWindow::showTopic(int topic) {
    showUrl(urlOfTopic(topic));
}

void HelpWindow::showUrl(const QUrl& url) {
    browser_->setSource(url);
    if (const QModelIndex at = engine_->contentWidget()->indexOf(url); at.isValid())
        engine_->contentWidget()->setCurrentIndex(at);
}

HelpDesk::HelpDesk(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

HelpDesk::~HelpDesk() = default;

std::optional<std::string> HelpDesk::show(int topic) {
    if (!window_) {
        // The collection names its help file by a path relative to itself, so
        // the two are copied together.
        for (const char* file : {kHelpCollection, kHelpFile}) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(programFolder_ / file, error))
                return missingHelpText(file, programFolder_.string());
        }
        auto copy = std::make_unique<QTemporaryDir>();
        if (!copy->isValid()) return "Help not Opened: no folder for the help's search index could be made.";
        for (const char* file : {kHelpCollection, kHelpFile}) {
            const QString from = QString::fromStdString((programFolder_ / file).string());
            if (!QFile::copy(from, copy->filePath(file)))
                return std::string("Help not Opened: ") + file + " could not be read.";
            QFile(copy->filePath(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        auto window = std::make_unique<HelpWindow>(copy->filePath(kHelpCollection));
        if (!window->isReady())
            return std::string("Help not Opened: ") + kHelpCollection + " holds no help file.";
        copy_ = std::move(copy);
        window_ = std::move(window);
    }
    window_->showTopic(topic);
    // Asked from a modal dialog, the help window would be blocked by it like
    // every other window: it is then modal itself, on top of the dialog,
    // until it is closed.
    const QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal && modal != window_.get() ? Qt::ApplicationModal : Qt::NonModal;
    if (window_->windowModality() != wanted) {
        window_->hide();
        window_->setWindowModality(wanted);
    }
    placeOnScreen(*window_);
    window_->show();
    window_->placeOnItsScreen();  // again, and once more when the desktop has framed it
    window_->raise();
    window_->activateWindow();
    return std::nullopt;
}

HelpKeyFilter::HelpKeyFilter(std::function<void(int topic)> showHelp, QObject* parent)
    : QObject(parent), showHelp_(std::move(showHelp)) {}

std::optional<int> HelpKeyFilter::topicOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant topic = w->property("helpContext");
        if (topic.isValid()) return topic.toInt();
    }
    return std::nullopt;
}

QAction* HelpKeyFilter::helpCommandOf(const QWidget* window) {
    if (!window) return nullptr;
    for (QAction* action : window->findChildren<QAction*>(kHelpCommandName))
        if (action->isEnabled()) return action;
    return nullptr;
}

QAbstractButton* HelpKeyFilter::helpButtonOf(const QWidget* window) {
    if (!window) return nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // A button of a window opened from this one is that window's.
        if (button->window() != window || !button->isEnabled() || !button->isVisibleTo(window)) continue;
        const QString caption = button->text().remove('&').trimmed();
        if (caption == kHelpCommandName || caption == kHelpButtonCaption) return button;
    }
    return nullptr;
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat()) return false;
    // The key press reaches the filter first at the widget with the focus;
    // taking it there keeps it from travelling on to the parents.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (widget->window()->objectName() == "HelpWindow") return false;
    // The window with the focus, else the window it belongs to (a message
    // box's owner, an editor's opener), and so on outwards.
    for (const QWidget* at = widget; at; at = at->window()->parentWidget()) {
        if (const std::optional<int> topic = topicOf(at)) {
            showHelp_(*topic);
            return true;
        }
        if (QAction* help = helpCommandOf(at->window())) {
            help->trigger();
            return true;
        }
        if (QAbstractButton* help = helpButtonOf(at->window())) {
            help->click();
            return true;
        }
    }
    showHelp_(kContentsTopic);
    return true;
}

}  // namespace zb::help

// The program's help window and the desk that opens it.
//
// HelpWindow shows the pages of the help collection: on the left its
// contents, its index (with a line to type the word) and a full-text search;
// on the right the page. HelpDesk owns the one help window of the program:
// the first request opens the collection beside the program (a private copy,
// so that the search index it builds never writes into the program folder),
// later requests bring the same window to the front at their topic (asked
// from a modal dialog, the window is modal until closed, so that the dialog
// does not block it). When the
// collection is missing the desk says which file is missing and opens
// nothing.
//
// HelpKeyFilter, installed on the application, turns F1 in any window into a
// request for that window's help topic: the "helpContext" property of the
// widget with the focus or of its nearest parent in the same window; else the
// window's own Help command (a tool named "Help", which knows the topic of the
// page shown, or a button captioned "Help" or "?"), so that F1 and the Help command
// always open the same page; else the same for the window that owns it (a message box's
// owner, an editor's opener); else the contents.
#pragma once

#include <QObject>
#include <QTextBrowser>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAbstractButton;
class QAction;
class QHelpEngine;
class QTabWidget;
class QTemporaryDir;

namespace zb::help {

// A page view that reads its pages and pictures from the help file.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngine& engine_;
};

// Where a window goes so that its frame stands whole in `room` (a screen's
// available area): the top left of its frame and its size. `frame` is its
// frame now, `client` its own size; a window the desktop has not framed yet
// (its frame no larger than itself: hidden, or shown a moment ago) is given
// room for a title bar of `unframedTitle` pixels, so that the frame the
// desktop adds does not take its foot off the screen.
struct WindowPlace {
    QPoint frameTopLeft;
    QSize client;
};
WindowPlace placeWithin(const QRect& room, const QRect& frame, const QSize& client, int unframedTitle);

class HelpWindow : public QWidget {
public:
    // `collection` is a readable, writable copy of the help collection.
    explicit HelpWindow(const QString& collection, QWidget* parent = nullptr);
    ~HelpWindow() override;

    // The collection was opened and holds the program's pages.
    bool isReady() const;
    // Shows the page of `topic` (the contents for a number no page answers).
    void showTopic(int topic);
    void showUrl(const QUrl& url);

    // The search index is still being built (searching finds nothing yet).
    bool isIndexing() const { return indexing_; }

    QHelpEngine& engine() { return *engine_; }
    HelpBrowser& browser() { return *browser_; }
    QTabWidget& tabs() { return *tabs_; }

    // Puts the window whole on the screen of the window it was asked from,
    // now and once more when the desktop has framed it.
    void placeOnItsScreen();

protected:
    bool event(QEvent* event) override;

private:
    bool awaitingFrame_ = false;
    std::unique_ptr<QHelpEngine> engine_;
    QWidget* splitter_ = nullptr;  // every view of the window
    HelpBrowser* browser_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    bool ready_ = false;
    bool indexing_ = false;
};

class HelpDesk {
public:
    // The help collection and its help file are looked for in `programFolder`.
    explicit HelpDesk(std::filesystem::path programFolder);
    ~HelpDesk();

    // Opens the help window at `topic`. Nothing when it opened; else the
    // message that says why not (naming the missing file).
    std::optional<std::string> show(int topic);

    // The window, once a request has opened it.
    HelpWindow* window() const { return window_.get(); }

private:
    std::filesystem::path programFolder_;
    std::unique_ptr<QTemporaryDir> copy_;
    std::unique_ptr<HelpWindow> window_;
};

class HelpKeyFilter : public QObject {
public:
    explicit HelpKeyFilter(std::function<void(int topic)> showHelp, QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The help topic of `widget`: its own "helpContext", else its nearest
    // parent's within its window; nothing when none has one.
    static std::optional<int> topicOf(const QWidget* widget);
    // The enabled Help command of `window`, if it has one.
    static QAction* helpCommandOf(const QWidget* window);
    // The enabled Help button of `window` itself (captioned "Help" or "?"), if
    // it has one.
    static QAbstractButton* helpButtonOf(const QWidget* window);

private:
    std::function<void(int)> showHelp_;
};

}  // namespace zb::help

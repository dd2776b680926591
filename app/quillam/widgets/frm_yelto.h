// The casino-conditions lookup "frmYelto": log in to the conditions service,
// search for a casino (or list one's own conditions), list its games and
// load one game's rules, deck count and penetration into the settings. A
// modal window; the batch viewer opens it through the Quillam port.
//
// What it decides is app/quillam/viewer/conditions_lookup.h; the window
// sends the requests (Qt Network), shows the status of each transfer and
// hands each whole reply to that logic. The service address comes from the
// environment (ZB_CONDITIONS_SERVICE) or the program's option; a log-in goes
// only over https or to this computer, and the password is kept in the
// settings service's secret store, never in the settings file.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "app/context/chosen_game.h"
#include "app/quillam/viewer/conditions_lookup.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QTimer;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
namespace quillam {

class frmYelto : public QDialog {
    Q_OBJECT
public:
    // `serviceHost`: the conditions service's address ("https://host"), ""
    // when none is set. `limits`: how long the service may stay silent and
    // how large a reply may be.
    frmYelto(AppContext& ctx, std::string serviceHost, QWidget* parent = nullptr,
             lookup::TransferLimits limits = {});
    ~frmYelto() override;

    // The game applied, or nothing.
    const std::optional<ChosenGame>& chosen() const { return chosen_; }

    void DoNet_Click();       // "&Search"
    void SSCommand1_Click();  // "&myConditions"
    void combo1_Click();      // a casino of the list
    void G1_Click(int row, int col);
    void cmdStop_Click();  // "S&top": stops the request on its way

    QLabel* WebBar8 = nullptr;  // "     Fernlow Search"
    QLabel* pnlsys1 = nullptr;  // the information text
    std::array<QLineEdit*, 3> UserID{};
    QPushButton* DoNet = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QLabel* WebBar0 = nullptr;  // the results title
    QLabel* pnlsys0 = nullptr;  // the prompt line
    QListWidget* combo1 = nullptr;
    grid::GridView* G1 = nullptr;
    QLabel* SSPanel2 = nullptr;      // the status line
    QPushButton* cmdStop = nullptr;  // enabled while a request is on its way
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdhelp = nullptr;

    const lookup::LookupData& data() const { return data_; }
    // A request is on its way.
    bool busy() const { return reply_ != nullptr; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startRequest(const std::string& pathAndQuery, lookup::Mode mode);
    void finished(QNetworkReply* reply);
    // Stops the request on its way; its end is told when it has finished.
    void stopTransfer(lookup::TransferEnd end);
    void setStatus(int state, int code = 0, const std::string& info = {});
    void showData();

    AppContext& ctx_;
    std::string host_;
    lookup::LookupData data_;
    QNetworkAccessManager* Inet1 = nullptr;
    QNetworkReply* reply_ = nullptr;
    lookup::TransferLimits limits_;
    QTimer* silence_ = nullptr;                  // restarted by every part of the reply
    QTimer* whole_ = nullptr;                    // the whole request's time
    std::optional<lookup::TransferEnd> ending_;  // why the request on its way was stopped
    std::string user_;  // the log-in handed over by the last search or my-conditions request
    std::string password_;
    std::optional<ChosenGame> chosen_;
};

}  // namespace quillam
}  // namespace zb

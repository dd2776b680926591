// The multi-strategy windows: `frmMultB` assembles two to six betting
// strategies into one betting multi-strategy, `frmMultP` playing strategies
// into one playing multi-strategy (up to ten in "NextCard" mode). Both show
// one row per member (name, "Attach", "Remove", a start card or a bankroll
// at which the member takes over) and save the rows into the strategy
// numbered when the window opened (new) or the one being edited.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "app/strategy/logic/multi_strategy.h"
#include "app/strategy/logic/strategy_session.h"
#include "app/strategy/widgets/attach_strategy_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zb {
class AppContext;
}

namespace zb::strategy {

struct MultiWindowRequest {
    bool editMode = false;  // edit `strategyNumber`; otherwise a new multi-strategy takes a number
    int strategyNumber = 0;
    int seat = 0;           // the set-up page's seat (0..6)
};

class MultiStrategyWindow : public QDialog {
    Q_OBJECT
public:
    // The number saved ("Save"), 0 after "Cancel" (`ExchangeStrategyNumber`).
    int exchangeNumber() const { return exchange_; }
    // The number the window saves under; 0 when no number was free.
    int multiNumber() const { return multiNumber_; }
    const MultiRows& rows() const { return rows_; }

    // --- controls, named as the window's design names them
    std::vector<QLabel*> NCs;        // row labels ("Cards" and "NextCard" modes)
    std::vector<QLabel*> SSName;
    std::vector<QSpinBox*> sp99;     // rows from 1
    std::vector<QLineEdit*> Bnk;     // rows from 1
    std::vector<QPushButton*> cmdAtt;
    std::vector<QPushButton*> cmdRem;
    std::vector<QLabel*> SSHands;    // betting: rows 0..5, and 6: "Maximum Seats Required:"
    std::vector<QPushButton*> SSMod; // betting: "Modify"
    std::vector<QRadioButton*> optSpeed;
    QLabel* SSPanel1 = nullptr;      // the white panel of row 0
    QLabel* startLabel = nullptr;    // "Start Card" column label
    QLineEdit* pnlbbname = nullptr;  // "Strategy Name:"
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdhelp = nullptr;

    virtual void attachRow(int row) = 0;
    void removeRow(int row);
    // `DoFF`: lays the rows out for the selected option.
    virtual void DoFF();
    void save();

protected:
    MultiStrategyWindow(AppContext& context, MultiWindowRequest request, bool betting, const QStringList& modes,
                        const QString& title, const QString& text, QWidget* parent);
    // Shows the rows, the name and the option; `DoFF`.
    void showRows();
    int mode() const;
    // Packs the checked rows and writes the strategy; a failure's message.
    virtual std::optional<std::string> store() = 0;
    // After a successful store (the playing window's "NextCard" warning).
    virtual void afterStore() {}

    AppContext& context_;
    MultiWindowRequest request_;
    bool betting_;
    MultiRows rows_;
    int multiNumber_ = 0;
    int exchange_ = 0;
    QWidget* rowsArea_ = nullptr;
    bool showing_ = false;
};

// `frmMultB`.
class BetMultiWindow : public MultiStrategyWindow {
    Q_OBJECT
public:
    BetMultiWindow(AppContext& context, MultiWindowRequest request, QWidget* parent = nullptr);

    void attachRow(int row) override;
    void modifyRow(int row);
    // `DoCH`: the most seats a member plays.
    void DoCH();

    // A strategy chosen in the betting editor's attach mode.
    struct ChosenBet {
        int number = 0;
        std::string caption;
        int seats = 0;
    };

protected:
    // The betting editor in attach mode; nothing when it was left without a
    // choice.
    virtual std::optional<ChosenBet> chooseBetStrategy();
    // The betting editor on one strategy (display only for an included one).
    virtual void editBetStrategy(int number, bool displayOnly);
    std::optional<std::string> store() override;

private:
    std::vector<int> modifyNumber_;  // the strategy "Modify" opens, per row
    BetStrategyRecord base_;
};

// `frmMultP`.
class PlayMultiWindow : public MultiStrategyWindow {
    Q_OBJECT
public:
    PlayMultiWindow(AppContext& context, StrategySession& session, MultiWindowRequest request,
                    QWidget* parent = nullptr);

    void attachRow(int row) override;
    void DoFF() override;

    // The links of the attach window the rows open.
    AttachWindowLinks attachLinks;

protected:
    // The attach window for member row `row` (`AttachContext` = row + 1);
    // leaves its choice in the settings' `CurrentPlayStrategy`.
    virtual void chooseMember(int row);
    std::optional<std::string> store() override;
    void afterStore() override;

private:
    StrategySession& session_;
    PlayStrategyRecord base_;  // the record read last (`PlayStrategy`)
    PlayStrategyExtension baseExtension_;
};

}  // namespace zb::strategy

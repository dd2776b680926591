// The two import windows: `frmImport2` ("Import ZbSim Strategy") lists the
// user strategies of the older simulator's folder and imports those
// selected; `frmImport` ("Import Zb Strategy") imports one strategy slot of
// the game program. Each imported strategy becomes a new user strategy.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace zb {
class AppContext;
}

namespace zb::strategy {

class SimulatorImportWindow : public QDialog {
    Q_OBJECT
public:
    explicit SimulatorImportWindow(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;
    QPushButton* cmdList = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExit = nullptr;

    void listStrategies();
    void importSelected();

private:
    AppContext& context_;
    std::vector<std::string> listedFiles_;  // `ListedFiles`, by list entry
};

class GameProgramImportWindow : public QDialog {
    Q_OBJECT
public:
    explicit GameProgramImportWindow(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;
    QSpinBox* sp0 = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExit = nullptr;

    void importStrategy();

private:
    AppContext& context_;
};

}  // namespace zb::strategy

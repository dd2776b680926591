// The count-table windows of a set-up: "Big Player Entry Table"
// (`frmCustBP`) and "Custom True Count Calculation" (`frmCustTC`, one seat's
// table). Both edit the set-up in memory: "&OK" and "&Save" commit the grid
// after its checks, "&Load" replaces the table at once, "&Cancel" leaves
// the set-up as it was. "&Save" and "&Load" keep copies of a table in
// ".cbp" and ".ctc" files.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "common/records/sim_setup_record.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::strategy {

class CountTableWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { BigPlayer, CustomTrueCount };

    // Asks for a file to load or save; empty when cancelled.
    using FileChooser = std::function<std::string(QWidget* owner, bool save, const std::string& title,
                                                  const std::string& extension)>;

    // `seat` is the seat whose custom table is edited (0..6), and the
    // program's current seat for the Big Player table.
    CountTableWindow(AppContext& context, Kind kind, SimSetupRecord& setup, int seat, QWidget* parent = nullptr,
                     FileChooser chooser = {});

    // --- controls, named as the window's design names them
    grid::GridView* G10 = nullptr;  // the table, typed into its set-deck and value columns
    QSpinBox* rows = nullptr;  // sp(8)
    QPushButton* SSLoad = nullptr;
    QPushButton* SSSave = nullptr;
    QPushButton* ssCancel = nullptr;
    QPushButton* cmdOptOK = nullptr;
    QButtonGroup* opttde = nullptr;  // Multiply / Divide

    // Validates and commits the grid; false after showing the first failure.
    bool ChkSave();
    // Recomputes the range columns.
    void DoStuff();
    void load();
    void save();

private:
    void showTable();
    void setRowCount(int count);
    int rowCount() const;
    void setValueHeading(const std::string& heading);
    int valueColumn(int k) const;
    std::string cell(int row, int column) const;

    AppContext& context_;
    Kind kind_;
    SimSetupRecord& setup_;
    int seat_;
    FileChooser chooser_;
    bool filling_ = false;
};

}  // namespace zb::strategy

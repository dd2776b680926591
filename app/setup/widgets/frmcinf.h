// The counting-by-inference dialog "Counting by Inference": the two tables
// of count values of one counting-by-inference strategy and the method that
// uses them. It edits the record it is given only on "Save"; the playing
// strategy editor reads the record before and writes it after.
#pragma once

#include <QDialog>
#include <array>

#include "app/setup/logic/count_inference.h"

class QPushButton;
class QRadioButton;
class QToolButton;

namespace zb {

class AppContext;
namespace grid {
class GridView;
struct CellEntry;
struct EntryCheck;
}  // namespace grid

class frmCInf : public QDialog {
    Q_OBJECT
public:
    frmCInf(AppContext& context, CountInferenceRecord& record, QWidget* parent = nullptr);

    std::array<QRadioButton*, 3> OptM{};  // Method A, Method B, Method AB
    QPushButton* cmdSave = nullptr;
    QToolButton* cmdhelp = nullptr;
    grid::GridView* GA = nullptr;  // method A: up-card by cards in the hand
    grid::GridView* GB = nullptr;  // method B: row card by drawn card

    // The grid of a table and the grid cell of a table's cell.
    grid::GridView* grid(int table) const {
        return table == setup::CountInferenceTables::kMethodATable ? GA : GB;
    }
    static int gridRow(int row) { return row + kHeaderRows; }
    static int gridColumn(int column) { return column + 1; }

private:
    static constexpr int kHeaderRows = 2;
    void showTables();
    void showCell(int table, int row, int column);
    grid::EntryCheck cellEdited(int table, const grid::CellEntry& entry);

    AppContext& ctx_;
    CountInferenceRecord& record_;
    setup::CountInferenceTables tables_;
};

}  // namespace zb

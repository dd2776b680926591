// The video editor's two small modal dialogs. "Shuffle Plug" (frmPlug)
// settles a drop into a stack: one plug as dropped, or up to four plugs
// that together share out the carried pile; OK is the only way out, and it
// stays open with a message while the rows do not add up (plug_dialog.h
// decides). "ZbShuffle Details" (frmSTRR) asks for the pairs of grabs of a
// new riffle and restack or stepladder, and for a stepladder whether the
// top comes first.
#pragma once

#include <QDialog>
#include <vector>

#include "app/shuffle/logic/video_editing.h"

class QCheckBox;
class QSpinBox;

namespace zb {

class AppContext;
namespace grid {
class GridView;
struct CellEntry;
struct EntryCheck;
}  // namespace grid

class frmPlug : public QDialog {
    Q_OBJECT
public:
    // dragged: the carried cards; left: the cards left in the pile; position:
    // where the drop went in, in the plug unit.
    frmPlug(AppContext& context, int dragged, int left, int position, bool grabInCards, bool plugInCards,
            QWidget* parent = nullptr);

    QSpinBox* optACC = nullptr;
    grid::GridView* G10 = nullptr;
    void pressOk();
    void reject() override {}  // OK is the only way out

    // The plugs, once OK has accepted them.
    const std::vector<shuffle::PlugChoice>& plugs() const { return plugs_; }

private:
    void setPlugCount(int count);
    grid::EntryCheck checkCell(const grid::CellEntry& entry);

    AppContext& ctx_;
    int total_ = 0;
    bool grabInCards_ = false;
    bool plugInCards_ = false;
    std::vector<shuffle::PlugChoice> plugs_;
};

class frmSTRR : public QDialog {
    Q_OBJECT
public:
    frmSTRR(AppContext& context, bool stepladder, QWidget* parent = nullptr);

    QSpinBox* optACC = nullptr;
    QCheckBox* OptTop = nullptr;
    void reject() override {}  // OK is the only way out
    // The pairs of grabs; negative for a stepladder with the top first.
    int pairs() const;

private:
    bool stepladder_ = false;
};

}  // namespace zb

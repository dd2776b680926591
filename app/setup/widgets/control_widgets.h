// The set-up pages' controls as Qt widgets, built from the control catalogue
// and bound to the form state both ways: a widget shows its control's state
// whenever that state changes, and hands the user's changes to the form, which
// raises the control's event exactly as a change made by code does.
//
// Standard widgets stand in for the desktop controls of the original pages:
// check boxes, option buttons, spin boxes, line edits, drop-down lists, tab
// bars, grids (the grid view of a description, typed into through its edit
// path) and push buttons.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>

#include "app/setup/logic/controls.h"
#include "app/setup/logic/form_controls.h"
#include "app/setup/logic/window_colours.h"

class QGridLayout;
class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace zb::grid {
class GridView;
}

namespace zb::setup {

// A caption as it reads on screen: "&&" shows one "&", a single "&" (the
// access key mark) is dropped.
QString displayCaption(const std::string& caption);

// Gives a widget one colour of the window's colouring: the back colour, the
// colour of a tab set's tabs, or a grid's colour around its cells.
void paintControl(QWidget* widget, ColourRole role, std::uint32_t colour);

class ControlWidgets : public QObject {
    Q_OBJECT
public:
    // Builds every control of `form` under `pagesParent`; page containers are
    // the widgets returned by page().
    explicit ControlWidgets(FormControls& form, QObject* parent = nullptr);
    ~ControlWidgets() override;

    QWidget* widget(ControlId id) const;
    QWidget* page(int index) const;
    // The stack of the Complex page's tabs.
    QStackedWidget* complexTabs() const { return complexStack_; }

    // Shows a control's state on its widget (the form's observer).
    void show(ControlId id);
    void showAll();

signals:
    // After any change the user made on a widget (the form has handled it).
    void userChanged();
    // A typed value was changed to fit its control (a spin box's number beyond
    // its range): the message to show the user.
    void valueCorrected(const QString& message);

private:
    struct Block;
    struct Container;
    QWidget* build(const ControlDesign& design);
    void place(const ControlDesign& design, QWidget* widget);
    void connectUser(ControlId id, QWidget* widget);
    void showGrid(ControlId id, grid::GridView* table);
    bool fixedCell(ControlId grid, int row, int column) const;

    FormControls& form_;
    std::map<ControlId, QWidget*> widgets_;
    std::map<ControlId, std::unique_ptr<Container>> containers_;
    std::map<int, QWidget*> pages_;
    QStackedWidget* complexStack_ = nullptr;
    bool updating_ = false;
};

}  // namespace zb::setup

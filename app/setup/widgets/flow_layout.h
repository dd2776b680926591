// A layout that sets its items side by side, top-aligned, in the order they
// were added, and starts a new row wherever the next item would reach past
// its right edge. Its minimum width is that of its widest item, so a page of
// such rows fits any window at least that wide (it grows taller instead).
#pragma once

#include <QLayout>
#include <QList>

namespace zb::setup {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(int horizontalSpacing, int verticalSpacing);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items within `rect` (only measures without `apply`);
    // returns the height they take.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int horizontalSpacing_;
    int verticalSpacing_;
};

}  // namespace zb::setup

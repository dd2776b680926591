// The item model of a grid description; see grid_model.h.
#include "common/grid/qt/grid_model.h"

#include <QFont>

#include "common/format/number_format.h"

namespace zb::grid {

QColor qColourOf(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), grid_(0, 0) {}

void GridModel::setDescription(GridDescription grid) {
    const bool sameShape = grid.rows() == grid_.rows() && grid.cols() == grid_.cols();
    if (sameShape) {
        grid_ = std::move(grid);
        if (grid_.rows() > 0 && grid_.cols() > 0)
            emit dataChanged(index(0, 0), index(grid_.rows() - 1, grid_.cols() - 1));
    } else {
        beginResetModel();
        grid_ = std::move(grid);
        endResetModel();
    }
    emit geometryChanged();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.rows();
}
int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.cols();
}

QString shownText(const std::string& text) {
    return QString::fromStdString(text)
        .replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

Qt::Alignment cellAlignment(const GridDescription& grid, int row, int col) {
    if (row < grid.fixedRows()) return Qt::AlignCenter;
    switch (grid.colAlignment(col)) {
        case Alignment::LeftTop:
            return Qt::AlignLeft | Qt::AlignTop;
        case Alignment::LeftCentre:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case Alignment::LeftBottom:
            return Qt::AlignLeft | Qt::AlignBottom;
        case Alignment::CentreTop:
            return Qt::AlignHCenter | Qt::AlignTop;
        case Alignment::CentreCentre:
            return Qt::AlignCenter;
        case Alignment::CentreBottom:
            return Qt::AlignHCenter | Qt::AlignBottom;
        case Alignment::RightTop:
            return Qt::AlignRight | Qt::AlignTop;
        case Alignment::RightCentre:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::RightBottom:
            return Qt::AlignRight | Qt::AlignBottom;
        case Alignment::General:
            break;
    }
    double key = 0;
    return (sortKeyOf(grid.text(row, col), key) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= grid_.rows() || index.column() >= grid_.cols()) return {};
    const Cell& cell = grid_.cell(index.row(), index.column());
    const bool fixed = grid_.isFixed(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            if (role == Qt::ToolTipRole && cell.text.empty()) return {};
            return shownText(cell.text);
        case Qt::BackgroundRole:
            if (cell.back != colours::kNone) return qColourOf(cell.back);
            return qColourOf(fixed ? colours::kLightGrey : colours::kWhite);
        case Qt::ForegroundRole:
            return qColourOf(cell.fore);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(cellAlignment(grid_, index.row(), index.column()));
        case Qt::FontRole:
            if (cell.italic || cell.bold) {
                QFont font;
                font.setItalic(cell.italic);
                font.setBold(cell.bold);
                return font;
            }
            return {};
        case TextStyleRole:
            return static_cast<int>(cell.style);
        case BarPercentRole:
            if (cell.barPercent >= 0) return cell.barPercent;
            return {};
        case FixedCellRole:
            return fixed;
        default:
            return {};
    }
}

}  // namespace zb::grid

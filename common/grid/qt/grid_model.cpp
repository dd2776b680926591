// The item model of a grid description; see grid_model.h.
#include "common/grid/qt/grid_model.h"

#include <QFont>

#include "common/format/number_format.h"

namespace zb::grid {

// Serves a grid description to Qt views as item data and turns the user's edits back into changes
// of it. Views read through data, headerData and flags, which consult grid_ afresh on each call.
// An edit arrives at setData, becomes a CellEntry and goes through enter, which asks the checker
// before anything is stored. Replacing the description raises generation_, which lets enter notice
// that the checker itself swapped the grid.
QColor qColourOf(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), grid_(0, 0) {}

void GridModel::setDescription(GridDescription grid) {
    ++generation_;
    // Has to run while grid_ still holds the old description, since the checker carried over is
    // read from it.
    if (!grid.hasChecker() && grid_.hasChecker()) grid.setChecker(grid_.checker());
    // Read before the move below, which leaves grid without dependable contents.
    editable_ = grid.anyEditable();
    const bool sameShape = grid.rows() == grid_.rows() && grid.cols() == grid_.cols();
    if (sameShape) {
        grid_ = std::move(grid);
        // An empty grid has no cell to name: the last index would be row -1 or column -1.
        if (grid_.rows() > 0 && grid_.cols() > 0) {
            emit dataChanged(index(0, 0), index(grid_.rows() - 1, grid_.cols() - 1));
            emit headerDataChanged(Qt::Horizontal, 0, grid_.cols() - 1);
            emit headerDataChanged(Qt::Vertical, 0, grid_.rows() - 1);
        }
    } else {
        // The swap must lie between begin and end, so that views drop their indexes of the old
        // shape before they ask about the new one.
        beginResetModel();
        grid_ = std::move(grid);
        endResetModel();
    }
    // Sent in both cases, and only once grid_ is in place, because a listener reads the new
    // description from it.
    emit geometryChanged();
}

void GridModel::setText(int row, int col, const std::string& text) {
    grid_.setText(row, col, text);
    emit dataChanged(index(row, col), index(row, col));
}

void GridModel::setCell(int row, int col, Cell cell) {
    grid_.cell(row, col) = std::move(cell);
    emit dataChanged(index(row, col), index(row, col));
}

void GridModel::setChecker(std::function<EntryCheck(const CellEntry&)> check) {
    grid_.setChecker(std::move(check));
}

EntryCheck GridModel::enter(const CellEntry& entry) {
    // Compared only for equality with the count after the check, so the counter may wrap round.
    const unsigned before = generation_;
    const EntryCheck check = grid_.checkEntry(entry);
    // A checker that handed over a new description has shown the entry
    // itself; the new description is not written over.
    if (generation_ == before && check.accepted) {
        grid_.storeEntry(entry, check);
        emit dataChanged(index(entry.row, entry.col), index(entry.row, entry.col));
    }
    // A refusal is reported even when the checker has replaced the description; only the storing
    // depends on generation_.
    if (!check.accepted)
        emit entryRefused(entry.row, entry.col, QString::fromStdString(check.message), check.reopen);
    return check;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= grid_.rows() || index.column() >= grid_.cols())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!grid_.isEditable(index.row(), index.column())) return f;
    // A tick cell is not also made editable, so no text editor opens over its box.
    if (grid_.cell(index.row(), index.column()).tick != Tick::None) return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= grid_.rows() || index.column() >= grid_.cols()) return false;
    // Only one of text and ticked is filled in below, by role; the other keeps its empty or false
    // value.
    CellEntry entry{index.row(), index.column(), {}, false};
    if (role == Qt::CheckStateRole)
        entry.ticked = value.toInt() == Qt::Checked;
    else if (role == Qt::EditRole)
        entry.text = value.toString().toStdString();
    else
        return false;
    // True means the checker accepted the entry, also when nothing was stored because a new
    // description had arrived.
    return enter(entry).accepted;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const auto& headings = orientation == Qt::Horizontal ? grid_.colHeadings() : grid_.rowHeadings();
    // Without headings the sections keep the model's usual numbers: the view
    // hides them, and a column fitted to its texts is no narrower than they.
    if (headings.empty()) return QAbstractTableModel::headerData(section, orientation, role);
    // There may be fewer headings than sections; the sections beyond them stay blank.
    if (section < 0 || section >= static_cast<int>(headings.size())) return {};
    if (role == Qt::DisplayRole) return shownText(headings[static_cast<std::size_t>(section)]);
    return {};  // placed as the header places its sections
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.rows();
}
int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.cols();
}

QString shownText(const std::string& text) {
    // The pair must be replaced first: with single carriage returns done first, "a\r\nb" would
    // become "a\n\nb" and show an empty line.
    return QString::fromStdString(text)
        .replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

Qt::Alignment cellAlignment(const GridDescription& grid, int row, int col) {
    // Fixed rows ignore the column's alignment, while fixed columns below them follow it.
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
    // Only the yes or no of sortKeyOf matters here; the key it fills in is not used.
    double key = 0;
    return (sortKeyOf(grid.text(row, col), key) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= grid_.rows() || index.column() >= grid_.cols()) return {};
    const Cell& cell = grid_.cell(index.row(), index.column());
    const bool fixed = grid_.isFixed(index.row(), index.column());
    switch (role) {
        case Qt::EditRole:
            // The stored text with its own line ends, unlike the display text, which passes
            // through shownText.
            return QString::fromStdString(cell.text);
        case Qt::CheckStateRole:
            // No value at all means no tick box; an unticked box is a value of its own.
            if (cell.tick == Tick::None) return {};
            return cell.tick == Tick::Ticked ? Qt::Checked : Qt::Unchecked;
        case ChoicesRole: {
            if (cell.choices.empty()) return {};
            QStringList choices;
            for (const std::string& c : cell.choices)
                choices << QString::fromStdString(c);
            return choices;
        }
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // A tip of the cell's own wins; otherwise the cell's text serves as the tooltip, and
            // an empty cell has none.
            if (role == Qt::ToolTipRole && !cell.tip.empty()) return QString::fromStdString(cell.tip);
            if (role == Qt::ToolTipRole && cell.text.empty()) return {};
            return shownText(cell.text);
        case Qt::BackgroundRole:
            if (cell.back != colours::kNone) return qColourOf(cell.back);
            // No value leaves the cell to the view's own background. Fixed cells do not take this
            // way and turn grey unless they have a colour of their own.
            if (!fixed && grid_.viewBackground()) return {};
            return qColourOf(fixed ? colours::kLightGrey : colours::kWhite);
        case Qt::ForegroundRole:
            return qColourOf(cell.fore);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(cellAlignment(grid_, index.row(), index.column()));
        case Qt::FontRole:
            if (cell.italic || cell.bold) {
                // Only italic and bold are set on this font, so its family and size can still be
                // taken from the view's font when the two are resolved.
                QFont font;
                font.setItalic(cell.italic);
                font.setBold(cell.bold);
                return font;
            }
            return {};
        case TextStyleRole:
            return static_cast<int>(cell.style);
        case BarPercentRole:
            // A negative percentage marks a cell without a bar; 0 is still a bar, with nothing
            // filled.
            if (cell.barPercent >= 0) return cell.barPercent;
            return {};
        case FixedCellRole:
            return fixed;
        default:
            return {};
    }
}

}  // namespace zb::grid

#include "ui/result_table_model.h"

#include "ui/thumbnail_loader.h"

namespace velto {

ResultTableModel::ResultTableModel(std::shared_ptr<const ResultRows> rows, QObject* parent, ThreadStarter startThread)
    : QAbstractTableModel(parent), rows_(std::move(rows)), tasks_(*this, std::move(startThread))
{
    sorted_ = std::make_shared<const RowOrder>(SortedRows(*rows_, -1, false));
    visible_ = sorted_;
}

int ResultTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(visible_->size());
}

int ResultTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_->table->fieldCount()) + firstFieldColumn();
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int field = index.column() - firstFieldColumn();
    if (field < 0) {
        const QPixmap* thumbnail = role == Qt::DecorationRole ? thumbnails_->thumbnail(recordAt(index.row())) : nullptr;
        return thumbnail && !thumbnail->isNull() ? QVariant(*thumbnail) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    return rows_->cellText(recordAt(index.row()), field);
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int field = section - firstFieldColumn();
    if (field < 0 && role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return QString();  // the thumbnails need no heading
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || field < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return rows_->table->fields()[static_cast<std::size_t>(field)].name;
}

void ResultTableModel::showThumbnails(ThumbnailLoader* loader)
{
    beginResetModel();
    loader->setParent(this);
    thumbnails_ = loader;
    endResetModel();
    // A thumbnail that arrives is drawn where its row is shown, if it is.
    connect(loader, &ThumbnailLoader::decoded, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
    });
}

void ResultTableModel::sort(int column, Qt::SortOrder order)
{
    // The thumbnails' column has no order: the run's order.
    sortField_ = column < firstFieldColumn() ? -1 : column - firstFieldColumn();
    descending_ = order == Qt::DescendingOrder;
    sortStale_ = true;
    arrange();
}

void ResultTableModel::setFilterText(const QString& text)
{
    if (text == filter_)
        return;
    filter_ = text;
    arrange();
}

std::size_t ResultTableModel::memoryBytes() const
{
    std::size_t bytes = rows_->table->memoryBytes() + sorted_->capacity() * sizeof(std::int32_t);
    if (visible_ != sorted_)
        bytes += visible_->capacity() * sizeof(std::int32_t);
    return bytes;
}

// The work goes to a thread with what it needs (the rows are shared and never change), and
// its outcome is shown only if no later request came meanwhile. A filter alone keeps the
// order worked out before, unless a sort is still on its way.
void ResultTableModel::arrange()
{
    const quint64 request = ++pending_;
    const bool resort = sortStale_;
    struct Arranged {
        std::shared_ptr<const RowOrder> sorted;
        std::shared_ptr<const RowOrder> visible;
    };
    auto work = [rows = rows_, sorted = resort ? nullptr : sorted_, field = sortField_, descending = descending_,
                 filter = filter_]() mutable {
        if (!sorted)
            sorted = std::make_shared<const RowOrder>(SortedRows(*rows, field, descending));
        auto visible = filter.isEmpty() ? sorted : std::make_shared<const RowOrder>(RowsHolding(*rows, *sorted, filter));
        return Arranged{std::move(sorted), std::move(visible)};
    };
    tasks_.run(std::move(work), [this, request](Arranged outcome) {
        if (request != pending_)
            return;
        beginResetModel();
        sorted_ = std::move(outcome.sorted);
        visible_ = std::move(outcome.visible);
        shown_ = request;
        sortStale_ = false;  // the latest request sorted anew whenever the order was stale
        endResetModel();
        emit arranged();
    });
}

}  // namespace velto

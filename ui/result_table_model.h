#pragma once

#include "ui/background_tasks.h"
#include "ui/result_rows.h"

#include <QAbstractTableModel>

#include <memory>

namespace velto {

class ThumbnailLoader;

// The results window's table: one row per record line, one column per field of the line (as
// the header line names them), each cell the field's value as it is saved, without the CSV
// quoting. A sort by a column and a filter on any text are worked out on a thread of their
// own, so a large result never keeps the window from answering; the rows shown change
// when the new order is ready, and a later request overtakes an earlier one. With thumbnails,
// the first column shows each photograph's thumbnail and the fields follow it.
class ResultTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    ResultTableModel(std::shared_ptr<const ResultRows> rows, QObject* parent = nullptr,
                     ThreadStarter startThread = StartDetachedThread);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column below 0 is the run's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Puts a column of thumbnails from the loader, which the model takes, before the fields.
    // The model shows the thumbnails the loader has; it asks for none.
    void showThumbnails(ThumbnailLoader* loader);
    ThumbnailLoader* thumbnails() const { return thumbnails_; }
    // The column of the first field: 1 behind the thumbnails, else 0.
    int firstFieldColumn() const { return thumbnails_ ? 1 : 0; }

    // Shows only the rows that hold the text in any column, regardless of letter case; an
    // empty text shows every row.
    void setFilterText(const QString& text);

    // Whether a sort or a filter is still being worked out.
    bool arranging() const { return pending_ != shown_; }
    qsizetype totalRows() const { return rows_->rowCount(); }
    // The record row shown at a row of the table, and its photograph's path and folder.
    qsizetype recordAt(int row) const { return (*visible_)[static_cast<std::size_t>(row)]; }
    NativePath photoPath(int row) const { return rows_->table->photoPath(recordAt(row)); }
    NativePath folderPath(int row) const { return rows_->table->folderPath(recordAt(row)); }
    // The bytes the table takes beside the lines: the places of the values and the orders.
    std::size_t memoryBytes() const;

signals:
    // The rows of the latest sort and filter are shown.
    void arranged();

private:
    void arrange();

    std::shared_ptr<const ResultRows> rows_;
    ThumbnailLoader* thumbnails_ = nullptr;
    BackgroundTasks tasks_;
    int sortField_ = -1;
    bool descending_ = false;
    QString filter_;
    std::shared_ptr<const RowOrder> sorted_;   // every row, in the order of the sort
    std::shared_ptr<const RowOrder> visible_;  // the rows shown: sorted_, or those the filter keeps
    bool sortStale_ = false;                   // a sort was asked for that no shown order has followed yet
    quint64 pending_ = 0;                      // the latest request
    quint64 shown_ = 0;                        // the request whose rows are shown
};

}  // namespace velto

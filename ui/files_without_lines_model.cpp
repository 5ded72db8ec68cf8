/*
 * Serves the files that gave no line to a Qt table view, one row per file, reading path and reason
 * from files_ on each request. The list is constant, so the row count never changes.
 */
#include "ui/files_without_lines_model.h"

namespace velto {

namespace {

enum ListColumn { kPath, kReason, kListColumnCount };

}  // namespace

FilesWithoutLinesModel::FilesWithoutLinesModel(FilesWithoutLines files, QObject* parent)
    : QAbstractTableModel(parent), files_(std::move(files))
{
}

// The table is flat: a valid parent is a cell, and cells have no children.
int FilesWithoutLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(files_.size());
}

int FilesWithoutLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kListColumnCount;
}

QVariant FilesWithoutLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // The tooltip repeats the cell's text, so one cut off by a narrow column can still be read.
    return index.column() == kPath ? files_.path(index.row()).text : files_.reasonText(index.row());
}

QVariant FilesWithoutLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == kPath ? QStringLiteral("パス") : QStringLiteral("理由");
}

}  // namespace velto

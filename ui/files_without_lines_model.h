#pragma once

#include "run/files_without_lines.h"

#include <QAbstractTableModel>

namespace velto {

// The files of a run that gave no line, as a table of two columns, "パス" and "理由". A row's
// texts are made when the view asks for them, so a list of many thousand files costs no
// text until it is scrolled to.
class FilesWithoutLinesModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    FilesWithoutLinesModel(FilesWithoutLines files, QObject* parent = nullptr);

    const FilesWithoutLines& files() const { return files_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const FilesWithoutLines files_;
};

}  // namespace velto

/*
 * Keeps the table's cells in one flat array, row after row, beside one last-write time and one
 * photograph per row. Rows share folder paths through an index into folders_, which add() extends
 * and photoPath() and folderPath() follow.
 */
#include "run/result_table.h"

namespace velto {

void ResultTable::add(const RecordCells& cells, const TargetLists& targets, qsizetype target)
{
    // Exactly fields_.size() spans go in per row, since span() finds a cell at row * fieldCount()
    // + field.
    for (std::size_t field = 0; field < fields_.size(); ++field)
        spans_.push_back(field < cells.count ? cells.spans[field] : CellSpan{});
    lastWrites_.push_back(cells.lastWrite);
    const TargetFile& file = targets.FileList[static_cast<std::size_t>(target)];
    // Comparing with the last folder alone is enough because the file list is grouped by folder.
    if (file.folder != lastTargetFolder_) {
        lastTargetFolder_ = file.folder;
        folders_.push_back(targets.FolderList[static_cast<std::size_t>(file.folder)].path);
    }
    photos_.push_back({static_cast<qsizetype>(folders_.size()) - 1, file.name});
}

void ResultTable::clear()
{
    spans_.clear();
    lastWrites_.clear();
    photos_.clear();
    folders_.clear();
    // No folder has number -1, so the next add() stores its path afresh.
    lastTargetFolder_ = -1;
}

NativePath ResultTable::photoPath(qsizetype row) const
{
    const Photo& photo = photos_[static_cast<std::size_t>(row)];
    return folders_[static_cast<std::size_t>(photo.folder)].child(photo.name);
}

const NativePath& ResultTable::folderPath(qsizetype row) const
{
    return folders_[static_cast<std::size_t>(photos_[static_cast<std::size_t>(row)].folder)];
}

}  // namespace velto

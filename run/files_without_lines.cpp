/*
 * Keeps the files that gave no line, storing a folder's path once for neighbouring files and
 * building full paths and reason texts only on request.
 */
#include "run/files_without_lines.h"

#include <algorithm>

namespace velto {

void FilesWithoutLines::add(const TargetLists& targets, qsizetype target, NoLineReason reason, int detail)
{
    const TargetFile& file = targets.FileList[static_cast<std::size_t>(target)];
    Data& d = *d_;  // shared no more
    // Targets in folders 0, 0, 2 store two paths, and their files get the folder indexes 0, 0, 1.
    if (file.folder != d.lastTargetFolder) {
        d.lastTargetFolder = file.folder;
        d.folders.push_back(targets.FolderList[static_cast<std::size_t>(file.folder)].path);
    }
    d.files.push_back({static_cast<qsizetype>(d.folders.size()) - 1, file.name, reason, detail});
}

qsizetype FilesWithoutLines::count(NoLineReason reason) const
{
    // Reading through the const d_ does not detach, so counting leaves a shared list shared.
    const std::vector<File>& files = d_->files;
    return std::count_if(files.begin(), files.end(), [reason](const File& file) { return file.reason == reason; });
}

NativePath FilesWithoutLines::path(qsizetype i) const
{
    return d_->folders[static_cast<std::size_t>(file(i).folder)].child(file(i).name);
}

QString FilesWithoutLines::reasonText(qsizetype i) const
{
    return NoLineReasonText(file(i).reason, file(i).detail);
}

}  // namespace velto

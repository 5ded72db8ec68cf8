/*
 * Joins folder and name twice, as bytes and as text; for a folder "/" the path begins with "//".
 */
#include "run/target_path.h"

namespace velto {

NativePath TargetPath(const TargetLists& targets, qsizetype i)
{
    const TargetFile& file = targets.FileList[static_cast<std::size_t>(i)];
    const NativePath& folder = targets.FolderList[static_cast<std::size_t>(file.folder)].path;
    return {folder.bytes + '/' + file.name.bytes, folder.text + QLatin1Char('/') + file.name.text};
}

}  // namespace velto

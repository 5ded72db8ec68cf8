/*
 * Finds a target's folder through its decimal index entry and opens the file under the joined
 * path.
 */
#include "extract/target_file.h"

namespace velto {

qsizetype TargetFolderIndex(const TargetLists& targets, qsizetype i)
{
    return targets.FileFolderIndex[i].toLongLong();
}

ReadOnlyFile OpenTarget(const TargetLists& targets, qsizetype i)
{
    return ReadOnlyFile(targets.FolderList.value(TargetFolderIndex(targets, i)) + QLatin1Char('/') +
                        targets.FileNameList[i]);
}

}  // namespace velto

#include "run/target_path.h"

namespace velto {

NativePath TargetPath(const TargetLists& targets, qsizetype i)
{
    const qsizetype folder = targets.FileFolderIndex.value(i).toLongLong();
    return {targets.FolderBytes.value(folder) + '/' + targets.FileNameBytes.value(i),
            targets.FolderList.value(folder) + QLatin1Char('/') + targets.FileNameList.value(i)};
}

}  // namespace velto

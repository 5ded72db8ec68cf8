#pragma once

#include <QStringList>

namespace velto {

// The run's input: parallel lists naming the target files.
// FolderList holds each folder once; FileNameList the names without folder, grouped by
// folder in FolderList order; FileFolderIndex, one entry per name, the decimal FolderList
// index of the name's folder ("0", "0", "1", …, never decreasing, growing by one per group).
struct TargetLists {
    QStringList FolderList;
    QStringList FileFolderIndex;
    QStringList FileNameList;

    void clear()
    {
        FolderList.clear();
        FileFolderIndex.clear();
        FileNameList.clear();
    }
};

}  // namespace velto

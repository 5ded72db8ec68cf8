#pragma once

#include "platform/native_path.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <vector>

namespace velto {

// The run's input: parallel lists naming the target files.
// FolderList holds each folder once; FileNameList the names without folder, grouped by
// folder in FolderList order; FileFolderIndex, one entry per name, the decimal FolderList
// index of the name's folder ("0", "0", "1", …, never decreasing, growing by one per group).
// These are the texts the columns and messages show. FolderBytes and FileNameBytes stand
// beside FolderList and FileNameList, entry for entry, with the bytes that open the files.
struct TargetLists {
    QStringList FolderList;
    QStringList FileFolderIndex;
    QStringList FileNameList;
    QList<QByteArray> FolderBytes;
    QList<QByteArray> FileNameBytes;

    // Adds a folder's group of names behind the groups already there.
    void appendFolder(const NativePath& folder, const std::vector<NativePath>& names)
    {
        const QString index = QString::number(FolderList.size());
        FolderList.append(folder.text);
        FolderBytes.append(folder.bytes);
        for (const NativePath& name : names) {
            FileNameList.append(name.text);
            FileNameBytes.append(name.bytes);
            FileFolderIndex.append(index);
        }
    }

    void clear()
    {
        FolderList.clear();
        FileFolderIndex.clear();
        FileNameList.clear();
        FolderBytes.clear();
        FileNameBytes.clear();
    }
};

}  // namespace velto

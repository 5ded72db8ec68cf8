/*
 * Joins a target's folder and name twice, as bytes and as text, preferring stored bytes to encoded
 * text.
 */
#include "extract/target_path.h"

#include <QFile>

namespace velto {

namespace {

QByteArray BytesOf(const QList<QByteArray>& bytes, const QStringList& texts, qsizetype i)
{
    // The position decides, not emptiness: with 2 stored entries, i = 2 falls back to the encoded
    // text.
    return i < bytes.size() ? bytes.value(i) : QFile::encodeName(texts.value(i));
}

}  // namespace

NativePath TargetPath(const TargetLists& targets, qsizetype i)
{
    const qsizetype folder = targets.FileFolderIndex.value(i).toLongLong();
    const QByteArray folderBytes = BytesOf(targets.FolderBytes, targets.FolderList, folder);
    const QByteArray nameBytes = BytesOf(targets.FileNameBytes, targets.FileNameList, i);
    return {folderBytes + '/' + nameBytes, targets.FolderList.value(folder) + QLatin1Char('/') + targets.FileNameList.value(i)};
}

}  // namespace velto

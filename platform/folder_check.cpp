/*
 * Both checks count an empty path or a failed status call as no folder; they differ only in how a
 * final symbolic link is treated.
 */
#include "platform/folder_check.h"

#include <QFile>

#include <sys/stat.h>

namespace velto {

bool IsExistingFolder(const QString& path)
{
    struct stat status {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsPlainFolder(const QString& path)
{
    struct stat status {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace velto

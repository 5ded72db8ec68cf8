/*
 * A failed stat, as on a dangling link, counts as no folder.
 */
#include "folders/folder_check.h"

#include <sys/stat.h>

namespace velto {

bool IsExistingFolder(const QByteArray& path)
{
    struct stat status {};
    return !path.isEmpty() && ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace velto

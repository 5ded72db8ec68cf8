/*
 * Takes HOME only when it is an absolute path, then the folder of the real user's account, and
 * failing both the root.
 */
#include "folders/home_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace velto {

QByteArray HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return QByteArray(home);
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
        return QByteArray(account->pw_dir);
    return QByteArrayLiteral("/");
}

}  // namespace velto

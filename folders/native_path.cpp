#include "folders/native_path.h"

#include "text/name_text.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include <sys/stat.h>

namespace velto {

NativePath NativePath::fromBytes(QByteArray bytes)
{
    QString text = PathText(bytes);
    return {std::move(bytes), std::move(text)};
}

NativePath NativePath::child(const NativePath& name) const
{
    if (bytes.endsWith('/'))
        return {bytes + name.bytes, text + name.text};
    return {bytes + '/' + name.bytes, text + QLatin1Char('/') + name.text};
}

QByteArray AbsoluteCleanPath(const QByteArray& path)
{
    if (path.isEmpty())
        return path;
    QByteArray absolute = path;
    if (!path.startsWith('/')) {
        // The current folder's own bytes: Qt's current path is text and may have lost them.
        // When the current folder has gone, the path stays relative.
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (!error)
            absolute = QByteArray::fromStdString(current.native()) + '/' + path;
    }
    // Latin-1 turns each byte into one character and back, so Qt's cleaning, which looks
    // only at "/" and ".", leaves every other byte as it was.
    return QDir::cleanPath(QString::fromLatin1(absolute)).toLatin1();
}

QByteArray FolderOfPath(const QByteArray& path)
{
    const std::unique_ptr<char, decltype(&std::free)> canonical(::realpath(path.constData(), nullptr), &std::free);
    if (!canonical)
        return {};
    QByteArray folder(canonical.get());
    struct stat status {};
    if (::stat(folder.constData(), &status) != 0)
        return {};
    if (!S_ISDIR(status.st_mode))
        folder.truncate(std::max<qsizetype>(folder.lastIndexOf('/'), 1));
    return folder;
}

}  // namespace velto

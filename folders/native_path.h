#pragma once

#include <QByteArray>
#include <QString>

namespace velto {

// A file or folder name, or a whole path, as the file system knows it (its bytes, which open
// it) and as the user reads it (its text, see PathText). Both are kept side by side: the
// bytes are never made again from the text, which may not lead back to them.
struct NativePath {
    QByteArray bytes;
    QString text;

    static NativePath fromBytes(QByteArray bytes);

    // The entry called name inside this folder; no second separator behind a folder that
    // already ends in one (the root).
    NativePath child(const NativePath& name) const;

    friend bool operator==(const NativePath&, const NativePath&) = default;
};

// The path made absolute (against the current folder) and clean: no "." names, no empty
// names, ".." taken back with the name before it, no separator at the end but for the root.
// An empty path stays empty.
QByteArray AbsoluteCleanPath(const QByteArray& path);

// The folder a dropped or given path means: the path itself when it is a folder, else the
// folder that holds it; made canonical (no symbolic link, "." or ".." on the way), so that a
// folder tree that never opens links can reach it. Empty when no such folder exists.
QByteArray FolderOfPath(const QByteArray& path);

}  // namespace velto

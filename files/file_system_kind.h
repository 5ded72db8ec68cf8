#pragma once

#include <QByteArray>

namespace velto {

// Who answers a file system's requests. Local: the kernel's own storage (a disk, memory);
// the ring serves their reads itself, many in one trip to the kernel. Served: something the
// request travels to, a server across the network (NFS, SMB, 9P, Ceph, AFS) or a FUSE
// process; the kernel hands each of the ring's requests there to a worker thread of its own.
enum class FileSystemKind { Local, Served };

// The kind of the file system that holds path; Local where it cannot be told.
FileSystemKind FileSystemKindOf(const QByteArray& path);

}  // namespace velto

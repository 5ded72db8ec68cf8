#include "files/file_system_kind.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <sys/vfs.h>

namespace velto {

namespace {

// The f_type of statfs for file systems whose requests travel to a server or a process
// (the values of the kernel's linux/magic.h, some of which older headers lack).
constexpr std::array<std::uint32_t, 9> kServedFileSystems = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x65735546,  // FUSE (sshfs, rclone, gvfs and the like)
    0x01021997,  // 9P
    0x00C36400,  // Ceph
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
};

}  // namespace

FileSystemKind FileSystemKindOf(const QByteArray& path)
{
    struct statfs status {};
    if (statfs(path.constData(), &status) != 0)
        return FileSystemKind::Local;
    const auto type = static_cast<std::uint32_t>(status.f_type);  // 32 bits wide on some machines
    const bool served = std::find(kServedFileSystems.begin(), kServedFileSystems.end(), type) != kServedFileSystems.end();
    return served ? FileSystemKind::Served : FileSystemKind::Local;
}

}  // namespace velto

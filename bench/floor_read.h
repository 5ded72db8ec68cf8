#pragma once

#include <string>
#include <vector>

namespace velto::bench {

// A folder and the names of the files in it, as the bytes that open them.
struct FolderFiles {
    std::string folder;
    std::vector<std::string> names;
};

// The floor every reader pays, as a plain folder walk pays it: each folder opened once, each
// file opened relative to its folder's descriptor (openat), its first 64 KiB read in one call,
// closed. Returns the number of bytes read, so that the work cannot be optimised away.
long long FloorRead(const std::vector<FolderFiles>& folders);

// The same with each file opened by its whole path, so that the kernel looks up every folder
// of the path again for every file: the floor the figures were quoted against before, kept
// as a reference.
long long FullPathFloorRead(const std::vector<std::string>& paths);

// Asks the kernel to drop the files' cached pages, so that the next read comes from the disk.
void EvictFromPageCache(const std::vector<std::string>& paths);

}  // namespace velto::bench

#pragma once

#include <string>
#include <vector>

namespace velto::bench {

// The floor every reader pays: open, read the first 64 KiB in one call, close. Returns the
// number of bytes read, so that the work cannot be optimised away.
long long FloorRead(const std::vector<std::string>& paths);

// Asks the kernel to drop the files' cached pages, so that the next read comes from the disk.
void EvictFromPageCache(const std::vector<std::string>& paths);

}  // namespace velto::bench

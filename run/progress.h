#pragma once

#include <cstdint>
#include <optional>

namespace velto {

// The progress bar's position over a run of fileCount files. It moves only when the projected
// position lies more than 4 points beyond the last one: roughly every 5 points in a long run,
// once per file in a short one.
class ProgressMeter {
public:
    explicit ProgressMeter(std::int64_t fileCount) : fileCount_(fileCount) {}

    // The new position before file index i, or nothing when the bar stays where it is.
    std::optional<int> positionBefore(std::int64_t i);

private:
    std::int64_t fileCount_;
    std::int64_t last_ = 0;
};

}  // namespace velto

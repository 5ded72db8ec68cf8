#pragma once

#include "run/record_outcome.h"

#include <QtGlobal>

namespace velto {

// Reads a target file by its index into its record line, or the reason it gave none. A run
// reads through one of these per thread, so an implementation keeps its buffers to itself and
// needs no lock.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // A file that cannot be opened gives its reason like any other file without a line; what
    // nothing foresees (no memory left) is thrown.
    virtual RecordOutcome read(qsizetype index) = 0;
};

}  // namespace velto

#pragma once

#include <QString>

namespace velto {

// Gives the record line of a target file by its index. A run reads through one of these per
// thread, so an implementation keeps its buffers to itself and needs no lock.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // The file's record line, or the empty text when it yields none. Throws what reading
    // the file raises (UserError when it cannot be opened).
    virtual QString recordLine(qsizetype index) = 0;
};

}  // namespace velto

#pragma once

#include <QString>

namespace velto {

// A file that gave no line, as the workbook's second sheet lists it.
struct NoLineEntry {
    QString path;
    QString reason;
};

}  // namespace velto

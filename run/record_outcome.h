#pragma once

#include "output/record_row.h"

#include <QString>

#include <cstdint>

namespace velto {

// Why a target file gave no record line.
enum class NoLineReason : std::uint8_t {
    NoExif,         // no Exif data where its format keeps it
    NoChosenValue,  // Exif data, but none of the chosen columns' values in it
    Damaged,        // its reader gave up where a structure does not fit (detail: the DamageKind)
    CannotOpen,     // it could not be opened (detail: the system's errno)
    Vanished,       // it was listed, but was gone when the run came to open it
};

// What reading one target file gave: its record line and the line's fields, or why it gave none.
struct RecordOutcome {
    QString line;  // empty when the file gave no line
    RecordRow row;
    NoLineReason reason = NoLineReason::NoExif;
    int detail = 0;
};

}  // namespace velto

#pragma once

#include "exif/exif_values.h"
#include "options/columns.h"
#include "output/record_line.h"
#include "output/record_row.h"

#include <vector>

namespace velto {

// The row of the record line BuildRecordLine makes of the same values; an empty row when the
// photograph gave nothing wanted.
RecordRow BuildRecordRow(const ExifValues& values, const LineFormat& format, const FileColumns& file);

// What kind of value each field of a row holds, in line order.
enum class FieldKind { Text, ShootingDate, TimeStamp };
std::vector<FieldKind> RowFieldKinds(const std::vector<Column>& columns, bool splitLatitudeLongitude);

}  // namespace velto

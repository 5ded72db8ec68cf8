/*
 * Refills a field reader's buffer from its current position, stopping at the end of its bounds.
 */
#include "formats/field_reader.h"

#include <algorithm>

namespace velto {

void FieldReader::fill()
{
    bufferStart_ = position_;
    bufferLength_ = std::min<std::int64_t>(sizeof buffer_, end_ - position_);
    file_.seek(position_);
    file_.read(buffer_, static_cast<std::size_t>(bufferLength_));
}

}  // namespace velto

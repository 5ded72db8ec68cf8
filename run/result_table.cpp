#include "run/result_table.h"

namespace velto {

void ResultTable::add(const RecordCells& cells)
{
    for (std::size_t field = 0; field < fields_.size(); ++field)
        spans_.push_back(field < cells.count ? cells.spans[field] : CellSpan{});
    lastWrites_.push_back(cells.lastWrite);
}

void ResultTable::clear()
{
    spans_.clear();
    lastWrites_.clear();
}

}  // namespace velto

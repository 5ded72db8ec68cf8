/*
 * Splits the joined text at each U+0000 into views of it, valid only while this row lives
 * unchanged.
 */
#include "output/record_row.h"

namespace velto {

std::vector<QStringView> RecordRow::fields() const
{
    std::vector<QStringView> texts;
    qsizetype start = 0;
    for (qsizetype end = fields_.indexOf(QChar()); end >= 0; end = fields_.indexOf(QChar(), start)) {
        texts.push_back(QStringView(fields_).sliced(start, end - start));
        start = end + 1;
    }
    return texts;
}

}  // namespace velto

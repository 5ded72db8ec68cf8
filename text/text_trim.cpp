/*
 * Moves an index inward from either end; in an all-blank text they meet, giving an empty text.
 */
#include "text/text_trim.h"

namespace velto {

QString TrimmedText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() < 33)
        ++begin;
    while (end > begin && text[end - 1].unicode() < 33)
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace velto

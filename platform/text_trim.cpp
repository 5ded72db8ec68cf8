/*
 * Narrows two indexes from both ends; all-blank text leaves them equal, which gives an empty
 * string.
 */
#include "platform/text_trim.h"

namespace velto {

QString TrimmedText(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() < 33)
        ++begin;
    while (end > begin && text[end - 1].unicode() < 33)
        --end;
    return text.sliced(begin, end - begin).toString();
}

}  // namespace velto

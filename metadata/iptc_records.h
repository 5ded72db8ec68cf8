#pragma once

#include <QByteArrayView>
#include <QString>

namespace velto {

// The IPTC texts that can stand for a title or an author, each trimmed; empty when absent.
struct IptcValues {
    QString objectName;  // 2:05
    QString caption;     // 2:120, Caption/Abstract
    QString byline;      // 2:80, the first By-line

    friend bool operator==(const IptcValues&, const IptcValues&) = default;
};

// Reads a run of IPTC records (0x1C, record, dataset, 16-bit big-endian length, data), the
// first of each wanted dataset counting. The reading ends at the end of the bytes, or at the
// first record that has an extended length, does not fit, or does not start with 0x1C; what
// was read before it is kept. A text ends at its first zero byte; at most kMaxIptcTextBytes
// of it are taken, less a UTF-8 character that this cap cuts in two. It is UTF-8 when record 1:90 says so (ESC % G) or when it holds bytes of
// 0x80 and above that are strictly valid UTF-8, else Windows-1252.
IptcValues ReadIptcRecords(QByteArrayView records);

}  // namespace velto

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace velto {

// The inflated form of zlib data (a zlib header, deflate data and its checksum), or nothing
// when the data is damaged, ends before its stream does, or inflates to more than
// kMaxPacketBytes. Inflating stops one byte past that bound, so data that would inflate to
// far more (a "zip bomb") costs no more than that. Bytes behind the end of the stream are not
// examined.
std::optional<QByteArray> InflateZlib(QByteArrayView compressed);

}  // namespace velto

#pragma once

#include <QByteArrayView>

#include <optional>

namespace velto {

// The data of the first Photoshop resource block with id 0x0404, which holds the IPTC
// records, in a run of blocks: the payloads of a JPEG's "Photoshop 3.0" APP13 segments behind
// that signature, joined in file order (writers split a long resource over several segments).
// A block is "8BIM", a 16-bit big-endian id, a name (a length byte and that many bytes,
// padded to an even size together), a 32-bit big-endian data size, and the data, padded to
// an even size. The search ends, with nothing, at the end of the run or at a block that does
// not start with "8BIM" or does not fit. The result points into the given bytes.
std::optional<QByteArrayView> FindIptcResource(QByteArrayView resources);

}  // namespace velto

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace velto {

// Whether a PNG iTXt chunk's data starts with the keyword of an XMP packet,
// "XML:com.adobe.xmp", and the zero byte that ends it.
bool IsXmpTextChunk(QByteArrayView chunkData);

// The XMP packet in the data of an iTXt chunk with that keyword: behind the keyword come a
// compression flag, a compression method, a language tag and a translated keyword (the last
// two ending in a zero byte), then the text. Flag 0: the text is the packet; flag 1 with
// method 0: the text is zlib data and the packet is its inflated form. Nothing when the
// keyword differs, the layout is cut short, the flag or method is another, the data does not
// inflate, or the packet is larger than kMaxPacketBytes.
std::optional<QByteArray> XmpPacketOfTextChunk(QByteArrayView chunkData);

}  // namespace velto

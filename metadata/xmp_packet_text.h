#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace velto {

// The text of an XMP packet, as UTF-8, from the bytes a photograph or a sidecar file holds:
// UTF-8, or UTF-16 or UTF-32 when the bytes start with that byte-order mark (the mark left out).
// The packet ends at its first zero character, or right after its closing
// `<?xpacket end=...?>` instruction when that comes first; what follows (the zero bytes or
// stale bytes that phones and cameras leave) is never decoded. Nothing when the bytes are
// more than kMaxPacketBytes, or when the packet is not strictly valid in its encoding (shortest
// forms only, no surrogates, nothing above U+10FFFF).
std::optional<QByteArray> XmpPacketUtf8(QByteArrayView stored);

// Whether XmpPacketUtf8 reads the bytes as UTF-8: they start with no UTF-16 or UTF-32
// byte-order mark. ASCII text then stands in them byte for byte.
bool IsUtf8Packet(QByteArrayView stored);

}  // namespace velto

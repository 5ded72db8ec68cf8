#pragma once

#include <QByteArray>

#include <optional>

namespace velto {

// The bytes of a small regular file, opened read-only by its path's bytes, or nothing when
// it cannot be opened or read, is no regular file, or holds more than maxBytes. Unlike a
// photograph's, a failure here never ends a run: such a file only adds to what a photograph
// holds.
std::optional<QByteArray> ReadWholeFile(const QByteArray& path, qint64 maxBytes);

}  // namespace velto

// libFuzzer entry: one input is the bytes of one photograph, read the way a run reads a file
// (the reader of its format, the directory walk, field formatting, record line) from memory.
// The byte before the last picks the file name, so every reader is reached: JPEG, TIFF, ORF,
// RW2, HEIF, CR3, JPEG XL, PNG, WebP, RAF. Besides the sanitizers' findings, a record line that
// is not a row of the expected number of quoted fields stops the fuzzer like a crash. The
// option set the input picks is read a second time with titles and authors beyond Exif, the
// input its own sidecar file: that line must keep every field of the first one but an empty
// title or author. The same bytes then go to the readers of XMP and IPTC, which take any
// bytes, and to the search for the Exif thumbnail the photograph carries, whose bytes must lie in the input,
// within the limit, and begin as a JPEG file.

#include "formats/exif_thumbnail.h"
#include "fuzz/fuzz_read.h"
#include "fuzz/line_shape.h"
#include "fuzz/metadata_read.h"
#include "fuzz/option_sets.h"
#include "text/locale_formats.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const velto::LocaleFormats& Japanese()
{
    static const velto::LocaleFormats formats = velto::LocaleFormats::forLocale(
        QLocale(QLocale::Japanese, QLocale::Japan));
    return formats;
}

[[noreturn]] void Stop(const char* what, const QString& line)
{
    std::fprintf(stderr, "%s: %s\n", what, line.toUtf8().constData());
    std::abort();
}

QString ReadAndCheck(velto::PhotoRecordReader& reader, const velto::ColumnOptions& options, const std::uint8_t* data,
                     std::size_t size)
{
    const QString line = velto::fuzz::ReadPhotograph(reader, options, data, size);
    if (!line.isEmpty() && velto::fuzz::CountFields(line) != velto::fuzz::ExpectedFields(options))
        Stop("a record line that is not the expected number of quoted fields", line);
    return line;
}

// Titles and authors beyond Exif only fill a title or an author that Exif left empty, and
// never take a line away.
void CheckBeyondExif(const velto::ColumnOptions& options, const QString& exifOnly, const QString& beyond)
{
    if (exifOnly.isEmpty())
        return;
    if (beyond.isEmpty())
        Stop("titles beyond Exif took the line away", exifOnly);
    const QStringList before = *velto::fuzz::Fields(exifOnly);
    const QStringList after = *velto::fuzz::Fields(beyond);
    const std::vector<bool> fillable = velto::fuzz::TitleOrAuthorFields(options);
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] != after[i] && !(fillable[static_cast<std::size_t>(i)] && before[i].isEmpty()))
            Stop("titles beyond Exif changed a field", exifOnly + QStringLiteral(" -> ") + beyond);
    }
}

void CheckThumbnail(const std::uint8_t* data, std::size_t size)
{
    velto::MemorySource photograph(data, size);
    const QByteArray thumbnail = velto::ReadEmbeddedThumbnail(photograph);
    if (thumbnail.isEmpty())
        return;
    const auto length = static_cast<std::size_t>(thumbnail.size());
    if (length > static_cast<std::size_t>(velto::kLargestThumbnail) || length > size || !thumbnail.startsWith("\xFF\xD8"))
        Stop("a thumbnail beyond the limit, longer than the input or no JPEG file", QString::number(length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // All eight columns through one reader kept for every input, as a run keeps one for all
    // its files; then the option set the input picks, through a reader of its own, without
    // and with titles beyond Exif.
    static const velto::ColumnOptions allColumns;
    static velto::PhotoRecordReader runReader(allColumns, Japanese());
    ReadAndCheck(runReader, allColumns, data, size);

    const velto::ColumnOptions chosen = velto::fuzz::OptionsForByte(velto::fuzz::LastByte(data, size));
    velto::PhotoRecordReader chosenReader(chosen, Japanese());
    const QString exifOnly = ReadAndCheck(chosenReader, chosen, data, size);

    const velto::ColumnOptions beyond = velto::fuzz::WithXmpIptc(chosen);
    velto::PhotoRecordReader beyondReader(beyond, Japanese());
    CheckBeyondExif(chosen, exifOnly, ReadAndCheck(beyondReader, beyond, data, size));

    velto::fuzz::ReadMetadata(data, size);
    CheckThumbnail(data, size);
    return 0;
}

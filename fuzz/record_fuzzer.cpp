// libFuzzer entry: one input is the bytes of one photograph, read the way a run reads a file
// (the reader of its format, the directory walk, field formatting, record line) from memory.
// The byte before the last picks the file name, so every reader is reached: JPEG, TIFF, ORF,
// RW2, HEIF, CR3, JPEG XL, PNG, WebP, RAF. Besides the sanitizers' findings, a record line that
// is not a row of the expected number of quoted fields stops the fuzzer like a crash. The same
// bytes then go to the readers of XMP and IPTC, which take any bytes.

#include "fuzz/fuzz_read.h"
#include "fuzz/line_shape.h"
#include "fuzz/metadata_read.h"
#include "fuzz/option_sets.h"
#include "platform/locale_formats.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const velto::LocaleFormats& Japanese()
{
    static const velto::LocaleFormats formats =
        velto::LocaleFormats::forLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    return formats;
}

void ReadAndCheck(velto::PhotoRecordReader& reader, const velto::ColumnOptions& options, const std::uint8_t* data,
                  std::size_t size)
{
    const QString line = velto::fuzz::ReadPhotograph(reader, options, data, size);
    if (!line.isEmpty() && velto::fuzz::CountFields(line) != velto::fuzz::ExpectedFields(options)) {
        std::fprintf(stderr, "a record line that is not %d quoted fields: %s\n", velto::fuzz::ExpectedFields(options),
                     line.toUtf8().constData());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // All eight columns through one reader kept for every input, as a run keeps one for all
    // its files; then the option set the input picks, through a reader of its own.
    static const velto::ColumnOptions allColumns;
    static velto::PhotoRecordReader runReader(allColumns, Japanese());
    ReadAndCheck(runReader, allColumns, data, size);

    const velto::ColumnOptions chosen = velto::fuzz::OptionsForByte(velto::fuzz::LastByte(data, size));
    velto::PhotoRecordReader chosenReader(chosen, Japanese());
    ReadAndCheck(chosenReader, chosen, data, size);

    velto::fuzz::ReadMetadata(data, size);
    return 0;
}

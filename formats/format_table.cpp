#include "formats/format_table.h"

#include "formats/cr3_reader.h"
#include "formats/heif_reader.h"
#include "formats/iso_boxes.h"
#include "formats/jpeg_metadata.h"
#include "formats/jpeg_xl_reader.h"
#include "formats/png_reader.h"
#include "formats/raf_reader.h"
#include "formats/segment_walk.h"
#include "formats/tiff_file_reader.h"
#include "formats/webp_reader.h"
#include "metadata/sidecar_names.h"

#include <cstring>

namespace velto {

namespace {

constexpr std::int64_t kFirstBlock = FirstBlock::kUsual;
// A JPEG file's Exif segment stands first, and most photographs' values lie within its first
// page: with the file's pages cached, every further byte of a first read costs a copy and
// nothing else, so a JPEG file's first read takes one page, and a segment that runs past it
// costs one read more.
constexpr std::int64_t kJpegFirstBlock = 4 * 1024;
// Phones keep a HEIF file's Exif item right behind its "meta" box and the first image data,
// just past 16 KiB: one larger read at the start costs less than two on a cold disk.
constexpr std::int64_t kHeifFirstBlock = FirstBlock::kLargest;

constexpr FormatRow kFormats[] = {
    {PhotoFormat::Jpeg, ".jpg .jpeg", kJpegFirstBlock, HasJpegSignature, ReadJpegPhotograph, FindJpegPhotographMetadata},
    {PhotoFormat::Tiff, ".tif .tiff .dng .cr2 .nef .nrw .arw .srf .sr2 .pef .srw .erf .3fr .fff .iiq .mos .mef .dcr .kdc",
     kFirstBlock, HasTiffSignature, ReadTiffPhotograph, FindTiffMetadata},
    {PhotoFormat::OlympusRaw, ".orf", kFirstBlock, HasOlympusRawSignature, ReadTiffPhotograph, FindTiffMetadata},
    {PhotoFormat::PanasonicRaw, ".rw2 .rwl .raw", kFirstBlock, HasPanasonicRawSignature, ReadTiffPhotograph,
     FindTiffMetadata},
    {PhotoFormat::Heif, ".heic .heif .hif .avif", kHeifFirstBlock, StartsWithFileTypeBox, ReadHeifPhotograph,
     FindHeifMetadata},
    {PhotoFormat::CanonCr3, ".cr3", kFirstBlock, StartsWithFileTypeBox, ReadCr3Photograph, FindCr3Metadata},
    {PhotoFormat::JpegXl, ".jxl", kFirstBlock, HasJpegXlSignature, ReadJpegXlPhotograph, FindJpegXlMetadata},
    {PhotoFormat::Png, ".png", kFirstBlock, HasPngSignature, ReadPngPhotograph, FindPngMetadata},
    {PhotoFormat::WebP, ".webp", kFirstBlock, HasWebPSignature, ReadWebPPhotograph, FindWebPMetadata},
    {PhotoFormat::FujifilmRaf, ".raf", kFirstBlock, HasRafSignature, ReadRafPhotograph, FindRafMetadata},
};

// The longest extension in the table, dot included.
constexpr std::size_t kLongestExtension = 5;

// Whether the blank-separated list holds the extension as one of its words.
bool ListHolds(const char* list, const char* extension, std::size_t length)
{
    for (const char* word = list; *word != '\0';) {
        const std::size_t wordLength = std::strcspn(word, " ");
        if (wordLength == length && std::memcmp(word, extension, length) == 0)
            return true;
        word += wordLength;
        word += std::strspn(word, " ");
    }
    return false;
}

bool IsPhotographName(const char* name, std::size_t length)
{
    return IsTargetName(name, length, TargetKinds::AllFormats);
}

bool IsJpegName(const char* name, std::size_t length)
{
    return IsTargetName(name, length, TargetKinds::JpegOnly);
}

// IsTargetName for the given kinds, as a listing takes it.
PhotoNameTest TargetNameTest(TargetKinds kinds)
{
    return kinds == TargetKinds::AllFormats ? IsPhotographName : IsJpegName;
}

}  // namespace

std::span<const FormatRow> FormatTable()
{
    return kFormats;
}

const FormatRow* FormatRowOfExtension(QByteArrayView name)
{
    // The extension from the last dot, in lower case: only ASCII letters are folded,
    // whatever the locale. A dot further back than the longest extension names none.
    const char* chars = name.data();
    const auto length = static_cast<std::size_t>(name.size());
    std::size_t dot = length;  // behind the dot, once found
    while (dot > 0 && chars[dot - 1] != '.' && length - dot + 1 < kLongestExtension)
        --dot;
    if (dot == 0 || chars[dot - 1] != '.')
        return nullptr;
    char extension[kLongestExtension] = {};
    const std::size_t extensionLength = length - dot + 1;
    for (std::size_t i = 0; i < extensionLength; ++i) {
        const char c = chars[dot - 1 + i];
        extension[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (const FormatRow& row : kFormats) {
        if (ListHolds(row.extensions, extension, extensionLength))
            return &row;
    }
    return nullptr;
}

const FormatRow& FormatRowOrJpeg(QByteArrayView name)
{
    const FormatRow* row = FormatRowOfExtension(name);
    return row ? *row : FormatTable().front();
}

bool IsTargetName(const char* name, std::size_t length, TargetKinds kinds)
{
    const FormatRow* row = FormatRowOfExtension(QByteArrayView(name, static_cast<qsizetype>(length)));
    return row && (kinds == TargetKinds::AllFormats || row->format == PhotoFormat::Jpeg);
}

PhotoListing ListTargetFiles(const QByteArray& folder, TargetKinds kinds)
{
    return ListPhotoFiles(folder, TargetNameTest(kinds), IsSidecarName);
}

PhotoEntryGatherer TargetGatherer(TargetKinds kinds)
{
    return {TargetNameTest(kinds), IsSidecarName};
}

}  // namespace velto

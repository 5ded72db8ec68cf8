/*
 * Maps a file name to a photo format by its extension alone, without opening the file.
 * PhotoFormatOfName cuts out and lowers the extension and looks it up in a fixed table;
 * IsTargetName narrows that answer to the kinds asked for.
 */
#include "platform/photo_formats.h"

#include <cstring>

namespace velto {

namespace {

struct Extension {
    // Must be lower case, since only the file name's letters are folded before the comparison.
    const char* suffix;  // lower case, with its dot
    PhotoFormat format;
};

constexpr Extension kExtensions[] = {
    {".jpg", PhotoFormat::Jpeg},          {".jpeg", PhotoFormat::Jpeg},
    {".tif", PhotoFormat::Tiff},          {".tiff", PhotoFormat::Tiff},
    {".dng", PhotoFormat::Tiff},          {".cr2", PhotoFormat::Tiff},
    {".nef", PhotoFormat::Tiff},          {".nrw", PhotoFormat::Tiff},
    {".arw", PhotoFormat::Tiff},          {".srf", PhotoFormat::Tiff},
    {".sr2", PhotoFormat::Tiff},          {".pef", PhotoFormat::Tiff},
    {".srw", PhotoFormat::Tiff},          {".erf", PhotoFormat::Tiff},
    {".3fr", PhotoFormat::Tiff},          {".fff", PhotoFormat::Tiff},
    {".iiq", PhotoFormat::Tiff},          {".mos", PhotoFormat::Tiff},
    {".mef", PhotoFormat::Tiff},          {".dcr", PhotoFormat::Tiff},
    {".kdc", PhotoFormat::Tiff},          {".orf", PhotoFormat::OlympusRaw},
    {".rw2", PhotoFormat::PanasonicRaw},  {".rwl", PhotoFormat::PanasonicRaw},
    {".raw", PhotoFormat::PanasonicRaw},  {".heic", PhotoFormat::Heif},
    {".heif", PhotoFormat::Heif},         {".hif", PhotoFormat::Heif},
    {".avif", PhotoFormat::Heif},         {".cr3", PhotoFormat::CanonCr3},
    {".jxl", PhotoFormat::JpegXl},        {".png", PhotoFormat::Png},
    {".webp", PhotoFormat::WebP},         {".raf", PhotoFormat::FujifilmRaf},
};

// The longest extension in the table, dot included.
constexpr std::size_t kLongestSuffix = 5;

}  // namespace

std::optional<PhotoFormat> PhotoFormatOfName(const char* name, std::size_t length)
{
    // The extension from the last dot, in lower case: only ASCII letters are folded,
    // whatever the locale. A dot further back than the longest extension names none.
    std::size_t dot = length;  // behind the dot, once found
    // Steps back at most four characters, which bounds the suffix at five bytes. "a.jpeg" (length
    // 6) stops with dot at 2, a suffix of 6 - 2 + 1 = 5; "photo.backup" stops at 8 without meeting
    // a dot and has no format.
    while (dot > 0 && name[dot - 1] != '.' && length - dot + 1 < kLongestSuffix)
        --dot;
    if (dot == 0 || name[dot - 1] != '.')
        return std::nullopt;
    // Holds no terminator when the suffix fills it, so the lookup compares by length. A longer
    // extension in the table needs kLongestSuffix raised with it.
    char suffix[kLongestSuffix] = {};
    const std::size_t suffixLength = length - dot + 1;
    for (std::size_t i = 0; i < suffixLength; ++i) {
        const char c = name[dot - 1 + i];
        suffix[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (const Extension& extension : kExtensions) {
        if (std::strlen(extension.suffix) == suffixLength && std::memcmp(suffix, extension.suffix, suffixLength) == 0)
            return extension.format;
    }
    return std::nullopt;
}

bool IsTargetName(const char* name, std::size_t length, TargetKinds kinds)
{
    const std::optional<PhotoFormat> format = PhotoFormatOfName(name, length);
    // A name without a known format is no target, whatever the kinds.
    return format && (kinds == TargetKinds::AllFormats || *format == PhotoFormat::Jpeg);
}

}  // namespace velto

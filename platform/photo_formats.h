#pragma once

#include <cstddef>
#include <optional>

namespace velto {

// The file formats whose Exif data the program reads, one per reader. The name's extension
// decides the format.
enum class PhotoFormat {
    Jpeg,          // .jpg .jpeg
    Tiff,          // TIFF and the TIFF-based raw files
    OlympusRaw,    // .orf: TIFF, or the Olympus signatures
    PanasonicRaw,  // .rw2 .rwl .raw: TIFF, or the Panasonic signature
    Heif,          // .heic .heif .hif .avif
    CanonCr3,
    JpegXl,
    Png,
    WebP,
    FujifilmRaf,
};

// Which files of a folder are targets: JPEG files only, or every photograph of a known format.
enum class TargetKinds { JpegOnly, AllFormats };

// The format that a file name's extension names, ignoring the case of ASCII letters; none
// for any other name. The name is taken as bytes, whatever they are.
std::optional<PhotoFormat> PhotoFormatOfName(const char* name, std::size_t length);

// Whether a file of that name is a target of the given kinds.
bool IsTargetName(const char* name, std::size_t length, TargetKinds kinds);

}  // namespace velto

#pragma once

#include "formats/photo_reading.h"
#include "options/column_options.h"
#include "formats/photo_listing.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <span>

namespace velto {

// The file formats whose Exif data the program reads, one row of the format table each.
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

// Everything the program knows of one format. Adding a format means a reader file of
// formats/ and a row of the table.
struct FormatRow {
    PhotoFormat format;
    const char* extensions;  // lower case, each with its dot, separated by blanks
    std::int64_t firstBlock;  // how much its reader wants a file's first read to take
    SignatureTest hasSignature;
    FormatReader read;
    MetadataFinder findMetadata;  // where its XMP packet and IPTC records are
};

// Every format, JPEG first.
std::span<const FormatRow> FormatTable();

// The row of the format that a file name's extension names, ignoring the case of ASCII
// letters; nullptr for any other name. The name is taken as bytes, whatever they are.
const FormatRow* FormatRowOfExtension(QByteArrayView name);

// The row that reads a file of that name: its extension's, or JPEG's for any other name.
const FormatRow& FormatRowOrJpeg(QByteArrayView name);

// Whether a file of that name is a target of the given kinds: a JPEG name, or with all
// formats the name of any format in the table.
bool IsTargetName(const char* name, std::size_t length, TargetKinds kinds);

// The target files of one folder, of the given kinds (ListPhotoFiles with IsTargetName), and
// the names of the XMP sidecar files beside them (IsSidecarName).
PhotoListing ListTargetFiles(const QByteArray& folder, TargetKinds kinds);

// What gathers the same listing from a folder's entries one at a time.
PhotoEntryGatherer TargetGatherer(TargetKinds kinds);

}  // namespace velto

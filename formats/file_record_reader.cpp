#include "formats/file_record_reader.h"

#include "exif/directory_walk.h"
#include "formats/cr3_reader.h"
#include "formats/heif_reader.h"
#include "formats/jpeg_xl_reader.h"
#include "formats/png_reader.h"
#include "formats/raf_reader.h"
#include "formats/segment_walk.h"
#include "formats/signature.h"
#include "formats/tiff_file_reader.h"
#include "formats/webp_reader.h"
#include "platform/extent_source.h"

#include <algorithm>
#include <vector>

namespace velto {

namespace {

constexpr std::uint8_t kStartOfImage[] = {0xFF, 0xD8};

// Phones keep a HEIF file's Exif item right behind its "meta" box and the first image data,
// just past 16 KiB: one larger read at the start costs less than two on a cold disk.
std::int64_t FirstBlockOf(PhotoFormat format)
{
    return format == PhotoFormat::Heif ? ReadOnlyStream::kLargestFirstBlock : ReadOnlyStream::kFirstBlock;
}

}  // namespace

PhotoFormat FormatOfFileName(QByteArrayView name)
{
    return PhotoFormatOfName(name.data(), static_cast<std::size_t>(name.size())).value_or(PhotoFormat::Jpeg);
}

std::optional<ExifValues> FileRecordReader::read(ByteSource& photograph, QByteArrayView name)
{
    PhotoFormat format = FormatOfFileName(name);
    file_.attach(photograph, FirstBlockOf(format));
    // Cameras save JPEG files under raw names too.
    if (format != PhotoFormat::Jpeg && HasBytesAt(file_, 0, kStartOfImage))
        format = PhotoFormat::Jpeg;
    return readFormat(format);
}

std::optional<ExifValues> FileRecordReader::readFormat(PhotoFormat format)
{
    std::optional<TiffBlock> block;
    switch (format) {
    case PhotoFormat::Tiff:
    case PhotoFormat::OlympusRaw:
    case PhotoFormat::PanasonicRaw: {
        // The whole file is the block: the walk reads it where it stands, never all of it.
        if (!HasTiffSignature(file_, format))
            return std::nullopt;
        file_.seek(0);
        FileOrderReader file(file_);
        return ReadExifRecord(file, file_.size(), wanted_);
    }
    case PhotoFormat::FujifilmRaf: {
        const std::optional<FileExtent> preview = FindRafPreview(file_);
        if (!preview)
            return std::nullopt;
        ExtentSource source(file_, {&*preview, 1});
        block_.attach(source);
        return ReadJpegRecord(block_, wanted_);
    }
    case PhotoFormat::CanonCr3:
        return readBlocks(FindCr3Blocks(file_));
    case PhotoFormat::Heif:
        block = FindHeifExifBlock(file_);
        break;
    case PhotoFormat::JpegXl:
        block = FindJpegXlExifBlock(file_);
        break;
    case PhotoFormat::Png:
        block = FindPngExifBlock(file_);
        break;
    case PhotoFormat::WebP:
        block = FindWebPExifBlock(file_);
        break;
    case PhotoFormat::Jpeg:
        return ReadJpegRecord(file_, wanted_);
    }
    if (!block)
        return std::nullopt;
    // A block that lies beyond what is in memory is read in one go.
    if (!block->empty())
        file_.expectReadsUntil(block->back().offset + block->back().length);
    ExtentSource source(file_, *block);
    block_.attach(source);
    block_.expectReadsUntil(block_.size());
    FileOrderReader file(block_);
    return ReadExifRecord(file, block_.size(), wanted_);
}

std::optional<ExifValues> FileRecordReader::readBlocks(std::span<const FileExtent> blocks)
{
    if (blocks.empty())
        return std::nullopt;
    // The blocks stand close together: one read from the first to the last.
    file_.expectReadsUntil(blocks.back().offset + blocks.back().length);
    std::vector<ExtentSource> sources;
    sources.reserve(blocks.size());
    std::vector<ByteSource*> walked;
    for (const FileExtent& block : blocks) {
        sources.emplace_back(file_, std::span(&block, 1));
        walked.push_back(&sources.back());
    }
    return ReadExifRecordOfBlocks(block_, walked, wanted_);
}

}  // namespace velto

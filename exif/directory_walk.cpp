#include "exif/directory_walk.h"

#include "exif/directory_entries.h"
#include "exif/tiff_header.h"
#include "exif/tiff_values.h"
#include "text/text_trim.h"

#include <array>

namespace velto {

namespace {

enum Tag : std::uint16_t {
    kGpsLatitudeRef = 0x0001,
    kGpsLatitude = 0x0002,
    kGpsLongitudeRef = 0x0003,
    kGpsLongitude = 0x0004,
    kImageDescription = 0x010E,
    kModel = 0x0110,
    kDateTime = 0x0132,
    kArtist = 0x013B,
    kExifPointer = 0x8769,
    kGpsPointer = 0x8825,
    kDateTimeOriginal = 0x9003,
    kDateTimeDigitized = 0x9004,
    kUserComment = 0x9286,
    kXpTitle = 0x9C9B,
    kXpComment = 0x9C9C,
    kXpAuthor = 0x9C9D,
};

constexpr std::uint16_t kSignedRationalType = 10;
// IFD0 and at most two sub-directories.
constexpr std::size_t kMaxDirectories = 3;

// Whether the Exif and GPS pointers of a directory name further directories to read.
enum class Pointers { Followed, PassedOver };

bool IsPreferredDate(std::uint16_t tag, DatePriority datePriority)
{
    return (datePriority == DatePriority::PreferOriginal && tag == kDateTimeOriginal) ||
           (datePriority == DatePriority::PreferDigitized && tag == kDateTimeDigitized) ||
           datePriority == DatePriority::PreferModified;
}

// What the walk still looks for. A value is done once it is found (the date once the
// preferred tag gave it), or from the start when it is not wanted.
struct Capture {
    explicit Capture(const NotWantedFlags& notWanted, ExifValues& capturedInto)
        : values(capturedInto), TitleDone(notWanted.Title), DateDone(notWanted.Date), LatitudeDone(notWanted.Place),
          LongitudeDone(notWanted.Place), ModelDone(notWanted.Model), AuthorDone(notWanted.Author)
    {
        values.RecordFound = notWanted.all();
    }

    ExifValues& values;
    QString XpTitle;  // XPTitle or XPComment, the title of last resort
    bool TitleDone;
    bool DateDone;
    bool LatitudeDone;
    bool LongitudeDone;
    bool ModelDone;
    bool AuthorDone;

    bool allDone() const
    {
        return TitleDone && DateDone && ModelDone && AuthorDone && LatitudeDone && LongitudeDone &&
               values.RecordFound;
    }
};

// Walks the directories entry by entry, capturing the wanted values.
class DirectoryWalk {
public:
    DirectoryWalk(FileOrderReader& file, std::int64_t segmentEnd, DatePriority datePriority, Capture& capture,
                  Pointers pointers = Pointers::Followed)
        : file_(file), segmentEnd_(segmentEnd), datePriority_(datePriority), capture_(capture),
          values_(capture.values), pointers_(pointers)
    {
    }

    // Says whether a directory after the last one read may still be read: nothing stopped
    // the walk, neither everything wanted being done nor a directory ending behind the end.
    bool run()
    {
        readHeader();
        for (std::size_t index = 0; index < directoryCount_; ++index) {
            const std::int64_t end = readDirectory(directories_[index]);
            if (capture_.allDone() || end > segmentEnd_)
                return false;
        }
        return true;
    }

private:
    void readHeader()
    {
        tiffBase_ = file_.position();
        const TiffHeader header = ReadTiffHeader(file_.stream(), tiffBase_);  // 42 is not examined
        file_.LittleEndianFile = header.littleEndian();
        // The walk takes every offset for a signed number, this one too.
        addDirectory(static_cast<std::int32_t>(header.firstDirectory));
    }

    void addDirectory(std::int32_t offset)
    {
        // A pointer met when the list is full (a repeated or looping pointer) is passed over.
        if (directoryCount_ < kMaxDirectories)
            directories_[directoryCount_++] = tiffBase_ + offset;
    }

    // Reads one directory and returns the position behind its last entry. Stops early, with
    // everything done, as soon as nothing more is wanted.
    std::int64_t readDirectory(std::int64_t position)
    {
        return ForEachDirectoryEntry(file_, position, [this](std::uint16_t tag) {
            handleTag(tag);
            return !capture_.allDone();
        });
    }

    void handleTag(std::uint16_t tag)
    {
        switch (tag) {
        case kGpsLatitudeRef:
            if (!capture_.LatitudeDone)
                captureHemisphere(values_.Latitude, "N", "S");
            break;
        case kGpsLongitudeRef:
            if (!capture_.LongitudeDone)
                captureHemisphere(values_.Longitude, "E", "W");
            break;
        case kGpsLatitude:
            if (!capture_.LatitudeDone)
                captureLatitude();
            break;
        case kGpsLongitude:
            if (!capture_.LongitudeDone)
                captureLongitude();
            break;
        case kImageDescription:
        case kUserComment:
            if (!capture_.TitleDone)
                captureText(tag == kUserComment ? readUserComment() : readText(), values_.Title, capture_.TitleDone);
            break;
        case kModel:
            if (!capture_.ModelDone)
                captureText(readText(), values_.Model, capture_.ModelDone);
            break;
        case kArtist:
            if (!capture_.AuthorDone)
                captureText(readText(), values_.Author, capture_.AuthorDone);
            break;
        case kXpAuthor:
            if (!capture_.AuthorDone)
                captureText(ReadUtf16Text(file_, tiffBase_), values_.Author, capture_.AuthorDone);
            break;
        case kDateTime:
        case kDateTimeOriginal:
        case kDateTimeDigitized:
            if (!capture_.DateDone)
                captureDate(tag, readText());
            break;
        case kExifPointer:
        case kGpsPointer:
            if (pointers_ == Pointers::Followed) {
                file_.moveBy(6);  // type and count, not examined
                addDirectory(file_.read32());
            }
            break;
        case kXpTitle:
        case kXpComment:
            if (!capture_.TitleDone && capture_.XpTitle.isEmpty())
                capture_.XpTitle = ReadUtf16Text(file_, tiffBase_);
            break;
        default:
            break;
        }
    }

    QString readText() { return ReadSingleByteText(file_, tiffBase_); }

    QString readUserComment()
    {
        file_.moveBy(2);  // the type is not examined
        const std::uint32_t count = file_.readUnsigned32();
        return TrimmedText(ReadAsciiValue(file_, count, tiffBase_));
    }

    void captureText(QString text, QString& value, bool& done)
    {
        if (text.isEmpty())
            return;
        value = std::move(text);
        done = true;
        values_.RecordFound = true;
    }

    // A reference other than the two known letters leaves the hemisphere as it was.
    void captureHemisphere(GpsCoordinate& coordinate, const char* positiveRef, const char* negativeRef)
    {
        const QString ref = readText();
        if (ref == QLatin1String(positiveRef))
            coordinate.hemisphere = Hemisphere::Positive;
        else if (ref == QLatin1String(negativeRef))
            coordinate.hemisphere = Hemisphere::Negative;
    }

    void captureDate(std::uint16_t tag, QString text)
    {
        if (text.isEmpty())
            return;
        values_.ShootingDate = std::move(text);
        capture_.DateDone = IsPreferredDate(tag, datePriority_);
        values_.RecordFound = true;
    }

    // Degrees, minutes and seconds: unsigned, as the tags' RATIONAL type has them, unless the
    // entry says SRATIONAL.
    std::array<Rational, 3> readCoordinate()
    {
        const bool isSigned = file_.read16() == kSignedRationalType;
        file_.moveBy(4);  // the count is not examined
        file_.seek(tiffBase_ + file_.read32());
        const auto readPart = [&]() -> std::int64_t {
            return isSigned ? std::int64_t{file_.read32()} : std::int64_t{file_.readUnsigned32()};
        };
        std::array<Rational, 3> parts;
        for (Rational& part : parts) {
            part.numerator = readPart();
            part.denominator = readPart();
        }
        return parts;
    }

    void captureLatitude()
    {
        values_.Latitude.parts = readCoordinate();
        capture_.LatitudeDone = true;
    }

    // The place is complete once the longitude follows the latitude; any other order is
    // completed when the walk has ended.
    void captureLongitude()
    {
        values_.Longitude.parts = readCoordinate();
        capture_.LongitudeDone = true;
        if (capture_.LatitudeDone)
            values_.RecordFound = true;
    }

    FileOrderReader& file_;
    const std::int64_t segmentEnd_;
    const DatePriority datePriority_;
    Capture& capture_;
    ExifValues& values_;
    const Pointers pointers_;
    std::int64_t tiffBase_ = 0;
    std::array<std::int64_t, kMaxDirectories> directories_{};
    std::size_t directoryCount_ = 0;
};

// What the walk leaves to its end: a place whose pair was never met in order (one of them
// missing, or the longitude first) still counts when a coordinate was read, and the title of
// last resort fills an empty title.
void CompleteCapture(Capture& capture)
{
    ExifValues& values = capture.values;
    if (values.hasPlace())
        values.RecordFound = true;
    if (!capture.TitleDone && !capture.XpTitle.isEmpty()) {
        values.Title = std::move(capture.XpTitle);
        values.RecordFound = true;
    }
}

}  // namespace

ExifValues ReadExifRecord(FileOrderReader& file, std::int64_t SegmentEnd, const ExifWanted& wanted)
{
    ExifValues values;
    Capture capture(wanted.notWanted, values);
    if (!values.RecordFound) {
        DirectoryWalk(file, SegmentEnd, wanted.datePriority, capture).run();
        CompleteCapture(capture);
    }
    return values;
}

ExifValues ReadExifRecordOfBlocks(ReadOnlyStream& stream, std::span<ByteSource* const> blocks,
                                  const ExifWanted& wanted)
{
    ExifValues values;
    Capture capture(wanted.notWanted, values);
    if (!values.RecordFound) {
        for (ByteSource* block : blocks) {
            stream.attach(*block);
            FileOrderReader file(stream);
            if (!DirectoryWalk(file, stream.size(), wanted.datePriority, capture, Pointers::PassedOver).run())
                break;
        }
        CompleteCapture(capture);
    }
    return values;
}

}  // namespace velto

#include "exif/directory_walk.h"

#include "exif/field_format.h"
#include "exif/tiff_values.h"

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
constexpr std::int64_t kEntrySize = 12;
// IFD0 and at most two sub-directories.
constexpr std::size_t kMaxDirectories = 3;

// Whether the Exif and GPS pointers of a directory name further directories to read.
enum class Pointers { Followed, PassedOver };

bool IsPreferredDate(std::uint16_t tag, int datePriority)
{
    return (datePriority == kPreferOriginal && tag == kDateTimeOriginal) ||
           (datePriority == kPreferDigitized && tag == kDateTimeDigitized) || datePriority == kPreferModified;
}

// Walks the directories entry by entry, capturing the wanted values into the state.
class DirectoryWalk {
public:
    DirectoryWalk(FileOrderReader& file, std::int64_t segmentEnd, const RecordSettings& settings, CaptureState& state,
                  Pointers pointers = Pointers::Followed)
        : file_(file), segmentEnd_(segmentEnd), settings_(settings), state_(state), pointers_(pointers)
    {
    }

    // Says whether a directory after the last one read may still be read: nothing stopped
    // the walk, neither everything wanted being done nor a directory ending behind the end.
    bool run()
    {
        readHeader();
        for (std::size_t index = 0; index < directoryCount_; ++index) {
            const std::int64_t end = readDirectory(directories_[index]);
            if (state_.allDone() || end > segmentEnd_)
                return false;
        }
        return true;
    }

private:
    void readHeader()
    {
        tiffBase_ = file_.position();
        std::uint8_t order[2];
        file_.stream().read(order, 2);
        if (order[0] == 'I' && order[1] == 'I')
            file_.LittleEndianFile = true;
        file_.moveBy(2);  // 42, not examined
        addDirectory(file_.read32());
    }

    void addDirectory(std::int32_t offset)
    {
        // A pointer met when the list is full (a repeated or looping pointer) is passed over.
        if (directoryCount_ < kMaxDirectories)
            directories_[directoryCount_++] = tiffBase_ + offset;
    }

    // Reads one directory and returns the position behind its last entry. Stops early, with
    // the state all done, as soon as nothing more is wanted.
    std::int64_t readDirectory(std::int64_t position)
    {
        file_.seek(position);
        const std::uint16_t entryCount = file_.read16();
        const std::int64_t firstEntry = position + 2;
        for (std::int64_t entry = 0; entry < entryCount; ++entry) {
            file_.seek(firstEntry + entry * kEntrySize);
            handleTag(file_.read16());
            if (state_.allDone())
                break;
        }
        return firstEntry + entryCount * kEntrySize;
    }

    void handleTag(std::uint16_t tag)
    {
        switch (tag) {
        case kGpsLatitudeRef:
            if (!state_.LatitudeDone)
                captureHemisphere(state_.LatitudeText, QStringLiteral("北緯"), QStringLiteral("南緯"), "N", "S");
            break;
        case kGpsLongitudeRef:
            if (!state_.LongitudeDone)
                captureHemisphere(state_.LongitudeText, QStringLiteral("東経"), QStringLiteral("西経"), "E", "W");
            break;
        case kGpsLatitude:
            if (!state_.LatitudeDone)
                captureLatitude();
            break;
        case kGpsLongitude:
            if (!state_.LongitudeDone)
                captureLongitude();
            break;
        case kImageDescription:
        case kUserComment:
            if (!state_.TitleDone)
                captureText(tag == kUserComment ? readUserComment() : readText(), state_.TitleText, state_.TitleDone);
            break;
        case kModel:
            if (!state_.ModelDone)
                captureText(readText(), state_.ModelText, state_.ModelDone);
            break;
        case kArtist:
            if (!state_.AuthorDone)
                captureText(readText(), state_.AuthorText, state_.AuthorDone);
            break;
        case kXpAuthor:
            if (!state_.AuthorDone)
                captureText(ReadUtf16Text(file_, tiffBase_), state_.AuthorText, state_.AuthorDone);
            break;
        case kDateTime:
        case kDateTimeOriginal:
        case kDateTimeDigitized:
            if (!state_.DateDone)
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
            if (!state_.TitleDone && state_.XpTitleText.isEmpty()) {
                const QString text = ReadUtf16Text(file_, tiffBase_);
                if (!text.isEmpty())
                    state_.XpTitleText = QuoteField(text);
            }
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
        return TrimControlsAndBlanks(ReadAsciiValue(file_, count, tiffBase_));
    }

    void captureText(const QString& text, QString& field, bool& done)
    {
        if (text.isEmpty())
            return;
        field = QuoteField(text);
        done = true;
        state_.RecordFound = true;
    }

    void captureHemisphere(QString& field, const QString& positiveWord, const QString& negativeWord,
                           const char* positiveRef, const char* negativeRef)
    {
        const QString ref = readText();
        if (ref == QLatin1String(positiveRef))
            field = positiveWord;
        else if (ref == QLatin1String(negativeRef))
            field = negativeWord;
    }

    void captureDate(std::uint16_t tag, const QString& text)
    {
        if (text.isEmpty())
            return;
        state_.DateText = FormatExifDate(text, settings_.options.DateSlash);
        state_.DateDone = IsPreferredDate(tag, settings_.options.DatePriority);
        state_.RecordFound = true;
    }

    // Degrees, minutes and seconds: unsigned, as the tags' RATIONAL type has them, unless the
    // entry says SRATIONAL.
    QString readCoordinate()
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
        state_.CoordinateRead = true;
        return FormatCoordinate(parts[0], parts[1], parts[2], settings_.locale.decimalSeparator);
    }

    void captureLatitude()
    {
        state_.LatitudeText += readCoordinate();
        state_.LatitudeDone = true;
    }

    void captureLongitude()
    {
        state_.LongitudeText += readCoordinate();
        state_.LongitudeDone = true;
        if (state_.LatitudeDone) {
            state_.LatitudeText =
                AssemblePlaceField(state_.LatitudeText, state_.LongitudeText, settings_.options.cbGPS);
            state_.PlaceAssembled = true;
            state_.RecordFound = true;
        }
    }

    FileOrderReader& file_;
    const std::int64_t segmentEnd_;
    const RecordSettings& settings_;
    CaptureState& state_;
    const Pointers pointers_;
    std::int64_t tiffBase_ = 0;
    std::array<std::int64_t, kMaxDirectories> directories_{};
    std::size_t directoryCount_ = 0;
};

// A walk that read a coordinate but never met the pair in order (one of them missing, or the
// longitude first) still gives the place in its normal form; without any coordinate the
// place stays empty, whatever the hemisphere references said.
void CompletePlace(CaptureState& state, bool splitLatitudeLongitude)
{
    if (state.PlaceAssembled)
        return;
    if (state.CoordinateRead) {
        state.LatitudeText = AssemblePlaceField(state.LatitudeText, state.LongitudeText, splitLatitudeLongitude);
        state.RecordFound = true;
    } else {
        state.LatitudeText.clear();
    }
}

// What the walk leaves to its end: the place of a pair never met in order, and the title of
// last resort.
void CompleteCapture(CaptureState& state, const RecordSettings& settings)
{
    CompletePlace(state, settings.options.cbGPS);
    if (!state.TitleDone && !state.XpTitleText.isEmpty()) {
        state.TitleText = state.XpTitleText;
        state.RecordFound = true;
    }
}

}  // namespace

QString ReadExifRecord(FileOrderReader& file, std::int64_t SegmentEnd, const QString& FolderText,
                       const QString& FileName, const RecordSettings& settings)
{
    CaptureState state(settings.notWanted);
    if (!state.RecordFound) {
        DirectoryWalk(file, SegmentEnd, settings, state).run();
        CompleteCapture(state, settings);
    }
    const LineInputs inputs{settings.plan, settings.options.cbGPS, settings.locale, FolderText, FileName,
                            file.stream().lastWriteTime()};
    return BuildRecordLine(state, inputs);
}

QString ReadExifRecordOfBlocks(ReadOnlyStream& stream, std::span<ByteSource* const> blocks, const QString& FolderText,
                               const QString& FileName, const RecordSettings& settings)
{
    CaptureState state(settings.notWanted);
    if (!state.RecordFound) {
        for (ByteSource* block : blocks) {
            stream.attach(*block);
            FileOrderReader file(stream);
            if (!DirectoryWalk(file, stream.size(), settings, state, Pointers::PassedOver).run())
                break;
        }
        CompleteCapture(state, settings);
    }
    const LineInputs inputs{settings.plan, settings.options.cbGPS, settings.locale, FolderText, FileName,
                            blocks.front()->lastWriteTime()};
    return BuildRecordLine(state, inputs);
}

}  // namespace velto

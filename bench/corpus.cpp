/*
 * Makes folders of photographs for benchmarks and lists them back as target lists. A kind's name
 * is first turned into a small set of photographs held in memory, read from sample folders fixed
 * at compile time or built in code. The two writers then cycle through that set, one writing a
 * full copy for each file, the other a hard link to one stored copy of each photograph. An unknown
 * kind or an unreadable sample is thrown as std::runtime_error before anything is written below
 * the root.
 */
#include "bench/corpus.h"

#include "formats/format_table.h"
#include "tests/fixtures/container_builder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace velto::bench {

namespace {

constexpr qint64 kMinimumFileSize = 96 * 1024;
constexpr qint64 kBuiltFileSize = 1024 * 1024;
constexpr int kFilesPerFolder = 100;
constexpr int kTopFolders = 10;

struct Photograph {
    QString extension;
    QByteArray bytes;
};

// Throws when the sample cannot be opened, so that a missing sample stops the benchmark instead of
// quietly changing the mix of files.
QByteArray ReadSample(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read sample " + path.toStdString());
    return file.readAll();
}

std::vector<Photograph> SamplesIn(const QString& folder, const QStringList& masks)
{
    std::vector<Photograph> samples;
    const QDir dir(folder);
    // The order by name fixes which photograph goes to which file number, so two runs over the
    // same samples make the same corpus.
    for (const QString& name : dir.entryList(masks, QDir::Files, QDir::Name))
        samples.push_back({QFileInfo(name).suffix(), ReadSample(dir.filePath(name))});
    // The writers take the file number modulo the number of photographs, so an empty set would
    // mean a division by zero.
    if (samples.empty())
        throw std::runtime_error("no samples in " + folder.toStdString());
    return samples;
}

std::vector<Photograph> JpegSamples()
{
    return SamplesIn(QStringLiteral(VELTO_SAMPLES_DIR), {QStringLiteral("*.jpg")});
}

// Every real camera photograph the project has, JPEG only or of every format, as it is: the
// shared samples and the tests' samples, each file once however many folders hold a copy.
std::vector<Photograph> CameraPhotographs(bool everyFormat)
{
    const QStringList jpegMasks = {"*.jpg", "*.jpeg"};
    const QStringList everyMask = {"*.jpg", "*.jpeg", "*.heic", "*.avif", "*.webp", "*.tif", "*.png"};
    // QDir lists one folder without going below it, so each subfolder has to be named here itself.
    // The masks ignore case by default and match .JPG as well.
    const QString folders[] = {
        QStringLiteral(VELTO_SHARED_SAMPLES_DIR), QStringLiteral(VELTO_SHARED_SAMPLES_DIR "/formats"),
        QStringLiteral(VELTO_SHARED_SAMPLES_DIR "/metadata"), QStringLiteral(VELTO_SAMPLES_DIR),
        QStringLiteral(VELTO_SAMPLES_DIR "/formats")};
    std::vector<Photograph> photographs;
    QSet<QByteArray> seen;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(everyFormat ? everyMask : jpegMasks, QDir::Files, QDir::Name)) {
            Photograph photograph{QFileInfo(name).suffix(), ReadSample(dir.filePath(name))};
            // The digest is of the contents, so copies under different names count as one; the
            // copy met first in the order of the folders gives the extension.
            const QByteArray digest = QCryptographicHash::hash(photograph.bytes, QCryptographicHash::Sha256);
            if (!seen.contains(digest)) {
                seen.insert(digest);
                photographs.push_back(std::move(photograph));
            }
        }
    }
    if (photographs.empty())
        throw std::runtime_error("no camera photographs in " VELTO_SHARED_SAMPLES_DIR " or " VELTO_SAMPLES_DIR);
    return photographs;
}

// Padding behind the end of the photograph, as large camera files carry image data there.
QByteArray Padded(QByteArray bytes, qint64 size)
{
    // Keeps the original bytes while the other array grows: a 40 KiB photograph padded to 96 KiB
    // gets 40 KiB and then 16 KiB of itself appended. One that already has the size stays as it
    // is. The photograph must not be empty, since appending nothing would never end the loop.
    const QByteArray pattern = bytes;
    while (bytes.size() < size)
        bytes.append(pattern.left(size - bytes.size()));
    return bytes;
}

QByteArray FromBytes(const test::Bytes& bytes, qint64 size)
{
    return Padded(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), size);
}

// A photograph of another format with a value for every Exif column, built in code.
Photograph BuiltPhotograph(const QString& kind)
{
    using namespace test;
    const Bytes tiff = EveryValueTiff(ByteOrder::Intel);
    if (kind == QLatin1String("raw")) {
        // As a NEF keeps them: IFD0, then the Exif and GPS directories and their values,
        // then the image data.
        return {QStringLiteral("nef"), FromBytes(tiff, kBuiltFileSize)};
    }
    if (kind == QLatin1String("cr3"))
        return {kind, FromBytes(Cr3WithBlocks(tiff, tiff, tiff), kBuiltFileSize)};
    if (kind == QLatin1String("raf")) {
        // This kind takes its photograph from a real JPEG, so it needs the sample folder even
        // though the container around it is built in code.
        const QByteArray preview = ReadSample(QStringLiteral(VELTO_SAMPLES_DIR "/Canon_40D.jpg"));
        return {kind, FromBytes(RafWithPreview(Bytes(preview.begin(), preview.end())), kBuiltFileSize)};
    }
    if (kind == QLatin1String("png"))
        return {kind, FromBytes(PngWithExif(tiff), kBuiltFileSize)};
    if (kind == QLatin1String("jxl"))
        return {kind, FromBytes(JpegXlWithExif(tiff), kBuiltFileSize)};
    // PhotographsOfKind hands on every name it does not know itself, so a misspelt kind ends here.
    throw std::runtime_error("no corpus of kind " + kind.toStdString());
}

// Tries the kinds that come from sample files first and leaves the rest to BuiltPhotograph. The
// result is never empty, which both writers rely on. A name added to CorpusKinds needs a branch
// here or there.
std::vector<Photograph> PhotographsOfKind(const QString& kind)
{
    if (kind == QLatin1String("generated") || kind == QLatin1String("jpeg")) {
        std::vector<Photograph> samples = JpegSamples();
        for (Photograph& sample : samples)
            sample.bytes = Padded(sample.bytes, kind == QLatin1String("jpeg") ? kBuiltFileSize : kMinimumFileSize);
        return samples;
    }
    if (kind == QLatin1String("camera") || kind == QLatin1String("camera-all"))
        return CameraPhotographs(kind == QLatin1String("camera-all"));
    const QString formats = QStringLiteral(VELTO_SAMPLES_DIR "/formats");
    if (kind == QLatin1String("real")) {
        std::vector<Photograph> samples = JpegSamples();
        for (Photograph& other : SamplesIn(formats, {"*.heic", "*.avif", "*.webp", "*.tif"}))
            samples.push_back(std::move(other));
        return samples;
    }
    const std::pair<const char*, const char*> realSamples[] = {
        {"heic", "*.heic"}, {"avif", "*.avif"}, {"webp", "*.webp"}, {"tiff", "*.tif"}};
    // The kind and the file ending can differ, as with tiff and *.tif, hence the pairs.
    for (const auto& [realKind, mask] : realSamples) {
        if (kind == QLatin1String(realKind))
            return SamplesIn(formats, {QString::fromLatin1(mask)});
    }
    return {BuiltPhotograph(kind)};
}

}  // namespace

QStringList CorpusKinds()
{
    return {"generated", "real", "camera", "camera-all", "jpeg", "heic", "avif", "webp", "tiff", "raw", "cr3", "raf", "png", "jxl"};
}

void MakeCorpus(const QString& root, int fileCount, const QString& kind)
{
    const std::vector<Photograph> photographs = PhotographsOfKind(kind);
    for (int i = 0; i < fileCount; ++i) {
        // File 1234 goes to folder 12 and so to top2/folder0012/IMG_001234, with the extension of
        // its photograph.
        const int folder = i / kFilesPerFolder;
        const QString path = QStringLiteral("%1/top%2/folder%3").arg(root).arg(folder % kTopFolders).arg(folder, 4, 10, QLatin1Char('0'));
        // The first file of each hundred makes the folder, and mkpath makes the missing folders
        // above it too.
        if (i % kFilesPerFolder == 0)
            QDir().mkpath(path);
        const Photograph& photograph = photographs[static_cast<std::size_t>(i) % photographs.size()];
        QFile file(QStringLiteral("%1/IMG_%2.%3").arg(path).arg(i, 6, 10, QLatin1Char('0')).arg(photograph.extension));
        // A file of the same name is overwritten, but files left from a larger corpus below the
        // same root stay and would be listed with the new ones.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(photograph.bytes) < 0)
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
    }
}

void MakeLinkedCorpus(const QString& root, int folderCount, int filesPerFolder, const QString& kind)
{
    const std::vector<Photograph> samples = PhotographsOfKind(kind);
    // Hard links cannot cross file systems, so the stored copies lie below the same root as their
    // links. The leading dot hides the folder from ListCorpus.
    const QString sampleFolder = root + QStringLiteral("/.samples");
    QDir().mkpath(sampleFolder);
    std::vector<QByteArray> samplePaths;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        QFile file(QStringLiteral("%1/%2.%3").arg(sampleFolder).arg(i).arg(samples[i].extension));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(samples[i].bytes) < 0)
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
        samplePaths.push_back(QFile::encodeName(file.fileName()));
    }
    // Counts on across folders, which keeps file names unique in the whole corpus and the
    // photographs in rotation: with 100 files per folder and 12 samples, file 5 of folder 3 is
    // number 305 and links to sample 5.
    int made = 0;
    for (int folder = 0; folder < folderCount; ++folder) {
        const QString path =
            QStringLiteral("%1/top%2/folder%3").arg(root).arg(folder % kTopFolders).arg(folder, 5, 10, QLatin1Char('0'));
        QDir().mkpath(path);
        for (int i = 0; i < filesPerFolder; ++i, ++made) {
            const std::size_t sample = static_cast<std::size_t>(made) % samples.size();
            const QByteArray link = QFile::encodeName(
                QStringLiteral("%1/IMG_%2.%3").arg(path).arg(made, 7, 10, QLatin1Char('0')).arg(samples[sample].extension));
            // link() refuses a name that exists, so a second run over the same root throws. All
            // links share one file's contents: writing through one of them changes the others.
            if (::link(samplePaths[sample].constData(), link.constData()) != 0)
                throw std::runtime_error("cannot link " + link.toStdString());
        }
    }
}

TargetLists ListCorpus(const QString& root)
{
    QStringList folders;
    // Without QDir::Hidden the walk leaves out .samples, whose photographs would otherwise be
    // listed beside their links.
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.append(it.next());
    // The iterator promises no order, so sorting is what makes the list repeatable. The iterator
    // does not return the root itself, which is put in front afterwards.
    folders.sort();
    folders.prepend(root);

    TargetLists targets;
    for (const QString& folder : folders) {
        const PhotoListing listing = ListTargetFiles(QFile::encodeName(folder), TargetKinds::AllFormats);
        // Folders that hold only other folders, such as the top ones, add nothing to the targets.
        if (!listing.names.empty())
            targets.appendFolder(listing.currentFolder, listing.names);
    }
    return targets;
}

}  // namespace velto::bench

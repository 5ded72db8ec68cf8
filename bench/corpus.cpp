#include "bench/corpus.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace velto::bench {

namespace {

constexpr qint64 kMinimumFileSize = 96 * 1024;
constexpr int kFilesPerFolder = 100;
constexpr int kTopFolders = 10;

std::vector<QByteArray> PaddedSamples()
{
    std::vector<QByteArray> samples;
    const QDir dir(QStringLiteral(VELTO_SAMPLES_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read sample " + name.toStdString());
        QByteArray bytes = file.readAll();
        // Padding behind the end-of-image marker, as large camera files carry image data.
        while (bytes.size() < kMinimumFileSize)
            bytes.append(bytes.left(kMinimumFileSize - bytes.size()));
        samples.push_back(bytes);
    }
    if (samples.empty())
        throw std::runtime_error("no samples found");
    return samples;
}

}  // namespace

void MakeCorpus(const QString& root, int fileCount)
{
    const std::vector<QByteArray> samples = PaddedSamples();
    for (int i = 0; i < fileCount; ++i) {
        const int folder = i / kFilesPerFolder;
        const QString path = QStringLiteral("%1/top%2/folder%3").arg(root).arg(folder % kTopFolders).arg(folder, 4, 10, QLatin1Char('0'));
        if (i % kFilesPerFolder == 0)
            QDir().mkpath(path);
        QFile file(QStringLiteral("%1/IMG_%2.jpg").arg(path).arg(i, 6, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(samples[static_cast<std::size_t>(i) % samples.size()]) < 0)
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
    }
}

void MakeLinkedCorpus(const QString& root, int folderCount, int filesPerFolder)
{
    const std::vector<QByteArray> samples = PaddedSamples();
    const QString sampleFolder = root + QStringLiteral("/.samples");
    QDir().mkpath(sampleFolder);
    std::vector<QByteArray> samplePaths;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        QFile file(QStringLiteral("%1/%2.jpg").arg(sampleFolder).arg(i));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(samples[i]) < 0)
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
        samplePaths.push_back(QFile::encodeName(file.fileName()));
    }
    int made = 0;
    for (int folder = 0; folder < folderCount; ++folder) {
        const QString path =
            QStringLiteral("%1/top%2/folder%3").arg(root).arg(folder % kTopFolders).arg(folder, 5, 10, QLatin1Char('0'));
        QDir().mkpath(path);
        for (int i = 0; i < filesPerFolder; ++i, ++made) {
            const QByteArray link = QFile::encodeName(QStringLiteral("%1/IMG_%2.jpg").arg(path).arg(made, 7, 10, QLatin1Char('0')));
            if (::link(samplePaths[static_cast<std::size_t>(made) % samplePaths.size()].constData(), link.constData()) != 0)
                throw std::runtime_error("cannot link " + link.toStdString());
        }
    }
}

TargetLists ListCorpus(const QString& root)
{
    QStringList folders;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.append(it.next());
    folders.sort();
    folders.prepend(root);

    TargetLists targets;
    for (const QString& folder : folders) {
        const QStringList names = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
        if (names.isEmpty())
            continue;
        std::vector<velto::NativePath> nativeNames;
        for (const QString& name : names)
            nativeNames.push_back(velto::NativePath::fromBytes(QFile::encodeName(name)));
        targets.appendFolder(velto::NativePath::fromBytes(QFile::encodeName(folder)), nativeNames);
    }
    return targets;
}

}  // namespace velto::bench

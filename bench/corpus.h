#pragma once

#include "run/target_lists.h"

#include <QString>
#include <QStringList>

namespace velto::bench {

// The corpora velto_bench makes, each of photographs in folders of 100 below 10 top folders:
//   generated  the JPEG samples of tests/samples in turn, each padded to at least 96 KiB so
//              that the floor's 64 KiB read finds 64 KiB to read (the corpus of every figure
//              before other formats were read)
//   real       the real samples as they are, JPEG and every other format (tests/samples and
//              tests/samples/formats), in turn
//   camera     every real camera JPEG file the project has, as it is, not padded: the shared
//              samples (samples/ and samples/metadata/ of the shared folder beside the
//              project) and tests/samples, each distinct file once, in turn
//   camera-all the same for every format: the JPEG files above and the HEIC, AVIF, WebP,
//              TIFF and PNG files of the shared samples and tests/samples/formats
//   one per format:
//     jpeg                     the JPEG samples in turn, padded to 1 MiB
//     heic avif webp tiff      the real sample of that format, as it is
//     raw cr3 raf png jxl      a photograph built in code with every Exif value, padded to
//                              1 MiB (raw: a NEF-like TIFF; raf: a real camera JPEG as its
//                              preview)
//   Every file of a format's corpus but the small WebP, AVIF and TIFF samples is about as
//   large as a photograph from a phone, so that a cold read costs what it costs there.
QStringList CorpusKinds();

// Writes fileCount photographs of the kind below root.
void MakeCorpus(const QString& root, int fileCount, const QString& kind = QStringLiteral("generated"));

// A corpus of the kind's photographs with folderCount folders of filesPerFolder files each
// below 10 top folders, every file a hard link to one of the photographs kept in
// root/.samples, so a corpus of 200,000 files takes the disk of a dozen.
void MakeLinkedCorpus(const QString& root, int folderCount, int filesPerFolder,
                      const QString& kind = QStringLiteral("generated"));

// Lists every photograph below root, of every format, as target lists, folder by folder in a
// fixed order.
TargetLists ListCorpus(const QString& root);

}  // namespace velto::bench

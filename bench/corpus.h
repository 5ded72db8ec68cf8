#pragma once

#include "extract/target_lists.h"

#include <QString>

namespace velto::bench {

// Writes fileCount photographs into nested folders below root (10 top folders, each with
// sub-folders of 100 files). Each is a real camera sample padded to at least 96 KiB, so that
// the floor's 64 KiB read finds 64 KiB to read.
void MakeCorpus(const QString& root, int fileCount);

// The same layout with folderCount folders of filesPerFolder files each, every file a hard link
// to one of the samples kept in root/.samples, so a corpus of 200,000 files takes the disk of
// eight.
void MakeLinkedCorpus(const QString& root, int folderCount, int filesPerFolder);

// Lists every .jpg below root as target lists, folder by folder in a fixed order.
TargetLists ListCorpus(const QString& root);

}  // namespace velto::bench

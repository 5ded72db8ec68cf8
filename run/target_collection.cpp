#include "run/target_collection.h"

#include "folders/folder_tree.h"
#include "formats/format_table.h"

namespace velto {

const QString kSkipNoteLead = QStringLiteral("\r\nなお以下のフォルダは特殊なフォルダのためスキップしました。");

Gathering CollectTargets(const NativePath& chosenFolder, const PhotoListing& chosenFolderListing,
                         bool includeSubfolders, TargetKinds kinds, TargetLists& targets, RunHost& host)
{
    targets.clear();
    if (!chosenFolderListing.names.empty())
        targets.appendFolder(chosenFolder, chosenFolderListing.names, chosenFolderListing.sidecarNames);
    if (!includeSubfolders)
        return {{}, host.stopRequested()};

    Gathering gathering;
    // Each folder is read once: the walk hands its entries to the gatherer on the way.
    PhotoEntryGatherer gatherer = TargetGatherer(kinds);
    const auto gather = [&gatherer](const DirectoryEntries& entries, const dirent& entry) {
        gatherer.consider(entries, entry);
    };
    WalkFolderTree(
        chosenFolder,
        [&](const NativePath& path, std::size_t k, int readError) {
            // Node 0 is the chosen folder itself, listed already. A folder that could not be
            // read is named in the note with its node number; one without targets takes no
            // index.
            if (k == 0) {
                gatherer.forget();
            } else if (readError != 0) {
                gatherer.forget();
                gathering.skipNote += QStringLiteral("\r\n%1[%2]").arg(path.text, QString::number(k));
            } else if (PhotoListing listing = gatherer.take(NativePath::fromBytes(AbsoluteCleanPath(path.bytes))); !listing.names.empty()) {
                targets.appendFolder(listing.currentFolder, listing.names, listing.sidecarNames);
            }
            host.foldersGathered(static_cast<qsizetype>(k + 1));
            gathering.stopped = host.stopRequested();
            return !gathering.stopped;
        },
        gather);

    if (!gathering.skipNote.isEmpty())
        gathering.skipNote.prepend(kSkipNoteLead);
    return gathering;
}

}  // namespace velto

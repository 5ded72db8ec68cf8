#include "run/target_collection.h"

#include "platform/folder_tree.h"
#include "formats/format_table.h"
#include "platform/user_error.h"

namespace velto {

const QString kSkipNoteLead = QStringLiteral("\r\nなお以下のフォルダは特殊なフォルダのためスキップしました。");

namespace {

// Adds node k's targets of the given kinds to the lists, or the node to the skip note when
// it cannot be listed ("[k]").
void collectFolder(const NativePath& path, std::size_t k, TargetKinds kinds, TargetLists& targets, QString& skipNote)
{
    PhotoListing listing;
    try {
        listing = ListTargetFiles(path.bytes, kinds);
    } catch (const UserError&) {
        skipNote += QStringLiteral("\r\n%1[%2]").arg(path.text, QString::number(k));
        return;
    }
    // A folder without targets takes no index.
    if (!listing.names.empty())
        targets.appendFolder(listing.currentFolder, listing.names, listing.sidecarNames);
}

}  // namespace

QString CollectTargets(const NativePath& chosenFolder, const PhotoListing& chosenFolderListing,
                       bool includeSubfolders, TargetKinds kinds, TargetLists& targets, RunHost& host)
{
    targets.clear();
    QString skipNote;

    if (!chosenFolderListing.names.empty())
        targets.appendFolder(chosenFolder, chosenFolderListing.names, chosenFolderListing.sidecarNames);

    if (includeSubfolders) {
        WalkFolderTree(chosenFolder, [&](const NativePath& path, std::size_t k) {
            // Node 0 is the chosen folder itself, listed already.
            if (k > 0)
                collectFolder(path, k, kinds, targets, skipNote);
            host.foldersGathered(static_cast<qsizetype>(k + 1));
            return !host.stopRequested();
        });
    }

    if (!skipNote.isEmpty())
        skipNote.prepend(kSkipNoteLead);
    return skipNote;
}

}  // namespace velto

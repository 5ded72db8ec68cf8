/*
 * Fills the target lists from the files chosen in one folder and, on request, from the folders
 * below it. The chosen files go in first, then the subfolders in the order of the expanded tree. A
 * subfolder that is not plain or cannot be listed adds a line to the returned note, and the
 * collection goes on.
 */
#include "extract/target_collection.h"

#include "platform/folder_check.h"
#include "platform/folder_tree.h"
#include "platform/photo_listing.h"
#include "platform/user_error.h"

namespace velto {

const QString kSkipNoteLead = QStringLiteral("\r\nなお以下のフォルダは特殊なフォルダのためスキップしました。");

QString CollectTargets(const NativePath& chosenFolder, const std::vector<NativePath>& chosenFolderNames,
                       bool includeSubfolders, TargetKinds kinds, TargetLists& targets)
{
    targets.clear();
    QString skipNote;

    if (!chosenFolderNames.empty())
        targets.appendFolder(chosenFolder, chosenFolderNames);

    if (includeSubfolders) {
        const std::vector<NativePath> tree = ExpandFolderTree(chosenFolder);
        // Node 0 is the chosen folder itself.
        for (std::size_t k = 1; k < tree.size(); ++k) {
            const NativePath& path = tree[k];
            if (!IsPlainFolder(path.bytes)) {
                // Round brackets mark a folder that is not plain, square ones a failed listing;
                // the number is the folder's place in the tree.
                skipNote += QStringLiteral("\r\n%1(%2)").arg(path.text, QString::number(k));
                continue;
            }
            PhotoListing listing;
            try {
                listing = ListPhotoFiles(path.bytes, kinds);
            } catch (const UserError&) {
                skipNote += QStringLiteral("\r\n%1[%2]").arg(path.text, QString::number(k));
                continue;
            }
            // A folder without targets takes no index.
            if (!listing.names.empty())
                targets.appendFolder(listing.currentFolder, listing.names);
        }
    }

    if (!skipNote.isEmpty())
        skipNote.prepend(kSkipNoteLead);
    return skipNote;
}

}  // namespace velto

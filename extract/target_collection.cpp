#include "extract/target_collection.h"

#include "platform/folder_check.h"
#include "platform/folder_tree.h"
#include "platform/jpeg_listing.h"
#include "platform/user_error.h"

namespace velto {

const QString kSkipNoteLead = QStringLiteral("\r\nなお以下のフォルダは特殊なフォルダのためスキップしました。");

namespace {

void AppendFolder(TargetLists& targets, const QString& folder, const QStringList& names, int folderIndex)
{
    const QString index = QString::number(folderIndex);
    targets.FolderList.append(folder);
    targets.FileNameList.append(names);
    for (qsizetype i = 0; i < names.size(); ++i)
        targets.FileFolderIndex.append(index);
}

}  // namespace

QString CollectTargets(const QString& chosenFolder, const QStringList& chosenFolderNames, bool includeSubfolders,
                       TargetLists& targets)
{
    targets.clear();
    QString skipNote;
    int folderCounter = 0;

    if (!chosenFolderNames.isEmpty())
        AppendFolder(targets, chosenFolder, chosenFolderNames, folderCounter++);

    if (includeSubfolders) {
        const QStringList tree = ExpandFolderTree(chosenFolder);
        // Node 0 is the chosen folder itself.
        for (qsizetype k = 1; k < tree.size(); ++k) {
            const QString& path = tree[k];
            if (!IsPlainFolder(path)) {
                skipNote += QStringLiteral("\r\n%1(%2)").arg(path, QString::number(k));
                continue;
            }
            JpegListing listing;
            try {
                listing = ListJpegFiles(path);
            } catch (const UserError&) {
                skipNote += QStringLiteral("\r\n%1[%2]").arg(path, QString::number(k));
                continue;
            }
            // A folder without JPEG files takes no index.
            if (!listing.names.isEmpty())
                AppendFolder(targets, listing.currentFolder, listing.names, folderCounter++);
        }
    }

    if (!skipNote.isEmpty())
        skipNote.prepend(kSkipNoteLead);
    return skipNote;
}

}  // namespace velto

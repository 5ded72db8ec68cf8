/*
 * Goes through the target files in list order and gathers a record line from each photograph that
 * yields one. Each round reports progress, lets the host process events and checks for a stop
 * before the file is opened, so a stop keeps the lines gathered so far. The count returned leaves
 * out the header line.
 */
#include "extract/run_extraction.h"

#include "exif/record_settings.h"
#include "extract/header_line.h"
#include "extract/progress.h"
#include "extract/segment_walk.h"
#include "extract/target_path.h"
#include "platform/byte_source.h"

namespace velto {

QString FolderColumnText(const QString& folder, bool fullPathFolder)
{
    if (fullPathFolder)
        return folder;
    // Without a slash lastIndexOf gives -1 and the whole text is kept; "/a/b" gives "b", while "/"
    // leaves nothing, so the folder itself is returned.
    const QString last = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
    return last.isEmpty() ? folder : last;
}

int RunExtraction(RunContext& context)
{
    const TargetLists& targets = context.targets;
    const ColumnOptions& options = context.options;
    const RecordSettings settings(options, context.locale);
    const QString header = options.HeaderLine ? BuildHeaderLine(options.SelectedColumns, options.cbGPS) : QString();

    int recordCount = 0;
    const qsizetype fileCount = targets.FileNameList.size();
    ProgressMeter progress(fileCount);
    FileRecordReader reader(settings);
    qsizetype folderIndex = -1;
    QString folder;
    QString folderText;

    for (qsizetype i = 0; i < fileCount; ++i) {
        if (const std::optional<int> position = progress.positionBefore(i))
            context.host.setProgressPosition(*position);
        context.host.processPendingEvents();
        if (context.host.stopRequested())
            break;

        // The folder texts change only from one folder's group to the next.
        const qsizetype index = targets.FileFolderIndex[i].toLongLong();
        if (index != folderIndex) {
            folderIndex = index;
            folder = targets.FolderList.value(index);
            folderText = FolderColumnText(folder, options.FullPathFolder);
        }
        const QString& fileName = targets.FileNameList[i];

        ReadOnlyFile photograph(TargetPath(targets, i));
        const QString line = reader.read(photograph, folderText, fileName);
        if (line.isEmpty())
            continue;
        // The earlier lines are cleared only when the first record arrives, so a run that yields
        // none leaves ResultLines as it was.
        if (recordCount == 0) {
            context.ResultLines.clear();
            if (options.HeaderLine)
                context.ResultLines.append(header);
        }
        context.ResultLines.append(line);
        ++recordCount;
    }
    return recordCount;
}

}  // namespace velto

/*
 * Drives one run over the target list: ReadAhead yields the outcomes in list order, and this loop
 * alone sorts them into lines, rows, table cells or reasons. The readers are built by the factory
 * handed to ReadAhead. The host is told of a file and then asked about stopping before its outcome
 * is taken.
 */
#include "run/run_extraction.h"

#include "output/header_line.h"
#include "run/read_ahead.h"
#include "run/target_path.h"
#include "run/target_record_reader.h"

namespace velto {

Extraction RunExtraction(RunContext& context)
{
    // Read once: the options stay unchanged while a run is in progress, and the files ahead
    // are read with them before the run reaches them.
    const ColumnOptions options = context.options;
    const QString header =
        options.HeaderLine ? BuildHeaderLine(options.SelectedColumns, options.splitLatitudeLongitude) : QString();

    const qsizetype fileCount = context.targets.fileCount();
    context.host.readingStarted(fileCount);
    ReadAhead files(fileCount, context.readAhead, [&] {
        return std::make_unique<TargetRecordReader>(context.targets, options, context.locale, context.readAhead.ioUring,
                                                    context.forms);
    });

    Extraction extraction;
    for (qsizetype i = 0; i < fileCount; ++i) {
        context.host.readingFile(i);
        // A stop at file i leaves that file out of both the records and withoutLines.
        if (context.host.stopRequested()) {
            extraction.end = Extraction::End::Stopped;
            return extraction;
        }

        RecordOutcome read = files.takeNext();
        if (!read.gaveRecord()) {
            // Noted before the test below, so the file that ends the run is listed too.
            context.withoutLines.add(context.targets, i, read.reason, read.detail);
            // A vanished file has a reason of its own and therefore never ends the run, even
            // without KeepGoing.
            if (read.reason == NoLineReason::CannotOpen && !options.KeepGoing) {
                extraction.end = Extraction::End::CannotOpen;
                extraction.unopened = {TargetPath(context.targets, i), read.detail};
                return extraction;
            }
            continue;
        }
        if (KeepsLines(context.forms)) {
            // The count rises only at the end of the loop body, so this holds until the first
            // record. Clearing here and not before the loop keeps the earlier lines when a run
            // finds nothing.
            if (extraction.records == 0) {
                context.ResultLines.clear();
                if (options.HeaderLine)
                    context.ResultLines.append(header);
                if (context.table)
                    *context.table = ResultTable(LineFields(options.SelectedColumns, options.splitLatitudeLongitude));
            }
            context.ResultLines.append(std::move(read.line));
            // Table rows match records, not ResultLines indexes: with a header, row 0 belongs to
            // ResultLines[1].
            if (context.table)
                context.table->add(read.cells, context.targets, i);
        }
        if (KeepsRows(context.forms))
            context.ResultRows.push_back(std::move(read.row));
        ++extraction.records;
    }
    return extraction;
}

}  // namespace velto

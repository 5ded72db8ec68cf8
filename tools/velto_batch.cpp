// velto-batch: the extraction of the desktop program, from the command line and without a
// window. Same engine, same options, same results file, same messages.

#include "output/no_line_report.h"
#include "output/record_line.h"
#include "output/results_file.h"
#include "output/workbook_file.h"
#include "files/file_replacement.h"
#include "text/locale_formats.h"
#include "tools/stop_signals.h"
#include "tools/terminal.h"
#include "text/user_error.h"
#include "run/folder_run.h"
#include "run/run_messages.h"
#include "tools/batch_arguments.h"
#include "tools/terminal_progress.h"

#include <cstdio>

namespace velto {

namespace {

enum ExitStatus { kRecordsWritten = 0, kNoRecords = 1, kFailed = 2 };

// Messages are worded as the desktop program's message boxes; on standard error each line
// ends in a plain line feed.
void Report(std::FILE* stream, const QString& message)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stream);
}

void WriteToStandardOutput(const QByteArray& bytes)
{
    const auto size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0)
        throw UserError(kWriteError);
}

// A Shift_JIS file written with "?" in place of characters says so, and how to keep them.
void WarnOfShiftJisLoss(const ShiftJisLoss& loss)
{
    if (loss.characters == 0)
        return;
    Report(stderr, QStringLiteral("警告: Shift_JIS で表せない %1 文字 (%2 行、最初は %3 行目) を \"?\" にしました。"
                                  "全ての文字を残すには --encoding utf-8 を指定して下さい。")
                       .arg(loss.characters)
                       .arg(loss.lines)
                       .arg(loss.firstLine + 1));
}

// A run stopped by Ctrl-C or SIGTERM writes no results; the exit status says which signal
// stopped it, as a shell reports a program that signal ended.
int Stopped()
{
    Report(stderr, kStoppedMessage);
    return 128 + StopSignal();
}

// Writes the run's rows as a workbook to the request's output file, with the files without a
// line on its second sheet; false when a stop came first.
bool WriteWorkbookResults(const BatchRequest& request, const LocaleFormats& locale, const RunOutcome& outcome)
{
    const LineFormat format(request.options, locale);
    const std::vector<NoLineEntry> withoutLines = NoLineEntries(outcome.withoutLines);
    return WriteWorkbook(request.outputFile, {format, request.options.HeaderLine, outcome.ResultRows, withoutLines},
                         [] { return StopSignal() != 0; });
}

// Writes the lines where the request says, in its encoding; false when a stop came first.
bool WriteResults(const BatchRequest& request, const QStringList& ResultLines)
{
    // Shift_JIS counts what it loses as it encodes; UTF-8 keeps every character.
    QByteArray bytes;
    ShiftJisLoss loss;
    if (request.encoding == ResultsEncoding::ShiftJis) {
        ShiftJisFile shiftJis = ShiftJisFileBytes(ResultLines);
        bytes = std::move(shiftJis.bytes);
        loss = shiftJis.loss;
    } else {
        bytes = ResultsFileBytes(ResultLines, request.encoding);
    }
    if (request.outputFile.isEmpty()) {
        if (StopSignal() != 0)
            return false;
        WriteToStandardOutput(bytes);
    } else if (!WriteResultsFile(request.outputFile, bytes, [] { return StopSignal() != 0; })) {
        return false;
    }
    WarnOfShiftJisLoss(loss);
    return true;
}

// Writes the list of the files without a line where --report says, as UTF-8 CSV (a header
// line alone when there is none, so that no earlier list stays behind); true when none was
// asked for. False when a stop came first.
bool WriteReport(const BatchRequest& request, const FilesWithoutLines& withoutLines)
{
    if (request.reportFile.isEmpty())
        return true;
    return WriteResultsFile(request.reportFile, ResultsFileBytes(NoLineReportLines(withoutLines), ResultsEncoding::Utf8),
                            [] { return StopSignal() != 0; });
}

int RunBatch(const BatchRequest& request)
{
    using Kind = RunOutcome::Kind;
    const LocaleFormats locale = LocaleFormats::forUser();
    TerminalProgress progress(IsTerminal(stderr) ? stderr : nullptr, locale.locale);
    RunRequest run{request.folder, std::nullopt, request.includeSubfolders, request.options, locale};
    // A workbook is written from the rows, a text file from the lines: the run keeps only one.
    run.forms = request.format == BatchFormat::Workbook ? RecordForms::Rows : RecordForms::Lines;
    const RunOutcome outcome = RunChosenFolder(run, progress);
    progress.end(outcome.kind == Kind::Completed);

    switch (outcome.kind) {
    case Kind::NotAFolder:
    case Kind::NoColumns:
    case Kind::CannotOpen:
    case Kind::Failed: Report(stderr, OutcomeMessage(outcome, MessageReader::Batch)); return kFailed;
    case Kind::Stopped:
        return Stopped();
    case Kind::NoTargets:
        if (!WriteReport(request, outcome.withoutLines))
            return Stopped();
        Report(stderr, OutcomeMessage(outcome, MessageReader::Batch));
        return kNoRecords;
    case Kind::Completed:
        break;
    }
    if (outcome.records > 0) {
        const bool written = request.format == BatchFormat::Workbook ? WriteWorkbookResults(request, locale, outcome)
                                                                      : WriteResults(request, outcome.ResultLines);
        if (!written)
            return Stopped();
    }
    if (!WriteReport(request, outcome.withoutLines))
        return Stopped();
    Report(stderr, OutcomeMessage(outcome, MessageReader::Batch));
    return outcome.records == 0 ? kNoRecords : kRecordsWritten;
}

}  // namespace

}  // namespace velto

int main(int argc, char** argv)
{
    using velto::BatchArguments;
    // From the start, so a stop asked for while the folders are still being gathered ends
    // the run before its first file.
    velto::CatchStopSignals();
    velto::LetFileSizeLimitsFailWrites();
    // The arguments' own bytes: a folder's name need not be text.
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));

    const BatchArguments parsed = velto::ParseBatchArguments(arguments);
    switch (parsed.action) {
    case BatchArguments::Action::ShowHelp:
        velto::Report(stdout, velto::BatchUsage());
        return velto::kRecordsWritten;
    case BatchArguments::Action::ShowVersion:
        velto::Report(stdout, velto::BatchVersionLine());
        return velto::kRecordsWritten;
    case BatchArguments::Action::UsageError:
        velto::Report(stderr, QStringLiteral("velto-batch: ") + parsed.usageError);
        velto::Report(stderr, QStringLiteral("使い方は velto-batch --help で表示します。"));
        return velto::kFailed;
    case BatchArguments::Action::Run:
        break;
    }
    try {
        return velto::RunBatch(parsed.request);
    } catch (const velto::UserError& error) {
        velto::Report(stderr, error.text());
        return velto::kFailed;
    }
}

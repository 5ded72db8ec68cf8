/*
 * Turns result lines into bytes and writes them to a file or to standard output, throwing
 * UserError when a write fails.
 */
#include "tools/results_output.h"

#include "platform/code_page.h"
#include "platform/user_error.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace velto {

namespace {

const QString kWriteError = QStringLiteral("ストリームへの書き込みエラー");

}  // namespace

QByteArray ResultsFileBytes(const QStringList& lines)
{
    // Without this an empty list would still give a lone line end; "a" and "b" give "a\r\nb\r\n".
    if (lines.isEmpty())
        return {};
    return EncodeAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void WriteResultsFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed write
    // leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw UserError(QStringLiteral("ファイル \"%1\" を作成できません。%2").arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw UserError(kWriteError);
}

void WriteToStandardOutput(const QByteArray& bytes)
{
    const auto size = static_cast<std::size_t>(bytes.size());
    // Output is buffered, so a full disk may show only at the flush.
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0)
        throw UserError(kWriteError);
}

}  // namespace velto

#include "extract/results_file.h"

#include "platform/code_page.h"
#include "platform/file_replacement.h"
#include "platform/system_error_text.h"
#include "platform/user_error.h"

#include <QFile>
#include <QFileInfo>

namespace velto {

const QString kWriteError = QStringLiteral("ストリームへの書き込みエラー");

QByteArray ResultsFileBytes(const QStringList& lines)
{
    // Encoded line by line straight into one buffer, sized once for a text that is mostly
    // ASCII: the run's megabytes are neither copied through batches nor grown step by step.
    qsizetype characters = 0;
    for (const QString& line : lines)
        characters += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(characters + characters / 8);
    for (const QString& line : lines) {
        AppendAnsi(line, bytes);
        bytes.append("\r\n", 2);
    }
    return bytes;
}

bool WriteResultsFile(const QString& path, const QByteArray& bytes, const std::function<bool()>& stopRequested)
{
    try {
        return ReplaceFile(QFile::encodeName(path), bytes, stopRequested);
    } catch (const FileReplacementError& failure) {
        if (failure.stage() == FileReplacementError::Stage::Write)
            throw UserError(kWriteError);
        throw UserError(QStringLiteral("ファイル \"%1\" を作成できません。%2")
                            .arg(QFileInfo(path).absoluteFilePath(), SystemErrorText(failure.error())));
    }
}

}  // namespace velto

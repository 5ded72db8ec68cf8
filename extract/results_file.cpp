#include "extract/results_file.h"

#include "platform/code_page.h"
#include "platform/user_error.h"

#include <QFileInfo>
#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw UserError(QStringLiteral("ファイル \"%1\" を作成できません。%2").arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
    if (file.write(bytes) != bytes.size())
        throw UserError(kWriteError);
    if (stopRequested && stopRequested()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        throw UserError(kWriteError);
    return true;
}

}  // namespace velto

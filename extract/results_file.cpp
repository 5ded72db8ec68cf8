#include "extract/results_file.h"

#include "platform/code_page.h"
#include "platform/user_error.h"

#include <QFileInfo>
#include <QSaveFile>

namespace velto {

const QString kWriteError = QStringLiteral("ストリームへの書き込みエラー");

QByteArray ResultsFileBytes(const QStringList& lines)
{
    // Encoded a batch of lines at a time: the conversion's working memory stays small and
    // warm, where one conversion of the whole text would grow it through a run's megabytes.
    constexpr qsizetype kBatchChars = 32 * 1024;
    QByteArray bytes;
    QString batch;
    for (const QString& line : lines) {
        batch += line;
        batch += QLatin1String("\r\n");
        if (batch.size() >= kBatchChars) {
            bytes += EncodeAnsi(batch);
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        bytes += EncodeAnsi(batch);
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

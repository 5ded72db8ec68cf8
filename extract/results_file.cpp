#include "extract/results_file.h"

#include "platform/code_page.h"
#include "platform/user_error.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

namespace velto {

const QString kWriteError = QStringLiteral("ストリームへの書き込みエラー");

namespace {

// The room a buffer starts with: the characters and line ends, and an eighth more for the
// few characters that take more than one byte.
qsizetype FirstCapacity(const QStringList& lines)
{
    qsizetype characters = 0;
    for (const QString& line : lines)
        characters += line.size() + 2;
    return characters + characters / 8;
}

QByteArray ShiftJisBytes(const QStringList& lines)
{
    // Encoded line by line straight into one buffer, sized once for a text that is mostly
    // ASCII: the run's megabytes are neither copied through batches nor grown step by step.
    QByteArray bytes;
    bytes.reserve(FirstCapacity(lines));
    for (const QString& line : lines) {
        AppendAnsi(line, bytes);
        bytes.append("\r\n", 2);
    }
    return bytes;
}

QByteArray Utf8Bytes(const QStringList& lines)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    QByteArray bytes;
    bytes.reserve(3 + FirstCapacity(lines));
    bytes.append("\xEF\xBB\xBF", 3);
    for (const QString& line : lines) {
        // Room for the longest UTF-8 the line can give, then cut to what it gave.
        const qsizetype at = bytes.size();
        bytes.resize(at + encoder.requiredSpace(line.size()) + 2);
        char* out = encoder.appendToBuffer(bytes.data() + at, line);
        *out++ = '\r';
        *out++ = '\n';
        bytes.resize(out - bytes.constData());
    }
    return bytes;
}

}  // namespace

QByteArray ResultsFileBytes(const QStringList& lines, ResultsEncoding encoding)
{
    return encoding == ResultsEncoding::Utf8 ? Utf8Bytes(lines) : ShiftJisBytes(lines);
}

ShiftJisLoss CountShiftJisLoss(const QStringList& lines)
{
    ShiftJisLoss loss;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype characters = CountNotInAnsi(lines[i]);
        if (characters == 0)
            continue;
        loss.characters += characters;
        ++loss.lines;
        if (loss.firstLine < 0)
            loss.firstLine = i;
    }
    return loss;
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

#include "output/results_file.h"

#include "text/code_page.h"
#include "files/file_replacement.h"
#include "text/system_error_text.h"
#include "text/user_error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace velto {

const QString kWriteError = QStringLiteral("ストリームへの書き込みエラー");

namespace {

// The characters of the lines and their line ends, from which a buffer's first size is
// worked out.
qsizetype CharacterCount(const QStringList& lines)
{
    qsizetype characters = 0;
    for (const QString& line : lines)
        characters += line.size() + 2;
    return characters;
}

void CountLine(ShiftJisLoss& loss, qsizetype line, qsizetype lostCharacters)
{
    if (lostCharacters == 0)
        return;
    loss.characters += lostCharacters;
    ++loss.lines;
    if (loss.firstLine < 0)
        loss.firstLine = line;
}

QByteArray Utf8Bytes(const QStringList& lines)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    QByteArray bytes;
    // Sized once for a text that is mostly ASCII, with room for Japanese characters, which
    // take three bytes each.
    const qsizetype characters = CharacterCount(lines);
    bytes.reserve(3 + characters + characters / 2);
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

ShiftJisFile ShiftJisFileBytes(const QStringList& lines)
{
    // Encoded line by line straight into one buffer, sized once for a text that is mostly
    // ASCII: the run's megabytes are neither copied through batches nor grown step by step.
    ShiftJisFile file;
    const qsizetype characters = CharacterCount(lines);
    file.bytes.reserve(characters + characters / 8);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        CountLine(file.loss, i, AppendAnsi(lines[i], file.bytes));
        file.bytes.append("\r\n", 2);
    }
    return file;
}

QByteArray ResultsFileBytes(const QStringList& lines, ResultsEncoding encoding)
{
    return encoding == ResultsEncoding::Utf8 ? Utf8Bytes(lines) : ShiftJisFileBytes(lines).bytes;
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

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace velto {

enum class ResultsEncoding {
    ShiftJis,  // code page 932 without a byte-order mark; "?" for what it cannot hold
    Utf8,      // UTF-8 behind the byte-order mark EF BB BF, which spreadsheet programs need
};

// The bytes of a results file: every line followed by CR LF. In UTF-8 every character is
// kept; a lone UTF-16 surrogate (from a broken Windows text) is written as U+FFFD.
QByteArray ResultsFileBytes(const QStringList& lines, ResultsEncoding encoding = ResultsEncoding::ShiftJis);

// What writing the lines in Shift_JIS loses: the characters code page 932 cannot hold (each
// written as "?"), the number of lines holding one, and the index of the first such line,
// -1 when there is none.
struct ShiftJisLoss {
    qsizetype characters = 0;
    qsizetype lines = 0;
    qsizetype firstLine = -1;

    bool operator==(const ShiftJisLoss&) const = default;
};

// The Shift_JIS bytes of a results file together with what they lost, counted as they are
// encoded: counting apart would cost as much again as the encoding.
struct ShiftJisFile {
    QByteArray bytes;
    ShiftJisLoss loss;
};
ShiftJisFile ShiftJisFileBytes(const QStringList& lines);

// Writes the bytes to a new file beside path and puts it in path's place only when every
// byte was written and synced to the disk, so a failure never leaves half a file or destroys
// an existing one, and a crash leaves either the old file or the new one.
// When stopRequested says so once the bytes are written, the new file is removed instead and
// path stays as it was; the result says whether the file took path's place.
// Throws UserError: "ファイル "<full path>" を作成できません。<reason>" when the file cannot be
// created or put in path's place, "ストリームへの書き込みエラー" when its bytes cannot all be
// written (a full disk, a size limit, a quota, an input/output error).
bool WriteResultsFile(const QString& path, const QByteArray& bytes, const std::function<bool()>& stopRequested = {});

// The text of the error raised when the results cannot be written.
extern const QString kWriteError;

}  // namespace velto

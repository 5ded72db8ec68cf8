#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velto {

// The bytes of a results file: every line followed by CR LF, in code page 932, with no
// byte-order mark.
QByteArray ResultsFileBytes(const QStringList& lines);

// Writes the bytes to a new file beside path and puts it in path's place only when every
// byte was written, so a failure never leaves half a file or destroys an existing one.
// Throws UserError: "ファイル "<full path>" を作成できません。<reason>" when the file cannot be
// created, "ストリームへの書き込みエラー" when it cannot be written.
void WriteResultsFile(const QString& path, const QByteArray& bytes);

// The text of the error raised when the results cannot be written.
extern const QString kWriteError;

}  // namespace velto

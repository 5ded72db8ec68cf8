#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace velto {

// The bytes of a results file: every line followed by CR LF, in code page 932, with no
// byte-order mark.
QByteArray ResultsFileBytes(const QStringList& lines);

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

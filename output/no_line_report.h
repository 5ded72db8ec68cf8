#pragma once

#include "folders/native_path.h"
#include "output/no_line_entry.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace velto {

// Why a target file gave no record line.
enum class NoLineReason : std::uint8_t {
    NoExif,         // no Exif data where its format keeps it
    NoChosenValue,  // Exif data, but none of the chosen columns' values in it
    Damaged,        // its reader gave up where a structure does not fit (detail: the DamageKind)
    CannotOpen,     // it could not be opened (detail: the system's errno)
    Vanished,       // it was listed, but was gone when the run came to open it
};

// A reason as the user reads it: "Exif 情報がありません", "選んだ項目の値がありません",
// "壊れています" with the kind of damage in brackets when it is known, "開けません: " and the
// system's reason, or "読む前に無くなりました". detail is the DamageKind or the errno.
QString NoLineReasonText(NoLineReason reason, int detail);

// The files a report lists, in the order the run read them: a run's files without a line.
class NoLineReportFiles {
public:
    virtual qsizetype size() const = 0;
    // File i's path: its folder, "/" and its name, as bytes and as text.
    virtual NativePath path(qsizetype i) const = 0;
    // File i's reason as the user reads it (NoLineReasonText).
    virtual QString reasonText(qsizetype i) const = 0;

protected:
    ~NoLineReportFiles() = default;
};

// The report of the files without a line, a CSV file that both programs write: the header
// line "パス","理由", then for each file its path and its reason, each in double quotes.
QStringList NoLineReportLines(const NoLineReportFiles& files);

// The files as a workbook's sheet lists them: each file's path and reason, as the report has them.
std::vector<NoLineEntry> NoLineEntries(const NoLineReportFiles& files);

}  // namespace velto

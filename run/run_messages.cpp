#include "run/run_messages.h"

#include "text/system_error_text.h"

namespace velto {

const QString kStoppedMessage = QStringLiteral("中止しました。");

namespace {

const QString kNotAFolder =
    QStringLiteral("フォルダ（ディレクトリ）の指定が不適切です！\r\nより下位のフォルダを指定してみて下さい。");
const QString kNoColumns = QStringLiteral("出力（抽出）項目が設定されていません！");
const QString kNoTargets = QStringLiteral("対象とする画像がありません。");
const QString kNoRecords = QStringLiteral("抽出可能な画像がありません。");
const QString kRecords = QStringLiteral("件のデータを抽出しました。");

// What a reading gave: how many records, the folders passed over, and how many files could
// not be opened, which are passed over only when the user asked for it.
QString ReadingSummary(const RunOutcome& outcome)
{
    const QString count = outcome.records == 0 ? kNoRecords : QString::number(outcome.records) + kRecords;
    const qsizetype unopened = outcome.withoutLines.count(NoLineReason::CannotOpen);
    const QString unopenedLine =
        unopened == 0 ? QString() : QStringLiteral("\r\n開けないファイルが%1件ありました。").arg(unopened);
    return count + outcome.skipNote + unopenedLine;
}

}  // namespace

QString OutcomeMessage(const RunOutcome& outcome)
{
    using Kind = RunOutcome::Kind;
    switch (outcome.kind) {
    case Kind::NotAFolder:
        return kNotAFolder;
    case Kind::NoColumns:
        return kNoColumns;
    case Kind::Stopped:
        // A stop while the folders were gathered has read nothing to tell of.
        return outcome.readingBegan ? kStoppedMessage + QStringLiteral("\r\n") + ReadingSummary(outcome)
                                    : kStoppedMessage;
    case Kind::NoTargets:
        return kNoTargets + outcome.skipNote;
    case Kind::CannotOpen:
        return FileCannotBeOpened(outcome.unopened.path.text, outcome.unopened.error);
    case Kind::Failed:
        return outcome.error;
    case Kind::Completed:
        break;
    }
    return ReadingSummary(outcome);
}

QString FileCannotBeOpened(const QString& path, int error)
{
    return QStringLiteral("ファイル %1 は開けません。 %2 ").arg(path, SystemErrorText(error));
}

}  // namespace velto

#include "output/no_line_report.h"

#include "formats/damage_kind.h"
#include "output/field_format.h"
#include "text/system_error_text.h"

namespace velto {

namespace {

QString DamageText(DamageKind kind)
{
    switch (kind) {
    case DamageKind::EmptyFile: return QStringLiteral("空のファイル");
    case DamageKind::NotItsFormat: return QStringLiteral("拡張子と形式が違います");
    case DamageKind::CutShort: return QStringLiteral("途中で切れています");
    case DamageKind::BrokenStructure: return QStringLiteral("構造が合いません");
    case DamageKind::BrokenExifHeader: return QStringLiteral("Exif の見出しが合いません");
    case DamageKind::None: break;
    }
    return {};
}

}  // namespace

QString NoLineReasonText(NoLineReason reason, int detail)
{
    switch (reason) {
    case NoLineReason::NoExif:
        return QStringLiteral("Exif 情報がありません");
    case NoLineReason::NoChosenValue:
        return QStringLiteral("選んだ項目の値がありません");
    case NoLineReason::Damaged: {
        const QString kind = DamageText(static_cast<DamageKind>(detail));
        return kind.isEmpty() ? QStringLiteral("壊れています") : QStringLiteral("壊れています（%1）").arg(kind);
    }
    case NoLineReason::CannotOpen:
        return QStringLiteral("開けません: %1").arg(SystemErrorText(detail));
    case NoLineReason::Vanished:
        return QStringLiteral("読む前に無くなりました");
    }
    return {};
}

QStringList NoLineReportLines(const NoLineReportFiles& files)
{
    QStringList lines;
    lines.reserve(files.size() + 1);
    lines.append(QuoteField(QStringLiteral("パス")) + QLatin1Char(',') + QuoteField(QStringLiteral("理由")));
    for (qsizetype i = 0; i < files.size(); ++i)
        lines.append(QuoteField(files.path(i).text) + QLatin1Char(',') + QuoteField(files.reasonText(i)));
    return lines;
}

std::vector<NoLineEntry> NoLineEntries(const NoLineReportFiles& files)
{
    std::vector<NoLineEntry> entries;
    entries.reserve(static_cast<std::size_t>(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i)
        entries.push_back({files.path(i).text, files.reasonText(i)});
    return entries;
}

}  // namespace velto

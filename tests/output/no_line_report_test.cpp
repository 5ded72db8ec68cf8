#include "output/no_line_report.h"

#include "formats/damage_kind.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace velto {
namespace {

// A report's files as plain pairs of path and reason.
class ListedFiles final : public NoLineReportFiles {
public:
    explicit ListedFiles(std::vector<std::pair<QByteArray, QString>> files) : files_(std::move(files)) {}
    qsizetype size() const override { return static_cast<qsizetype>(files_.size()); }
    NativePath path(qsizetype i) const override { return NativePath::fromBytes(files_[static_cast<std::size_t>(i)].first); }
    QString reasonText(qsizetype i) const override { return files_[static_cast<std::size_t>(i)].second; }

private:
    std::vector<std::pair<QByteArray, QString>> files_;
};

// The kind of damage is told in brackets where the reader knew it, and left out where not.
TEST(NoLineReport, DamageIsToldWithItsKindWhenItIsKnown)
{
    EXPECT_EQ(NoLineReasonText(NoLineReason::Damaged, static_cast<int>(DamageKind::CutShort)),
              QStringLiteral("壊れています（途中で切れています）"));
    EXPECT_EQ(NoLineReasonText(NoLineReason::Damaged, static_cast<int>(DamageKind::None)), QStringLiteral("壊れています"));
}

// A header line, then path and reason as CSV fields: a quote inside a name is doubled and a
// comma stays inside its field. An empty list still has its header line.
TEST(NoLineReport, TheReportIsAHeaderLineAndOneLinePerFile)
{
    const ListedFiles files({{"/photos/a.jpg", "Exif 情報がありません"},
                             {"/photos/\"quoted\", b.jpg", "読む前に無くなりました"}});
    EXPECT_EQ(NoLineReportLines(files), (QStringList{"\"パス\",\"理由\"", "\"/photos/a.jpg\",\"Exif 情報がありません\"",
                                                     "\"/photos/\"\"quoted\"\", b.jpg\",\"読む前に無くなりました\""}));
    EXPECT_EQ(NoLineReportLines(ListedFiles({})), QStringList{"\"パス\",\"理由\""});
}

}  // namespace
}  // namespace velto

#include "fuzz/fuzz_read.h"
#include "fuzz/option_sets.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace velto {
namespace {

// Each input here once crashed, hung or tripped a sanitizer in the fuzz target. It is read as
// the fuzz target read it, under the file name its byte before the last picks, with all eight
// columns, with the option set its last byte picks, and with that set and titles beyond Exif
// (the input its own sidecar file), and the three lines must be those that its
// NAME.expected.json gives ({"allColumns": "…", "chosenOptions": "…", "xmpIptc": "…"}).
TEST(Regressions, EveryFuzzFindingGivesItsExpectedLines)
{
    const QDir folder(QStringLiteral(VELTO_REGRESSIONS_DIR));
    const QStringList inputs = folder.entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name);
    if (inputs.isEmpty())
        GTEST_SKIP() << "the fuzz target has found nothing so far";

    const LocaleFormats locale = test::JapaneseFormats();
    for (const QString& name : inputs) {
        SCOPED_TRACE(name.toStdString());
        const test::Bytes photograph = test::ReadFileBytes(folder.filePath(name).toStdString());
        QFile expectedFile(folder.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".expected.json")));
        ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly)) << "every input needs its expected lines";
        const QJsonObject expected = QJsonDocument::fromJson(expectedFile.readAll()).object();

        const ColumnOptions allColumns;
        const ColumnOptions chosen = fuzz::OptionsForByte(fuzz::LastByte(photograph.data(), photograph.size()));
        const ColumnOptions beyond = fuzz::WithXmpIptc(chosen);
        for (const auto& [options, key] : {std::pair{&allColumns, "allColumns"}, std::pair{&chosen, "chosenOptions"},
                                           std::pair{&beyond, "xmpIptc"}}) {
            PhotoRecordReader reader(*options, locale);
            ASSERT_TRUE(expected.contains(QLatin1String(key))) << key;
            EXPECT_EQ(fuzz::ReadPhotograph(reader, *options, photograph.data(), photograph.size()).toStdString(),
                      expected.value(QLatin1String(key)).toString().toStdString())
                << key;
        }
    }
}

}  // namespace
}  // namespace velto

// The names by which the settings file and velto-batch's --columns give a column: exactly the
// names of the catalogue, nothing that only begins like one or resembles one.

#include "options/columns.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/batch_arguments.h"
#include "ui/remembered_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

namespace velto {
namespace {

struct NameCase {
    const char* name;
    Column place;  // the column whose place the name takes in the lists
    bool namesIt;  // whether the name names that column
};

const NameCase kNameCases[] = {
    {"標題（又はコメント）", Column::Title, true},
    {"撮影日時", Column::ShootingDate, true},
    {"撮影地緯度経度", Column::ShootingPlace, true},
    {"地名", Column::PlaceName, true},
    {"機種モデル名", Column::CameraModel, true},
    {"作者名", Column::Author, true},
    {"フォルダ名", Column::Folder, true},
    {"ファイル名", Column::FileName, true},
    {"タイムスタンプ", Column::TimeStamp, true},
    // The beginnings that once were enough for a name to belong to a column.
    {"標", Column::Title, false},
    {"撮影日", Column::ShootingDate, false},
    {"撮影地", Column::ShootingPlace, false},
    {"地", Column::PlaceName, false},
    {"機", Column::CameraModel, false},
    {"作", Column::Author, false},
    {"フォ", Column::Folder, false},
    {"ファ", Column::FileName, false},
    {"タイ", Column::TimeStamp, false},
    // Longer than a name, one of the header's split names, other brackets, another word.
    {"撮影日時刻", Column::ShootingDate, false},
    {"撮影地緯度", Column::ShootingPlace, false},
    {"標題(又はコメント)", Column::Title, false},
    {"題名", Column::Title, false},
};

std::vector<Column> AllBut(Column left)
{
    std::vector<Column> others;
    for (const Column column : CatalogueColumns()) {
        if (column != left)
            others.push_back(column);
    }
    return others;
}

TEST(ColumnNames, TheCommandLineTakesExactlyTheCatalogueNames)
{
    const QString catalogue = QStringLiteral("標題（又はコメント）,撮影日時,撮影地緯度経度,地名,機種モデル名,作者名,"
                                             "フォルダ名,ファイル名,タイムスタンプ");
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const BatchArguments parsed =
            ParseBatchArguments({"velto-batch", "--columns", name.toUtf8(), "/photos"});
        if (c.namesIt) {
            ASSERT_EQ(parsed.action, BatchArguments::Action::Run) << qPrintable(parsed.usageError);
            EXPECT_EQ(parsed.request.options.SelectedColumns, std::vector<Column>{c.place});
            EXPECT_EQ(parsed.request.options.UnselectedColumns, AllBut(c.place));
            EXPECT_EQ(ColumnNames(parsed.request.options.SelectedColumns), QStringList{name});
        } else {
            ASSERT_EQ(parsed.action, BatchArguments::Action::UsageError);
            EXPECT_EQ(parsed.usageError,
                      QStringLiteral("--columns の項目名 \"%1\" はありません。項目名: %2").arg(name, catalogue));
        }
    }
}

// A name of no column spoils the remembered choice, and the desktop program starts with every
// column, as on a first start.
TEST(ColumnNames, TheSettingsFileTakesExactlyTheCatalogueNames)
{
    test::TempFolder folder;
    int number = 0;
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        // A file of its own: QSettings keeps what it read of a file for the whole process.
        const QString path = folder.path() + QStringLiteral("/velto%1.conf").arg(++number);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[columns]\nselected=" + name.toUtf8() + "\nunselected=" +
                   ColumnNames(AllBut(c.place)).join(QStringLiteral(", ")).toUtf8() + "\n");
        file.close();

        const RememberedSettings loaded = SettingsStore(path).load();
        if (c.namesIt) {
            EXPECT_EQ(loaded.options.SelectedColumns, std::vector<Column>{c.place});
            EXPECT_EQ(loaded.options.UnselectedColumns, AllBut(c.place));
            // Written back by the same name.
            const QString written = folder.path() + QStringLiteral("/written%1.conf").arg(number);
            SettingsStore(written).save(loaded);
            EXPECT_EQ(QSettings(written, QSettings::IniFormat).value(QStringLiteral("columns/selected")).toStringList(),
                      QStringList{name});
        } else {
            EXPECT_EQ(loaded.options.SelectedColumns, DefaultColumns());
            EXPECT_EQ(loaded.options.UnselectedColumns, DefaultUnselectedColumns());
        }
    }
}

}  // namespace
}  // namespace velto

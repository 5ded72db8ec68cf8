// What the desktop program remembers from one start to the next.

#include "tests/fixtures/jpeg_builder.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/ui/window_fixture.h"
#include "ui/column_dialog.h"
#include "ui/remembered_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace velto {
namespace {

using test::MainWindowFixture;
using test::TempFolder;

RememberedSettings Changed()
{
    RememberedSettings settings;
    settings.options.SelectedColumns = {Column::FileName, Column::ShootingDate};
    settings.options.UnselectedColumns = {Column::Title,  Column::ShootingPlace, Column::PlaceName, Column::CameraModel,
                                          Column::Author, Column::Folder,        Column::TimeStamp};
    settings.options.DatePriority = DatePriority::PreferDigitized;
    settings.options.DateSlash = true;
    settings.options.HeaderLine = false;
    settings.options.FullPathFolder = true;
    settings.options.splitLatitudeLongitude = true;
    settings.options.AllFormats = true;
    settings.options.XmpIptc = true;
    settings.options.KeepGoing = true;
    settings.includeSubfolders = true;
    // These four bytes are not valid UTF-8, so the folder has to pass through the file as raw
    // bytes; a detour through UTF-8 text would lose them. The last, 0x5E, is an ordinary '^', as
    // the hand-written form further down spells it.
    settings.lastFolder = QByteArray("/photos/\x8E\xCA\x90\x5E");  // 写真 in code page 932
    settings.lastSaveFolder = QStringLiteral("/home/user/結果");
    settings.saveType = 1;
    return settings;
}

TEST(SettingsStore, AFirstStartGivesTheDefaultsAndEverySettingComesBackAsWritten)
{
    TempFolder folder;
    const SettingsStore store(folder.path() + "/velto.conf");
    EXPECT_EQ(store.load(), RememberedSettings{});

    store.save(Changed());
    EXPECT_EQ(store.load(), Changed());

    // No column at all is a choice too.
    RememberedSettings none;
    // All columns move to the unselected list, so the two lists still cover the catalogue while
    // the selected one is empty. The save goes over the file that holds Changed(), whose two
    // selected columns must not come back.
    none.options.UnselectedColumns = CatalogueColumns();
    none.options.SelectedColumns.clear();
    store.save(none);
    EXPECT_EQ(store.load(), none);
}

TEST(SettingsStore, ADamagedOrForeignFileGivesTheDefaults)
{
    TempFolder folder;
    // The binary contents give their length because they begin with a zero byte, where a plain C
    // string would end. The wrong values sit under known keys, among them a column named twice;
    // one such value must not slip through beside the defaults.
    const struct {
        const char* what;
        QByteArray contents;
    } cases[] = {
        {"binary", QByteArray("\x00\xFF\xFE[\x01\x02=\x03\n\x89PNG", 12)},
        {"wrong values", "[columns]\nselected=撮影日時, 撮影日時\nunselected=\n[options]\ndatePriority=7\ndateSlash=yes\n"
                         "headerLine=2\n[run]\nincludeSubfolders=maybe\nlastFolder=12\n[save]\ntype=-3\n"},
        {"unknown column", "[columns]\nselected=題名\nunselected=\n"},
        {"another program's", "[General]\ngeometry=@ByteArray(\\x1\\xd9\\xd0\\xcb)\nrecentFiles=a, b\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.path() + "/velto.conf";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.contents);
        file.close();
        EXPECT_EQ(SettingsStore(path).load(), RememberedSettings{});
    }
}

// A file written before 地名 existed names the eight other columns: they load as written, and
// 地名 joins the unchosen ones where the catalogue has it, after 撮影地緯度経度.
TEST(SettingsStore, AFileFromBeforeThePlaceNameLoadsWithItUnchosen)
{
    TempFolder folder;
    const QString path = folder.path() + "/velto.conf";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two chosen and six unchosen names make eight; the ninth has to come from the catalogue. The
    // [options] entry shows that the rest of the file still counts when a column is filled in.
    file.write("[columns]\nselected=ファイル名, 撮影日時\n"
               "unselected=標題（又はコメント）, 撮影地緯度経度, 機種モデル名, 作者名, フォルダ名, タイムスタンプ\n"
               "[options]\ndateSlash=true\n");
    file.close();
    const RememberedSettings loaded = SettingsStore(path).load();
    EXPECT_EQ(loaded.options.SelectedColumns, (std::vector<Column>{Column::FileName, Column::ShootingDate}));
    EXPECT_EQ(loaded.options.UnselectedColumns,
              (std::vector<Column>{Column::Title, Column::ShootingPlace, Column::PlaceName, Column::CameraModel,
                                   Column::Author, Column::Folder, Column::TimeStamp}));
    EXPECT_TRUE(loaded.options.DateSlash);
}

// The last folder as a person writes it by hand: a plain path, as well as the program's own
// form. A path that is not absolute names no folder.
TEST(SettingsStore, TheLastFolderMayBeWrittenAsAPlainPath)
{
    TempFolder folder;
    // The second path is quoted because QSettings splits an unquoted value at its commas into a
    // list. In the third, \x8e, \xca and \x90 are escapes for single bytes, and '^' stands for
    // itself. The last two, a relative name and an empty value, both load as an empty folder.
    const struct {
        const char* line;
        QByteArray folder;
    } cases[] = {
        {"lastFolder=/home/user/写真", "/home/user/写真"},
        {"lastFolder=\"/home/user/a, b\"", "/home/user/a, b"},
        {"lastFolder=@ByteArray(/photos/\\x8e\\xca\\x90^)", "/photos/\x8E\xCA\x90^"},
        {"lastFolder=写真", ""},
        {"lastFolder=", ""},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A file of its own: QSettings keeps what it read of a file for the whole process.
        const QString path = folder.path() + QString("/velto%1.conf").arg(++number);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[run]\n") + c.line + "\n");
        file.close();
        EXPECT_EQ(SettingsStore(path).load().lastFolder, c.folder);
    }
}

// The options, the check box, the folder chosen, and the save dialog's folder and type, from
// one start of the window to the next.
TEST(Settings, AreTakenUpAgainAtTheNextStart)
{
    TempFolder folder;
    folder.write("photos/chosen/a.jpg", test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x010E, "summer").build()));
    const QString saved = folder.makeFolder("saved");
    const SettingsStore store(folder.path() + "/velto.conf");
    MainWindowServices services;
    services.settings = &store;
    ColumnOptions chosenOptions;
    {
        // The fixture takes services by value and sets the home folder and messages in its own
        // copy; that is why the second window needs them set again below. The end of the block
        // destroys this window, so the second has to learn of its choices through the store.
        MainWindowFixture fixture(folder.path() + "/photos", services);
        auto& dialog = fixture.find<ColumnDialog>("columnDialog");
        dialog.open();
        QTest::mouseClick(&test::Find<QToolButton>(dialog, "excludeAllButton"), Qt::LeftButton);
        auto& unselected = test::Find<QListWidget>(dialog, "unselectedList");
        unselected.clearSelection();
        unselected.findItems(QStringLiteral("標題（又はコメント）"), Qt::MatchExactly).at(0)->setSelected(true);
        QTest::mouseClick(&test::Find<QToolButton>(dialog, "includeButton"), Qt::LeftButton);
        QTest::mouseClick(&test::Find<QCheckBox>(dialog, "dateSlash"), Qt::LeftButton);
        QTest::mouseClick(&test::Find<QCheckBox>(dialog, "xmpIptc"), Qt::LeftButton);
        QTest::mouseClick(&test::Find<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        chosenOptions = dialog.options();
        fixture.find<QCheckBox>("includeSubfolders").setChecked(true);
        fixture.find<FolderTreeView>("folderTree").selectFolder(QFile::encodeName(folder.path() + "/photos/chosen"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.listedNames() == QStringList{"a.jpg"}; }, 10000));
        fixture.run();
        // Set up before the click, since the click returns only when the dialog is closed: a timer
        // answers the dialog while it waits. The name is typed without a suffix and has to become
        // result.CSV.
        test::WhenModalOpens([saved](QWidget* modal) {
            auto* saveDialog = qobject_cast<QFileDialog*>(modal);
            saveDialog->selectNameFilter(saveDialog->nameFilters()[1]);
            // Choosing a filter in code doesn't emit filterSelected as a user's choice does, so it
            // is emitted by hand.
            emit saveDialog->filterSelected(saveDialog->nameFilters()[1]);
            saveDialog->findChild<QLineEdit*>("fileNameEdit")->setText(saved + "/result");
            // QFileDialog's own accept() is protected; through QDialog it is public, and the
            // override still runs.
            static_cast<QDialog*>(saveDialog)->accept();
        });
        QTest::mouseClick(&fixture.find<QPushButton>("saveButton"), Qt::LeftButton);
        ASSERT_TRUE(QFile::exists(saved + "/result.CSV")) << fixture.messages.texts().join("|").toStdString();
    }
    // Without these two checks, clicks that changed nothing would let the comparison with the
    // second window pass on unchanged options.
    ASSERT_EQ(chosenOptions.SelectedColumns, std::vector<Column>{Column::Title});
    ASSERT_TRUE(chosenOptions.XmpIptc);

    test::RecordedMessages messages;
    services.homePath = QFile::encodeName(folder.path() + "/photos");
    services.messages = &messages;
    // Built without the fixture, whose constructor selects the home folder and would cover up the
    // remembered one.
    MainWindow window(services);
    window.show();
    EXPECT_EQ(test::Find<ColumnDialog>(window, "columnDialog").options(), chosenOptions);
    EXPECT_TRUE(test::Find<QCheckBox>(window, "includeSubfolders").isChecked());
    auto& tree = test::Find<FolderTreeView>(window, "folderTree");
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.selectedFolder().text == folder.path() + "/photos/chosen"; }, 10000));
    QString offered;
    QString offeredFolder;
    // Capturing by reference holds here, as the save click returns after the dialog is closed.
    // Rejecting writes no file, so the two values read are only what the dialog offered.
    test::WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        offered = dialog->defaultSuffix();
        offeredFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    // Saving needs results: a run first.
    QTest::mouseClick(&test::Find<QPushButton>(window, "runButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.runInProgress(); }, 60000));
    QTest::mouseClick(&test::Find<QPushButton>(window, "saveButton"), Qt::LeftButton);
    EXPECT_EQ(offered, QString("CSV"));
    EXPECT_EQ(offeredFolder, saved);
    // The rejected save leaves this run's results unsaved. A question asked from here on, as the
    // window goes away, gets No; with no answer queued, RecordedMessages would say Cancel.
    messages.answers = {MessageBoxes::Answer::No};
}

// Nothing is selected and nothing is left open but the home folder, also when the tree had to
// open the root and the folders below it to find that the folder is gone.
TEST(Settings, AFolderThatIsGoneLeavesTheTreeAsItStarts)
{
    TempFolder folder;
    const SettingsStore store(folder.path() + "/velto.conf");
    RememberedSettings remembered;
    // Two levels are gone, so the search ends at the temporary folder, one step above the first
    // absent name. Home is made beside them, not on the way.
    remembered.lastFolder = QFile::encodeName(folder.path() + "/gone/deeper");
    store.save(remembered);

    test::RecordedMessages messages;
    MainWindowServices services;
    services.homePath = QFile::encodeName(folder.makeFolder("home"));
    services.messages = &messages;
    services.settings = &store;
    MainWindow window(services);
    window.show();
    auto& tree = test::Find<FolderTreeView>(window, "folderTree");
    FolderTreeModel& folders = tree.folders();
    QSignalSpy read(&folders, &FolderTreeModel::folderRead);
    // The deepest folder on the way that is there: once it is read, the tree knows the rest is not.
    const QByteArray lastThere = QFile::encodeName(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return read.contains(QVariantList{lastThere}); }, 10000));
    // One more turn of the event loop, for whatever the tree still does in answer to that reading
    // before it is checked.
    QTest::qWait(0);

    EXPECT_TRUE(tree.selectedFolder().bytes.isEmpty());
    EXPECT_TRUE(tree.isExpanded(folders.homeIndex()));
    QByteArrayList names;
    // Gives the top node that holds the path, and the names below it. For a folder /tmp/x that
    // would be the root with tmp and x: the loop checks the root and tmp, stepping down by one
    // name each time, and the check after it is for x itself.
    QModelIndex node = folders.topNodeHolding(lastThere, names);
    EXPECT_EQ(node, folders.rootIndex());
    for (const QByteArray& name : names) {
        EXPECT_FALSE(tree.isExpanded(node)) << folders.pathOf(node).text.toStdString();
        node = folders.childNamed(node, name);
    }
    EXPECT_FALSE(tree.isExpanded(node));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace velto

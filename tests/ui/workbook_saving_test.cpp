// Saving the results as a workbook from the window: the file type, the writing off the
// window's thread under a progress dialog that can cancel it, and a save that fails.

#include "tests/fixtures/failing_file_systems.h"
#include "tests/fixtures/jpeg_builder.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/fixtures/workbook_reader.h"
#include "tests/ui/window_fixture.h"
#include "text/user_error.h"
#include "ui/save_dialog.h"
#include "ui/workbook_save.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

#include <atomic>
#include <thread>

namespace velto {
namespace {

using test::MainWindowFixture;
using test::RecordedMessages;
using test::TempFolder;

constexpr int kWorkbookType = 5;

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct PhotographsFolder {
    PhotographsFolder()
    {
        const auto photo = [](const std::string& model) {
            return test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x0110, model).build());
        };
        folder.write("photos/a.jpg", photo("=1+1"));
        folder.write("photos/b.jpg", photo("NIKON D70"));
    }
    TempFolder folder;
};

// A main window that holds the results of a run, not saved yet.
struct WithResults : PhotographsFolder, MainWindowFixture {
    WithResults() : MainWindowFixture(folder.path() + "/photos")
    {
        run();
        messages.shown.clear();
    }
};

// Types the name into the save dialog with the file type at that position, and saves.
void AnswerSaveDialog(const QString& typedName, int fileType)
{
    test::WhenModalOpens([typedName, fileType](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        dialog->selectNameFilter(dialog->nameFilters()[fileType]);
        emit dialog->filterSelected(dialog->nameFilters()[fileType]);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typedName);
        if (QFileInfo::exists(dialog->selectedFiles().value(0)))
            test::WhenMessageBoxOpens(QMessageBox::Yes);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// The texts of a sheet's rows as read back.
std::vector<QStringList> RowTexts(const QJsonArray& sheets, int sheet)
{
    std::vector<QStringList> rows;
    for (const QJsonValue row : sheets[sheet].toObject().value("rows").toArray()) {
        rows.emplace_back();
        for (const QJsonValue cell : row.toArray())
            rows.back().append(cell.toObject().value("value").toVariant().toString());
    }
    return rows;
}

TEST(WorkbookSaving, TheWorkbookTypeWritesTheRunsRowsAndIsOfferedAgainNextTime)
{
    if (const QString missing = test::WorkbookReaderMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    WithResults fixture;
    AnswerSaveDialog(fixture.folder.path() + "/result", kWorkbookType);
    fixture.save();

    const QJsonArray sheets = test::ReadWorkbook(fixture.folder.path() + "/result.xlsx");
    ASSERT_EQ(sheets.size(), 2);
    const std::vector<QStringList> rows = RowTexts(sheets, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1].contains(QStringLiteral("=1+1")));  // text, without the line's "'"
    EXPECT_TRUE(rows[2].contains(QStringLiteral("NIKON D70")));
    EXPECT_TRUE(test::WorkbookCell(sheets, 0, 0, 0).value("bold").toBool());
    EXPECT_FALSE(fixture.window->hasUnsavedResults());

    // The next save offers the workbook again.
    int offered = -1;
    test::WhenModalOpens([&offered](QWidget* modal) {
        offered = SelectedSaveType(*qobject_cast<QFileDialog*>(modal));
        qobject_cast<QDialog*>(modal)->reject();
    });
    fixture.save();
    EXPECT_EQ(offered, kWorkbookType);
}

TEST(WorkbookSaving, AWorkbookThatCannotBeWrittenKeepsTheOldFileAndSaysWhy)
{
    WithResults fixture;
    const QByteArray old = "old workbook";
    const QString oldPath = fixture.folder.write("old.xlsx", test::Bytes(old.begin(), old.end()));
    AnswerSaveDialog(oldPath, kWorkbookType);
    {
        test::FileSizeLimit limit(16);
        fixture.save();
    }
    EXPECT_EQ(Contents(oldPath), old);
    EXPECT_TRUE(fixture.window->hasUnsavedResults());
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_EQ(fixture.messages.shown[0].kind, RecordedMessages::Kind::Error);
    EXPECT_EQ(fixture.messages.shown[0].text, kWriteError);
}

// The writing runs on a thread of its own; its dialog shows how far it came, and its cancel
// button stops it.
TEST(WorkbookProgress, TheDialogShowsTheRowsWrittenAndItsCancelStopsTheWriting)
{
    QWidget owner;
    owner.show();
    const Qt::HANDLE windowThread = QThread::currentThreadId();
    std::atomic<bool> onWindowThread{false};
    std::atomic<bool> stopSeen{false};
    int shownValue = -1;
    auto* poll = new QTimer(&owner);
    QObject::connect(poll, &QTimer::timeout, poll, [&] {
        auto* dialog = owner.findChild<QProgressDialog*>("workbookProgress");
        if (!dialog || !dialog->isVisible() || dialog->value() <= 0)
            return;
        poll->stop();
        shownValue = dialog->value();
        dialog->findChild<QPushButton*>()->click();
    });
    poll->start(10);
    const bool written = WriteWorkbookWithProgress(owner, 1000, [&](const auto& stopRequested, const auto& progress) {
        onWindowThread = QThread::currentThreadId() == windowThread;
        // Half the rows, then waits there for the stop (for ten seconds at most).
        for (qsizetype step = 0; step < 10'000; ++step) {
            if (stopRequested()) {
                stopSeen = true;
                return false;
            }
            progress(std::min<qsizetype>(step, 500));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    });
    EXPECT_FALSE(written);
    EXPECT_TRUE(stopSeen);
    EXPECT_FALSE(onWindowThread);
    EXPECT_TRUE(shownValue > 0 && shownValue <= 500) << shownValue;  // of 1000 steps
}

TEST(WorkbookProgress, AWritingThatEndsOrFailsIsReportedOnTheWindowsThread)
{
    QWidget owner;
    EXPECT_TRUE(WriteWorkbookWithProgress(owner, 0, [](const auto&, const auto&) { return true; }));
    const auto failing = [](const auto&, const auto&) -> bool { throw UserError(kWriteError); };
    EXPECT_THROW(WriteWorkbookWithProgress(owner, 0, failing), UserError);
}

}  // namespace
}  // namespace velto

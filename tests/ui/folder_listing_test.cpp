#include "ui/folder_listing.h"

#include "tests/fixtures/temp_folder.h"
#include "tests/ui/window_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>

#include <memory>
#include <system_error>

namespace velto {
namespace {

using test::RecordedMessages;
using test::TempFolder;

// When no thread can be started to read the folder, the listing says so through the window's
// message boxes and shows an empty list, never one stuck at "読み込み中…"; the next listing
// that gets its thread shows the folder's files.
TEST(FolderListing, AFolderThatNoThreadCouldReadIsReportedAndListedAgainLater)
{
    TempFolder folder;
    folder.write("a.jpg", {0xFF, 0xD8});
    folder.write("b.jpg", {0xFF, 0xD8});
    QWidget window;
    auto* list = new QListWidget(&window);
    auto* count = new QLabel(&window);
    RecordedMessages messages;
    auto refuse = std::make_shared<bool>(true);
    FolderListing listing(*list, *count, window, messages, ListTargetFiles, [refuse](std::function<void()> work) {
        if (*refuse)
            throw std::system_error(EAGAIN, std::generic_category());
        StartDetachedThread(std::move(work));
    });
    const NativePath path = NativePath::fromBytes(QFile::encodeName(folder.path()));

    listing.list(path, TargetKinds::JpegOnly);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(count->text(), QString("0)"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordedMessages::Kind::Error);
    EXPECT_TRUE(messages.shown[0].text.startsWith("フォルダ " + folder.path() + " は開けません。"))
        << messages.shown[0].text.toStdString();

    *refuse = false;
    listing.list(path, TargetKinds::JpegOnly);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count->text() == QString("2)"); }, 10000));
    EXPECT_EQ(list->item(0)->text(), QString("a.jpg"));
    ASSERT_TRUE(listing.listing());
    EXPECT_EQ(listing.listing()->names.size(), 2u);
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
}  // namespace velto

/*
 * Drives a main window for the tests by clicking its buttons and reading its labels and list, each
 * found by object name. The constructor shows the window, selects the home folder and waits for
 * its files, so run() and listedNames() can be used at once. Waits that time out are reported as
 * test failures there and in run(), while waitForListing() only returns false.
 */
#include "tests/ui/window_fixture.h"

#include "ui/folder_tree_view.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velto::test {

MainWindowFixture::MainWindowFixture(const QString& folder, MainWindowServices services)
{
    services.homePath = QFile::encodeName(folder);
    services.messages = &messages;
    window = std::make_unique<MainWindow>(std::move(services));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        ADD_FAILURE() << "the main window was not shown";
    auto& tree = find<FolderTreeView>("folderTree");
    tree.setCurrentIndex(tree.folders().homeIndex());
    if (!waitForListing())
        ADD_FAILURE() << "the chosen folder was never listed";
}

// The window is declared after messages and so destroyed before them, which keeps its pointer
// valid to the end.
MainWindowFixture::~MainWindowFixture() = default;

void MainWindowFixture::run()
{
    QTest::mouseClick(&find<QPushButton>("runButton"), Qt::LeftButton);
    if (!QTest::qWaitFor([this] { return !window->runInProgress(); }, 60000))
        ADD_FAILURE() << "the run did not end";
}

void MainWindowFixture::save()
{
    QTest::mouseClick(&find<QPushButton>("saveButton"), Qt::LeftButton);
}

bool MainWindowFixture::waitForListing() const
{
    const QLabel& count = find<QLabel>("fileCount");
    return QTest::qWaitFor([&count] { return count.text() != QStringLiteral("…)"); }, 10000);
}

QString MainWindowFixture::countLine() const
{
    return find<QLabel>("fileCountCaption").text() + find<QLabel>("fileCount").text();
}

QStringList MainWindowFixture::listedNames() const
{
    const auto& list = find<QListWidget>("fileList");
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.item(i)->text());
    return names;
}

}  // namespace velto::test

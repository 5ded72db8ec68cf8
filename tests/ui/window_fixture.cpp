#include "tests/ui/window_fixture.h"

#include "platform/folder_tree.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velto::test {

MainWindowFixture::MainWindowFixture(const QString& folder)
    : window(std::make_unique<TfrmVelto>(ListChildFolders, QFile::encodeName(folder), messages))
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        ADD_FAILURE() << "the main window was not shown";
    FolderTreeView& tree = *window->tvFoldr;
    tree.setCurrentIndex(tree.folders().homeIndex());
}

MainWindowFixture::~MainWindowFixture()
{
    // Nothing may ask about unsaved results while the test tears the window down.
    window->UnsavedResults = false;
}

}  // namespace velto::test

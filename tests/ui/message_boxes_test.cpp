// The message boxes as the program shows them on screen.

#include "ui/message_boxes.h"

#include "tests/ui/window_fixture.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

namespace velto {
namespace {

struct SeenBox {
    QRect frame;
    QRect screen;
    bool scrolls = false;
};

// Shows the box, notes where it stands, and presses the button with that caption.
SeenBox Press(const QString& caption, const std::function<void()>& show)
{
    SeenBox seen;
    test::WhenModalOpens([&seen, caption](QWidget* box) {
        seen.frame = box->frameGeometry();
        seen.screen = box->screen()->availableGeometry();
        seen.scrolls = box->findChild<QScrollArea*>(QStringLiteral("messageScroll")) != nullptr;
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            if (button->text() == caption)
                button->click();
        }
    });
    show();
    return seen;
}

// A skip note of 150 folders is taller than any screen: its list scrolls, and the box with
// its button stays on the screen.
TEST(MessageBoxes, AMessageTallerThanTheScreenScrollsInABoxThatFitsTheScreen)
{
    QString note = QStringLiteral("12件のデータを抽出しました。\r\nなお以下のフォルダは特殊なフォルダのためスキップしました。");
    for (int i = 0; i < 150; ++i)
        note += QStringLiteral("\r\n/home/user/写真/albums/album %1[%2]").arg(i, 3, 10, QLatin1Char('0')).arg(i + 2);
    const SeenBox tall = Press("OK", [&note] { MessageBoxes::onScreen().showMessage(nullptr, note); });
    EXPECT_TRUE(tall.scrolls);
    EXPECT_TRUE(tall.screen.contains(tall.frame)) << tall.frame.height() << " on " << tall.screen.height();

    const SeenBox shortOne = Press("OK", [] { MessageBoxes::onScreen().showMessage(nullptr, "中止しました。"); });
    EXPECT_FALSE(shortOne.scrolls);
}

TEST(MessageBoxes, TheListButtonSaysTheListWasAskedFor)
{
    bool asked = false;
    Press("行のないファイルを表示", [&asked] {
        asked = MessageBoxes::onScreen().showMessageOfferingList(nullptr, "抽出可能な画像がありません。", false);
    });
    EXPECT_TRUE(asked);
    Press("OK", [&asked] {
        asked = MessageBoxes::onScreen().showMessageOfferingList(nullptr, "抽出可能な画像がありません。", true);
    });
    EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace velto

/*
 * Checks SystemErrorText with a locale name given, where the fixed Japanese texts must appear, and
 * without one, where the user's own locale decides.
 */
#include "text/system_error_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

#include <cerrno>

namespace velto {
namespace {

TEST(SystemErrorText, ALocaleWithoutATranslationGivesTheFixedJapaneseText)
{
    // No installed locale is expected under this name, so the result does not depend on the
    // machine's translations.
    EXPECT_EQ(SystemErrorText(ENOENT, "xx_XX"), QStringLiteral("そのようなファイルやディレクトリはありません"));
    EXPECT_EQ(SystemErrorText(ENOSPC, "xx_XX"), QStringLiteral("デバイスに空き領域がありません"));
    EXPECT_EQ(SystemErrorText(EFBIG, "xx_XX"), QStringLiteral("ファイルが大きすぎます"));
    EXPECT_EQ(SystemErrorText(ENOTCONN, "xx_XX"), QStringLiteral("通信端点が接続されていません"));
    EXPECT_EQ(SystemErrorText(ECONNABORTED, "xx_XX"), QStringLiteral("ソフトウェアが接続を中断しました"));
    // An error number without a text of its own still gives a sentence, with the number in it for
    // looking up.
    EXPECT_EQ(SystemErrorText(123456, "xx_XX"), QStringLiteral("システムエラーです（番号 123456）"));
}

TEST(SystemErrorText, EveryReasonReadsInTheUsersLanguage)
{
    // In another language Latin letters would be right, so the check below would prove nothing.
    if (QLocale::system().language() != QLocale::C && QLocale::system().language() != QLocale::Japanese)
        GTEST_SKIP() << "the user's locale is neither C nor Japanese here";
    // Whether the C library's Japanese texts are installed or not, none is left in English.
    const QRegularExpression latinLetters(QStringLiteral("[A-Za-z]"));
    for (int error : {EPERM, ENOENT, EIO, EACCES, EISDIR, ENOTDIR, ENOSPC, EDQUOT, EFBIG, EROFS, ENAMETOOLONG, ENOTCONN,
                      ECONNABORTED})
        EXPECT_FALSE(SystemErrorText(error).contains(latinLetters))
            << error << ": " << SystemErrorText(error).toStdString();
}

}  // namespace
}  // namespace velto

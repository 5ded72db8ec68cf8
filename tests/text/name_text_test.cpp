#include "folders/name_order.h"
#include "text/name_text.h"
#include "folders/native_path.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace velto {
namespace {

TEST(NameText, Utf8ThenCodePage932ThenUtf8WithReplacementCharacters)
{
    const struct {
        const char* bytes;
        const char16_t* text;
    } cases[] = {
        {"ok.jpg", u"ok.jpg"},
        {"\xE5\x86\x99\xE7\x9C\x9F.jpg", u"写真.jpg"},   // UTF-8
        {"\xEF\xBB\xBF" "a", u"\uFEFF" "a"},             // a byte-order mark is part of the name
        {"\x8E\xCA\x90\x5E.jpg", u"写真.jpg"},           // code page 932
        {"\x95\x5C.jpg", u"表.jpg"},                     // a second byte that is "\" in ASCII
        {"\xB6\xD2\xD7", u"ｶﾒﾗ"},                        // half-width katakana, one byte each
        {"\xBC\xCC\xBF\xBF", u"ｼﾌｿｿ"},                   // 写真 in EUC-JP: valid code page 932
        {"\xC0\xAF", u"ﾀｯ"},                             // an overlong "/" in UTF-8
        {"a\xFF.jpg", u"a\uFFFD.jpg"},                   // valid in neither
        {"\xE5\x86\x99\xFF", u"写\uFFFD"},               // UTF-8 with a byte no code page reads
        {"\x93\xFA\x96", u"\uFFFD\uFFFD\uFFFD"},         // 日 and a code page 932 character cut off
        {"\xC6\xFC\xCB\xDC", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // 日本 in EUC-JP: FC CB is no code
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameText(c.bytes), QStringView(c.text).toString()) << QByteArray(c.bytes).toHex(' ').constData();
}

TEST(NameText, APathIsReadNameByName)
{
    // Read as a whole, the UTF-8 folder would force the code page 932 name into U+FFFD.
    EXPECT_EQ(PathText("/home/\xE5\x86\x99\xE7\x9C\x9F/\x8E\xCA\x90\x5E/a\xFF.jpg"),
              QStringLiteral("/home/写真/写真/a\uFFFD.jpg"));
    EXPECT_EQ(PathText("/"), QStringLiteral("/"));
    EXPECT_EQ(PathText(""), QString());
    EXPECT_EQ(PathText("rel//\x95\x5C/"), QStringLiteral("rel//表/"));
}

TEST(NativePath, AChildPathJoinsBytesAndTextsWithOneSeparator)
{
    const NativePath name = NativePath::fromBytes("\x8E\xCA\x90\x5E");
    EXPECT_EQ(NativePath::fromBytes("/a").child(name), (NativePath{"/a/\x8E\xCA\x90\x5E", QStringLiteral("/a/写真")}));
    EXPECT_EQ(NativePath::fromBytes("/").child(name), (NativePath{"/\x8E\xCA\x90\x5E", QStringLiteral("/写真")}));
}

TEST(NativePath, AbsoluteCleanPathKeepsEveryByteOfTheNames)
{
    const QByteArray current = QFile::encodeName(QDir::currentPath());
    const struct {
        QByteArray path;
        QByteArray clean;
    } cases[] = {
        {"/", "/"},
        {"/a//b/./c/../", "/a/b"},
        {"/x\\y/\xFF/../\x8E\xCA\x90\x5E/", "/x\\y/\x8E\xCA\x90\x5E"},
        {"rel/\xE9/", current + "/rel/\xE9"},
        {".", current},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbsoluteCleanPath(c.path), c.clean) << c.path.toHex(' ').constData();
}

TEST(NameOrder, LowerCaseTextThenExactTextThenBytes)
{
    // In the expected order.
    const std::vector<NativePath> sorted = {
        NativePath::fromBytes("A.jpg"),
        NativePath::fromBytes("a.jpg"),
        NativePath::fromBytes("B.jpg"),
        NativePath::fromBytes("b\xFE.jpg"),  // both read "b\uFFFD.jpg"
        NativePath::fromBytes("b\xFF.jpg"),
        NativePath::fromBytes("\xBC"),          // both read "ｼ": code page 932 and UTF-8
        NativePath::fromBytes("\xEF\xBD\xBC"),
    };
    std::vector<NativePath> names(sorted.rbegin(), sorted.rend());
    SortInNameOrder(names, [](const NativePath& name) -> const NativePath& { return name; });
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(names[3].text, names[4].text);
    EXPECT_EQ(names[5].text, names[6].text);
}

}  // namespace
}  // namespace velto

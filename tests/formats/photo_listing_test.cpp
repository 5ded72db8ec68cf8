#include "formats/format_table.h"

#include "text/system_error_text.h"
#include "text/user_error.h"
#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/foreign_names.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace velto {
namespace {

using test::TempFolder;

void Link(const QString& target, const QString& linkPath)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()), 0);
}

QStringList Texts(const std::vector<NativePath>& names)
{
    QStringList texts;
    for (const NativePath& name : names)
        texts.append(name.text);
    return texts;
}

TEST(PhotoListing, ListsRegularJpegFilesByMaskInCaseIgnoringOrder)
{
    TempFolder folder;
    for (const char* name : {"b.jpg", "A.jpg", "_c.jpg", "a.JPG", "d.JPEG", "g.Jpeg", "a10.jpg", "a9.jpg", "写真.jpg",
                             "e.jpe", "f.png", "x.jpg.bak", "jpg", ".hidden.jpg", ".jpg"})
        folder.write(QString::fromUtf8(name), {0xFF, 0xD8});
    folder.makeFolder("dir.jpg");
    Link("b.jpg", folder.path() + "/link.jpg");       // a link to a regular file counts as one
    Link("missing", folder.path() + "/broken.jpg");   // leads nowhere
    Link("dir.jpg", folder.path() + "/folderlink.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path() + "/pipe.jpg").constData(), 0644), 0);

    const PhotoListing listing = ListTargetFiles(folder.pathBytes(), TargetKinds::JpegOnly);
    EXPECT_EQ(Texts(listing.names), (QStringList{"_c.jpg", "A.jpg", "a.JPG", "a10.jpg", "a9.jpg", "b.jpg", "d.JPEG", "g.Jpeg",
                                          "link.jpg", QStringLiteral("写真.jpg")}));
    EXPECT_EQ(listing.currentFolder, NativePath::fromBytes(folder.pathBytes()));
}

// The names of XMP sidecar files come from the same pass over the folder: regular files (or
// links to one) ending in ".xmp" or ".XMP", never targets themselves, whatever the kinds.
TEST(PhotoListing, KeepsTheSidecarNamesBesideThePhotographs)
{
    TempFolder folder;
    for (const char* name : {"a.jpg", "a.jpg.xmp", "b.XMP", "c.Xmp", "d.xmp.jpg", ".hidden.xmp", "xmp", "e.nef.xmp"})
        folder.write(QString::fromUtf8(name), {0xFF, 0xD8});
    folder.makeFolder("dir.xmp");
    Link("b.XMP", folder.path() + "/link.xmp");
    Link("missing", folder.path() + "/broken.xmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path() + "/pipe.xmp").constData(), 0644), 0);

    for (const TargetKinds kinds : {TargetKinds::JpegOnly, TargetKinds::AllFormats}) {
        const PhotoListing listing = ListTargetFiles(folder.pathBytes(), kinds);
        EXPECT_EQ(Texts(listing.names), (QStringList{"a.jpg", "d.xmp.jpg"}));
        QList<QByteArray> sidecars(listing.sidecarNames.begin(), listing.sidecarNames.end());
        std::sort(sidecars.begin(), sidecars.end());
        EXPECT_EQ(sidecars, (QList<QByteArray>{"a.jpg.xmp", "b.XMP", "e.nef.xmp", "link.xmp"}));
    }
}

TEST(PhotoListing, EveryPhotographFormatIsListedOnlyWhenAskedFor)
{
    TempFolder folder;
    const QStringList targets = {
        "a.jpg",  "B.HEIC", "c.heif", "d.Hif",  "e.avif", "f.tif",  "g.TIFF", "h.dng",  "i.CR2",  "j.cr3",
        "k.nef",  "l.nrw",  "m.arw",  "n.srf",  "o.sr2",  "p.orf",  "q.rw2",  "r.rwl",  "s.RAW",  "t.pef",
        "u.srw",  "v.erf",  "w.3FR",  "x.fff",  "y.iiq",  "z.mos",  "za.mef", "zb.dcr", "zc.kdc", "zd.raf",
        "ze.jxl", "zf.PNG", "zg.webp", "zh.JPEG",
    };
    for (const QString& name : targets)
        folder.write(name, {0});
    for (const char* other : {"a.crw", "a.x3f", "a.mrw", "a.jp2", "a.jxr", "a.psd", "a.mov", "a.mp4", "a.heics",
                              "heic", "a.heic.bak", ".hidden.heic", "a.tif~", "a.txt"})
        folder.write(other, {0});
    folder.makeFolder("folder.heic");
    Link("missing", folder.path() + "/broken.dng");
    Link("B.HEIC", folder.path() + "/link.heic");

    const PhotoListing all = ListTargetFiles(folder.pathBytes(), TargetKinds::AllFormats);
    QStringList expected = targets;
    expected.insert(expected.indexOf("m.arw"), "link.heic");
    EXPECT_EQ(Texts(all.names), expected);
    EXPECT_EQ(Texts(ListTargetFiles(folder.pathBytes(), TargetKinds::JpegOnly).names), (QStringList{"a.jpg", "zh.JPEG"}));
}

TEST(PhotoListing, NamesInAnyEncodingAreListedWithTheirBytesAndText)
{
    TempFolder folder;
    test::WriteForeignNames(folder);
    folder.writeRaw("\x8E\xCA.png", {0xFF, 0xD8});
    folder.writeRaw(".\x8E\xCA.jpg", {0xFF, 0xD8});

    const PhotoListing listing = ListTargetFiles(folder.pathBytes(), TargetKinds::JpegOnly);
    std::vector<NativePath> expected;
    for (const test::ForeignNamePhoto& photo : test::ForeignNamePhotos())
        expected.push_back({photo.bytes, photo.text});
    EXPECT_EQ(listing.names, expected);

    // A folder named in code page 932, given by its bytes.
    const NativePath subfolder = NativePath::fromBytes(folder.pathBytes()).child(test::ForeignNameSubfolder());
    const PhotoListing inside = ListTargetFiles(subfolder.bytes + "/./", TargetKinds::JpegOnly);
    EXPECT_EQ(inside.currentFolder, subfolder);
    EXPECT_EQ(inside.currentFolder.text, folder.path() + QStringLiteral("/写真"));
    EXPECT_EQ(Texts(inside.names), QStringList{"in.jpg"});
}

TEST(PhotoListing, TheCurrentFolderIsAbsoluteAndClean)
{
    TempFolder folder;
    folder.makeFolder("sub");
    EXPECT_EQ(ListTargetFiles(folder.pathBytes() + "//sub/./../sub/", TargetKinds::JpegOnly).currentFolder.text,
              folder.path() + "/sub");
    EXPECT_TRUE(ListTargetFiles(folder.pathBytes() + "/sub", TargetKinds::JpegOnly).names.empty());
}

TEST(PhotoListing, AFolderThatCannotBeListedIsAnErrorNamingFolderAndReason)
{
    TempFolder folder;
    const QString file = folder.write("file.jpg", {0xFF, 0xD8});
    const QString locked = folder.makeFolder("locked");
    folder.write("locked/a.jpg", {0xFF, 0xD8});
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    test::EnforcedPermissions permissions;
    if (!permissions.enforced())
        GTEST_SKIP() << "this machine cannot make root respect permission bits";

    const struct {
        QByteArray folder;
        QString text;
        int reason;
    } cases[] = {
        {folder.pathBytes() + "/missing\xFF", folder.path() + QStringLiteral("/missing\uFFFD"), ENOENT},
        {QFile::encodeName(file), file, ENOTDIR},
        {QFile::encodeName(locked), locked, EACCES},
    };
    for (const auto& c : cases) {
        try {
            ListTargetFiles(c.folder, TargetKinds::JpegOnly);
            ADD_FAILURE() << "listed " << qPrintable(c.text);
        } catch (const UserError& error) {
            EXPECT_EQ(error.text(), QStringLiteral("フォルダ %1 は開けません。 %2").arg(c.text, SystemErrorText(c.reason)));
        }
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

}  // namespace
}  // namespace velto

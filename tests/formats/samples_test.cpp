#include "formats/format_table.h"
#include "fuzz/line_shape.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

#include <QDir>

namespace velto {
namespace {

using test::Bytes;

Bytes Sample(const QString& name)
{
    return test::ReadFileBytes(QStringLiteral(VELTO_SAMPLES_DIR "/%1").arg(name).toStdString());
}

QStringList SampleNames()
{
    return QDir(QStringLiteral(VELTO_SAMPLES_DIR)).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}

// The real photographs in formats beyond JPEG, by their path below the samples folder.
QStringList FormatSampleNames()
{
    QStringList names;
    for (const QString& name : QDir(QStringLiteral(VELTO_SAMPLES_DIR "/formats")).entryList(QDir::Files, QDir::Name)) {
        if (name != QLatin1String("README.md"))
            names.append(QStringLiteral("formats/") + name);
    }
    return names;
}

TEST(Samples, RealCameraFilesGiveTheirValues)
{
    const struct {
        const char* name;
        const char* line;  // all columns but the time stamp, which depends on the checkout
    } cases[] = {
        {"Canon_40D.jpg", ",\"2008:05:30 15:56:01\",,\"Canon EOS 40D\",,\"samples\",\"Canon_40D.jpg\""},
        {"DSCN0010.jpg", ",\"2008:10:22 16:28:39\",\"北緯43度28分2.8秒東経11度53分6.5秒\",\"COOLPIX P6000\",,\"samples\",\"DSCN0010.jpg\""},
        {"Fujifilm_FinePix_E500.jpg", ",\"2006:08:17 09:24:48\",,\"FinePix E500\",,\"samples\",\"Fujifilm_FinePix_E500.jpg\""},
        {"Nikon_D70.jpg", ",\"2008:03:15 09:52:01\",,\"NIKON D70\",,\"samples\",\"Nikon_D70.jpg\""},
        {"long_description.jpg", "\"Operation Mountain Viper put the soldiers of A Company, 2nd Battalion 22nd Infantry Division, "
                                 "10th Mountain in the Afghanistan province of Daychopan to search for Taliban and or weapon caches "
                                 "that could be used against U.S. and allied forces. Soldiers quickly walk to the ramp of the CH-47 "
                                 "Chinook cargo helicopter that will return them to Kandahar Army Air Field.  (U.S. Army photo by "
                                 "Staff Sgt. Kyle Davis) (Released)\",\"2008:07:31 10:50:00\",,,\"SSG KYLE DAVIS\",\"samples\","
                                 "\"long_description.jpg\""},
        {"landscape_2.jpg", ""},    // its Exif holds none of the wanted tags
        {"image01551.jpg", ""},     // the first APP1 is XMP
        {"olympus-d320l.jpg", ""},  // no APP1 at all
    };
    test::RecordHarness harness;
    harness.options.SelectedColumns.pop_back();
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(harness.line(Sample(name), QStringLiteral("samples"), name), QString::fromUtf8(c.line)) << c.name;
    }
    EXPECT_EQ(SampleNames().size(), static_cast<qsizetype>(std::size(cases)));
}

TEST(Samples, RealFilesOfOtherFormatsGiveTheirValues)
{
    // Checked against exiftool 12.57: DateTimeOriginal, GPSLatitude and GPSLongitude (their
    // seconds rounded as the program rounds them), Model; none has a title or an author.
    const struct {
        const char* name;
        const char* line;  // all columns but the time stamp
    } cases[] = {
        {"Canon_EOS_70D.avif", ",\"2015:10:11 14:41:44\",,\"Canon EOS 70D\",,\"formats\",\"Canon_EOS_70D.avif\""},
        {"Casio_QV-4000.tif", ",\"2004:05:25 08:16:46\",,\"QV-4000\",,\"formats\",\"Casio_QV-4000.tif\""},
        {"HTC_Desire.webp", ",\"2011:05:06 09:59:48\",\"北緯45度30分2秒東経9度6分37秒\",\"HTC Desire\",,\"formats\",\"HTC_Desire.webp\""},
        {"iPhone_8.heic",
         ",\"2018:02:05 15:11:44\",\"北緯23度10分40.5秒東経113度23分39.5秒\",\"iPhone 8\",,\"formats\",\"iPhone_8.heic\""},
    };
    test::RecordHarness harness;
    harness.options.SelectedColumns.pop_back();
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(harness.line(Sample(QStringLiteral("formats/") + name), QStringLiteral("formats"), name),
                  QString::fromUtf8(c.line))
            << c.name;
    }
    EXPECT_EQ(FormatSampleNames().size(), static_cast<qsizetype>(std::size(cases)));
}

TEST(Samples, EveryCutOfARealFileIsReadSafely)
{
    // Each sample cut at every byte through its first 70,000 bytes (the marker segments and
    // Exif data of a JPEG file, the boxes of a HEIF file) and at every 61st byte beyond: no
    // crash, no hang, and a cut file never gives a line its whole file does not give. Except
    // for a TIFF file, which is its own block: cut inside an entry, the zeros behind the cut
    // make a value offset of 0, which points at the header, so its lines need only be well
    // formed.
    test::RecordHarness harness;
    harness.options.SelectedColumns = {Column::CameraModel};
    for (const QString& path : SampleNames() + FormatSampleNames()) {
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const bool ownBlock = FormatRowOrJpeg(name.toUtf8()).format == PhotoFormat::Tiff;
        const Bytes whole = Sample(path);
        const QString wholeLine = harness.line(whole, QStringLiteral("F"), name);
        for (std::size_t size = 0; size <= whole.size(); size += size < 70000 ? 1 : 61) {
            const QString line = harness.line(whole.data(), size, QStringLiteral("F"), name);
            if (line.isEmpty())
                continue;
            if (ownBlock) {
                ASSERT_EQ(fuzz::CountFields(line), 1) << qPrintable(path) << " cut at " << size;
            } else {
                ASSERT_TRUE(wholeLine.startsWith(line.chopped(1))) << qPrintable(path) << " cut at " << size;
            }
        }
    }
}

}  // namespace
}  // namespace velto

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
    harness.options.SelectedColumns.removeLast();
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(harness.line(Sample(name), QStringLiteral("samples"), name), QString::fromUtf8(c.line)) << c.name;
    }
    EXPECT_EQ(SampleNames().size(), static_cast<qsizetype>(std::size(cases)));
}

TEST(Samples, EveryCutOfARealFileIsReadSafely)
{
    // Each sample cut at every byte through its marker segments and Exif data: no crash, no
    // hang, and a cut file never gives a line its whole file does not give.
    test::RecordHarness harness;
    harness.options.SelectedColumns = {QStringLiteral("機種モデル名")};
    for (const QString& name : SampleNames()) {
        const Bytes whole = Sample(name);
        const QString wholeLine = harness.line(whole);
        const std::size_t cutLimit = std::min<std::size_t>(whole.size(), 70000);
        for (std::size_t size = 0; size <= cutLimit; ++size) {
            const QString line = harness.line(whole.data(), size);
            if (!line.isEmpty()) {
                ASSERT_TRUE(wholeLine.startsWith(line.chopped(1))) << qPrintable(name) << " cut at " << size;
            }
        }
    }
}

}  // namespace
}  // namespace velto

// The thumbnails of the results table: decoded only as asked, the requests scrolled past
// dropped, and the cache within its budget.

#include "ui/thumbnail_image.h"
#include "ui/thumbnail_loader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace velto {
namespace {

// Threads that start only when the test lets them, one after another on the test's thread.
struct HeldThreads {
    std::vector<std::function<void()>> held;

    ThreadStarter starter()
    {
        return [this](std::function<void()> work) { held.push_back(std::move(work)); };
    }
    // Runs the held work and what it starts in turn, with the results delivered.
    void runAll()
    {
        while (!held.empty()) {
            auto work = std::move(held);
            held.clear();
            for (auto& piece : work)
                piece();
            QCoreApplication::processEvents();
        }
    }
};

constexpr QSize kFit(32, 24);
constexpr qsizetype kEntryBytes = 32 * 24 * 4 + 64;  // a decoded thumbnail and its entry

// Notes each record it decodes (from the path, "/p/<record>"); "none" has no thumbnail.
struct CountingDecoder {
    std::shared_ptr<std::vector<QByteArray>> decoded = std::make_shared<std::vector<QByteArray>>();

    ThumbnailDecoder decoder() const
    {
        return [decoded = decoded](const NativePath& path, QSize fit) {
            decoded->push_back(path.bytes);  // the held threads run one at a time
            if (path.bytes.endsWith("none"))
                return QImage();
            QImage image(fit, QImage::Format_ARGB32);
            image.fill(Qt::gray);
            return image;
        };
    }
};

std::vector<ThumbnailLoader::Request> Records(qsizetype first, qsizetype count)
{
    std::vector<ThumbnailLoader::Request> requests;
    for (qsizetype record = first; record < first + count; ++record)
        requests.push_back({record, NativePath::fromBytes("/p/" + QByteArray::number(record))});
    return requests;
}

// A page scrolled on before its thumbnails came: those not started are never decoded, those
// decoded are not decoded again, and a photograph without a thumbnail is not asked twice.
TEST(ThumbnailLoader, DecodesOnlyWhatIsStillWanted)
{
    HeldThreads threads;
    CountingDecoder counting;
    ThumbnailLoader loader(kFit, 1.0, counting.decoder(), 1024 * 1024, threads.starter());
    loader.want(Records(0, 10));
    EXPECT_EQ(loader.decodesStarted(), 2);  // a few at once; the rest wait
    loader.want(Records(100, 10));
    threads.runAll();
    std::vector<QByteArray> expected = {"/p/0", "/p/1"};
    for (const auto& request : Records(100, 10))
        expected.push_back(request.path.bytes);
    EXPECT_EQ(*counting.decoded, expected);
    ASSERT_NE(loader.thumbnail(100), nullptr);
    EXPECT_EQ(loader.thumbnail(100)->size(), kFit);
    EXPECT_EQ(loader.thumbnail(5), nullptr);

    loader.want(Records(100, 10));
    std::vector<ThumbnailLoader::Request> without = {{7, NativePath::fromBytes("/p/none")}};
    loader.want(without);
    threads.runAll();
    loader.want(without);
    threads.runAll();
    EXPECT_EQ(loader.decodesStarted(), 13);
    ASSERT_NE(loader.thumbnail(7), nullptr);
    EXPECT_TRUE(loader.thumbnail(7)->isNull());
}

// The cache keeps to its budget, the least recently used giving way; one that gave way is
// decoded again when it is wanted again.
TEST(ThumbnailLoader, KeepsTheCacheWithinItsBudget)
{
    HeldThreads threads;
    CountingDecoder counting;
    ThumbnailLoader loader(kFit, 1.0, counting.decoder(), 5 * kEntryBytes, threads.starter());
    for (qsizetype page = 0; page < 20; page += 4) {
        loader.want(Records(page, 4));
        threads.runAll();
        EXPECT_LE(loader.cachedBytes(), 5 * kEntryBytes);
    }
    EXPECT_EQ(loader.decodesStarted(), 20);
    EXPECT_NE(loader.thumbnail(19), nullptr);
    EXPECT_EQ(loader.thumbnail(0), nullptr);
    loader.want(Records(0, 1));
    threads.runAll();
    EXPECT_EQ(loader.decodesStarted(), 21);
    EXPECT_NE(loader.thumbnail(0), nullptr);
}

// On a screen of two pixels to a point, a thumbnail is drawn as large as the box allows,
// whether it came in the screen's pixels or smaller.
TEST(ThumbnailLoader, DrawsEachThumbnailAsLargeAsTheBox)
{
    const struct {
        QSize decoded;
        QSizeF drawn;
    } cases[] = {{{64, 48}, {32, 24}}, {{48, 36}, {32, 24}}, {{40, 40}, {24, 24}}, {{64, 32}, {32, 16}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decoded.width());
        HeldThreads threads;
        QSize asked;
        ThumbnailLoader loader(
            kFit, 2.0,
            [&](const NativePath&, QSize fit) {
                asked = fit;
                QImage image(c.decoded, QImage::Format_RGB32);
                image.fill(Qt::gray);
                return image;
            },
            1024 * 1024, threads.starter());
        loader.want(Records(0, 1));
        threads.runAll();
        EXPECT_EQ(asked, QSize(64, 48));
        ASSERT_NE(loader.thumbnail(0), nullptr);
        EXPECT_EQ(loader.thumbnail(0)->deviceIndependentSize(), c.drawn);
    }
}

// The thumbnail of a real photograph, fitted into the box with its shape kept and never
// enlarged, and none from one that carries none or from no file.
TEST(DecodeEmbeddedThumbnail, FitsTheThumbnailThePhotographCarries)
{
    const struct {
        const char* name;
        QSize fit;
        QSize size;  // 0 by 0: none
    } cases[] = {
        {"DSCN0010.jpg", {64, 64}, {64, 48}},   // 160 by 120
        {"Canon_40D.jpg", {64, 64}, {64, 43}},  // 68 by 46
        {"Canon_40D.jpg", {200, 200}, {68, 46}}, {"landscape_2.jpg", {64, 64}, {0, 0}},
        {"olympus-d320l.jpg", {64, 64}, {0, 0}},  // a JFIF thumbnail only
        {"no such file.jpg", {64, 64}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = DecodeEmbeddedThumbnail(NativePath::fromBytes(QByteArray(VELTO_SAMPLES_DIR "/") + c.name),
                                                     c.fit);
        EXPECT_EQ(image.size(), c.size);
    }
}

}  // namespace
}  // namespace velto

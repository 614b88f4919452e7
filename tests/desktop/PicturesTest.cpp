/*
 * Checks that pictures survive encoding, decoding and loading from a file, and that damaged or
 * oversized ones are refused with a message telling which of the two it was.
 */
#include "desktop/Pictures.h"

#include "shell/Sample.h"
#include "storage/Files.h"
#include "support/Fixtures.h"

#include <QBuffer>
#include <QtEndian>

namespace {

using Pictures = TFolderTest;

// Overwrites the width and height in the BMP header, at offsets 18 and 22, and leaves the pixel
// data alone, so the header promises a size that the data does not have.
QByteArray ClaimingSize(qint32 width, qint32 height)
{
    QByteArray bmp = shell::SamplePicture();
    qToLittleEndian(width, bmp.data() + 18);
    qToLittleEndian(height, bmp.data() + 22);
    return bmp;
}

QByteArray Saved(const QImage& image, const char* format)
{
    QBuffer file;
    image.save(&file, format);
    return file.data();
}

TEST_F(Pictures, KeepEveryPixelAndTurnTransparencyWhite)
{
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(4, 2, Qt::red);
    // The size is compared in real pixels, so a ratio of 2 must not halve the 5x3 picture.
    image.setDevicePixelRatio(2);
    const QImage decoded = DecodePicture(EncodePicture(image));
    ASSERT_EQ(decoded.size(), image.size());
    EXPECT_EQ(decoded.pixelColor(4, 2), QColor(Qt::red));
    EXPECT_EQ(decoded.pixelColor(3, 2), QColor(Qt::white));
    EXPECT_TRUE(EncodePicture({}).isEmpty());
}

TEST_F(Pictures, LoadInEveryDepthByteForByte)
{
    for (const auto format : {QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_RGB32}) {
        // A width of 33 makes rows need padding to four bytes: at one bit per pixel, 5 bytes
        // become 8.
        const QByteArray bmp =
            Saved(DecodePicture(shell::SamplePicture()).copy(0, 0, 33, 7).convertedTo(format), "bmp");
        WriteFile(PathOf(u"a.bmp"_s), bmp);
        EXPECT_EQ(LoadPictureFile(PathOf(u"a.bmp"_s)), bmp);
    }
}

TEST_F(Pictures, BrokenAndHugeOnesAreRefused)
{
    // 4000x4000 is within the limits but lacks its data, so it counts as damaged. 10000x10000 has
    // too many pixels, and 20000x1 is too long on one side.
    const std::pair<QByteArray, QString> cases[] = {
        {"", u"повреждён"_s},
        {"BM", u"повреждён"_s},
        {shell::SamplePicture().chopped(1000), u"повреждён"_s},
        {Saved(DecodePicture(shell::SamplePicture()), "png"), u"повреждён"_s},
        {ClaimingSize(-5, 10), u"повреждён"_s},
        {ClaimingSize(4000, 4000), u"повреждён"_s},
        {ClaimingSize(10000, 10000), u"слишком велик"_s},
        {ClaimingSize(20000, 1), u"слишком велик"_s},
    };
    for (const auto& [bmp, problem] : cases) {
        EXPECT_TRUE(DecodePicture(bmp).isNull());
        WriteFile(PathOf(u"a.bmp"_s), bmp);
        EXPECT_THAT(ErrorOf([&] { LoadPictureFile(PathOf(u"a.bmp"_s)); }), Mentions(problem));
    }
    EXPECT_THAT(ErrorOf([] { EncodePicture(QImage(20000, 1, QImage::Format_Mono)); }), Mentions(u"слишком велик"_s));
}

} // namespace

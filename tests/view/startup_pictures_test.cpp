// The pictures of the first frame: the cover is copied from the build's drawing of it instead of
// drawn from its SVG, and the window icon is drawn at a few sizes once that frame is painted. The
// copy must look like the drawing the window would make, at the size the design shows it; a drawing
// that is missing, or of another size, must leave the SVG to draw.

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "view/picture_widget.h"
#include "view/prerendered.h"
#include "view/program_icon.h"
#include "view_app.h"

using namespace zorvel;
using test::App;
using view::PrerenderedPictures;

namespace {

// A drawing file of `width` x `height` whose pixel (x, y) is (x*40, y*80, 200), padding zero.
QByteArray gradientDrawing(int width, int height) {
    QByteArray bytes;
    const qsizetype row = PrerenderedPictures::rowBytes(width);
    for (int y = 0; y < height; ++y) {
        QByteArray line(row, '\0');
        for (int x = 0; x < width; ++x) {
            line[3 * x] = static_cast<char>(x * 40);
            line[3 * x + 1] = static_cast<char>(y * 80);
            line[3 * x + 2] = static_cast<char>(200);
        }
        bytes += line;
    }
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QImage blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

}  // namespace

class StartupPicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows padded to four bytes are read as such: a width of 5 has 15 bytes of pixels and one of
    // padding a row.
    void aDrawingIsCopiedPixelForPixel() {
        QTemporaryDir dir;
        const QSize size(5, 3);
        QVERIFY(writeFile(dir.filePath(PrerenderedPictures::relativePath("x.svg", size)),
                          gradientDrawing(5, 3)));
        PrerenderedPictures pictures(dir.path().toStdString());
        QImage image = blank(size);
        QPainter p(&image);
        QVERIFY(pictures.draw(p, QStringLiteral("x.svg"), size, 1.0));
        p.end();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) QCOMPARE(image.pixel(x, y), qRgb(x * 40, y * 80, 200));
    }

    void noDrawingOrAWrongOneDrawsNothing() {
        QTemporaryDir dir;
        const QSize size(5, 3);
        // One byte short: not a drawing of this size.
        QByteArray shortFile = gradientDrawing(5, 3);
        shortFile.chop(1);
        QVERIFY(writeFile(dir.filePath(PrerenderedPictures::relativePath("short.svg", size)),
                          shortFile));
        QVERIFY(writeFile(dir.filePath(PrerenderedPictures::relativePath("x.svg", size)),
                          gradientDrawing(5, 3)));
        PrerenderedPictures pictures(dir.path().toStdString());
        const struct {
            const char* picture;
            QSize size;
        } cases[] = {
            {"short.svg", size},     // wrong length
            {"x.svg", QSize(6, 3)},  // another size
            {"missing.svg", size},   // no file
            {"x.png", size},         // not an SVG
            {"x.svg", QSize(0, 3)},  // nothing to draw
        };
        for (const auto& c : cases) {
            QImage image = blank(size);
            QPainter p(&image);
            QVERIFY2(!pictures.draw(p, QString::fromLatin1(c.picture), c.size, 1.0), c.picture);
            p.end();
            QCOMPARE(image, blank(size));
        }
    }

    // The window at start-up: the cover's drawing exists for the size the design shows it, and
    // what the window paints is what the cover's SVG paints.
    void theCoverLooksAsItsSvgDrawsIt() {
        App app;
        QWidget* cover = app.window->widgetFor(app.form.Picture14);
        QVERIFY(cover != nullptr && cover->isVisible());
        QVERIFY2(QFile::exists(QStringLiteral(ZORVEL_TEST_DATA_DIR "/") +
                               PrerenderedPictures::relativePath("cover.svg", cover->size())),
                 "no drawing of the cover at its shown size");
        const QImage copied = cover->grab().toImage().convertToFormat(QImage::Format_RGB32);

        view::PictureWidget drawn(nullptr, app.form.Picture14);
        drawn.resize(cover->size());
        drawn.apply();
        QImage fromSvg(cover->size(), QImage::Format_RGB32);
        fromSvg.fill(Qt::white);
        drawn.render(&fromSvg, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(copied.size(), fromSvg.size());
        // Glyph edges may round differently with the font caches of a window that has drawn
        // other text first: a few pixels by a few levels. A stale or misplaced drawing differs
        // everywhere.
        int differing = 0;
        int most = 0;
        for (int y = 0; y < copied.height(); ++y)
            for (int x = 0; x < copied.width(); ++x) {
                const QRgb a = copied.pixel(x, y);
                const QRgb b = fromSvg.pixel(x, y);
                const int d =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                differing += d > 0 ? 1 : 0;
                most = std::max(most, d);
            }
        QVERIFY2(most <= 8, qPrintable(QStringLiteral("a pixel differs by %1").arg(most)));
        QVERIFY2(differing * 1000 <= copied.width() * copied.height(),
                 qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    }

    // The window's icon is drawn from the icon's SVG at every size it carries: the picture is
    // there (not a blank square) and stays sharp up to a large task switcher.
    void theWindowIconIsDrawnAtTheSizesADesktopShows() {
        App app;
        // Set once the first frame is painted.
        QTRY_VERIFY(!app.window->windowIcon().isNull());
        const QIcon icon = app.window->windowIcon();
        QCOMPARE(icon.availableSizes(), view::programIcon().availableSizes());
        for (const int side : {16, 32, 48, 128}) {
            QVERIFY2(icon.availableSizes().contains(QSize(side, side)),
                     qPrintable(QString::number(side)));
            const QImage drawn = icon.pixmap(side, side).toImage();
            QCOMPARE(drawn.size(), QSize(side, side));
            // Opaque in the middle, transparent in a corner, as the SVG draws it.
            QCOMPARE(qAlpha(drawn.pixel(side / 2, side / 2)), 255);
            QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
        }
    }
};

QTEST_MAIN(StartupPicturesTest)
#include "startup_pictures_test.moc"

// The pictures of the first frame: the cover and the window's ground are copied from the build's
// drawings of them instead of drawn from their SVGs, and the window icon is drawn at a few sizes
// once that frame is painted. A copy must look like the drawing the window would make, at the size
// the design shows it; a drawing that is missing, or of another size, must leave the SVG to draw.

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "view/main_window.h"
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

// Why a copy does not look like the SVG's drawing, or "" when it does. Glyph edges may round
// differently with the font caches of a window that has drawn other text first: a few pixels by a
// few levels. A stale or misplaced drawing differs everywhere.
QString unlike(const QImage& copied, const QImage& fromSvg) {
    if (copied.size() != fromSvg.size()) return QStringLiteral("the sizes differ");
    int differing = 0;
    int most = 0;
    for (int y = 0; y < copied.height(); ++y)
        for (int x = 0; x < copied.width(); ++x) {
            const QRgb a = copied.pixel(x, y);
            const QRgb b = fromSvg.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            differing += d > 0 ? 1 : 0;
            most = std::max(most, d);
        }
    if (most > 8) return QStringLiteral("a pixel differs by %1").arg(most);
    if (differing * 1000 > copied.width() * copied.height())
        return QStringLiteral("%1 pixels differ").arg(differing);
    return QString();
}

}  // namespace

class StartupPicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows padded to four bytes are read as such: a width of 5 has 15 bytes of pixels and one of
    // padding a row. A drawing wider than a band of reading has one row or a few to a band, the
    // last band short.
    void aDrawingIsCopiedPixelForPixel() {
        const int wide =
            static_cast<int>(PrerenderedPictures::kBandBytes / 3 / 3);  // 3 rows a band
        for (const QSize size : {QSize(5, 3), QSize(wide, 7), QSize(wide * 2, 2)}) {
            QTemporaryDir dir;
            QVERIFY(writeFile(dir.filePath(PrerenderedPictures::relativePath("x.svg", size)),
                              gradientDrawing(size.width(), size.height())));
            PrerenderedPictures pictures(dir.path().toStdString());
            QImage image = blank(size);
            QPainter p(&image);
            QVERIFY(pictures.draw(p, QStringLiteral("x.svg"), size, 1.0));
            p.end();
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    QCOMPARE(image.pixel(x, y), qRgb(x * 40, y * 80, 200));
        }
    }

    // A paint of part of a widget reads only the rows it shows; the rest stays as it was.
    void onlyTheExposedRowsAreCopied() {
        QTemporaryDir dir;
        const int wide = static_cast<int>(PrerenderedPictures::kBandBytes / 3 / 3);
        const QSize size(wide, 8);
        QVERIFY(writeFile(dir.filePath(PrerenderedPictures::relativePath("x.svg", size)),
                          gradientDrawing(size.width(), size.height())));
        PrerenderedPictures pictures(dir.path().toStdString());
        const struct {
            QRect exposed;
            int first, end;  // the rows copied
        } cases[] = {
            {QRect(0, 0, 10, 8), 0, 8},
            {QRect(3, 2, 10, 1), 2, 3},  // one row, in the middle of a band
            {QRect(0, 4, 1, 20), 4, 8},  // reaching past the bottom
            {QRect(0, 9, 5, 5), 8, 8},   // below the picture: nothing to copy
        };
        for (const auto& c : cases) {
            QImage image = blank(size);
            QPainter p(&image);
            QVERIFY(pictures.draw(p, QStringLiteral("x.svg"), size, 1.0, c.exposed));
            p.end();
            for (int y = 0; y < size.height(); ++y) {
                const bool copied = y >= c.first && y < c.end;
                QCOMPARE(image.pixel(7, y), copied ? qRgb(7 * 40, y * 80, 200) : qRgb(0, 0, 0));
            }
        }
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
        const QString why = unlike(copied, fromSvg);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The same for the window's own ground, under the widgets.
    void theGroundLooksAsItsSvgDrawsIt() {
        App app;
        QCOMPARE(app.window->size(), view::MainWindow::kClientSize);
        QVERIFY2(
            QFile::exists(QStringLiteral(ZORVEL_TEST_DATA_DIR "/") +
                          PrerenderedPictures::relativePath(
                              QLatin1String(view::MainWindow::kBackground), app.window->size())),
            "no drawing of the ground at the window's size");
        QImage copied(app.window->size(), QImage::Format_RGB32);
        copied.fill(Qt::black);
        app.window->render(&copied, QPoint(), QRegion(), QWidget::DrawWindowBackground);

        QImage fromSvg(app.window->size(), QImage::Format_RGB32);
        QSvgRenderer svg(QStringLiteral(":/") + QLatin1String(view::MainWindow::kBackground));
        QVERIFY(svg.isValid());
        QPainter p(&fromSvg);
        view::MainWindow::drawBackground(p, svg, fromSvg.size());
        p.end();
        const QString why = unlike(copied, fromSvg);
        QVERIFY2(why.isEmpty(), qPrintable(why));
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

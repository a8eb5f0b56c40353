// Draws pictures of the main window at build time, at the size the window's design shows them,
// into the program folder's pictures/ (the format is described in view/prerendered.h). A picture
// box of the design is drawn by the window's own picture widget, over white, and the window's
// ground by the window's own drawing of it, so the copy the window shows is the drawing it would
// have made itself.
//
//   zorvel_prerender OUTPUT_FOLDER PICTURE...
//
// Each PICTURE (such as cover.svg) must be the window's ground or be shown by exactly one picture
// box of the design.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

#include "app/form1.h"
#include "common/random.h"
#include "view/conversions.h"
#include "view/main_window.h"
#include "view/picture_widget.h"
#include "view/prerendered.h"
#include "view/qt_metrics.h"

namespace {

// The design needs no content: nothing is opened.
class NoContent final : public zorvel::ContentOpener {
public:
    Result open(const std::string&, const std::string&) override { return {nullptr, "no content"}; }
};

const zorvel::PictureBox* boxShowing(zorvel::Form1& form, const std::string& picture) {
    const zorvel::PictureBox* found = nullptr;
    for (zorvel::Control* c : form.controls()) {
        if (c->kind() != zorvel::ControlKind::PictureBox) continue;
        const auto* box = static_cast<const zorvel::PictureBox*>(c);
        if (box->picture() != picture) continue;
        if (found != nullptr) return nullptr;
        found = box;
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The pictures are compiled into the view library; a static library's must be registered.
    Q_INIT_RESOURCE(assets);
    if (argc < 3) {
        std::fprintf(stderr, "usage: zorvel_prerender OUTPUT_FOLDER PICTURE...\n");
        return 2;
    }
    zorvel::MtRandom random;
    zorvel::view::QtTextMetrics metrics;
    NoContent opener;
    zorvel::Form1 form(zorvel::Ports{random, metrics, opener}, std::string());
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        using zorvel::view::MainWindow;
        QImage drawn;
        if (std::string(argv[i]) == MainWindow::kBackground) {
            drawn = QImage(MainWindow::kClientSize, QImage::Format_ARGB32_Premultiplied);
            QSvgRenderer svg(QStringLiteral(":/") + QLatin1String(MainWindow::kBackground));
            QPainter p(&drawn);
            MainWindow::drawBackground(p, svg, drawn.size());
        } else {
            const zorvel::PictureBox* box = boxShowing(form, argv[i]);
            if (box == nullptr) {
                std::fprintf(stderr, "zorvel_prerender: no single picture box shows %s\n", argv[i]);
                return 1;
            }
            // The size the binder gives the box's widget.
            const QSize pixels(zorvel::view::px(box->width()), zorvel::view::px(box->height()));
            zorvel::view::PictureWidget widget(nullptr, *box);
            widget.resize(pixels);
            widget.apply();
            drawn = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::white);
            widget.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        const QSize pixels = drawn.size();
        const QImage rows = drawn.convertToFormat(QImage::Format_RGB888);
        // A picture that did not load draws nothing: better no drawing than a white one.
        bool anything = false;
        for (int y = 0; !anything && y < rows.height(); ++y)
            for (int x = 0; !anything && x < rows.width(); ++x)
                anything = rows.pixel(x, y) != qRgb(255, 255, 255);
        if (!anything) {
            std::fprintf(stderr, "zorvel_prerender: %s draws nothing\n", argv[i]);
            return 1;
        }
        const QString name = QString::fromLocal8Bit(argv[i]);
        const QString path = folder + QLatin1Char('/') +
                             zorvel::view::PrerenderedPictures::relativePath(name, pixels);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        const qsizetype row = zorvel::view::PrerenderedPictures::rowBytes(pixels.width());
        bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int y = 0; ok && y < rows.height(); ++y)
            ok = out.write(reinterpret_cast<const char*>(rows.constScanLine(y)), row) == row;
        if (!ok || !out.flush()) {
            std::fprintf(stderr, "zorvel_prerender: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

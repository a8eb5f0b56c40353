// Makes the help window's two pictures from Zorvel's own main window: the window is built
// offscreen over a build's content database with a fixed random seed, grabbed, framed like a
// window on the desktop, and marked with a red arrow and a note.
//
//   zorvel_help_pictures PROGRAM_FOLDER OUTPUT_FOLDER
//
// PROGRAM_FOLDER holds data.dll (a build directory); the pictures are written to OUTPUT_FOLDER as
// help_addition.png (tab 1 with a set of additions) and help_start.png (the start screen).

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <cstdio>

#include "app/form1.h"
#include "common/random.h"
#include "procedures.h"
#include "store/content_key.h"
#include "store/sqlcipher_store.h"
#include "version.h"
#include "view/conversions.h"
#include "view/main_window.h"
#include "view/qt_metrics.h"

namespace {

using zorvel::view::qs;

constexpr int kTitleBar = 30;
constexpr int kBorder = 4;
const QColor kRed(0xd8, 0x1e, 0x1e);

// The program's own source without the clock's seed: the same additions every time.
class FixedSeed final : public zorvel::RandomSource {
public:
    double next() override { return source_.next(); }

private:
    zorvel::MtRandom source_{20};
};

// The grabbed client area inside a plain window frame with the window's icon and caption.
QImage framed(const QPixmap& client) {
    QImage out(client.width() + 2 * kBorder, client.height() + kTitleBar + kBorder,
               QImage::Format_RGB32);
    out.fill(QColor(0x3b, 0x6e, 0xa5));
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    const QIcon icon(QStringLiteral(":/icon.svg"));
    icon.paint(&p, QRect(kBorder + 4, 5, 20, 20));
    QFont font = zorvel::view::qtFont({"Noto Sans CJK SC", 10, true});
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(kBorder + 32, 0, out.width() - 120, kTitleBar), Qt::AlignVCenter,
               qs(zorvel::kWindowCaption));
    // The minimise and close boxes of the main window.
    p.setPen(QPen(Qt::white, 2));
    const int right = out.width() - kBorder;
    p.drawLine(right - 64, 19, right - 52, 19);
    p.drawLine(right - 22, 9, right - 10, 21);
    p.drawLine(right - 22, 21, right - 10, 9);
    p.drawPixmap(kBorder, kTitleBar, client);
    return out;
}

// A thick red arrow from `from` to the point `to`, its head at `to`.
void arrow(QPainter& p, QPointF from, QPointF to) {
    const QLineF line(from, to);
    const double angle = std::atan2(-line.dy(), line.dx());
    const double head = 22;
    const QPointF shaftEnd =
        to - QPointF(std::cos(angle) * head * 0.8, -std::sin(angle) * head * 0.8);
    p.setPen(QPen(kRed, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, shaftEnd);
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(to - QPointF(std::cos(angle - 0.45) * head, -std::sin(angle - 0.45) * head));
    tip.lineTo(to - QPointF(std::cos(angle + 0.45) * head, -std::sin(angle + 0.45) * head));
    tip.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawPath(tip);
}

// A note in red on a white card with a red edge, its text wrapped to `width`; returns the card's
// rectangle.
QRectF note(QPainter& p, QPointF topLeft, int width, const QString& text) {
    QFont font = zorvel::view::qtFont({"Noto Sans CJK SC", 13, true});
    p.setFont(font);
    const QRectF bounds =
        p.fontMetrics().boundingRect(QRect(0, 0, width, 400), Qt::TextWordWrap, text);
    const QRectF card(topLeft, bounds.size() + QSizeF(28, 20));
    p.setPen(QPen(kRed, 3));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(card, 10, 10);
    p.setPen(kRed);
    p.drawText(card.adjusted(14, 10, -14, -10), Qt::TextWordWrap, text);
    return card;
}

// Where a widget of the window lies in the framed picture.
QRectF placeOf(const QWidget* w, const QWidget* window) {
    return QRectF(QRect(w->mapTo(window, QPoint(0, 0)), w->size())).translated(kBorder, kTitleBar);
}

bool save(const QImage& image, const QString& path) {
    if (image.save(path, "PNG")) {
        std::printf("wrote %s (%d x %d)\n", qPrintable(path), image.width(), image.height());
        return true;
    }
    std::fprintf(stderr, "zorvel_help_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: zorvel_help_pictures PROGRAM_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const QDir out(QString::fromLocal8Bit(argv[2]));

    FixedSeed random;
    zorvel::view::QtTextMetrics metrics;
    zorvel::SqlCipherOpener opener = zorvel::contentOpener();
    zorvel::Form1 form(zorvel::Ports{random, metrics, opener}, folder);
    zorvel::installProcedures(form);
    const zorvel::StartupResult started = form.load();
    if (!started.ok) {
        std::fprintf(stderr, "zorvel_help_pictures: %s\n", started.message.c_str());
        return 1;
    }
    zorvel::view::MainWindow window(form);
    window.show();
    QApplication::processEvents();

    // The start screen: the cover over the pages, and the arrows that scroll the tabs.
    {
        QImage picture = framed(window.grab());
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        QRectF arrows;
        for (const QToolButton* b : window.tabBar()->findChildren<QToolButton*>())
            if (b->isVisible()) arrows = arrows.united(placeOf(b, &window));
        if (arrows.isEmpty()) {
            std::fprintf(stderr, "zorvel_help_pictures: the tab strip shows no scroll arrows\n");
            return 1;
        }
        p.setPen(QPen(kRed, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(arrows.adjusted(-4, -4, 4, 4), 6, 6);
        const QRectF card = note(p, QPointF(arrows.right() - 330, arrows.bottom() + 110), 270,
                                 QStringLiteral("点这两个小箭头，可以看到更多的学习项目哦！"));
        arrow(p, QPointF(card.center().x() + 60, card.top()),
              QPointF(arrows.center().x(), arrows.bottom() + 8));
        p.end();
        if (!save(picture, out.filePath(QStringLiteral("help_start.png")))) return 1;
    }

    // Tab 1 with ten additions within 20: three answered, the caret in the fourth box.
    {
        QTreeWidget* tree = window.tree();
        const auto found =
            tree->findItems(QStringLiteral("20以内加法"), Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty()) {
            std::fprintf(stderr, "zorvel_help_pictures: no topic 20以内加法 in the tree\n");
            return 1;
        }
        tree->setCurrentItem(found.first());
        int node = 0;
        for (int i = 1; i <= form.TreeView1.count(); ++i)
            if (form.TreeView1.node(i)->text == "20以内加法") node = i;
        form.TreeView1.select(node);
        form.treeClick();
        for (int i = 0; i < 3; ++i) form.Text1[i].setText(form.answerKey[i]);
        form.setFocus(form.Text1[3]);
        window.sync();
        QApplication::processEvents();

        QImage picture = framed(window.grab());
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = placeOf(window.widgetFor(form.Text1[3]), &window);
        const QRectF card =
            note(p, QPointF(box.right() + 150, box.top() - 60), 290,
                 QStringLiteral("做完一道题，按键盘上的【Tab】键，就会跳到下一道题。"));
        arrow(p, QPointF(card.left(), card.center().y()),
              QPointF(box.right() + 36, box.center().y()));
        p.end();
        if (!save(picture, out.filePath(QStringLiteral("help_addition.png")))) return 1;
    }
    return 0;
}

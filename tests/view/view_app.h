#pragma once
// The window over the real content database, started as main() starts it, in Qt's offscreen
// platform, with the helpers the view tests drive it by.

#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "common/random.h"
#include "procedures.h"
#include "store/content_key.h"
#include "store/sqlcipher_store.h"
#include "view/help_window.h"
#include "view/main_window.h"
#include "view/qt_metrics.h"

namespace zorvel::test {

struct App {
    MtRandom random{7};
    view::QtTextMetrics metrics;
    SqlCipherOpener opener = contentOpener();
    view::HelpWindowLauncher help{ZORVEL_TEST_DATA_DIR};
    Form1 form{Ports{random, metrics, opener, nullptr, &help}, ZORVEL_TEST_DATA_DIR};
    std::unique_ptr<view::MainWindow> window;

    App() {
        installProcedures(form);
        window = std::make_unique<view::MainWindow>(form);
        const StartupResult r = form.load();
        if (!r.ok) qFatal("start-up failed: %s", r.message.c_str());
        window->sync();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("window not exposed");
    }

    template <typename W = QWidget>
    W* find(const QString& objectName) const {
        // A page not shown yet has no widgets: asking the window for its control makes them.
        for (const Control* c : form.controls())
            if (QString::fromStdString(c->name()) == objectName) window->widgetFor(*c);
        W* w = window->findChild<W*>(objectName);
        if (w == nullptr) qFatal("no widget %s", qPrintable(objectName));
        return w;
    }
    QTreeWidgetItem* item(const QString& text) const {
        const auto found = window->tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void clickItem(QTreeWidgetItem* it) const {
        if (it == nullptr) qFatal("no such tree item");
        QTreeWidget* tree = window->tree();
        tree->scrollToItem(it);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(it).center());
    }
    void clickItem(const QString& text) const { clickItem(item(text)); }
    // Clicks a tab where it is shown now, 0-based as the bar counts.
    void clickTab(int index) const {
        QTabBar* bar = window->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Clicks the tab with this caption, wherever the strip shows it.
    void clickTab(const QString& caption) const {
        QTabBar* bar = window->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == caption) {
                clickTab(i);
                return;
            }
        qFatal("no tab %s", qPrintable(caption));
    }
};

// What a clipboard or a drag may bring that is not text, one row per kind: nothing at all, a
// picture, a file's bytes. A widget that takes pastes or drops must refuse each of them.
inline void addRowsWithoutText() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty clipboard") << QStringLiteral("empty");
    QTest::newRow("a picture") << QStringLiteral("image");
    QTest::newRow("other bytes") << QStringLiteral("bytes");
}
inline QMimeData* mimeWithoutText(const QString& kind) {
    auto* data = new QMimeData;
    if (kind == QStringLiteral("image")) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        data->setImageData(picture);
    } else if (kind == QStringLiteral("bytes")) {
        data->setData(QStringLiteral("application/octet-stream"), QByteArray("\x01\x02"));
    }
    return data;
}

// What a widget paints itself, on a transparent ground.
inline QImage drawnBy(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Whether any pixel of the rectangle (clipped to the image) is painted.
inline bool painted(const QImage& image, const QRect& rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.valid(x, y) && qAlpha(image.pixel(x, y)) != 0) return true;
    return false;
}

}  // namespace zorvel::test

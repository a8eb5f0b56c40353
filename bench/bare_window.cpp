// The yardstick for start-up: the least a Qt 6 Widgets window like ours must do. A tab bar, a
// tree, thirty Chinese labels and a one-second timer, the window as large as Zorvel's.

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(1018, 562);

    auto* tabs = new QTabBar(&window);
    tabs->setUsesScrollButtons(true);
    for (int i = 1; i <= 13; ++i) tabs->addTab(QStringLiteral("第%1课").arg(i));
    tabs->setGeometry(256, 72, 762, 30);

    auto* tree = new QTreeWidget(&window);
    tree->setHeaderHidden(true);
    tree->setGeometry(9, 93, 235, 452);
    for (int f = 0; f < 4; ++f) {
        auto* family = new QTreeWidgetItem(tree, {QStringLiteral("加法%1").arg(f)});
        for (int t = 0; t < 12; ++t)
            new QTreeWidgetItem(family, {QStringLiteral("%1以内加法").arg((t + 1) * 10)});
        family->setExpanded(true);
    }

    for (int i = 0; i < 30; ++i) {
        auto* label = new QLabel(QStringLiteral("%1 + %2 = （    ）").arg(i).arg(30 - i), &window);
        label->move(280 + (i / 10) * 240, 120 + (i % 10) * 40);
    }

    int seconds = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&seconds] { ++seconds; });
    timer.start(1000);

    window.show();
    return QApplication::exec();
}

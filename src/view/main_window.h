#pragma once
// The main window: one widget per control of the model, events forwarded to the core, and after
// every handler the changed controls pushed back into their widgets.

#include <QHash>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "form/form1.h"

class QSvgRenderer;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zorvel::view {


class MainWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Form1& form, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The widget that shows a control (tests find widgets by object name too).
    QWidget* widgetFor(const Control& control) const;
    QTabBar* tabBar() const { return tabBar_; }
    QTreeWidget* tree() const { return tree_; }

    // Pushes every change of the model into the widgets.
    void sync();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        Control* control;
        QWidget* widget;
        std::uint64_t revision = 0;
    };

    void createWidgets();
    QWidget* createWidget(Control& control, QWidget* parent);
    void apply(Binding& b);
    void syncTree();
    void syncTimer();
    void syncFocus();
    void forwardMouseMove(QPoint windowPos);
    bool filterKey(QObject* receiver, QKeyEvent* event);

    Form1& form_;
    std::vector<Binding> bindings_;
    QHash<const Control*, QWidget*> widgets_;
    QHash<const Control*, QWidget*> linePictures_;
    std::unique_ptr<QSvgRenderer> background_;
    QTabBar* tabBar_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    std::uint64_t treeRevision_ = 0;
    std::uint64_t treeStructure_ = 0;
    std::vector<QTreeWidgetItem*> treeItems_;
    std::uint64_t focusRevision_ = 0;
    int timerInterval_ = 0;
    QTimer timer_;
};

}  // namespace zorvel::view

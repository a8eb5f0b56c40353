#pragma once
// The main window: the binder's widgets over our background picture, events forwarded to the
// core, and after every handler the changed controls, the timer and the focus pushed back.

#include <QSize>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "app/form1.h"
#include "view/binder.h"
#include "view/prerendered.h"

class QKeyEvent;
class QPainter;
class QSvgRenderer;
class QTabBar;
class QTreeWidget;

namespace zorvel::view {

class MainWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Form1& form, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The client area the design's controls fill: the tab strip reaches x 15270, and the pages,
    // the lowest controls, end at y 8400 (1700 + 6700), so their buttons and frames show whole.
    // The window is never smaller; larger, everything in it grows by one factor.
    static constexpr QSize kClientSize{1018, 562};
    // How many times the design's size a window of `size` shows it: the larger factor that fits
    // both ways, never below 1.
    static double scaleFor(QSize size);
    // The window's ground, drawn at build time too (pictures/, see view/prerendered.h).
    static constexpr const char* kBackground = "background.svg";
    // Paints the ground of a window `size` large from the background's SVG.
    static void drawBackground(QPainter& painter, QSvgRenderer& background, QSize size);

    // The widget that shows a control (tests find widgets by object name too).
    QWidget* widgetFor(const Control& control) const { return binder_->widgetFor(control); }
    QTabBar* tabBar() const;
    QTreeWidget* tree() const;

    Form1& form() const { return form_; }
    // What holds the controls: the design's area at the window's scale, in the window's middle.
    // Whatever is placed in the design's pixels goes in here (scaled on scaleChanged).
    QWidget* canvas() const { return canvas_; }
    double scale() const { return scale_; }
    // Pushes every change of the model into the widgets.
    void sync();

Q_SIGNALS:
    void scaleChanged(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncTimer();
    void syncFocus();
    void forwardMouseMove(QPoint canvasPos);
    // The free space around the design's area, in the banner's colours and the ground's.
    void paintMargins(QPainter& p, const QRect& exposed);
    bool filterKey(QObject* receiver, QKeyEvent* event);
    // Parsed the first time the build's drawing of the ground cannot be used.
    QSvgRenderer& background();

    Form1& form_;
    // Before the binder: its picture boxes use the drawings while they live.
    PrerenderedPictures pictures_;
    QWidget* canvas_ = nullptr;
    double scale_ = 1.0;
    std::unique_ptr<Binder> binder_;
    QWidget* label1_ = nullptr;  // the help highlight
    std::unique_ptr<QSvgRenderer> background_;
    std::uint64_t focusRevision_ = 0;
    std::uint64_t timerStarts_ = 0;
    bool iconAsked_ = false;
    QTimer timer_;
};

}  // namespace zorvel::view

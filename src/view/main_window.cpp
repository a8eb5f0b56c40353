#include "view/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QRegion>
#include <QShortcut>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <span>

#include "content/documents.h"
#include "version.h"
#include "view/conversions.h"
#include "view/program_icon.h"
#include "view/qt_metrics.h"
#include "view/tab_strip_widget.h"
#include "view/typing.h"

// The pictures are compiled into this library; a static library must register them itself.
static void initAssets() {
    Q_INIT_RESOURCE(assets);
}

namespace zorvel::view {

namespace {

// The controls' container. It paints nothing (the window draws the ground under it) and hands
// the mouse's moves over its bare surface to the window.
class Canvas final : public QWidget {
public:
    Canvas(QWidget* parent, std::function<void(QPoint)> moved)
        : QWidget(parent), moved_(std::move(moved)) {
        setObjectName(QStringLiteral("canvas"));
        setMouseTracking(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override { moved_(event->position().toPoint()); }

private:
    std::function<void(QPoint)> moved_;
};

// The background's colours (background.svg): the banner's sky and the ground's two ends.
constexpr int kBannerHeight = 75;
const QColor kSkyTop(0x7F, 0xD3, 0xF7), kSkyMiddle(0x4D, 0xB5, 0xEC), kSkyFoot(0x3A, 0x9F, 0xE0);
const QColor kGroundTop(0xE6, 0xF4, 0xFD), kGroundFoot(0xFF, 0xF6, 0xE6);
constexpr int kGroundHeight = 576;

}  // namespace

double MainWindow::scaleFor(QSize size) {
    return growFactor(size, kClientSize);
}

MainWindow::MainWindow(Form1& form, QWidget* parent)
    : QWidget(parent), form_(form), pictures_(form.programFolder()) {
    initAssets();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(kWindowCaption));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setMinimumSize(kClientSize);
    resize(kClientSize);
    setFont(qtFont(Font{}));
    setMouseTracking(true);
    canvas_ = new Canvas(this, [this](QPoint at) { forwardMouseMove(at); });
    canvas_->setGeometry(QRect(QPoint(0, 0), kClientSize));

    BinderHooks hooks;
    hooks.click = [this](const Control& control) {
        form_.click(control);
        sync();
    };
    hooks.tabClicked = [this](TabStrip& strip, int tab) {
        strip.select(tab);
        form_.tabClick();
        sync();
    };
    hooks.nodeSelected = [this](TreeView& tree, int node, bool clicked) {
        tree.select(node);
        // Dispatch follows a user's click only; a keyboard move or the program's own selection
        // never draws a set.
        if (clicked) form_.treeClick();
        sync();
    };
    hooks.typeInto = [this](std::string head, std::u32string_view typed) {
        return form_.typeInto(std::move(head), typed);
    };
    hooks.linkClicked = [this](WebBrowser& browser, const std::string& target) {
        followLink(browser, form_.programFolder(), target);
        sync();
    };
    binder_ = std::make_unique<Binder>(canvas_, form_.controls(), std::move(hooks), &pictures_,
                                       form_.programFolder());

    // The help highlight lies on the window's surface: its mouse moves are the window's.
    label1_ = widgetFor(form_.Label1);
    label1_->setMouseTracking(true);
    label1_->installEventFilter(this);
    connect(&timer_, &QTimer::timeout, this, [this] {
        form_.timerTick();
        sync();
    });
    // Keys that type no character: the page in front's buttons (the model picks the button) and
    // the next or previous tab.
    auto pageKeys = [this](std::span<const std::string_view> keys, Form1::PageButton which) {
        for (std::string_view k : keys) {
            auto* shortcut = new QShortcut(QKeySequence(qs(std::string(k))), this);
            connect(shortcut, &QShortcut::activated, this, [this, which] {
                form_.pressPageButton(which);
                sync();
            });
        }
    };
    pageKeys(Form1::kGenerateKeys, Form1::PageButton::Generate);
    pageKeys(Form1::kSubmitKeys, Form1::PageButton::Submit);
    auto tabKeys = [this](std::span<const std::string_view> keys, int step) {
        for (std::string_view k : keys) {
            auto* shortcut = new QShortcut(QKeySequence(qs(std::string(k))), this);
            connect(shortcut, &QShortcut::activated, this, [this, step] {
                form_.stepTab(step);
                sync();
            });
        }
    };
    tabKeys(Form1::kNextTabKeys, 1);
    tabKeys(Form1::kPreviousTabKeys, -1);
    qApp->installEventFilter(this);
    sync();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The widgets call back into this window and its binder: they go first.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
}

QTabBar* MainWindow::tabBar() const {
    return static_cast<TabStripWidget*>(widgetFor(form_.TabStrip1))->bar();
}

QTreeWidget* MainWindow::tree() const {
    return static_cast<QTreeWidget*>(widgetFor(form_.TreeView1));
}

void MainWindow::sync() {
    binder_->sync();
    syncTimer();
    syncFocus();
}

void MainWindow::syncTimer() {
    // Every setting of the interval starts the count afresh, the same value included: a new set's
    // first second is a whole second.
    if (timerStarts_ == form_.Timer1.starts()) return;
    timerStarts_ = form_.Timer1.starts();
    if (form_.Timer1.interval() > 0)
        timer_.start(form_.Timer1.interval());
    else
        timer_.stop();
}

void MainWindow::syncFocus() {
    if (focusRevision_ == form_.focusRevision()) return;
    focusRevision_ = form_.focusRevision();
    if (const Control* c = form_.focused())
        if (QWidget* w = widgetFor(*c)) w->setFocus(Qt::OtherFocusReason);
}

QSvgRenderer& MainWindow::background() {
    if (!background_)
        background_ =
            std::make_unique<QSvgRenderer>(QStringLiteral(":/") + QLatin1String(kBackground));
    return *background_;
}

void MainWindow::drawBackground(QPainter& painter, QSvgRenderer& background, QSize size) {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (background.isValid())
        background.render(&painter, QRectF(QPointF(0, 0), QSizeF(background.defaultSize())));
}

void MainWindow::resizeEvent(QResizeEvent*) {
    const double s = scaleFor(size());
    canvas_->setGeometry(grownArea(size(), kClientSize, s));
    if (s == scale_) return;
    scale_ = s;
    binder_->setScale(s);
    Q_EMIT scaleChanged(s);
}

void MainWindow::paintMargins(QPainter& p, const QRect& exposed) {
    const QRect design = canvas_->geometry();
    // The banner reaches across the whole width and up to the window's top; the ground fills
    // the rest, its gradient where the design's is.
    const int bannerFoot = design.top() + qRound(kBannerHeight * scale_);
    QLinearGradient sky(0, design.top(), 0, bannerFoot);
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(0.55, kSkyMiddle);
    sky.setColorAt(1, kSkyFoot);
    QLinearGradient ground(0, design.top(), 0, design.top() + kGroundHeight * scale_);
    ground.setColorAt(0, kGroundTop);
    ground.setColorAt(1, kGroundFoot);
    QRegion margins = QRegion(rect()).subtracted(design).intersected(exposed);
    for (const QRect& r : margins) {
        const QRect banner = r.intersected(QRect(0, 0, width(), bannerFoot));
        if (!banner.isEmpty()) p.fillRect(banner, sky);
        const QRect below = r.intersected(QRect(0, bannerFoot, width(), height() - bannerFoot));
        if (!below.isEmpty()) p.fillRect(below, ground);
    }
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect design = canvas_->geometry();
    if (design != rect()) paintMargins(p, event->rect());
    // The ground's text and gradients took longer to draw than anything else in the first frame:
    // at the design's size it is copied from the build's drawing. Grown, it is drawn from its
    // SVG at the new size.
    const qreal ratio = devicePixelRatioF();
    p.save();
    p.setClipRect(design.intersected(event->rect()));
    p.translate(design.topLeft());
    if (scale_ != 1.0 ||
        !pictures_.draw(p, QLatin1String(kBackground), (QSizeF(design.size()) * ratio).toSize(),
                        ratio, event->rect().translated(-design.topLeft()))) {
        p.scale(scale_, scale_);
        drawBackground(p, background(), kClientSize);
    }
    p.restore();
    // The icon the desktop shows for the window is no part of the window's first frame: it is
    // drawn (six sizes, text included) once that frame is painted.
    if (!iconAsked_) {
        iconAsked_ = true;
        QTimer::singleShot(0, this, [this] { window()->setWindowIcon(programIcon()); });
    }
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    forwardMouseMove(event->position().toPoint() - canvas_->pos());
}

void MainWindow::forwardMouseMove(QPoint canvasPos) {
    // The model thinks in the design's twips.
    form_.mouseMove(qRound(canvasPos.x() * Form1::kTwipsPerPixel / scale_),
                    qRound(canvasPos.y() * Form1::kTwipsPerPixel / scale_));
    sync();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        return filterKey(watched, static_cast<QKeyEvent*>(event));
    if (watched == label1_) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            forwardMouseMove(label1_->mapTo(canvas_, at));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            form_.click(form_.Label1);
            sync();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keys at this window's widgets. Enter moves on as the model says. What a key types into a box
// meets the keyboard filter in the box itself (view/typing.h); the widgets that take no text
// (buttons, the tree, a document) are left only the keys the filter types as they are, so a key
// the filter refuses or changes does nothing there.
bool MainWindow::filterKey(QObject* receiver, QKeyEvent* event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    // Only this window's widgets, wherever the window is shown (alone or in a scrolling frame).
    if (widget == nullptr || (widget != this && !isAncestorOf(widget))) return false;
    const int key = event->key();
    const Control* control = binder_->controlFor(widget);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Where Enter leads is the model's to say.
        if (control != nullptr) {
            form_.enterKey(*control);
            sync();
        }
        return true;
    }
    if (control != nullptr && control->kind() == ControlKind::TextBox) return false;
    if (!typesText(*event)) return false;
    for (uint c : event->text().toUcs4())
        if (form_.keyPress(static_cast<int>(c)) != static_cast<int>(c)) return true;
    return false;
}

}  // namespace zorvel::view

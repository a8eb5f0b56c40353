#include "view/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTreeWidget>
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

MainWindow::MainWindow(Form1& form, QWidget* parent)
    : QWidget(parent), form_(form), pictures_(form.programFolder()) {
    initAssets();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(kWindowCaption));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(kClientSize);
    setFont(qtFont(Font{}));
    setMouseTracking(true);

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
    binder_ = std::make_unique<Binder>(this, form_.controls(), std::move(hooks), &pictures_,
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

void MainWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // The ground's text and gradients took longer to draw than anything else in the first frame:
    // at the design's size it is copied from the build's drawing.
    const qreal ratio = devicePixelRatioF();
    if (!pictures_.draw(p, QLatin1String(kBackground), (QSizeF(size()) * ratio).toSize(), ratio,
                        event->rect()))
        drawBackground(p, background(), size());
    // The icon the desktop shows for the window is no part of the window's first frame: it is
    // drawn (six sizes, text included) once that frame is painted.
    if (!iconAsked_) {
        iconAsked_ = true;
        QTimer::singleShot(0, this, [this] { window()->setWindowIcon(programIcon()); });
    }
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    forwardMouseMove(event->position().toPoint());
}

void MainWindow::forwardMouseMove(QPoint windowPos) {
    form_.mouseMove(windowPos.x() * Form1::kTwipsPerPixel, windowPos.y() * Form1::kTwipsPerPixel);
    sync();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        return filterKey(watched, static_cast<QKeyEvent*>(event));
    if (watched == label1_) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            forwardMouseMove(label1_->mapTo(this, at));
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

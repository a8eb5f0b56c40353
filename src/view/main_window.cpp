#include "view/main_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

#include "view/qt_metrics.h"

// The pictures are compiled into this library; a static library must register them itself.
static void initAssets() { Q_INIT_RESOURCE(assets); }

namespace zorvel::view {

namespace {

constexpr int kPx = Form1::kTwipsPerPixel;

int px(int twips) { return (twips + kPx / 2) / kPx; }

QString qs(const std::string& s) { return QString::fromStdString(s); }

QColor qtColor(Color c, const QPalette& palette) {
    if (c == kButtonFace) return palette.color(QPalette::Button);
    return QColor::fromRgb(static_cast<QRgb>(c) | 0xFF000000u);
}

// A picture box: an SVG asset drawn unscaled from the top-left corner, clipped to the box, with
// the box's line controls drawn over it in its user scale.
class PictureWidget final : public QWidget {
public:
    PictureWidget(QWidget* parent, const PictureBox& model) : QWidget(parent), model_(model) {}
    void addLine(const Line* line) { lines_.push_back(line); }
    void reload() {
        const QString name = qs(model_.picture());
        if (name == loaded_) return;
        loaded_ = name;
        renderer_.reset(name.isEmpty() ? nullptr : new QSvgRenderer(QStringLiteral(":/") + name));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (renderer_ && renderer_->isValid()) {
            const QSize natural = renderer_->defaultSize();
            // The dial fills its box; other pictures keep their own size.
            const bool fill = model_.scale().has_value() || model_.picture() == "dial.svg";
            renderer_->render(&p, fill ? QRectF(rect()) : QRectF(QPointF(0, 0), QSizeF(natural)));
        }
        if (!model_.scale()) return;
        const ScaleRect s = *model_.scale();
        auto map = [&](float x, float y) {
            return QPointF((x - s.left) / (s.right - s.left) * width(),
                           (y - s.top) / (s.bottom - s.top) * height());
        };
        for (const Line* line : lines_) {
            if (!line->visible()) continue;
            QPen pen(qtColor(line->foreColor(), palette()), line->borderWidth());
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            p.drawLine(map(line->x1(), line->y1()), map(line->x2(), line->y2()));
        }
    }

private:
    const PictureBox& model_;
    std::vector<const Line*> lines_;
    QString loaded_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

// The tab strip's body: a plain panel under the tab row, the pages lie over it.
class TabStripWidget final : public QWidget {
public:
    explicit TabStripWidget(QWidget* parent) : QWidget(parent) {
        bar = new QTabBar(this);
        bar->setUsesScrollButtons(true);
        bar->setExpanding(false);
        bar->setDrawBase(false);
        bar->setFocusPolicy(Qt::NoFocus);
        body = new QFrame(this);
        body->setFrameShape(QFrame::StyledPanel);
        body->setAutoFillBackground(true);
    }
    void layoutParts() {
        const int h = bar->sizeHint().height();
        bar->setGeometry(0, 0, width(), h);
        body->setGeometry(0, h - 1, width(), height() - h + 1);
        body->lower();
    }
    QTabBar* bar;
    QFrame* body;

protected:
    void resizeEvent(QResizeEvent*) override { layoutParts(); }
};

}  // namespace

MainWindow::MainWindow(Form1& form, QWidget* parent) : QWidget(parent), form_(form) {
    initAssets();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zorvel  5.20.43"));
    setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // The client area the design's controls fill: the tab strip reaches x 15270, the tree y 8175.
    setFixedSize(1018, 548);
    setFont(qtFont(Font{}));
    setMouseTracking(true);
    background_ = std::make_unique<QSvgRenderer>(QStringLiteral(":/background.svg"));

    createWidgets();
    connect(&timer_, &QTimer::timeout, this, [this] {
        form_.timerTick();
        sync();
    });
    qApp->installEventFilter(this);
    sync();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

QWidget* MainWindow::widgetFor(const Control& control) const { return widgets_.value(&control); }

void MainWindow::createWidgets() {
    for (Control* c : form_.controls()) {
        QWidget* parent = this;
        if (c->container() != nullptr) parent = widgets_.value(c->container());
        if (c->kind() == ControlKind::Line) {
            // Lines are drawn by the picture box that holds them.
            auto* pic = static_cast<PictureWidget*>(parent);
            pic->addLine(static_cast<const Line*>(c));
            linePictures_.insert(c, pic);
            bindings_.push_back({c, pic});
            continue;
        }
        QWidget* w = createWidget(*c, parent);
        w->setObjectName(qs(c->name()));
        widgets_.insert(c, w);
        bindings_.push_back({c, w});
    }
    // Tab moves through the answer boxes in row order, page by page.
    QWidget* previous = nullptr;
    for (Control* c : form_.controls()) {
        if (c->kind() != ControlKind::TextBox) continue;
        QWidget* w = widgets_.value(c);
        if (previous != nullptr) setTabOrder(previous, w);
        previous = w;
    }
}

QWidget* MainWindow::createWidget(Control& control, QWidget* parent) {
    switch (control.kind()) {
        case ControlKind::Label: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (&control == &form_.Label1) {
                l->setMouseTracking(true);
                l->installEventFilter(this);
            }
            return l;
        }
        case ControlKind::TextBox: {
            auto& model = static_cast<TextBox&>(control);
            if (model.multiLine()) {
                auto* t = new QPlainTextEdit(parent);
                t->setReadOnly(true);
                t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                return t;
            }
            auto* t = new QLineEdit(parent);
            connect(t, &QLineEdit::textEdited, this, [&model](const QString& text) {
                model.setText(text.toStdString());
            });
            return t;
        }
        case ControlKind::CommandButton: {
            auto* b = new QPushButton(parent);
            connect(b, &QPushButton::clicked, this, [this, &control] {
                form_.click(control);
                sync();
            });
            return b;
        }
        case ControlKind::Frame: return new QGroupBox(parent);
        case ControlKind::PictureBox: return new PictureWidget(parent, static_cast<PictureBox&>(control));
        case ControlKind::TreeView: {
            tree_ = new QTreeWidget(parent);
            tree_->setHeaderHidden(true);
            tree_->setRootIsDecorated(true);
            tree_->setIndentation(20);
            // Dotted lines and +/- boxes, drawn from our own small pictures.
            tree_->setStyleSheet(QStringLiteral(
                "QTreeView { background: #FFFFFF; border: 1px solid #9DB9D6; }"
                "QTreeView::branch:has-siblings:!adjoins-item { border-image: url(:/vline.svg) 0; }"
                "QTreeView::branch:has-siblings:adjoins-item { border-image: url(:/branch-more.svg) 0; }"
                "QTreeView::branch:!has-children:!has-siblings:adjoins-item"
                " { border-image: url(:/branch-end.svg) 0; }"
                "QTreeView::branch:has-children:!has-siblings:closed,"
                "QTreeView::branch:closed:has-children:has-siblings"
                " { border-image: none; image: url(:/branch-closed.svg); }"
                "QTreeView::branch:open:has-children:!has-siblings,"
                "QTreeView::branch:open:has-children:has-siblings"
                " { border-image: none; image: url(:/branch-open.svg); }"));
            // Moving the selection with the keyboard selects without dispatching.
            connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
                if (item == nullptr) return;
                form_.TreeView1.select(item->data(0, Qt::UserRole).toInt());
                sync();
            });
            connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
                // Dispatch follows a user's click only; the program's own selection never does.
                form_.TreeView1.select(item->data(0, Qt::UserRole).toInt());
                form_.treeClick();
                sync();
            });
            return tree_;
        }
        case ControlKind::TabStrip: {
            auto* strip = new TabStripWidget(parent);
            tabBar_ = strip->bar;
            connect(tabBar_, &QTabBar::tabBarClicked, this, [this](int index) {
                if (index < 0) return;
                form_.TabStrip1.select(index + 1);
                form_.tabClick();
                sync();
            });
            return strip;
        }
        case ControlKind::WebBrowser: {
            auto* b = new QTextBrowser(parent);
            b->setOpenLinks(true);
            return b;
        }
        case ControlKind::Line: break;
    }
    return new QWidget(parent);
}

void MainWindow::sync() {
    for (Binding& b : bindings_) {
        if (b.revision == b.control->revision()) continue;
        apply(b);
        b.revision = b.control->revision();
    }
    syncTree();
    syncTimer();
    syncFocus();
}

void MainWindow::apply(Binding& b) {
    Control& c = *b.control;
    if (c.kind() == ControlKind::Line) {
        b.widget->update();
        return;
    }
    QWidget* w = b.widget;
    w->setGeometry(px(c.left()), px(c.top()), px(c.width()), px(c.height()));
    w->setEnabled(c.enabled());
    w->setFont(qtFont(c.font()));
    if (c.foreColor() != kDefaultColor || c.backColor() != kDefaultColor) {
        QPalette pal = w->palette();
        if (c.foreColor() != kDefaultColor) {
            pal.setColor(QPalette::WindowText, qtColor(c.foreColor(), pal));
            pal.setColor(QPalette::Text, qtColor(c.foreColor(), pal));
        }
        if (c.backColor() != kDefaultColor) pal.setColor(QPalette::Base, qtColor(c.backColor(), pal));
        w->setPalette(pal);
    }

    switch (c.kind()) {
        case ControlKind::Label: {
            auto& m = static_cast<Label&>(c);
            auto* l = static_cast<QLabel*>(w);
            l->setText(qs(m.caption()));
            // A bordered transparent label is the help highlight: a light frame over the top bar.
            const QString sheet = m.bordered() ? QStringLiteral("QLabel { border: 1px solid rgba(255, 255, 255, 210);"
                                                                " border-radius: 6px; }")
                                               : QString();
            if (l->styleSheet() != sheet) l->setStyleSheet(sheet);
            l->setAutoFillBackground(!m.transparent());
            break;
        }
        case ControlKind::TextBox: {
            auto& m = static_cast<TextBox&>(c);
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                if (e->text() != qs(m.text())) e->setText(qs(m.text()));
                e->setFrame(!m.flat());
                e->setAlignment(m.alignment() == Align::Center ? Qt::AlignCenter
                                : m.alignment() == Align::Right ? Qt::AlignRight
                                                                : Qt::AlignLeft);
            } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
                if (t->toPlainText() != qs(m.text())) t->setPlainText(qs(m.text()));
            }
            break;
        }
        case ControlKind::CommandButton:
            static_cast<QPushButton*>(w)->setText(qs(static_cast<CommandButton&>(c).caption()));
            break;
        case ControlKind::Frame:
            static_cast<QGroupBox*>(w)->setTitle(qs(static_cast<Frame&>(c).caption()));
            break;
        case ControlKind::PictureBox:
            static_cast<PictureWidget*>(w)->reload();
            w->update();
            break;
        case ControlKind::TabStrip: {
            auto& m = static_cast<TabStrip&>(c);
            auto* strip = static_cast<TabStripWidget*>(w);
            QSignalBlocker block(strip->bar);
            while (strip->bar->count() > 0) strip->bar->removeTab(0);
            for (const std::string& t : m.tabs()) strip->bar->addTab(qs(t));
            strip->bar->setCurrentIndex(m.selectedIndex() - 1);
            strip->layoutParts();
            break;
        }
        case ControlKind::WebBrowser: {
            auto& m = static_cast<WebBrowser&>(c);
            auto* browser = static_cast<QTextBrowser*>(w);
            if (!m.location().empty()) {
                const QString path = qs(m.location());
                if (QFileInfo::exists(path))
                    browser->setSource(QUrl::fromLocalFile(path));
                else
                    browser->setPlainText(QStringLiteral("找不到文档：") + path);
            }
            break;
        }
        case ControlKind::TreeView:
        case ControlKind::Line: break;
    }
    w->setVisible(c.visible());
}

void MainWindow::syncTree() {
    const TreeView& model = form_.TreeView1;
    if (treeRevision_ == model.revision()) return;
    treeRevision_ = model.revision();
    QSignalBlocker block(tree_);
    // Rebuild only when the nodes changed, so a new selection keeps what the user folded.
    if (treeStructure_ != model.structureRevision()) {
        treeStructure_ = model.structureRevision();
        tree_->clear();
        treeItems_.clear();
        for (int i = 1; i <= model.count(); ++i) {
            const TreeNode& n = *model.node(i);
            QTreeWidgetItem* item =
                n.parent == 0 ? new QTreeWidgetItem(tree_)
                              : new QTreeWidgetItem(treeItems_[static_cast<std::size_t>(n.parent - 1)]);
            item->setText(0, qs(n.text));
            item->setData(0, Qt::UserRole, i);
            treeItems_.push_back(item);
        }
        for (int i = 1; i <= model.count(); ++i)
            treeItems_[static_cast<std::size_t>(i - 1)]->setExpanded(model.node(i)->expanded);
    }
    const int selected = model.selectedIndex();
    if (selected > 0 && selected <= static_cast<int>(treeItems_.size()))
        tree_->setCurrentItem(treeItems_[static_cast<std::size_t>(selected - 1)]);
}

void MainWindow::syncTimer() {
    const int interval = form_.Timer1.interval;
    if (interval == timerInterval_) return;
    timerInterval_ = interval;
    if (interval > 0)
        timer_.start(interval);
    else
        timer_.stop();
}

void MainWindow::syncFocus() {
    if (focusRevision_ == form_.focusRevision()) return;
    focusRevision_ = form_.focusRevision();
    if (const Control* c = form_.focused())
        if (QWidget* w = widgets_.value(c)) w->setFocus(Qt::OtherFocusReason);
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (background_->isValid()) background_->render(&p, QRectF(QPointF(0, 0), QSizeF(background_->defaultSize())));
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) { forwardMouseMove(event->position().toPoint()); }

void MainWindow::forwardMouseMove(QPoint windowPos) {
    form_.mouseMove(windowPos.x() * kPx, windowPos.y() * kPx);
    sync();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) return filterKey(watched, static_cast<QKeyEvent*>(event));
    QWidget* label1 = widgets_.value(&form_.Label1);
    if (watched == label1) {
        // The highlight frame lies on the window's surface: its mouse moves are the window's.
        if (event->type() == QEvent::MouseMove) {
            forwardMouseMove(label1->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint()));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            form_.click(form_.Label1);
            sync();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::filterKey(QObject* receiver, QKeyEvent* event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr || widget->window() != this) return false;
    const QString text = event->text();
    if (text.size() != 1) return false;
    const int key = event->key();
    // Keys that move the focus or edit in place are not typed characters.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete) return false;
    const int code = text.at(0).unicode();
    const int out = form_.keyPress(code);
    if (out == code) return false;
    if (out == 8) {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        QApplication::sendEvent(receiver, &backspace);
    } else {
        QKeyEvent typed(QEvent::KeyPress, out, Qt::NoModifier, QString(QChar(out)));
        QApplication::sendEvent(receiver, &typed);
    }
    return true;
}

}  // namespace zorvel::view

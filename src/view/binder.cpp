/*
 * Builds Qt widgets for a form's controls and keeps them in step with those controls. build
 * records control and widget as pairs in bindings_, but parks the controls under a hidden frame in
 * pending_ until sync finds the frame visible or widgetFor asks for one of them. sync passes
 * controls with a new revision through apply; setScale passes all bound ones. User actions travel
 * the other way, through the hooks that create wires in.
 */
#include "view/binder.h"

#include <QWidget>
#include <algorithm>

#include "view/answer_box.h"
#include "view/browser_widget.h"
#include "view/conversions.h"
#include "view/page_widgets.h"
#include "view/picture_widget.h"
#include "view/qt_metrics.h"
#include "view/scaled_style.h"
#include "view/tab_strip_widget.h"
#include "view/tree_widget.h"

namespace zorvel::view {

// The side with less room decides, so the design keeps its proportions: a size of 1200x750 for a
// design of 800x600 gives min(1.5, 1.25) = 1.25. The casts matter, as 1200 / 800 in integers would
// be 1.
double growFactor(QSize size, QSize design) {
    const double s =
        std::min(double(size.width()) / design.width(), double(size.height()) / design.height());
    return std::max(1.0, s);
}

// Centres the grown design: 800x600 at 1.25 in 1200x750 becomes 1000x750 at (100, 0). With less
// room than that the offset is negative and the area reaches past both edges.
QRect grownArea(QSize size, QSize design, double factor) {
    const QSize shown(qRound(design.width() * factor), qRound(design.height() * factor));
    return QRect(QPoint((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2),
                 shown);
}

Binder::Binder(QWidget* root, const std::vector<Control*>& controls, BinderHooks hooks,
               const PrerenderedPictures* pictures, std::string programFolder)
    : root_(root),
      hooks_(std::move(hooks)),
      pictures_(pictures),
      programFolder_(std::move(programFolder)) {
    build(controls, nullptr);
}

namespace {

// The innermost frame above a control that is hidden, below `within`; null when none.
const Control* hiddenPageOf(const Control& control, const Control* within) {
    // Stopping at `within` leaves out the page being built, which may still be hidden when
    // widgetFor asks for it; its controls would otherwise be parked again.
    for (const Control* up = control.container(); up != nullptr && up != within;
         up = up->container())
        if (up->kind() == ControlKind::Frame && !up->visible()) return up;
    return nullptr;
}

}  // namespace

// Works in list order and looks each container up in widgets_, so a container has to stand before
// its contents in the list.
void Binder::build(const std::vector<Control*>& controls, const Control* within) {
    const std::size_t first = bindings_.size();
    for (Control* c : controls) {
        if (const Control* page = hiddenPageOf(*c, within)) {
            auto it = std::find_if(pending_.begin(), pending_.end(),
                                   [page](const Pending& p) { return p.page == page; });
            if (it == pending_.end()) it = pending_.insert(pending_.end(), Pending{page, {}});
            // With a hidden page A that holds a hidden page B, B's frame waits in A's group and
            // B's contents wait in a group of their own.
            it->controls.push_back(c);
            continue;
        }
        QWidget* parent = c->container() != nullptr ? widgets_.value(c->container()) : root_;
        if (parent == nullptr) parent = root_;
        QWidget* w = nullptr;
        if (c->kind() == ControlKind::Line) {
            // Lines are drawn by the picture box that holds them.
            w = parent;
            if (auto* picture = dynamic_cast<PictureWidget*>(parent))
                picture->addLine(static_cast<const Line&>(*c));
        } else {
            w = create(*c, parent);
            w->setObjectName(qs(c->name()));
        }
        // A line is entered with its holder's widget, so a picture box with two lines has three
        // bindings to one widget.
        widgets_.insert(c, w);
        bindings_.push_back({c, w});
    }
    // Tab moves through the one-line boxes in the list's order: row by row.
    QWidget* previous = nullptr;
    for (std::size_t i = first; i < bindings_.size(); ++i) {
        if (dynamic_cast<AnswerBox*>(bindings_[i].widget) == nullptr) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, bindings_[i].widget);
        previous = bindings_[i].widget;
    }
}

void Binder::buildPage(std::size_t pending) {
    // Moved out and erased before build runs, because build can add groups to pending_ and a
    // reference into it would not survive that.
    const Pending page = std::move(pending_[pending]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(pending));
    build(page.controls, page.page);
}

QWidget* Binder::widgetFor(const Control& control) {
    if (QWidget* w = widgets_.value(&control)) return w;
    const std::size_t first = bindings_.size();
    // Its page, and a page inside that page, until the control has its widget.
    for (std::size_t i = 0; i < pending_.size();) {
        const auto& list = pending_[i].controls;
        if (std::find(list.begin(), list.end(), &control) == list.end()) {
            ++i;
            continue;
        }
        buildPage(i);
        if (widgets_.contains(&control)) break;
        // A frame inside the page may have been hidden after the control was parked; build then
        // parks the control anew under that frame, so the search starts over.
        i = 0;
    }
    // The new widgets get their state at once, ready for the caller; noting the revision spares
    // the next sync the same work.
    for (std::size_t i = first; i < bindings_.size(); ++i) {
        bindings_[i].revision = bindings_[i].control->revision();
        apply(bindings_[i]);
    }
    return widgets_.value(&control);
}

// Lines are passed over because their bound widget is their holder's: a line lying directly on the
// root would otherwise be the answer for the root widget.
const Control* Binder::controlFor(const QWidget* widget) const {
    for (const Binding& b : bindings_)
        if (b.widget == widget && b.control->kind() != ControlKind::Line) return b.control;
    return nullptr;
}

// The lambdas copy the hook but hold the control by reference, so the controls must outlive their
// widgets. With an unset hook the action does nothing.
QWidget* Binder::create(Control& control, QWidget* parent) {
    switch (control.kind()) {
        case ControlKind::Label: return new LabelWidget(parent);
        case ControlKind::TextBox: {
            auto& box = static_cast<TextBox&>(control);
            // The choice is made once, here; apply later tells the two apart by the widget's
            // class, not by this flag.
            if (box.multiLine()) return new TextPanel(parent, box, hooks_.typeInto);
            return new AnswerBox(parent, box, hooks_.typeInto);
        }
        case ControlKind::CommandButton:
            return new ButtonWidget(parent, [click = hooks_.click, &control] {
                if (click) click(control);
            });
        case ControlKind::Frame: return new PageWidget(parent);
        case ControlKind::PictureBox:
            return new PictureWidget(parent, static_cast<const PictureBox&>(control), pictures_);
        case ControlKind::TreeView: {
            auto& tree = static_cast<TreeView&>(control);
            return new TreeWidget(parent, tree,
                                  [hook = hooks_.nodeSelected, &tree](int node, bool clicked) {
                                      if (hook) hook(tree, node, clicked);
                                  });
        }
        case ControlKind::TabStrip: {
            auto& strip = static_cast<TabStrip&>(control);
            return new TabStripWidget(parent, strip, [hook = hooks_.tabClicked, &strip](int tab) {
                if (hook) hook(strip, tab);
            });
        }
        case ControlKind::WebBrowser: {
            auto& browser = static_cast<WebBrowser&>(control);
            return new BrowserWidget(
                parent, browser,
                [hook = hooks_.linkClicked, &browser](const std::string& to) {
                    if (hook) hook(browser, to);
                },
                qs(programFolder_));
        }
        case ControlKind::Line: break;
    }
    return new QWidget(parent);
}

void Binder::sync() {
    // The frame needs a widget of its own as well: a page B inside A may turn visible first, but
    // waits until A's group has made B's frame. That can make an earlier group ready, hence the
    // restart at 0.
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].page->visible() && widgets_.contains(pending_[i].page)) {
            buildPage(i);
            i = 0;
        } else {
            ++i;
        }
    }
    for (Binding& b : bindings_) {
        if (b.revision == b.control->revision()) continue;
        b.revision = b.control->revision();
        apply(b);
    }
}

// Revisions are ignored, since a new scale changes the geometry and font of unchanged controls
// too. grown_ stays set, so a return to 1 still reaches growStyleParts.
void Binder::setScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    grown_ = true;
    for (const Binding& b : bindings_) apply(b);
}

void Binder::apply(const Binding& binding) {
    const Control& c = *binding.control;
    QWidget* w = binding.widget;
    if (c.kind() == ControlKind::Line) {
        // This widget is the one the line lies on: setting geometry or visibility here would move
        // or hide the holder, so it is only repainted.
        w->update();
        return;
    }
    w->setGeometry(px(c.left(), scale_), px(c.top(), scale_), px(c.width(), scale_),
                   px(c.height(), scale_));
    w->setEnabled(c.enabled());
    w->setFont(qtFont(c.font(), scale_));
    if (c.foreColor() != kDefaultColor || c.backColor() != kDefaultColor) {
        QPalette pal = w->palette();
        if (c.foreColor() != kDefaultColor) {
            // Qt has two roles for text, WindowText for labels and Text for entry fields; setting
            // both saves a choice by kind.
            pal.setColor(QPalette::WindowText, qtColor(c.foreColor(), pal));
            pal.setColor(QPalette::Text, qtColor(c.foreColor(), pal));
        }
        if (c.backColor() != kDefaultColor)
            pal.setColor(QPalette::Base, qtColor(c.backColor(), pal));
        w->setPalette(pal);
    }

    switch (c.kind()) {
        case ControlKind::Label:
            static_cast<LabelWidget*>(w)->setScale(scale_);
            static_cast<LabelWidget*>(w)->apply(static_cast<const Label&>(c));
            break;
        case ControlKind::TextBox:
            if (auto* box = dynamic_cast<AnswerBox*>(w)) {
                box->setScale(scale_);
                box->apply();
            } else {
                static_cast<TextPanel*>(w)->apply();
            }
            w->setAccessibleName(qs(static_cast<const TextBox&>(c).accessibleName()));
            break;
        case ControlKind::CommandButton:
            static_cast<ButtonWidget*>(w)->apply(static_cast<const CommandButton&>(c));
            break;
        case ControlKind::Frame:
            static_cast<PageWidget*>(w)->setScale(scale_);
            static_cast<PageWidget*>(w)->apply(static_cast<const Frame&>(c));
            break;
        case ControlKind::PictureBox:
            static_cast<PictureWidget*>(w)->setScale(scale_);
            static_cast<PictureWidget*>(w)->apply();
            break;
        case ControlKind::TreeView:
            static_cast<TreeWidget*>(w)->setScale(scale_);
            static_cast<TreeWidget*>(w)->apply();
            break;
        case ControlKind::TabStrip:
            static_cast<TabStripWidget*>(w)->setScale(scale_);
            static_cast<TabStripWidget*>(w)->apply();
            break;
        case ControlKind::WebBrowser:
            static_cast<BrowserWidget*>(w)->setScale(scale_);
            static_cast<BrowserWidget*>(w)->apply();
            break;
        case ControlKind::Line: break;
    }
    // Only once the window has grown: the first frame at the design's size asks no style.
    if (grown_) growStyleParts(w, scale_);
    // Last, so that the widget comes into view with its place, font and content set. Pages built
    // late depend on it: Qt keeps a child added to a shown parent hidden until it is told to show.
    w->setVisible(c.visible());
}

}  // namespace zorvel::view

#include "view/binder.h"

#include <QWidget>

#include "view/answer_box.h"
#include "view/browser_widget.h"
#include "view/conversions.h"
#include "view/page_widgets.h"
#include "view/picture_widget.h"
#include "view/qt_metrics.h"
#include "view/tab_strip_widget.h"
#include "view/tree_widget.h"

namespace zorvel::view {

Binder::Binder(QWidget* root, const std::vector<Control*>& controls, BinderHooks hooks)
    : hooks_(std::move(hooks)) {
    for (Control* c : controls) {
        QWidget* parent = c->container() != nullptr ? widgets_.value(c->container()) : root;
        if (parent == nullptr) parent = root;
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
        widgets_.insert(c, w);
        bindings_.push_back({c, w});
    }
    // Tab moves through the one-line boxes in the list's order: row by row, page by page.
    QWidget* previous = nullptr;
    for (const Binding& b : bindings_) {
        if (dynamic_cast<AnswerBox*>(b.widget) == nullptr) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, b.widget);
        previous = b.widget;
    }
}

QWidget* Binder::create(Control& control, QWidget* parent) {
    switch (control.kind()) {
        case ControlKind::Label: return new LabelWidget(parent);
        case ControlKind::TextBox: {
            auto& box = static_cast<TextBox&>(control);
            if (box.multiLine()) return new TextPanel(parent, box, hooks_.typeInto);
            return new AnswerBox(parent, box, hooks_.typeInto);
        }
        case ControlKind::CommandButton:
            return new ButtonWidget(parent, [click = hooks_.click, &control] {
                if (click) click(control);
            });
        case ControlKind::Frame: return new PageWidget(parent);
        case ControlKind::PictureBox:
            return new PictureWidget(parent, static_cast<const PictureBox&>(control));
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
            return new BrowserWidget(parent, browser,
                                     [hook = hooks_.linkClicked, &browser](const std::string& to) {
                                         if (hook) hook(browser, to);
                                     });
        }
        case ControlKind::Line: break;
    }
    return new QWidget(parent);
}

void Binder::sync() {
    for (Binding& b : bindings_) {
        if (b.revision == b.control->revision()) continue;
        b.revision = b.control->revision();
        apply(b);
    }
}

void Binder::apply(const Binding& binding) {
    const Control& c = *binding.control;
    QWidget* w = binding.widget;
    if (c.kind() == ControlKind::Line) {
        w->update();
        return;
    }
    w->setGeometry(px(c.left()), px(c.top()), px(c.width()), px(c.height()));
    w->setEnabled(c.enabled());
    w->setFont(qtFont(c.font()));
    if (c.foreColor() != kDefaultColor || c.backColor() != kDefaultColor) {
        QPalette pal = w->palette();
        if (c.foreColor() != kDefaultColor) {
            pal.setColor(QPalette::WindowText, qtColor(c.foreColor(), pal));
            pal.setColor(QPalette::Text, qtColor(c.foreColor(), pal));
        }
        if (c.backColor() != kDefaultColor)
            pal.setColor(QPalette::Base, qtColor(c.backColor(), pal));
        w->setPalette(pal);
    }

    switch (c.kind()) {
        case ControlKind::Label:
            static_cast<LabelWidget*>(w)->apply(static_cast<const Label&>(c));
            break;
        case ControlKind::TextBox:
            if (auto* box = dynamic_cast<AnswerBox*>(w))
                box->apply();
            else
                static_cast<TextPanel*>(w)->apply();
            break;
        case ControlKind::CommandButton:
            static_cast<ButtonWidget*>(w)->apply(static_cast<const CommandButton&>(c));
            break;
        case ControlKind::Frame:
            static_cast<PageWidget*>(w)->apply(static_cast<const Frame&>(c));
            break;
        case ControlKind::PictureBox: static_cast<PictureWidget*>(w)->apply(); break;
        case ControlKind::TreeView: static_cast<TreeWidget*>(w)->apply(); break;
        case ControlKind::TabStrip: static_cast<TabStripWidget*>(w)->apply(); break;
        case ControlKind::WebBrowser: static_cast<BrowserWidget*>(w)->apply(); break;
        case ControlKind::Line: break;
    }
    w->setVisible(c.visible());
}

}  // namespace zorvel::view

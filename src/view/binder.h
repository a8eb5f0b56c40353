#pragma once
// The binder: one widget per model control, made from the control's kind and placed, sized,
// coloured and filled from its design; after every handler the controls that changed are pushed
// into their widgets. It binds any list of controls, so every window of the program is built by
// it; what the widgets report goes back through the hooks, and the binder decides nothing.

#include <QHash>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "form/controls.h"

class QWidget;

namespace zorvel::view {

class PrerenderedPictures;

// A window that grows shows its design at one factor: the largest at which the design fits the
// client area `size` both ways, never below 1 (a window is never smaller than its design).
double growFactor(QSize size, QSize design);
// Where the design shows at `factor`: centred in `size`, the rest left to the window's margins.
QRect grownArea(QSize size, QSize design, double factor);

// Where the widgets' events go. The window that owns the binder turns them into its model's
// handlers and syncs afterwards.
struct BinderHooks {
    // A command button was clicked.
    std::function<void(const Control&)> click;
    // A tab was clicked, 1-based.
    std::function<void(TabStrip&, int tab)> tabClicked;
    // A node became the current one (1-based), by a click or by the keyboard.
    std::function<void(TreeView&, int node, bool clicked)> nodeSelected;
    // The keyboard filter for text entering a box: the text before the caret and the characters
    // typed give the new text before the caret. Empty: every character goes in as it is.
    std::function<std::string(std::string head, std::u32string_view typed)> typeInto;
    // A link was clicked in a browser: an absolute local path, or the whole address of anything
    // that is not a local file.
    std::function<void(WebBrowser&, const std::string& target)> linkClicked;
};

class Binder {
public:
    // Creates the widgets inside `root`. The list holds containers before what they contain, and
    // back to front: a control later in the list lies in front of an earlier one.
    // `pictures`, when given, lends its build-time drawings to the picture boxes.
    // `programFolder` is where a browser finds its documents.
    Binder(QWidget* root, const std::vector<Control*>& controls, BinderHooks hooks,
           const PrerenderedPictures* pictures = nullptr, std::string programFolder = {});
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    // The widget that shows a control; for a line, the picture box that draws it. A control on a
    // page not shown so far gets its page's widgets made first, up to date with the model.
    QWidget* widgetFor(const Control& control);
    // The control a widget shows; nullptr for a widget of no control.
    const Control* controlFor(const QWidget* widget) const;

    // Pushes every control whose revision changed since the last sync into its widget; a page
    // shown for the first time gets its widgets now.
    void sync();

    // Shows every control at `scale` times its design's size: places, sizes, fonts and what the
    // widgets draw themselves. Widgets made later are made at this scale.
    void setScale(double scale);
    double scale() const { return scale_; }

private:
    struct Binding {
        Control* control;
        QWidget* widget;
        std::uint64_t revision = 0;
    };

    // The controls of a page (a frame) that was hidden when the binder began: made when the page
    // first shows, or when one of them is asked for. Only what is seen is built at start-up.
    struct Pending {
        const Control* page;
        std::vector<Control*> controls;
    };

    // Makes the widgets of `controls`, deferring those on a hidden page inside `within` (the
    // whole window when null), and chains the answer boxes among them for the Tab key.
    void build(const std::vector<Control*>& controls, const Control* within);
    void buildPage(std::size_t pending);
    QWidget* create(Control& control, QWidget* parent);
    void apply(const Binding& binding);

    QWidget* root_;
    BinderHooks hooks_;
    const PrerenderedPictures* pictures_;
    std::string programFolder_;
    std::vector<Binding> bindings_;
    QHash<const Control*, QWidget*> widgets_;
    std::vector<Pending> pending_;
    double scale_ = 1.0;
    bool grown_ = false;  // shown at another factor than 1 at least once
};

}  // namespace zorvel::view

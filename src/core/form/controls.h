#pragma once
// The window's controls as plain data. Every setter that changes something bumps the control's
// revision, so the view can push only what changed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvel {

class TextMetrics;

enum class ControlKind {
    Label,
    TextBox,
    CommandButton,
    Frame,
    PictureBox,
    Line,
    TreeView,
    TabStrip,
    WebBrowser
};

struct Font {
    std::string name = "Tahoma";
    double size = 9.75;
    bool bold = true;
    bool operator==(const Font&) const = default;
};

// 0xRRGGBB; -1 for the system's default.
using Color = std::int32_t;
constexpr Color kDefaultColor = -1;
constexpr Color kButtonFace = -2;  // the system button-face colour

enum class Align { Left, Center, Right };

// The mouse pointer over a control: the system's arrow, or the horizontal double arrow.
enum class MousePointer { Default, SizeWE };

class Control {
public:
    Control(ControlKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    std::uint64_t revision() const { return revision_; }

    Control* container() const { return container_; }
    void setContainer(Control* c) {
        container_ = c;
        touch();
    }

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const {
        settleSize();
        return width_;
    }
    int height() const {
        settleSize();
        return height_;
    }
    void setLeft(int v) { set(left_, v); }
    void setTop(int v) { set(top_, v); }
    void setWidth(int v) {
        settleSize();
        set(width_, v);
    }
    void setHeight(int v) {
        settleSize();
        set(height_, v);
    }
    void move(int left, int top, int width, int height) {
        setLeft(left);
        setTop(top);
        setWidth(width);
        setHeight(height);
    }

    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    void setVisible(bool v) { set(visible_, v); }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setEnabled(bool v) { set(enabled_, v); }

    const Font& font() const { return font_; }
    void setFont(const Font& f) {
        settleSize();
        set(font_, f);
    }
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c) { set(foreColor_, c); }
    Color backColor() const { return backColor_; }
    void setBackColor(Color c) { set(backColor_, c); }

    // Visible on screen: itself and every container visible.
    bool effectivelyVisible() const;
    bool effectivelyEnabled() const;

protected:
    // A control whose size follows its content (an auto-sizing label) has it worked out when the
    // size is next read or set, or before what it depends on changes otherwise: the controls of
    // pages nobody has opened are never measured.
    void sizeFollowsContent() {
        sizePending_ = true;
        touch();  // the size may change: viewers read it again
    }
    // Works out a size asked for by sizeFollowsContent(), if any, with what it depends on now.
    void settleSize() const {
        if (!sizePending_) return;
        sizePending_ = false;
        fitContent(width_, height_);
    }
    // The size for the content as it stands; only called after sizeFollowsContent().
    virtual void fitContent(int& width, int& height) const {
        (void)width;
        (void)height;
    }
    // The font, without settling a size that follows the content (which the change re-asks for).
    void assignFont(const Font& f) { set(font_, f); }

    template <typename T>
    void set(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            touch();
        }
    }
    void touch() { ++revision_; }

private:
    ControlKind kind_;
    std::string name_;
    std::uint64_t revision_ = 1;
    Control* container_ = nullptr;
    int left_ = 0, top_ = 0;
    mutable int width_ = 1000, height_ = 300;
    mutable bool sizePending_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    Font font_;
    Color foreColor_ = kDefaultColor;
    Color backColor_ = kDefaultColor;
};

class Label final : public Control {
public:
    explicit Label(std::string name = {}) : Control(ControlKind::Label, std::move(name)) {}

    const std::string& caption() const { return caption_; }
    // An auto-sizing label takes its width from the metrics, worked out when it is first read, so
    // a generator can lay the row out after it.
    void setCaption(const std::string& text);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool v, const TextMetrics* metrics) {
        settleSize();  // a size asked for under the old setting is worked out under it
        metrics_ = metrics;
        set(autoSize_, v);
        resize();
    }
    bool bordered() const { return bordered_; }
    void setBordered(bool v) { set(bordered_, v); }
    bool transparent() const { return transparent_; }
    void setTransparent(bool v) { set(transparent_, v); }
    void setFont(const Font& f) {
        assignFont(f);
        resize();
    }

private:
    // Asks for the size to follow the caption, when the label sizes itself.
    void resize();
    void fitContent(int& width, int& height) const override;
    std::string caption_;
    bool autoSize_ = false;
    bool bordered_ = false;
    bool transparent_ = true;
    const TextMetrics* metrics_ = nullptr;
};

class TextBox final : public Control {
public:
    explicit TextBox(std::string name = {}) : Control(ControlKind::TextBox, std::move(name)) {}
    const std::string& text() const { return text_; }
    void setText(const std::string& t) { set(text_, t); }
    Align alignment() const { return alignment_; }
    void setAlignment(Align a) { set(alignment_, a); }
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool v) { set(multiLine_, v); }
    bool flat() const { return flat_; }
    void setFlat(bool v) { set(flat_, v); }
    // Asks a multi-line box to show its text from the first line, caret at the start, as a box
    // does when its text is set; asked again, it scrolls back even when the text is the same.
    void showFromTop() {
        ++topRequests_;
        touch();
    }
    std::uint64_t topRequests() const { return topRequests_; }
    // What a screen reader says the box asks for: the question of its row, not the page's caption.
    const std::string& accessibleName() const { return accessibleName_; }
    void setAccessibleName(const std::string& name) { set(accessibleName_, name); }

private:
    std::string text_;
    std::string accessibleName_;
    Align alignment_ = Align::Left;
    bool multiLine_ = false;
    bool flat_ = false;
    std::uint64_t topRequests_ = 0;
};

class CommandButton final : public Control {
public:
    explicit CommandButton(std::string name = {})
        : Control(ControlKind::CommandButton, std::move(name)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c) { set(caption_, c); }

private:
    std::string caption_;
};

class Frame final : public Control {
public:
    explicit Frame(std::string name = {}) : Control(ControlKind::Frame, std::move(name)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c) { set(caption_, c); }

private:
    std::string caption_;
};

struct ScaleRect {
    double left = 0, top = 0, right = 0, bottom = 0;  // user coordinates of the corners
    bool operator==(const ScaleRect&) const = default;
};

class PictureBox final : public Control {
public:
    explicit PictureBox(std::string name = {})
        : Control(ControlKind::PictureBox, std::move(name)) {}
    // Name of a picture asset ("cover.svg"), empty for none.
    const std::string& picture() const { return picture_; }
    void setPicture(const std::string& p) { set(picture_, p); }
    // The user scale; nullopt means twips.
    const std::optional<ScaleRect>& scale() const { return scale_; }
    void setScale(const ScaleRect& s) { set(scale_, std::optional<ScaleRect>(s)); }
    // A stretched picture fills its box; otherwise it keeps its own size from the top-left corner.
    bool stretch() const { return stretch_; }
    void setStretch(bool v) { set(stretch_, v); }
    MousePointer mousePointer() const { return mousePointer_; }
    void setMousePointer(MousePointer p) { set(mousePointer_, p); }
    // How many times the picture is drawn at its own size, side by side in rows of `perRow`
    // from the top-left corner: a picture of one animal shows a given number of them.
    int repeat() const { return repeat_; }
    int perRow() const { return perRow_; }
    void setRepeat(int count, int perRow) {
        set(repeat_, count);
        set(perRow_, perRow);
    }

private:
    std::string picture_;
    std::optional<ScaleRect> scale_;
    bool stretch_ = false;
    MousePointer mousePointer_ = MousePointer::Default;
    int repeat_ = 1;
    int perRow_ = 1;
};

class Line final : public Control {
public:
    explicit Line(std::string name = {}) : Control(ControlKind::Line, std::move(name)) {}
    float x1() const { return x1_; }
    float y1() const { return y1_; }
    float x2() const { return x2_; }
    float y2() const { return y2_; }
    void setStart(float x, float y) {
        set(x1_, x);
        set(y1_, y);
    }
    void setEnd(float x, float y) {
        set(x2_, x);
        set(y2_, y);
    }
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w) { set(borderWidth_, w); }

private:
    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int borderWidth_ = 1;
};

struct TreeNode {
    std::string key;
    std::string text;
    int parent = 0;  // 1-based index of the parent node, 0 for a root
    bool expanded = false;
};

class TreeView final : public Control {
public:
    explicit TreeView(std::string name = {}) : Control(ControlKind::TreeView, std::move(name)) {}

    // Nodes are 1-based, in the order they were added.
    const std::vector<TreeNode>& nodes() const { return nodes_; }
    int count() const { return static_cast<int>(nodes_.size()); }
    const TreeNode* node(int index) const;

    void clear();
    // Fails (false, nothing added) on a duplicate key, an unknown parent key or an empty text.
    bool addRoot(const std::string& key, const std::string& text);
    bool addChild(const std::string& parentKey, const std::string& key, const std::string& text);
    void expandAll();

    // Changes with the nodes (added, cleared, expanded), not with the selection.
    std::uint64_t structureRevision() const { return structureRevision_; }

    // 0 when nothing is selected.
    int selectedIndex() const { return selected_; }
    bool select(int index);
    // The selected node's text; nullopt when nothing is selected.
    std::optional<std::string> selectedText() const;

private:
    int indexOfKey(const std::string& key) const;
    void structureChanged() {
        ++structureRevision_;
        touch();
    }
    std::vector<TreeNode> nodes_;
    std::uint64_t structureRevision_ = 0;
    int selected_ = 0;
};

class TabStrip final : public Control {
public:
    explicit TabStrip(std::string name = {}) : Control(ControlKind::TabStrip, std::move(name)) {}
    const std::vector<std::string>& tabs() const { return tabs_; }
    void setTabs(std::vector<std::string> t) { set(tabs_, t); }
    // 1-based.
    int selectedIndex() const { return selected_; }
    void select(int index) { set(selected_, index); }

private:
    std::vector<std::string> tabs_;
    int selected_ = 1;
};

class WebBrowser final : public Control {
public:
    explicit WebBrowser(std::string name = {})
        : Control(ControlKind::WebBrowser, std::move(name)) {}
    // The file shown; empty when the title names no file (then the missing-document page shows).
    const std::string& location() const { return location_; }
    // The title the missing-document page names if the file cannot be read.
    const std::string& title() const { return title_; }
    // `title` empty: the file's own name without ".htm".
    void navigate(const std::string& path, std::string title = {}) {
        if (title.empty()) {
            title = path.substr(path.find_last_of('/') + 1);
            if (title.ends_with(".htm")) title.resize(title.size() - 4);
        }
        location_ = path;
        title_ = std::move(title);
        ++navigations_;
        touch();
    }
    // A title that cannot name a file: nothing is opened, the missing-document page names it.
    void showMissing(std::string title) {
        location_.clear();
        title_ = std::move(title);
        ++navigations_;
        touch();
    }
    int navigations() const { return navigations_; }

private:
    std::string location_;
    std::string title_;
    int navigations_ = 0;
};

// Setting the interval starts the count afresh, even when the value stays the same: a new set
// counts its first second from the moment it was drawn.
class Timer {
public:
    int interval() const { return interval_; }  // milliseconds; 0 stops it
    void setInterval(int ms) {
        interval_ = ms;
        ++starts_;
    }
    bool running() const { return interval_ > 0; }
    // Changes with every setInterval, so the view restarts its clock.
    std::uint64_t starts() const { return starts_; }

private:
    int interval_ = 0;
    std::uint64_t starts_ = 0;
};

}  // namespace zorvel

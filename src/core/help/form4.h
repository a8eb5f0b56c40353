#pragma once
// Form4, the help window, as a model of its controls: two pictures of the main window paged with
// "《" and "》", and the about text behind "关于". The window is built afresh at every opening and
// has no effect on the main window.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "form/controls.h"

namespace zorvel {

class TextMetrics;

// The about text: fourteen lines, each followed by an empty line but the last, "长，用心做！".
std::string aboutText();

class Form4 {
public:
    static constexpr std::string_view kCaption = "帮助";
    // The window's outer size, twips.
    static constexpr int kWidth = 13635;
    static constexpr int kHeight = 7275;

    explicit Form4(const TextMetrics& metrics);
    Form4(const Form4&) = delete;
    Form4& operator=(const Form4&) = delete;

    CommandButton Command3;  // "关于"
    CommandButton Command5;  // "《"
    CommandButton Command4;  // "》"
    Frame Frame2;            // the about text, behind Frame3
    Label Label1;            // the about text
    Frame Frame3;            // the pictures
    std::array<PictureBox, 2> Image1;

    // A button click, routed by control; other controls do nothing.
    void click(const Control& control);
    void command3Click();  // "关于": the about text comes into view
    void command5Click();  // "《": the first picture
    void command4Click();  // "》": the second picture

    // What the window shows: the picture in front (0 or 1), or -1 for the about text.
    int shownPicture() const;

    // Every control, containers before what they hold and back to front.
    const std::vector<Control*>& controls() const { return controls_; }

private:
    std::vector<Control*> controls_;
};

}  // namespace zorvel

// The window as designed: every control with its place, size, font and design caption.
// Positions are twips; row controls are relative to their page.

#include <string>

#include "app/form1.h"

namespace zorvel {

namespace {

constexpr Color kRed = 0xFF0000;
constexpr Color kDarkBlue = 0x0000C0;  // answers typed on the time and money pages

std::string indexed(const std::string& name, int i) {
    return name + "(" + std::to_string(i) + ")";
}

const Font kQuestionFont{"Tahoma", 12, true};

}  // namespace

template <typename T>
T& Form1::add(T& control, const std::string& name, Control* container) {
    control.setName(name);
    control.setContainer(container);
    controls_.push_back(&control);
    return control;
}

void Form1::buildDesign() {
    const TextMetrics* m = &ports_.metrics;
    auto label = [&](Label& l, const std::string& name, Control* page, int left, int top,
                     const std::string& caption = {}, bool autoSize = true) -> Label& {
        add(l, name, page);
        l.move(left, top, 1000, 285);
        l.setAutoSize(autoSize, m);
        l.setCaption(caption);
        return l;
    };
    auto box = [&](TextBox& t, const std::string& name, Control* page, int left, int top, int width,
                   int height) -> TextBox& {
        add(t, name, page);
        t.move(left, top, width, height);
        t.setFlat(true);
        t.setAlignment(Align::Center);
        t.setBackColor(kButtonFace);
        return t;
    };
    auto button = [&](CommandButton& b, const std::string& name, Control* page, int left, int top,
                      const std::string& caption) {
        add(b, name, page);
        b.move(left, top, 1215, 420);
        b.setCaption(caption);
    };
    auto picture = [&](PictureBox& p, const std::string& name, Control* page, int left, int top,
                       int width, int height, const std::string& asset) {
        add(p, name, page);
        p.move(left, top, width, height);
        p.setPicture(asset);
    };

    // Ten rows of question, answer box and closing bracket (the bracket later shows the mark).
    auto questionRows = [&](Control* page, ControlArray<Label, kRows>& questions,
                            const std::string& qName, ControlArray<TextBox, kRows>& boxes,
                            const std::string& bName, ControlArray<Label, kRows>& brackets,
                            const std::string& mName) {
        for (int i = 0; i < kRows; ++i) {
            const int top = 840 + 500 * i;
            label(questions[i], indexed(qName, i), page, 1620, top).setFont(kQuestionFont);
            box(boxes[i], indexed(bName, i), page, 2620, top - 45, 900, 375).setFont(kQuestionFont);
            label(brackets[i], indexed(mName, i), page, 3520, top).setFont(kQuestionFont);
            brackets[i].setForeColor(kRed);
        }
    };

    // Back to front: the tree, the tab strip, the pages, then the cover and the help frame.
    add(TreeView1, "TreeView1", nullptr).move(135, 1395, 3525, 6780);
    add(TabStrip1, "TabStrip1", nullptr).move(3840, 1080, 11430, 7065);
    TabStrip1.setFont({"Tahoma", 9, true});
    TabStrip1.setTabs({"加减乘除", "时间换算", "小数运算", "找规律", "比例与分数", "四则运算",
                       "倍数与约数", "数学字典", "数学游戏", "趣味数学", "名人故事", "各年级试卷",
                       "小升初奥数精选试题"});

    const char* pageCaptions[kPages] = {"加减乘除", "时间转换", "2", "3", "4",  "5 规律运算",
                                        "6",        "7",        "8", "9", "10", "12"};
    for (int k = 0; k < kPages; ++k) {
        add(Frame1[k], indexed("Frame1", k), nullptr).move(3900, 1700, 11340, 6700);
        Frame1[k].setCaption(pageCaptions[k]);
        Frame1[k].hide();
    }

    // Page 0: ten rows of question, answer box and closing bracket.
    Control* p0 = &Frame1[0];
    questionRows(p0, Label33, "Label33", Text1, "Text1", Label34, "Label34");
    label(Label2, "Label2", p0, 5400, 6180).setForeColor(kRed);
    label(Label35, "Label35", p0, 360, 330, "温馨提示：使用【TAB】健可以快速定位题目哦");
    picture(Picture17, "Picture17", p0, 8700, 1320, 2250, 3900, "decoration_page0.svg");
    button(Command1, "Command1", p0, 1620, 6060, "出 题");
    button(Command2, "Command2", p0, 3240, 6060, "提交答案");

    // Page 1: ten clock faces in two rows of five.
    Control* p1 = &Frame1[1];
    const int faceLeft[kRows] = {45, 2430, 4656, 6984, 9315, 45, 2328, 4656, 6984, 9315};
    const int boxLeft[5] = {585, 2880, 5220, 7560, 9900};
    const int markLeft[kRows] = {75, 2355, 4650, 6930, 9225, 75, 2370, 4665, 6975, 9270};
    for (int i = 0; i < kRows; ++i) {
        const bool upper = i < 5;
        const int faceTop = upper ? (i == 2 ? 360 : 390) : 3195;
        picture(Picture13[i], indexed("Picture13", i), p1, faceLeft[i], faceTop, 1905, 1860,
                "dial.svg");
        add(Line1[i], indexed("Line1", i), &Picture13[i]);
        add(Line2[i], indexed("Line2", i), &Picture13[i]);
        box(Text2[i], indexed("Text2", i), p1, boxLeft[i % 5], upper ? 2280 : 5175, 915, 375);
        label(Label3[i], indexed("Label3", i), p1, markLeft[i], upper ? 2700 : 5670)
            .setForeColor(kRed);
    }
    label(Label4, "Label4", p1, 4995, 6120).setForeColor(kRed);
    // Above the dials, clear of the third one, which stands a little higher than the others.
    label(Label37, "Label37", p1, 3000, 30, "温馨提示：按空格键可输入“：”。");
    button(Command3, "Command3", p1, 720, 6075, "出题");
    button(Command4, "Command4", p1, 2295, 6075, "提交答案");

    // Page 2: single answers with a unit.
    Control* p2 = &Frame1[2];
    const int rowTop2[kRows] = {720, 1245, 1785, 2310, 2835, 3375, 3900, 4425, 4965, 5490};
    for (int i = 0; i < kRows; ++i) {
        label(Label5[i], indexed("Label5", i), p2, 540, rowTop2[i]);
        box(Text3[i], indexed("Text3", i), p2, 2540, rowTop2[i], 1275, 240).setForeColor(kDarkBlue);
        label(Label6[i], indexed("Label6", i), p2, 3815, rowTop2[i]).setForeColor(kRed);
    }
    label(Label7, "Label7", p2, 4905, 6210).setForeColor(kRed);
    label(Label31, "Label31", p2, 540, 300, "请四舍五入的方式保持小数点后两位");
    label(Label32, "Label32", p2, 10800, 300).hide();
    picture(Picture15, "Picture15", p2, 8700, 1320, 2250, 3600, "decoration_clock.svg");
    button(Command5, "Command5", p2, 585, 6120, "出题");
    button(Command6, "Command6", p2, 2475, 6120, "提交答案");

    // Page 3: two answers per row.
    Control* p3 = &Frame1[3];
    const int rowTop3[kRows] = {900, 1348, 1856, 2364, 2872, 3375, 3870, 4365, 4860, 5355};
    for (int i = 0; i < kRows; ++i) {
        label(Label8[i], indexed("Label8", i), p3, 675, rowTop3[i]);
        box(Text4[i], indexed("Text4", i), p3, 2700, rowTop3[i], 915, 240).setForeColor(kDarkBlue);
        label(Label9[i], indexed("Label9", i), p3, 3615, rowTop3[i], "）小时 (");
        box(Text5[i], indexed("Text5", i), p3, 4700, rowTop3[i], 1410, 240).setForeColor(kDarkBlue);
        label(Label9[kRows + i], indexed("Label9", kRows + i), p3, 6110, rowTop3[i], ") 分");
        label(Label10[i], indexed("Label10", i), p3, 6900, rowTop3[i]).setForeColor(kRed);
    }
    label(Label11, "Label11", p3, 4455, 5985).setForeColor(kRed);
    picture(Picture16, "Picture16", p3, 8820, 2295, 2355, 3660, "decoration_clock.svg");
    button(Command7, "Command7", p3, 1035, 6030, "出题");
    button(Command8, "Command8", p3, 2520, 6030, "提交答案");

    // Page 4: decimals, laid out like page 0.
    Control* p4 = &Frame1[4];
    questionRows(p4, Label12, "Label12", Text6, "Text6", Label14, "Label14");
    // Decimal answers run to seven characters ("19999.9"): a box that shows them whole.
    for (TextBox& t : Text6) t.setWidth(1200);
    label(Label13, "Label13", p4, 5400, 6180).setForeColor(kRed);
    picture(Picture7, "Picture7", p4, 8700, 1320, 2250, 3600, "decoration_decimal.svg");
    button(Command9, "Command9", p4, 1620, 6060, "出题");
    button(Command10, "Command10", p4, 3240, 6060, "提交答案");

    // Page 5: sequences with a gap.
    Control* p5 = &Frame1[5];
    for (int i = 0; i < kRows; ++i) {
        label(Label15[i], indexed("Label15", i), p5, 360, 495 + 555 * i);
        box(Text7[i], indexed("Text7", i), p5, 2400, 450 + 555 * i, 900, 330)
            .setForeColor(0x0000FF);
        label(Label16[i], indexed("Label16", i), p5, 3300, 495 + 555 * i);
        label(Label17[i], indexed("Label17", i), p5, 6000, 495 + 555 * i).setForeColor(kRed);
    }
    label(Label18, "Label18", p5, 4770, 6075).setForeColor(kRed);
    picture(Picture8, "Picture8", p5, 8730, 1530, 2670, 4425, "decoration_reading.svg");
    button(Command11, "Command11", p5, 1350, 5940, "出题");
    button(Command12, "Command12", p5, 2970, 5940, "提交答案");

    // Page 6: one picture exercise.
    Control* p6 = &Frame1[6];
    // Two rows of twelve animals each, cut to the box until a generator sizes it to its count.
    picture(Picture9, "Picture9", p6, 225, 495, 870, 2085, "puppy.svg");
    Picture9.setRepeat(24, 12);
    picture(Picture10, "Picture10", p6, 180, 2610, 870, 1995, "bird.svg");
    Picture10.setRepeat(24, 12);
    label(Label19, "Label19", p6, 990, 5085, std::string(kPictureQuestion));
    box(Text8, "Text8", p6, 3105, 5085, 690, 240);
    label(Label20, "Label20", p6, 3735, 5085, std::string(kPictureClosing));
    label(Label21, "Label21", p6, 4815, 5085).setForeColor(kRed);
    button(Command13, "Command13", p6, 2925, 5760, "出题");
    button(Command14, "Command14", p6, 4545, 5760, "提交答案");

    // Page 7: unit fractions, two columns of five.
    Control* p7 = &Frame1[7];
    const int numTop[5] = {855, 1890, 2940, 3900, 4860};
    const int barTop[5] = {990, 2025, 3060, 4050, 4995};
    const int denTop[5] = {1215, 2250, 3285, 4275, 5220};
    const int box9Top[5] = {765, 1800, 2835, 3825, 4770};
    const int box10Top[5] = {1170, 2205, 3240, 4230, 5175};
    const int markTopL[5] = {1035, 2040, 3105, 4080, 5040};
    const int markTopR[5] = {1035, 2070, 3105, 4095, 5040};
    for (int i = 0; i < kRows; ++i) {
        const bool left = i < 5;
        const int r = i % 5;
        label(Label22[i], indexed("Label22", i), p7, left ? 945 : 6345, numTop[r]);
        label(Label24[i], indexed("Label24", i), p7, left ? 765 : 6165, barTop[r], "—— + —— = ———")
            .setFont(kQuestionFont);
        label(Label23[i], indexed("Label23", i), p7, left ? 945 : 6345, denTop[r]);
        box(Text9[i], indexed("Text9", i), p7, left ? 2385 : 7785, box9Top[r], 600, 360);
        box(Text10[i], indexed("Text10", i), p7, left ? 2385 : 7785, box10Top[r], 600, 360);
        label(Label25[i], indexed("Label25", i), p7, left ? 3240 : 8460,
              left ? markTopL[r] : markTopR[r])
            .setForeColor(kRed);
    }
    label(Label26, "Label26", p7, 5760, 5985).setForeColor(kRed);
    button(Command15, "Command15", p7, 1665, 6030, "出题");
    button(Command16, "Command16", p7, 3600, 6030, "提交答案");

    // Page 8: text, box, text.
    Control* p8 = &Frame1[8];
    const int rowTop8[5] = {990, 1860, 2715, 3585, 4455};
    const int boxTop8[5] = {990, 1856, 2722, 3588, 4455};
    for (int i = 0; i < kRows; ++i) {
        const bool left = i < 5;
        const int r = i % 5;
        label(Label27[i], indexed("Label27", i), p8, left ? 405 : 5715, rowTop8[r]);
        box(Text11[i], indexed("Text11", i), p8, left ? 1530 : 6660, boxTop8[r], 645, 240);
        label(Label28[i], indexed("Label28", i), p8, left ? 2475 : 7470, rowTop8[r]);
        label(Label29[i], indexed("Label29", i), p8, left ? 3240 : 8415, rowTop8[r])
            .setForeColor(kRed);
    }
    label(Label30, "Label30", p8, 6120, 5625).setForeColor(kRed);
    button(Command17, "Command17", p8, 2295, 5670, "出题");
    button(Command18, "Command18", p8, 4275, 5670, "提交答案");

    // Page 9: the dictionary, its caption larger and dark blue. Text12(0) holds the whole text
    // (the dictionary puts it there when it is installed) and is never shown; Text12(1) shows a
    // copy, in black, in a face with Chinese glyphs of its own at the design's size.
    Frame1[9].setFont({"Tahoma", 11.25, true});
    Frame1[9].setForeColor(0x000080);
    for (int k = 0; k < 2; ++k) {
        TextBox& t = add(Text12[k], indexed("Text12", k), &Frame1[9]);
        t.move(50, 270, 11250, 6405);
        t.setMultiLine(true);
        t.setFlat(true);
        t.setBackColor(kButtonFace);
        t.setForeColor(0x000000);
        t.setFont({"Noto Sans CJK SC", 12, false});
    }

    // Page 10: the browser.
    add(WebBrowser1, "WebBrowser1", &Frame1[10]).move(90, 225, 11175, 6495);

    // The cover lies in front of every page; the help frame sits in the top bar.
    picture(Picture14, "Picture14", nullptr, 3825, 1650, 11400, 6675, "cover.svg");
    add(Label1, "Label1", nullptr).move(5475, 150, 1080, 1005);
    Label1.setBordered(true);
    Label1.setTransparent(true);
}

}  // namespace zorvel

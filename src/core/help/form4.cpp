/*
 * Builds the help window's controls and switches between its two pictures and the about text. The
 * constructor names, places and stacks the controls, and click() passes a button to its handler.
 * The handlers only change what is shown or hidden, so visibility is the window's whole state and
 * shownPicture() works its answer out from that.
 */
#include "help/form4.h"

#include "form/ports.h"
#include "version.h"

namespace zorvel {

std::string aboutText() {
    const std::string name = "《" + std::string(kProductName) + "》";
    // Hard line breaks, as the label shows them: 32 to 36 characters a line.
    const std::array<std::string, 14> lines{
        name + "内容覆盖小学数学1～6年级全部章节，深入浅出，内",
        "容丰富，模块包含了加减乘除，时间换算，小数运算，找规律，比例和分",
        "数，四则运算，倍数和约数，数学字典，数学游戏，趣味数学，名人故事，",
        "各年级试卷，小升初奥数精选试题......13个学习模块均以寓教",
        "于乐的方式进行。所有题目都严格筛选，并且类型丰富、难易适当，软件",
        "操作性相当人性化……整个软件的设计，真正从小朋友学习数学的兴趣出发，",
        "着重培养小朋友学数学的兴趣，锻炼数学逻辑思维、创新意识、速算能力、",
        "想象与推理......这些只有您真正使用时才会体会更深。软件分学",
        "习、娱乐、数学字典、趣味数学、精选试题等几大模块，以快乐灵活的学",
        "习模式引导小朋友学好数学并能掌握数学之外的有关知识。 软件自问世",
        "以来，得到了众多用户的支持和帮助，深受用户喜爱。经过多年的发展，",
        name + "已经成为众多家长辅导孩子的必备数学软件，成为教师辅助",
        "教学的得力工具！我们会秉承我们的软件设计原则：用精心打造精品，为孩子的成",
        "长，用心做！",
    };
    std::string text;
    for (const std::string& line : lines) {
        // The break goes in front of a line, so fourteen lines get thirteen breaks and the text
        // does not end in one.
        if (!text.empty()) text += "\r\n\r\n";
        text += line;
    }
    return text;
}

Form4::Form4(const TextMetrics& metrics) {
    // Keeps the address of a member, so the order of the add() calls is the order controls()
    // reports: a container must be added before what it holds, and a control in front after the
    // one it covers.
    auto add = [this](Control& c, const std::string& name, Control* container, int left, int top,
                      int width, int height) {
        c.setName(name);
        c.setContainer(container);
        c.move(left, top, width, height);
        controls_.push_back(&c);
    };
    const Font windowFont{"Tahoma", 8.25, false};

    add(Command3, "Command3", nullptr, 90, 90, 990, 360);
    Command3.setCaption("关于");
    add(Command5, "Command5", nullptr, 1755, 90, 450, 360);
    Command5.setCaption("《");
    add(Command4, "Command4", nullptr, 2250, 90, 450, 360);
    Command4.setCaption("》");
    for (CommandButton* b : {&Command3, &Command5, &Command4}) b->setFont(windowFont);

    // Back to front: the about text lies behind the pictures, and the start-screen picture in
    // front of the other, so a fresh window opens on it.
    add(Frame2, "Frame2", nullptr, 6030, 495, 7530, 6765);
    add(Label1, "Label1", &Frame2, 45, 135, 1000, 285);
    Label1.setFont({"Tahoma", 9.75, false});
    Label1.setTransparent(true);
    Label1.setAutoSize(true, &metrics);
    Label1.setCaption(aboutText());

    add(Frame3, "Frame3", nullptr, -45, 450, 13695, 6765);
    const char* pictures[2] = {"help_addition.png", "help_start.png"};
    for (int k = 0; k < 2; ++k) {
        PictureBox& p = Image1[static_cast<std::size_t>(k)];
        add(p, "Image1(" + std::to_string(k) + ")", &Frame3, 45, 45, 13620, 8490);
        p.setPicture(pictures[k]);
        p.setStretch(true);
        p.setMousePointer(MousePointer::SizeWE);
    }
}

void Form4::click(const Control& control) {
    // A disabled button does nothing. Controls are told apart by address, so the caller must pass
    // this window's own member.
    if (!control.effectivelyEnabled()) return;
    if (&control == &Command3) command3Click();
    if (&control == &Command5) command5Click();
    if (&control == &Command4) command4Click();
}

void Form4::command3Click() {
    // Hides only the frame and leaves the pictures' own settings alone; the other two handlers
    // therefore show the frame again as well as choosing a picture.
    Frame3.hide();
}

void Form4::command5Click() {
    Frame3.show();
    Image1[0].show();
    Image1[1].hide();
}

void Form4::command4Click() {
    Frame3.show();
    Image1[0].hide();
    Image1[1].show();
}

int Form4::shownPicture() const {
    if (!Frame3.visible()) return -1;
    // Picture 1 is asked about first because it lies in front: when both are visible, it is the
    // one seen.
    return Image1[1].visible() ? 1 : 0;
}

}  // namespace zorvel

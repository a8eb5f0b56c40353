// Start-up, page layout, the drill reset, the generate buttons, the timer, the keyboard filter
// and the help hotspot.

#include <algorithm>
#include <iterator>

#include "app/catalogue.h"
#include "app/form1.h"
#include "common/utf8.h"

namespace zorvel {

// Each step needs the ones before it: buildStartupTree() reads store_, and the tab click and first
// selection come after the tree is complete. A failed open or an incomplete tree ends the start-up
// at once, with false and the text that explains it.
StartupResult Form1::load() {
    // One seed for the whole run.
    ports_.random.randomize();
    Label7.setCaption({});
    // The content database; without it there is nothing to show.
    ContentOpener::Result opened = ports_.opener.open(programFolder_, std::string(kCatalogueTable));
    if (!opened.store) return {false, opened.error};
    store_ = std::move(opened.store);
    mysub();
    Picture14.move(3825, 1650, 11400, 6675);
    // The first tree must be complete: the window would make no sense without it.
    std::string error;
    if (!buildStartupTree(error)) return {false, error};
    tabClick();
    TreeView1.select(1);
    Frame1[0].hide();
    return {};
}

// Adds the family roots first, so that each child finds its parent key, then the children row by
// row across the families. With families A of 3 rows and B of 2, the children come in the order A
// 1, B 1, A 2, B 2, A 3. On failure the tree stays partly filled.
bool Form1::buildStartupTree(std::string& error) {
    const TabCatalogue tab1 = *tabCatalogue(1);
    TreeView1.clear();
    for (const Family& f : tab1.families)
        TreeView1.addRoot(std::string(f.key), std::string(f.text));
    for (int r = 1; r <= tab1.rowCount; ++r) {
        for (const Family& f : tab1.families) {
            // rowCount serves all families, so a shorter one is skipped past its own rows. Without
            // this test its absent cells would be reported as missing content.
            if (r > f.rows) continue;
            const std::optional<std::string> text = store_->cell(f.text, r);
            if (!text || text->empty()) {
                error = "内容数据库“" + programFolder_ + "/data.dll”不完整：表“" +
                        std::string(kCatalogueTable) + "”的列“" + std::string(f.text) + "”第 " +
                        std::to_string(r) + " 行没有内容。程序无法启动。";
                return false;
            }
            TreeView1.addChild(std::string(f.key), std::string(f.key) + " " + std::to_string(r),
                               *text);
        }
    }
    TreeView1.expandAll();
    return true;
}

// Gives every page the same rectangle and hides it. Since the pages overlap exactly, visibility
// and stacking order alone decide which one is seen; frontPage() relies on this.
void Form1::mysub() {
    for (Frame& page : Frame1) {
        page.hide();
        page.setHeight(6700);
        page.setLeft(3900);
        page.setTop(1700);
        page.setWidth(11340);
    }
}

// Unlocks the answer boxes but leaves their text alone: Text1 and Text2 are emptied in
// beforeGenerating(), Text3 in afterGenerating().
void Form1::drillReset() {
    Command2.setEnabled(true);
    // timerTick() counts only at an interval of 1000, so this restarts the clock that is set to
    // zero below.
    Timer1.setInterval(1000);
    Command4.setEnabled(true);
    Label11.setCaption({});
    Label7.setCaption({});
    Label26.setCaption({});
    elapsedSeconds = 0;
    Frame1[0].show();
    Label4.setCaption({});
    Label30.setCaption({});
    Label2.setCaption({});
    Command1.show();
    for (int i = 0; i < kRows; ++i) {
        Label34[i].setCaption({});
        Label3[i].setCaption({});
        Label10[i].setCaption({});
        Label17[i].setCaption({});
        Label25[i].setCaption({});
        Label29[i].setCaption({});
        Text2[i].setEnabled(true);
        Text3[i].setEnabled(true);
        Text11[i].setEnabled(true);
        Text1[i].setEnabled(true);
        Text1[i].setAlignment(Align::Center);
        Text1[i].setWidth(900);
        if (Frame1[5].caption() == "数字排序（困难）") Picture8.hide();
    }
}

// The order matters: the generator run by dispatch() may still change what beforeGenerating()
// sets, while afterGenerating() has the last word.
void Form1::generateButton(int page) {
    beforeGenerating(page);
    dispatch();
    afterGenerating(page);
}

// Text1 and Text2 are emptied before the generator runs, so whatever it writes there stays.
void Form1::beforeGenerating(int page) {
    switch (page) {
        case 0:
            for (auto& t : Text1) t.setText({});
            break;
        case 1:
            for (auto& t : Text2) t.setText({});
            break;
        case 4:
            for (auto& t : Text6) t.setEnabled(true);
            break;
        case 6: Label21.setCaption({}); break;
        default: break;
    }
}

// Text3, Text4 and Text5 are emptied after the generator has run, so anything it wrote there is
// lost. Command2 and Command12, enabled here, are the submit buttons of pages 0 and 5 in
// kPageButtons.
void Form1::afterGenerating(int page) {
    switch (page) {
        case 0: Command2.setEnabled(true); break;
        case 1: Timer1.setInterval(1000); break;
        case 2:
            Label7.setCaption({});
            for (auto& t : Text3) t.setText({});
            break;
        case 3:
            Picture16.show();
            for (int i = 0; i < kRows; ++i) {
                Text4[i].setEnabled(true);
                Text4[i].setText({});
                Text5[i].setEnabled(true);
                Text5[i].setText({});
                Label10[i].setCaption({});
            }
            break;
        case 4: Label13.setCaption({}); break;
        case 5:
            Label18.setCaption({});
            Command12.setEnabled(true);
            // Uses the caption as it stands after dispatch(), so a topic change made by the
            // generator is already taken into account.
            Picture8.setVisible(Frame1[5].caption() != "数字排序（困难）");
            for (int i = 0; i < kRows; ++i) {
                Label17[i].setCaption({});
                Text7[i].setEnabled(true);
            }
            break;
        case 6:
            Text8.setEnabled(true);
            // The box was closed when the generator asked for the focus.
            setFocus(Text8);
            break;
        default: break;
    }
}

// The generate button of page p is Command(2p + 1): page 4 has Command9. The handlers capture
// this, so the form must stay at its address as long as they can be called.
void Form1::registerDesignHandlers() {
    setClickHandler(Command1, [this] { generateButton(0); });
    setClickHandler(Command3, [this] { generateButton(1); });
    setClickHandler(Command5, [this] { generateButton(2); });
    setClickHandler(Command7, [this] { generateButton(3); });
    setClickHandler(Command9, [this] { generateButton(4); });
    setClickHandler(Command11, [this] { generateButton(5); });
    setClickHandler(Command13, [this] { generateButton(6); });
    setClickHandler(Command15, [this] { generateButton(7); });
    setClickHandler(Command17, [this] { generateButton(8); });
    setClickHandler(Label1, [this] {
        // The label reacts only after mouseMove() has seen the pointer in the hotspot; with no
        // help port the click does nothing.
        if (hotspotState == kHotspotReached && ports_.help != nullptr) ports_.help->openHelp();
    });
}

int Form1::frontPage() const {
    // The cover lies in front of every page; of the pages, a later one lies in front.
    if (Picture14.visible()) return -1;
    // Several pages can be visible at once; with pages 2 and 5 shown, the downward search returns
    // 5.
    for (int k = kPages - 1; k >= 0; --k)
        if (Frame1[static_cast<std::size_t>(k)].visible()) return k;
    return -1;
}

namespace {

// Holds pointers to members, not to buttons, so the table can be a compile-time constant; this->*
// picks the button of the form at hand.
struct PageButtons {
    CommandButton Form1::*generate;
    CommandButton Form1::*submit;
};

// Pages 0 to 8 have a generate and a submit button; the others have none.
constexpr PageButtons kPageButtons[] = {
    {&Form1::Command1, &Form1::Command2},   {&Form1::Command3, &Form1::Command4},
    {&Form1::Command5, &Form1::Command6},   {&Form1::Command7, &Form1::Command8},
    {&Form1::Command9, &Form1::Command10},  {&Form1::Command11, &Form1::Command12},
    {&Form1::Command13, &Form1::Command14}, {&Form1::Command15, &Form1::Command16},
    {&Form1::Command17, &Form1::Command18}};

}  // namespace

// Null covers three cases: no page in front, a page past the table, and a button that is hidden or
// disabled. pressPageButton() has to tell them apart again.
const CommandButton* Form1::pageButton(PageButton which) const {
    const int page = frontPage();
    if (page < 0 || page >= static_cast<int>(std::size(kPageButtons))) return nullptr;
    const PageButtons& b = kPageButtons[page];
    const CommandButton& button = this->*(which == PageButton::Generate ? b.generate : b.submit);
    if (!button.effectivelyVisible() || !button.effectivelyEnabled()) return nullptr;
    return &button;
}

// When the page in front has no buttons, or there is no such page, Generate repeats the tree click
// of the selected topic. A hidden or disabled button on a page that has one does nothing, so the
// shortcut cannot get round it.
void Form1::pressPageButton(PageButton which) {
    if (const CommandButton* button = pageButton(which)) {
        click(*button);
        return;
    }
    const int page = frontPage();
    const bool pageHasButtons = page >= 0 && page < static_cast<int>(std::size(kPageButtons));
    if (which == PageButton::Generate && !pageHasButtons && selectedTopic()) treeClick();
}

// Tab numbers start at 1. A step past either end is ignored rather than wrapped round.
void Form1::stepTab(int step) {
    const int tab = TabStrip1.selectedIndex() + step;
    if (tab < 1 || tab > static_cast<int>(TabStrip1.tabs().size())) return;
    TabStrip1.select(tab);
    tabClick();
}

// Any interval other than 1000 pauses the count without losing it. The largest value, 32767
// seconds, is reached after a little over nine hours.
void Form1::timerTick() {
    // The count holds at its largest value instead of wrapping to a negative number.
    if (Timer1.interval() == 1000 && elapsedSeconds < INT16_MAX) ++elapsedSeconds;
}

// Returns the character to enter in place of the key, or kNotTyped to refuse it. A space gives a
// colon, so "12 05" is entered as "12:05"; the full-width digit 0xFF13 gives '0' + 3, which is
// '3'.
int Form1::keyPress(int code) const {
    if (code == ' ') return ':';
    // A Chinese input method types the full-width forms: "１２：０５", "３．５", "－２".
    if (code >= 0xFF10 && code <= 0xFF19) return '0' + (code - 0xFF10);
    if (code == 0xFF1A) return ':';
    if (code == 0xFF0E) return '.';
    if (code == 0xFF0D) return '-';
    if ((code >= '0' && code <= '9') || code == ':' || code == '-' || code == '.' ||
        code == kBackspace)
        return code;
    return kNotTyped;
}

// Enter clicks a focused button and moves on from a single-line box. In a multi-line box it does
// nothing here.
void Form1::enterKey(const Control& focused) {
    if (focused.kind() == ControlKind::CommandButton) {
        click(focused);
        return;
    }
    if (focused.kind() != ControlKind::TextBox || static_cast<const TextBox&>(focused).multiLine())
        return;
    // The boxes of a page were made row by row: the next one made is the next to answer.
    const auto at = std::find(controls_.begin(), controls_.end(), &focused);
    // When the box is not found the search starts at the end, because std::next() must not step
    // past it. setFocus() is part of the condition: a box that refuses the focus is passed over
    // and the next one is tried.
    for (auto it = at == controls_.end() ? at : std::next(at); it != controls_.end(); ++it) {
        Control& c = **it;
        if (c.container() == focused.container() && c.kind() == ControlKind::TextBox &&
            !static_cast<const TextBox&>(c).multiLine() && setFocus(c))
            return;
    }
    // Reached when no later box took the focus. The submit button is focused, not pressed; a
    // second Enter then clicks it through the first branch above.
    for (std::size_t page = 0; page < std::size(kPageButtons); ++page)
        if (focused.container() == &Frame1[page]) setFocus(this->*kPageButtons[page].submit);
}

namespace {

// Removes the last UTF-8 character, as a backspace does.
void dropLastCharacter(std::string& text) {
    // Continuation bytes have the form 10xxxxxx, so bytes are removed until one of another form
    // has gone. For the three bytes EF BC 9A, 9A and BC go first and EF ends the loop.
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) return;
    }
}

}  // namespace

// Applies the rules of keyPress() to a whole run of characters: " 5x" typed after "1" gives "1:5".
// The result is returned and no box is changed.
std::string Form1::typeInto(std::string head, std::u32string_view typed) const {
    for (char32_t c : typed) {
        // A value above 0x7FFFFFFF does not fit in the int that keyPress() takes, so it is refused
        // before the cast.
        const int code = c > 0x7FFFFFFF ? kNotTyped : keyPress(static_cast<int>(c));
        if (code == kNotTyped) continue;
        if (code == kBackspace)
            dropLastCharacter(head);
        else
            appendUtf8(head, static_cast<char32_t>(code));
    }
    return head;
}

// Two strips side by side count, x from 12451 to 12649 and from 12651 to 13674, both above y 1125.
// Leaving them does not take the state back, so the label stays clickable.
void Form1::mouseMove(int x, int y) {
    if (y < 1125 && ((x > 12450 && x < 12650) || (x > 12650 && x < 13675))) {
        Label1.setLeft(12650);
        hotspotState = kHotspotReached;
    }
}

}  // namespace zorvel

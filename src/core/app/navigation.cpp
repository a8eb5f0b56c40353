// The tab-selection routine, the topic tree it builds, and topic dispatch.

#include <string>

#include "app/catalogue.h"
#include "app/dispatch_table.h"
#include "app/form1.h"

namespace zorvel {

void Form1::tabClick() {
    mysub();
    Picture14.show();
    const int tab = TabStrip1.selectedIndex();
    if (!tabCatalogue(tab)) return;
    prepareTab(tab);
    fillTree(tab);
}

void Form1::prepareTab(int tab) {
    auto browserTab = [this](int k, const std::string& caption, const std::string& document) {
        currentTab = static_cast<std::int16_t>(k);
        Picture14.hide();
        WebBrowser1.navigate(programFolder_ + "/" + document);
        Frame1[10].setCaption(caption);
        Frame1[10].show();
        Label31.show();
    };
    switch (tab) {
        case 1:
            currentTab = 1;
            Frame1[0].show();
            break;
        case 2:
            Label31.hide();
            currentTab = 2;
            setupClockDials();
            Frame1[1].show();
            break;
        case 3:
            currentTab = 3;
            Frame1[4].show();
            break;
        case 4:
            currentTab = 4;
            Frame1[5].show();
            break;
        case 5:
        case 6:
        case 7:
            currentTab = static_cast<std::int16_t>(tab);
            Frame1[7].show();
            Label31.show();
            break;
        case 8:
            currentTab = 8;
            Picture14.hide();
            Text12[1].setText(Text12[0].text());
            Text12[1].showFromTop();
            Text12[0].move(50, 270, 11250, 6405);
            Text12[0].hide();
            Text12[1].move(50, 270, 11250, 6405);
            Frame1[9].setCaption("数学字典");
            Frame1[9].show();
            Label31.show();
            break;
        case 9: browserTab(9, "数学游戏", "123.htm"); break;
        case 10: browserTab(10, "智力题", "123.htm"); break;
        case 11:
            browserTab(11, "名人故事", "123_files/" + std::string(kFirstStoryTitle) + ".htm");
            break;
        case 12:
            browserTab(12, "各年纪数学试卷", "123_files/" + std::string(kFirstExamPaper) + ".htm");
            break;
        case 13: browserTab(13, "小升初奥数试题及答案", "123.htm"); break;
        default: return;
    }
    TreeView1.clear();
    if (tab == 2) Frame1[0].show();
}

void Form1::setupClockDials() {
    for (int i = 0; i < kRows; ++i) {
        Picture13[i].setScale({-100, -100, 100, 100});
        Line1[i].setStart(0, 0);
        Line2[i].setStart(0, 0);
        Line1[i].setForeColor(0x000000);
        Line1[i].setBorderWidth(3);
        Line2[i].setForeColor(0x0000FF);
        Line2[i].setBorderWidth(2);
    }
}

void Form1::fillTree(int tab) {
    // From here on a failing step adds nothing and the next one runs.
    const TabCatalogue cat = *tabCatalogue(tab);
    for (const Family& f : cat.families) TreeView1.addRoot(std::string(f.key), std::string(f.text));
    for (int r = 1; r <= cat.rowCount; ++r) {
        for (const Family& f : cat.families) {
            if (r > f.rows) continue;
            std::optional<std::string> text;
            if (!f.fixed.empty())
                text = std::string(f.fixed);
            else if (store_)
                text = store_->cell(f.text, r);
            if (text)
                TreeView1.addChild(std::string(f.key), std::string(f.key) + " " + std::to_string(r),
                                   *text);
        }
    }
    TreeView1.expandAll();
    TreeView1.select(1);
}

void Form1::treeClick() {
    dispatch();
    // A new set is open for answers whichever way it came: a set marked before leaves no disabled
    // boxes, old answers or old marks on the page.
    const int page = frontPage();
    if (page < 0 || page > 8) return;
    beforeGenerating(page);
    afterGenerating(page);
    // The boxes that were closed when dispatch asked for the focus are open now.
    followUp(currentTab);
}

void Form1::dispatch() {
    drillReset();
    const std::optional<std::string> topic = selectedTopic();
    for (const DispatchRow& row : dispatchRows()) {
        if (row.tab != currentTab) continue;
        // No selection: the test fails and the row is skipped.
        if (!topic || row.topics.find(*topic) == std::string_view::npos) continue;
        call(std::string(row.procedure));
        followUp(row.tab);
    }
}

void Form1::followUp(int tab) {
    Picture14.hide();
    switch (tab) {
        case 1: setFocus(Text1[0]); break;
        case 2:
            // Only the box on the page that is shown takes the focus.
            setFocus(Text2[0]);
            setFocus(Text3[0]);
            setFocus(Text4[0]);
            break;
        case 3: setFocus(Text6[0]); break;
        case 4: setFocus(Text7[0]); break;
        case 5: setFocus(Text9[0]); break;
        case 6:
            Label31.hide();
            setFocus(Text3[0]);
            break;
        case 7:
            Label31.hide();
            setFocus(Text1[0]);
            break;
        default: Label31.hide(); break;
    }
}

}  // namespace zorvel

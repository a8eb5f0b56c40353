#pragma once
// Form1: the main window as a model of its controls, with every handler of the program.
// The view shows these controls and forwards events here; it decides nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/random.h"
#include "exercise/exercise.h"
#include "form/controls.h"
#include "form/ports.h"

namespace zorvel {

struct StartupResult {
    bool ok = true;
    std::string message;  // why start-up failed, for a message box
};

constexpr int kRows = 10;
constexpr int kPages = 12;
constexpr int kTabs = 13;
// What the picture page asks, around its one box.
inline constexpr std::string_view kPictureQuestion = "答：小狗比小鸟多（";
inline constexpr std::string_view kPictureClosing = "）只。";
// The answer store is indexed 0 to kRows, one slot more than the rows use (0 to kRows - 1): the
// last slot is spare and stays empty.
constexpr std::size_t kAnswerSlots = kRows + 1;
using AnswerSlots = std::array<std::string, kAnswerSlots>;

template <typename T, std::size_t N>
using ControlArray = std::array<T, N>;

class Form1 {
public:
    Form1(Ports ports, std::string programFolder);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // ---- controls of the window ----
    TabStrip TabStrip1;
    TreeView TreeView1;
    PictureBox Picture14;  // the cover picture
    Label Label1;          // the help highlight frame
    Timer Timer1;
    ControlArray<Frame, kPages> Frame1;

    // Page 0: whole numbers
    ControlArray<Label, kRows> Label33, Label34;
    ControlArray<TextBox, kRows> Text1;
    Label Label2, Label35;
    PictureBox Picture17;
    CommandButton Command1, Command2;
    // Page 1: clock faces
    ControlArray<PictureBox, kRows> Picture13;
    ControlArray<Line, kRows> Line1, Line2;
    ControlArray<TextBox, kRows> Text2;
    ControlArray<Label, kRows> Label3;
    Label Label4, Label37;
    CommandButton Command3, Command4;
    // Page 2: single-answer time and money
    ControlArray<Label, kRows> Label5, Label6;
    ControlArray<TextBox, kRows> Text3;
    Label Label7, Label31, Label32;
    PictureBox Picture15;
    CommandButton Command5, Command6;
    // Page 3: two-part answers
    ControlArray<Label, kRows> Label8, Label10;
    ControlArray<Label, 2 * kRows> Label9;
    ControlArray<TextBox, kRows> Text4, Text5;
    Label Label11;
    PictureBox Picture16;
    CommandButton Command7, Command8;
    // Page 4: decimals
    ControlArray<Label, kRows> Label12, Label14;
    ControlArray<TextBox, kRows> Text6;
    Label Label13;
    PictureBox Picture7;
    CommandButton Command9, Command10;
    // Page 5: patterns
    ControlArray<Label, kRows> Label15, Label16, Label17;
    ControlArray<TextBox, kRows> Text7;
    Label Label18;
    PictureBox Picture8;
    CommandButton Command11, Command12;
    // Page 6: one picture exercise
    PictureBox Picture9, Picture10;
    Label Label19, Label20, Label21;
    TextBox Text8;
    CommandButton Command13, Command14;
    // Page 7: unit fractions
    ControlArray<Label, kRows> Label22, Label23, Label24, Label25;
    ControlArray<TextBox, kRows> Text9, Text10;
    Label Label26;
    CommandButton Command15, Command16;
    // Page 8
    ControlArray<Label, kRows> Label27, Label28, Label29;
    ControlArray<TextBox, kRows> Text11;
    Label Label30;
    CommandButton Command17, Command18;
    // Page 9: dictionary
    ControlArray<TextBox, 2> Text12;
    // Page 10: browser
    WebBrowser WebBrowser1;

    // ---- window state ----
    std::int16_t elapsedSeconds = 0;
    std::int16_t currentTab = 0;
    std::int16_t hotspotState = 0;
    // hotspotState once the mouse has reached the help hotspot: a click on it then opens the help.
    static constexpr std::int16_t kHotspotReached = 6;
    AnswerSlots answerKey, answerKey2, answerKey3;
    // The set each drill page shows now, as values (an empty set before its first draw), and
    // how many sets have been drawn in this run.
    std::array<ExerciseSet, kPages> sets;
    std::uint64_t setsDrawn = 0;
    // Rows the next set drawn of `topic` shows first, in place of fresh ones (a redo of the
    // 错题本), with the page caption they were shown under; used once, by the next draw.
    struct KeptRows {
        std::string topic{}, caption{};
        std::vector<ExerciseRow> rows{};
    };
    std::optional<KeptRows> rowsToShow;

    // ---- handlers ----
    StartupResult load();
    void mysub();
    void tabClick();  // the tab-selection routine
    // A click on a topic: dispatch, then the page the topic went to is opened for answering as
    // its "出题" button leaves it (boxes enabled and empty, marks and summary cleared).
    void treeClick();
    void dispatch();  // topic dispatch: the drill reset and the topic's procedures
    void drillReset();
    void click(const Control& control);  // a button or label click, routed by control
    void timerTick();
    // The keyboard filter: the code the focused control receives, or kNotTyped for a key that
    // types nothing (a letter, Enter): what was typed before stays as it is.
    static constexpr int kNotTyped = 0;
    // The code of the backspace key: it deletes the character before the caret.
    static constexpr int kBackspace = 8;
    int keyPress(int code) const;
    // Text that enters a box by any road (keys, an input method, a paste): every character goes
    // through the keyboard filter, a backspace deleting the character before it. `head` is the
    // box's text before the caret; the result is the new text before the caret.
    std::string typeInto(std::string head, std::u32string_view typed) const;
    // Enter pressed in `focused`: in an answer box the focus goes to the page's next box, from
    // the last one to the page's submit button; on a button, the button is pressed.
    void enterKey(const Control& focused);
    void mouseMove(int x, int y);

    // ---- services for procedures ----
    // Gives the focus to a control; fails (false) when it or a container is hidden or disabled.
    bool setFocus(Control& control);
    const Control* focused() const { return focused_; }
    std::uint64_t focusRevision() const { return focusRevision_; }

    RandomSource& random() { return ports_.random; }
    const TextMetrics& metrics() const { return ports_.metrics; }
    Launcher* launcher() { return ports_.launcher; }
    // Shows a message in the window; nothing happens without a notifier.
    void tell(const std::string& title, const std::string& text) {
        if (ports_.notifier != nullptr) ports_.notifier->tell(title, text);
    }
    const std::string& programFolder() const { return programFolder_; }
    const ContentStore* store() const { return store_.get(); }
    // The selected node's text; nullopt when nothing is selected.
    std::optional<std::string> selectedTopic() const { return TreeView1.selectedText(); }

    using Procedure = std::function<void(Form1&)>;
    // The drills and the content register their procedures by name ("myframe0"), so the window
    // itself knows none of them.
    void setProcedure(const std::string& name, Procedure procedure);
    bool hasProcedure(const std::string& name) const { return procedures_.count(name) != 0; }
    // Runs a procedure by name (none for a name nobody registered), then the after-procedure.
    void call(const std::string& name);
    // Registers what a button or label does when clicked.
    void setClickHandler(const Control& control, std::function<void()> handler);
    // Runs after every procedure that `call` runs (the answer boxes' names follow the questions
    // a generator wrote).
    void setAfterProcedure(Procedure after) { afterProcedure_ = std::move(after); }
    // Told after a drill page has marked its set (sets[page] then holds the marks): the record
    // keeps it.
    void setMarkedHandler(std::function<void(int page)> handler) {
        markedHandler_ = std::move(handler);
    }
    void setMarked(int page) {
        if (markedHandler_) markedHandler_(page);
    }

    // The keyboard's way to the buttons of the page in front: keys that type no character, so
    // they never reach the keyboard filter. Portable key-sequence texts.
    enum class PageButton { Generate, Submit };
    static constexpr std::string_view kGenerateKeys[] = {"Ctrl+N"};
    static constexpr std::string_view kSubmitKeys[] = {"Ctrl+Return", "Ctrl+Enter"};
    static constexpr std::string_view kNextTabKeys[] = {"Ctrl+PgDown"};
    static constexpr std::string_view kPreviousTabKeys[] = {"Ctrl+PgUp"};
    // The page in front (the last shown page; none while the cover lies over them) and its
    // generate or submit button, when that can be clicked; nullptr otherwise.
    int frontPage() const;
    const CommandButton* pageButton(PageButton which) const;
    // Clicks that button, as the mouse would. Where no page with buttons is in front (the cover,
    // the dictionary, a document), "出题" opens the selected topic as a click on it does.
    void pressPageButton(PageButton which);
    // Selects the tab `step` places away and runs the tab-selection routine, as a click on it
    // does; nothing happens past the first or the last tab.
    void stepTab(int step);

    // Every control in creation order: containers before what they hold.
    const std::vector<Control*>& controls() const { return controls_; }

    // The design's positions and sizes are in twips; the view shows them at this many a pixel.
    static constexpr int kTwipsPerPixel = 15;

private:
    void buildDesign();
    template <typename T>
    T& add(T& control, const std::string& name, Control* container);
    void fillTree(int tab);
    bool buildStartupTree(std::string& error);
    void prepareTab(int tab);
    void setupClockDials();
    void followUp(int tab);
    void generateButton(int page);
    // What the page's "出题" button does before and after dispatch, run on their own.
    void beforeGenerating(int page);
    void afterGenerating(int page);
    void registerDesignHandlers();

    Ports ports_;
    std::string programFolder_;
    std::unique_ptr<ContentStore> store_;
    std::vector<Control*> controls_;
    std::map<std::string, Procedure> procedures_;
    std::map<const Control*, std::function<void()>> clickHandlers_;
    Procedure afterProcedure_;
    std::function<void(int page)> markedHandler_;
    Control* focused_ = nullptr;
    std::uint64_t focusRevision_ = 0;
};

}  // namespace zorvel

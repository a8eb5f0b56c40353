/*
 * Turns document titles and links into paths below the program folder, judges whether markup is
 * simple enough to lay out, and builds the page shown in place of a document that cannot be
 * opened. A choice in the tree runs through openSelected() to openDocument(), which navigates when
 * documentPath() accepts the title and reports the document missing otherwise. A link runs through
 * followLink(), which puts the same title check after a check of the folder. layoutProblem() and
 * missingDocumentPage() work on text alone and touch no browser.
 */
#include "content/documents.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

#include "app/form1.h"

namespace zorvel {

namespace {

constexpr std::string_view kFilesFolder = "123_files";
constexpr std::string_view kSuffix = ".htm";
constexpr std::size_t kMaxFileName = 255;  // bytes, as Linux file systems allow
// Lies above U+10FFFF, so it cannot be mistaken for a decoded character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// The code point at `i` (advancing `i`), or kInvalid for a malformed or overlong sequence.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    // The caller must make sure that i is inside the text. At least one byte is consumed even on
    // failure, so the loops that call this come to an end.
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        return kInvalid;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return kInvalid;
        const auto c = static_cast<unsigned char>(s[i]);
        // i stays on the offending byte, which the next call then reads as a new lead byte.
        if ((c & 0xC0) != 0x80) return kInvalid;
        cp = (cp << 6) | (c & 0x3F);
        ++i;
    }
    // The minimum catches overlong forms: C0 AF would decode to 0x2F, a slash, but is below 0x80
    // and is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalid;
    return cp;
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// An absolute path with "." and ".." segments and doubled slashes taken out; empty for a path that
// is not absolute.
std::string normalise(std::string_view path) {
    if (path.empty() || path.front() != '/') return {};
    std::vector<std::string_view> parts;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            // A ".." at the root has nothing to remove and is dropped: "/a/../../b" becomes "/b".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (std::string_view part : parts) (out += '/') += part;
    return out.empty() ? "/" : out;
}

// Makes a title fit to stand in HTML: "a<b" becomes "a&lt;b". Each malformed sequence and each
// control character is replaced by one U+FFFD.
void appendEscaped(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t from = i;
        const char32_t cp = nextCodePoint(text, i);
        if (cp == kInvalid || isControl(cp)) {
            out += "\xEF\xBF\xBD";  // U+FFFD: a name the reader can see is damaged
            continue;
        }
        switch (cp) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out.append(text.substr(from, i - from)); break;
        }
    }
}

// The text of the tree node is itself the document title, so the tree and the file names must
// agree.
void openSelected(Form1& f) {
    const TreeNode* node = f.TreeView1.node(f.TreeView1.selectedIndex());
    // A family node names no document.
    if (node == nullptr || node->parent == 0) return;
    openDocument(f.WebBrowser1, f.programFolder(), node->text);
}

}  // namespace

// The limit counts bytes, not characters, and includes the suffix: with ".htm" a title may have
// 251 bytes. ".." is refused anywhere, even inside "a..b", and both kinds of slash are refused, so
// a title cannot name another folder.
bool isSafeFileTitle(std::string_view title, std::string_view suffix) {
    if (title.empty() || title.size() + suffix.size() > kMaxFileName) return false;
    if (title.find("..") != std::string_view::npos) return false;
    std::size_t i = 0;
    while (i < title.size()) {
        const char32_t cp = nextCodePoint(title, i);
        if (cp == kInvalid || isControl(cp) || cp == '/' || cp == '\\') return false;
    }
    return true;
}

bool isSafeDocumentTitle(std::string_view title) {
    return isSafeFileTitle(title, kSuffix);
}

// Builds the path from text and does not look whether the file exists. Title "a" in folder "/p"
// gives "/p/123_files/a.htm".
std::optional<std::string> documentPath(const std::string& programFolder, std::string_view title) {
    if (!isSafeDocumentTitle(title)) return std::nullopt;
    std::string path = programFolder;
    ((path += '/') += kFilesFolder) += '/';
    return (path += title) += kSuffix;
}

void openDocument(WebBrowser& browser, const std::string& programFolder, std::string_view title) {
    if (const std::optional<std::string> path = documentPath(programFolder, title))
        browser.navigate(*path, std::string(title));
    else
        browser.showMissing(std::string(title));
}

// Accepts two kinds of target: 123.htm in the program folder, and a document directly in the files
// folder. Anything else returns false and leaves the browser as it was.
bool followLink(WebBrowser& browser, const std::string& programFolder, std::string_view target) {
    const std::string path = normalise(target);
    if (path.empty()) return false;  // another scheme, or a relative path nobody resolved
    if (path == normalise(programFolder + "/123.htm")) {
        browser.navigate(path);
        return true;
    }
    const std::string files = normalise(programFolder + "/" + std::string(kFilesFolder));
    const std::size_t slash = path.find_last_of('/');
    // The part before the last slash must be exactly the files folder. For "/p/123_files/x/a.htm"
    // that part ends in "/x", so a subfolder does not match.
    if (path.compare(0, slash, files) != 0 || slash != files.size()) return false;
    const std::string_view name = std::string_view(path).substr(slash + 1);
    if (!name.ends_with(kSuffix)) return false;
    const std::string_view title = name.substr(0, name.size() - kSuffix.size());
    if (!isSafeDocumentTitle(title)) return false;
    browser.navigate(path, std::string(title));
    return true;
}

namespace {

constexpr std::size_t kMaxNesting = 64;
constexpr std::size_t kMaxTableNesting = 4;

// Elements that never hold others.
bool isVoidElement(std::string_view name) {
    static constexpr std::string_view kVoid[] = {"area",  "base",   "br",    "col",  "embed",
                                                 "hr",    "img",    "input", "link", "meta",
                                                 "param", "source", "track", "wbr"};
    return std::find(std::begin(kVoid), std::end(kVoid), name) != std::end(kVoid);
}

// An element that an opening tag of the same group closes, as HTML writers rely on ("<li>a<li>b").
int implicitGroup(std::string_view name) {
    if (name == "p") return 1;
    if (name == "li") return 2;
    // The two share a group because a new term closes an open description and the other way round.
    if (name == "dt" || name == "dd") return 3;
    if (name == "tr") return 4;
    if (name == "td" || name == "th") return 5;
    if (name == "option") return 6;
    return 0;
}

// Stops at the first character that is neither letter nor digit and leaves i there. For "!DOCTYPE"
// the name is empty, which layoutProblem() uses to skip such tags.
std::string lowerName(std::string_view html, std::size_t& i) {
    std::string name;
    while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) != 0))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[i++])));
    return name;
}

}  // namespace

// Scans the tags once, keeping a stack of the open elements and a count of the tables among them.
// An unfinished comment or tag ends the scan, and the text before it decides the result.
std::optional<DocumentProblem> layoutProblem(std::string_view html) {
    if (html.size() > kMaxDocumentBytes) return DocumentProblem::TooLarge;
    std::vector<std::string> open;
    std::size_t tables = 0;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string_view::npos) {
        ++i;
        if (html.substr(i, 3) == "!--") {
            const std::size_t end = html.find("-->", i + 3);
            if (end == std::string_view::npos) break;
            i = end + 3;
            continue;
        }
        const bool closing = i < html.size() && html[i] == '/';
        if (closing) ++i;
        const std::string name = lowerName(html, i);
        const std::size_t end = html.find('>', i);
        if (end == std::string_view::npos) break;
        const bool selfClosing = end > i && html[end - 1] == '/';
        i = end + 1;
        if (name.empty()) continue;  // "<!DOCTYPE", "<?", a stray "<"
        if (closing) {
            // Searches from the innermost element outwards. A closing tag that matches nothing is
            // ignored.
            const auto it = std::find(open.rbegin(), open.rend(), name);
            if (it == open.rend()) continue;
            // Everything inside the closed element goes with it, so the tables among those must be
            // counted off too. With table, tr and td open, "</table>" removes all three.
            for (auto k = open.rbegin(); k != std::next(it); ++k)
                if (*k == "table") --tables;
            // A reverse iterator's base() lies one element further on, so next(it).base() points
            // at the matching element itself and the erase includes it.
            open.erase(std::next(it).base(), open.end());
            continue;
        }
        if (selfClosing || isVoidElement(name)) continue;
        if (name == "script" || name == "style") {
            // Their text is not markup.
            const std::size_t close = html.find("</", i);
            // Scanning resumes at the "</". The element was never pushed, so its closing tag finds
            // no match and changes nothing.
            i = close == std::string_view::npos ? html.size() : close;
            continue;
        }
        // An item, row or cell closes the open one of its kind and whatever self-closing
        // elements lie above it ("<li><p>a<li>", "<tr><td>a<tr>").
        if (const int group = implicitGroup(name); group != 0)
            for (std::size_t k = open.size(); k > 0 && implicitGroup(open[k - 1]) != 0; --k)
                if (implicitGroup(open[k - 1]) == group) {
                    // For "<li><p>a<li>" the stack holds li and p; the walk passes p, finds li and
                    // cuts both before the new li is pushed. It stops at any element of group 0,
                    // so an inner list does not close the item around it. A table is in group 0 as
                    // well, so no table is cut here and the count stays right.
                    open.resize(k - 1);
                    break;
                }
        open.push_back(name);
        if (name == "table") ++tables;
        // Checked after the push, so 64 open elements and 4 nested tables still pass; the 65th or
        // the fifth is refused.
        if (open.size() > kMaxNesting || tables > kMaxTableNesting)
            return DocumentProblem::TooComplex;
    }
    return std::nullopt;
}

std::string missingDocumentPage(std::string_view title, DocumentProblem problem) {
    std::string named = "《";
    appendEscaped(named, title);
    named += "》";
    std::string page =
        "<html><head><meta charset=\"utf-8\"></head>"
        "<body style=\"background-color: #fffdf5; color: #333333; font-weight: normal;\">"
        "<h2 style=\"color: #c2571a;\">这篇文档暂时打不开</h2>"
        "<p style=\"font-size: 12pt;\">";
    // Each case must leave one paragraph open, because the common ending continues in it and
    // closes it.
    switch (problem) {
        case DocumentProblem::Missing:
            page += "找不到" + named +
                    "。</p>"
                    "<p>它应该在程序文件夹的“123_files”文件夹里。";
            break;
        case DocumentProblem::Outside:
            page += named + "指向程序的内容文件夹以外的地方，为了安全，不打开它。</p><p>";
            break;
        case DocumentProblem::NotAFile:
            page += named + "不是一个普通的文件，不能当作文档打开。</p><p>";
            break;
        case DocumentProblem::TooLarge:
            page += named + "太大了，比任何一篇文档都大得多，不打开它。</p><p>";
            break;
        case DocumentProblem::TooComplex:
            page += named +
                    "里的表格或段落一层套一层，套得太深，显示它会让程序停住，所以不打开它。</p><p>";
            break;
    }
    page +=
        "请在左边的目录里换一个题目看看；"
        "如果每一篇都打不开，请重新安装 Zorvel。</p>"
        "</body></html>";
    return page;
}

void myframe111(Form1& form) {
    openSelected(form);
}
void myframe112(Form1& form) {
    openSelected(form);
}
void myframe113(Form1& form) {
    openSelected(form);
}
void myframe114(Form1& form) {
    openSelected(form);
}

// The four names share one behaviour: which document opens depends on the selected node, not on
// the procedure called.
void installDocuments(Form1& form) {
    form.setProcedure("myframe111", myframe111);
    form.setProcedure("myframe112", myframe112);
    form.setProcedure("myframe113", myframe113);
    form.setProcedure("myframe114", myframe114);
}

}  // namespace zorvel

// Builds the browser's documents: every Markdown source of content/documents/ becomes
// OUT/123_files/<title>.htm with the one page template and style of our documents, and the
// pictures beside the sources are copied there too.
//
//   zorvel_build_documents OUT_DIR SOURCE_OR_PICTURE...
//
// A source starts with the line  title: "<the title as a JSON string>"  and an empty line; the
// Markdown body follows. The build fails, naming the file, on a missing or malformed title line, a
// title that cannot be a file name inside 123_files, or two sources with one title.

#include <cmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "content/documents.h"
#include "document_source.h"

namespace fs = std::filesystem;

namespace {

struct Failure {
    std::string message;
};

constexpr std::string_view kStyle =
    R"(body { font-family: "Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC", sans-serif; font-size: 11pt; font-weight: normal; color: #2b2b2b; background-color: #fffdf5; }
h1 { color: #2e6db4; font-size: 18pt; text-align: center; margin-top: 8px; margin-bottom: 12px; }
h2 { color: #c2571a; font-size: 14pt; margin-top: 18px; margin-bottom: 8px; }
h3 { color: #2e6db4; font-size: 12pt; margin-top: 12px; margin-bottom: 6px; }
p { line-height: 140%; margin-top: 6px; margin-bottom: 6px; }
li { line-height: 150%; }
a { color: #1a6fc4; }
blockquote { color: #4a4a4a; background-color: #eef5fc; margin-left: 16px; margin-right: 16px; }
table { border-collapse: collapse; margin-top: 6px; margin-bottom: 6px; }
th { background-color: #e4effa; border: 1px solid #9fb6cf; padding: 4px; }
td { border: 1px solid #9fb6cf; padding: 4px; }
.picture { line-height: 100%; text-align: center; }
.answer { color: #1d7a3a; }
.footer { color: #8a8a8a; font-size: 10pt; text-align: center; margin-top: 18px; }
)";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path.string()};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isCheckLine(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line.starts_with("<!-- check:") && line.ends_with("-->");
}

// The arithmetic check lines are for the tests, not for the reader.
std::string dropCheckLines(std::string_view body) {
    std::string out;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view line = body.substr(start, end - start);
        if (!isCheckLine(line)) (out += line) += '\n';
        start = end + 1;
    }
    return out;
}

// Check comments left inside a line stay invisible, but they have no business in the page.
std::string dropCheckComments(std::string html) {
    for (std::size_t at = html.find("<!-- check:"); at != std::string::npos;
         at = html.find("<!-- check:", at)) {
        const std::size_t end = html.find("-->", at);
        if (end == std::string::npos) break;
        html.erase(at, end + 3 - at);
    }
    return html;
}

struct Document {
    std::string title;
    std::string html;
};

Document buildDocument(const fs::path& source) {
    const std::string text = readFile(source);
    const std::size_t firstEnd = text.find('\n');
    if (firstEnd == std::string::npos) throw Failure{"no body after the title line"};
    std::string_view first = std::string_view(text).substr(0, firstEnd);
    if (first.ends_with('\r')) first.remove_suffix(1);
    const std::optional<std::string> line = zorvel::readTitleLine(first);
    if (!line)
        throw Failure{
            "line 1 must be  title: \"...\"  with a non-empty JSON string (escapes \\\", "
            "\\\\, \\/ and \\uXXXX; no control characters)"};
    Document doc;
    doc.title = *line;
    if (!zorvel::isSafeDocumentTitle(doc.title))
        throw Failure{"the title \"" + doc.title +
                      "\" cannot be a file name (empty, too long, \"/\", \"\\\", \"..\", a control "
                      "character or not UTF-8)"};
    std::string_view rest = std::string_view(text).substr(firstEnd + 1);
    const std::size_t secondEnd = rest.find('\n');
    const std::string_view second = rest.substr(0, secondEnd);
    if (!(second.empty() || second == "\r")) throw Failure{"line 2 must be empty"};
    rest = secondEnd == std::string_view::npos ? std::string_view{} : rest.substr(secondEnd + 1);

    const std::string body = dropCheckLines(rest);
    // Our own sources may hold raw HTML (tables); nothing here comes from outside.
    char* converted = cmark_markdown_to_html(body.data(), body.size(), CMARK_OPT_UNSAFE);
    std::string bodyHtml = dropCheckComments(converted);
    std::free(converted);
    // A picture's paragraph keeps the picture's own height, not the text's line spacing.
    for (std::size_t at = bodyHtml.find("<p><img "); at != std::string::npos;
         at = bodyHtml.find("<p><img ", at))
        bodyHtml.replace(at, 3, "<p class=\"picture\">");

    const std::string title = zorvel::escapeHtml(doc.title);
    std::string& html = doc.html;
    html += "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n";
    html += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n";
    html += "<title>" + title + "</title>\n<style>\n";
    html += kStyle;
    html += "</style>\n</head>\n<body>\n";
    // A source may bring its own main heading; otherwise the title is the heading.
    if (!bodyHtml.starts_with("<h1>")) html += "<h1>" + title + "</h1>\n";
    html += bodyHtml;
    html += "<hr>\n<p class=\"footer\"><a href=\"../123.htm\">回到首页</a></p>\n";
    html += "</body>\n</html>\n";
    return doc;
}

void writeFile(const fs::path& path, const std::string& text) {
    // Unchanged files keep their time stamps, so nothing downstream rebuilds for nothing.
    std::error_code ec;
    if (fs::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == text) return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw Failure{"cannot write " + path.string()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: zorvel_build_documents OUT_DIR [SOURCE.md | PICTURE]...\n";
        return 2;
    }
    const fs::path folder = fs::path(argv[1]) / "123_files";
    std::map<std::string, fs::path> byTitle;
    std::set<fs::path> written;
    try {
        fs::create_directories(folder);
        for (int a = 2; a < argc; ++a) {
            const fs::path source = argv[a];
            if (source.extension() != ".md") {
                // A picture: documents refer to it by its bare name.
                const fs::path target = folder / source.filename();
                if (!written.insert(target).second)
                    throw Failure{"two pictures named " + source.filename().string()};
                fs::copy_file(source, target, fs::copy_options::overwrite_existing);
                continue;
            }
            Document doc;
            try {
                doc = buildDocument(source);
            } catch (const Failure& f) {
                throw Failure{source.string() + ": " + f.message};
            }
            const auto [it, fresh] = byTitle.emplace(doc.title, source);
            if (!fresh)
                throw Failure{source.string() + ": the title \"" + doc.title +
                              "\" is already the title of " + it->second.string()};
            const fs::path target = folder / (doc.title + ".htm");
            writeFile(target, doc.html);
            written.insert(target);
        }
        // A source that was renamed or removed leaves no document behind.
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".htm" && !written.count(e.path())) fs::remove(e.path());
    } catch (const Failure& f) {
        std::cerr << "zorvel_build_documents: " << f.message << "\n";
        return 1;
    } catch (const fs::filesystem_error& e) {
        std::cerr << "zorvel_build_documents: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

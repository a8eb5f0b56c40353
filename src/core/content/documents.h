#pragma once
// The document procedures of tabs 10 to 13 (myframe112, myframe111, myframe113, myframe114): a
// title opens programfolder/123_files/<title>.htm in WebBrowser1. Also the rules the browser
// follows: which titles may name a file, which links stay inside the content folder, and the page
// shown for a document that cannot be read.

#include <optional>
#include <string>
#include <string_view>

namespace zorvel {

class Form1;
class WebBrowser;

// Whether a title (of a document or a game) can name a file of the program folder with this
// suffix: not empty, valid UTF-8, no "/", "\", "..", control character or NUL, and short enough
// for a file name once the suffix is added.
bool isSafeFileTitle(std::string_view title, std::string_view suffix);
// The same for a document inside "123_files" (suffix ".htm").
bool isSafeDocumentTitle(std::string_view title);

// programFolder + "/123_files/" + title + ".htm", or nullopt for a title that is not safe.
std::optional<std::string> documentPath(const std::string& programFolder, std::string_view title);

// Shows the title's document, or the missing-document page naming it when the title is not safe.
void openDocument(WebBrowser& browser, const std::string& programFolder, std::string_view title);

// A link the reader clicked, as an absolute local path (already resolved against the shown
// document) or, for anything that is not a local file, the whole address. Only the start document
// and the documents of "123_files" are followed; false (and nothing changes) for anything else.
bool followLink(WebBrowser& browser, const std::string& programFolder, std::string_view target);

// Why a document is not shown.
enum class DocumentProblem {
    Missing,     // no such file, or it cannot be read
    Outside,     // it (or the link that names it) leads out of the content folder
    NotAFile,    // a folder, a pipe, a device: nothing a document can be
    TooLarge,    // more bytes than any document of ours
    TooComplex,  // nested deeper than the text browser can lay out without stopping the window
};

// The most bytes a document may have, and a picture or stylesheet it refers to.
inline constexpr std::size_t kMaxDocumentBytes = 1 << 20;
inline constexpr std::size_t kMaxResourceBytes = 8 << 20;

// Whether the text browser can lay out `html` quickly: its size, how deep its elements nest and how
// deep its tables nest (the browser's time grows steeply with each table inside a table). Our
// documents nest about seven deep with no table inside another.
std::optional<DocumentProblem> layoutProblem(std::string_view html);

// The page shown instead of a document that is missing or cannot be shown: names the title and
// says why.
std::string missingDocumentPage(std::string_view title,
                                DocumentProblem problem = DocumentProblem::Missing);

// The four procedures read the selected node's text; a family node opens nothing.
void myframe111(Form1& form);
void myframe112(Form1& form);
void myframe113(Form1& form);
void myframe114(Form1& form);
void installDocuments(Form1& form);

}  // namespace zorvel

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

// The page shown instead of a document that is missing or cannot be read: names the title.
std::string missingDocumentPage(std::string_view title);

// The four procedures read the selected node's text; a family node opens nothing.
void myframe111(Form1& form);
void myframe112(Form1& form);
void myframe113(Form1& form);
void myframe114(Form1& form);
void installDocuments(Form1& form);

}  // namespace zorvel

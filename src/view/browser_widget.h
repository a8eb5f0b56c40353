#pragma once
// The browser page: our own HTML documents in a text browser (no web engine). It shows the file
// the model names, or our missing-document page, with its reason, when that file cannot be read or
// laid out quickly; a clicked link goes to the core, which decides whether to follow it. A document
// and what it shows are read only from the program's content folders (content_file.h); nothing
// remote is fetched. The reader can print the shown document or
// save it as PDF (Ctrl+P and the context menu).

#include <QStringList>
#include <QTextBrowser>
#include <functional>
#include <string>

#include "content/documents.h"
#include "form/controls.h"

namespace zorvel::view {

class BrowserWidget final : public QTextBrowser {
public:
    // `linkClicked` receives a link as an absolute local path, or the whole address of anything
    // that is not a local file.
    // `programFolder` holds the start document "123.htm" and the content folder "123_files".
    BrowserWidget(QWidget* parent, const WebBrowser& model,
                  std::function<void(const std::string& target)> linkClicked,
                  const QString& programFolder);
    void apply();
    // How many times the design's size the page is shown: the documents' sizes (their style's
    // points and pixels) grow with it.
    void setScale(double scale);

    // Whether the last navigation showed the missing-document page.
    bool showsMissingPage() const { return missing_; }
    // Prints the shown document through the print dialog (which can also print to a PDF file).
    void print();
    // Asks for a file name and saves the shown document there as PDF.
    void saveAsPdf();
    // Saves the shown document as PDF without asking; false when the file cannot be written.
    bool writePdf(const QString& fileName);

    // Every document, picture and stylesheet the browser shows comes through here.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void followLink(const QUrl& link);
    void showProblem(DocumentProblem problem);

    const WebBrowser& model_;
    std::function<void(const std::string&)> linkClicked_;
    QStringList documentFolders_;  // where documents may lie
    QStringList resourceFolders_;  // where what they show may lie
    QString loadingPath_;          // the document being shown, already read and checked
    QByteArray loadingBytes_;
    double scale_ = 1.0;
    int navigations_ = 0;  // how many of the model's navigations are shown
    bool missing_ = false;
    DocumentProblem missingProblem_{};
    QAction* printAction_ = nullptr;
    QAction* pdfAction_ = nullptr;
};

}  // namespace zorvel::view

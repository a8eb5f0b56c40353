#pragma once
// The browser page: our own HTML documents in a text browser (no web engine). It shows the file
// the model names, or our missing-document page when that file cannot be read; a clicked link goes
// to the core, which decides whether to follow it. The reader can print the shown document or
// save it as PDF (Ctrl+P and the context menu).

#include <QTextBrowser>
#include <functional>
#include <string>

#include "form/controls.h"

namespace zorvel::view {

class BrowserWidget final : public QTextBrowser {
public:
    // `linkClicked` receives a link as an absolute local path, or the whole address of anything
    // that is not a local file.
    BrowserWidget(QWidget* parent, const WebBrowser& model,
                  std::function<void(const std::string& target)> linkClicked);
    void apply();

    // Whether the last navigation showed the missing-document page.
    bool showsMissingPage() const { return missing_; }
    // Prints the shown document through the print dialog (which can also print to a PDF file).
    void print();
    // Asks for a file name and saves the shown document there as PDF.
    void saveAsPdf();
    // Saves the shown document as PDF without asking; false when the file cannot be written.
    bool writePdf(const QString& fileName);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void followLink(const QUrl& link);

    const WebBrowser& model_;
    std::function<void(const std::string&)> linkClicked_;
    int navigations_ = 0;  // how many of the model's navigations are shown
    bool missing_ = false;
    QAction* printAction_ = nullptr;
    QAction* pdfAction_ = nullptr;
};

}  // namespace zorvel::view

/*
 * Loads one local HTML document at a time into a Qt text browser, checks it first, and can print
 * it or write it as PDF. A new navigation count in the model makes apply() read the file into
 * memory, and setSource() or reload() then comes back to loadResource(), which hands out those
 * bytes with their sizes scaled. A failure at any step goes to showProblem(), which empties that
 * memory and puts up a generated page instead. The flag missing_ keeps the two states apart: while
 * it is set, links, printing and saving do nothing. Link clicks leave through the linkClicked
 * callback.
 */
#include "view/browser_widget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextFrame>
#include <QUrl>
#include <memory>

#include "content/documents.h"
#include "view/content_file.h"
#include "view/conversions.h"

namespace zorvel::view {

// The model is held by reference and read again at each apply(), so it must outlive the widget.
// Documents may be the start file or lie in the content folder; what they refer to may come from
// the content folder alone.
BrowserWidget::BrowserWidget(QWidget* parent, const WebBrowser& model,
                             std::function<void(const std::string&)> linkClicked,
                             const QString& programFolder)
    : QTextBrowser(parent),
      model_(model),
      linkClicked_(std::move(linkClicked)),
      documentFolders_{programFolder + QStringLiteral("/123.htm"),
                       programFolder + QStringLiteral("/123_files")},
      resourceFolders_{programFolder + QStringLiteral("/123_files")} {
    // Every link goes to the core, which follows only our own documents.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &BrowserWidget::followLink);

    printAction_ = new QAction(QStringLiteral("打印…"), this);
    printAction_->setShortcut(QKeySequence::Print);
    // Ctrl+P works wherever the focus is while the browser page is shown.
    printAction_->setShortcutContext(Qt::WindowShortcut);
    connect(printAction_, &QAction::triggered, this, &BrowserWidget::print);
    // The context menu exists only while it is open, so the action is added to the widget itself
    // for its shortcut to work at other times.
    addAction(printAction_);
    pdfAction_ = new QAction(QStringLiteral("另存为 PDF…"), this);
    connect(pdfAction_, &QAction::triggered, this, &BrowserWidget::saveAsPdf);
    addAction(pdfAction_);
}

void BrowserWidget::apply() {
    // A move or a show is no reason to load the document again and lose the reader's place.
    if (navigations_ == model_.navigations()) return;
    // Recorded before the load is tried: a document that fails is not read again at each later
    // call, only at the model's next navigation.
    navigations_ = model_.navigations();
    const QString path = qs(model_.location());
    if (path.isEmpty()) {
        showProblem(DocumentProblem::Missing);
        return;
    }
    auto read = readContainedFile(path, documentFolders_, kMaxDocumentBytes);
    if (const auto* problem = std::get_if<DocumentProblem>(&read)) {
        showProblem(*problem);
        return;
    }
    QByteArray bytes = std::move(std::get<QByteArray>(read));
    if (const auto problem = layoutProblem(std::string_view(bytes.constData(), bytes.size()))) {
        showProblem(*problem);
        return;
    }
    missing_ = false;
    // Path and bytes must be in place before setSource() or reload(), since both call
    // loadResource() at once and it answers only for this path.
    loadingPath_ = path;
    loadingBytes_ = std::move(bytes);
    const QUrl url = QUrl::fromLocalFile(path);
    // The same address again (after the missing page, say) loads the file afresh.
    if (source() == url)
        reload();
    else
        setSource(url);
    printAction_->setEnabled(true);
    pdfAction_->setEnabled(true);
}

namespace {

// A document's sizes in its style sheet and style attributes, `scale` times larger: the text is
// laid out and drawn at the grown size, never stretched.
QByteArray scaledSizes(const QByteArray& html, double scale) {
    if (scale == 1.0) return html;
    // Only style blocks and double-quoted style attributes are touched, so "12pt" in the running
    // text stays as written. The lazy match ends at the first closing tag, which keeps two style
    // blocks from being taken as one.
    static const QRegularExpression styled(
        QStringLiteral(R"((<style[^>]*>.*?</style>|style\s*=\s*"[^"]*"))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // A number directly followed by pt or px; other units, such as em and %, are left alone. At
    // scale 1.5, "10.5pt" becomes "15.75pt".
    static const QRegularExpression size(QStringLiteral(R"((\d+(?:\.\d+)?)(pt|px)\b)"));
    const QString text = QString::fromUtf8(html);
    QString out;
    out.reserve(text.size());
    // Marks how far the text has been copied: each round adds the untouched stretch before a
    // match, then the scaled piece.
    qsizetype done = 0;
    for (const QRegularExpressionMatch& part : styled.globalMatch(text)) {
        out += QStringView(text).mid(done, part.capturedStart() - done);
        QString piece = part.captured();
        QString grown;
        qsizetype at = 0;
        for (const QRegularExpressionMatch& m : size.globalMatch(piece)) {
            grown += QStringView(piece).mid(at, m.capturedStart() - at);
            grown += QString::number(m.captured(1).toDouble() * scale, 'g', 4) + m.captured(2);
            at = m.capturedEnd();
        }
        grown += QStringView(piece).mid(at);
        out += grown;
        done = part.capturedEnd();
    }
    out += QStringView(text).mid(done);
    return out.toUtf8();
}

}  // namespace

void BrowserWidget::setScale(double scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    // The shown document is laid out again at the new size, the reader kept at the same place.
    const QScrollBar* bar = verticalScrollBar();
    // The place is kept as a share of the scroll range, because the range changes with the layout:
    // 300 of 1200 is 0.25, which becomes 450 when the new maximum is 1800. A page too short to
    // scroll counts as 0.
    const double at = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
    if (missing_)
        showProblem(missingProblem_);
    else if (!loadingBytes_.isEmpty())
        reload();
    else
        return;
    verticalScrollBar()->setValue(qRound(at * verticalScrollBar()->maximum()));
}

// The reason is kept so that setScale() can build the page again at another size.
void BrowserWidget::showProblem(DocumentProblem problem) {
    missing_ = true;
    missingProblem_ = problem;
    loadingPath_.clear();
    loadingBytes_.clear();
    setHtml(QString::fromUtf8(
        scaledSizes(qs(missingDocumentPage(model_.title(), problem)).toUtf8(), scale_)));
    printAction_->setEnabled(false);
    pdfAction_->setEnabled(false);
}

QVariant BrowserWidget::loadResource(int type, const QUrl& name) {
    // Refused is empty but not null: for a null answer the document would read the file itself.
    const QVariant refused(QByteArray(""));
    QUrl url = name;
    // A relative name counts from the document's own folder: "123_files/a.png" in "/p/123.htm"
    // becomes "/p/123_files/a.png".
    if (url.isRelative()) url = QUrl::fromLocalFile(loadingPath_).resolved(name);
    // Remote addresses and other schemes stay unfetched.
    if (!url.isLocalFile()) return refused;
    const QString path = url.toLocalFile();
    // HTML is served only from the bytes apply() has checked, so no other document can be loaded
    // by this way.
    if (type == QTextDocument::HtmlResource)
        return path == loadingPath_ && !loadingBytes_.isEmpty()
                   ? QVariant(scaledSizes(loadingBytes_, scale_))
                   : refused;
    auto read = readContainedFile(path, resourceFolders_, kMaxResourceBytes);
    if (auto* bytes = std::get_if<QByteArray>(&read); bytes != nullptr && !bytes->isEmpty())
        return std::move(*bytes);
    return refused;  // shown as a missing picture
}

void BrowserWidget::followLink(const QUrl& link) {
    if (missing_) return;
    // A link to a place in the shown document only moves the view.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    // For a local target toLocalFile() leaves out any fragment, so the callback gets a plain path.
    const QUrl target = source().resolved(link);
    const QString text = target.isLocalFile() ? target.toLocalFile() : target.toString();
    if (linkClicked_) linkClicked_(text.toUtf8().toStdString());
}

void BrowserWidget::contextMenuEvent(QContextMenuEvent* event) {
    const auto menu = std::make_unique<QMenu>(this);
    QAction* copy = menu->addAction(QStringLiteral("复制"), this, &QTextBrowser::copy);
    copy->setEnabled(textCursor().hasSelection());
    menu->addAction(QStringLiteral("全选"), this, &QTextBrowser::selectAll);
    menu->addSeparator();
    // Both actions belong to the browser, so they outlive the menu and bring their enabled state
    // with them.
    menu->addAction(printAction_);
    menu->addAction(pdfAction_);
    menu->exec(event->globalPos());
}

namespace {

// Paper gets the text and pictures without the page's tinted background.
std::unique_ptr<QTextDocument> printable(QTextBrowser* browser) {
    // The background is cleared on a clone, leaving the shown document as it is. With the browser
    // as its parent, the clone finds its pictures through loadResource().
    std::unique_ptr<QTextDocument> copy(browser->document()->clone(browser));
    QTextFrameFormat format = copy->rootFrame()->frameFormat();
    format.clearBackground();
    copy->rootFrame()->setFrameFormat(format);
    return copy;
}

}  // namespace

void BrowserWidget::print() {
    if (missing_) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(qs(model_.title()));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印"));
    if (dialog.exec() != QDialog::Accepted) return;
    printable(this)->print(&printer);
}

void BrowserWidget::saveAsPdf() {
    if (missing_) return;
    QString name = qs(model_.title()).trimmed();
    if (name.isEmpty()) name = QStringLiteral("文档");
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("另存为 PDF"), QDir::home().filePath(name + QStringLiteral(".pdf")),
        QStringLiteral("PDF 文件 (*.pdf)"));
    if (file.isEmpty()) return;
    if (!writePdf(file))
        QMessageBox::warning(
            this, QStringLiteral("另存为 PDF"),
            QStringLiteral("无法写入文件“%1”。").arg(QDir::toNativeSeparators(file)));
}

bool BrowserWidget::writePdf(const QString& fileName) {
    // An older file left here would pass the size check at the end even if nothing new had been
    // written.
    QFile::remove(fileName);
    {
        // The inner scope destroys the printer, and so finishes the file, before its size is read.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setDocName(qs(model_.title()));
        printable(this)->print(&printer);
        if (printer.printerState() == QPrinter::Error) return false;
    }
    return QFileInfo(fileName).size() > 0;
}

}  // namespace zorvel::view

#include "view/browser_widget.h"

#include <QFileInfo>
#include <QUrl>

#include "view/conversions.h"

namespace zorvel::view {

BrowserWidget::BrowserWidget(QWidget* parent, const WebBrowser& model)
    : QTextBrowser(parent), model_(model) {
    setOpenLinks(true);
}

void BrowserWidget::apply() {
    // A move or a show is no reason to load the document again and lose the reader's place.
    if (navigations_ == model_.navigations()) return;
    navigations_ = model_.navigations();
    if (model_.location().empty()) return;
    const QString path = qs(model_.location());
    if (QFileInfo::exists(path))
        setSource(QUrl::fromLocalFile(path));
    else
        setPlainText(QStringLiteral("找不到文档：") + path);
}

}  // namespace zorvel::view

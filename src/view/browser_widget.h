#pragma once
// The browser page: our own HTML documents in a text browser (no web engine).

#include <QTextBrowser>

#include "form/controls.h"

namespace zorvel::view {

class BrowserWidget final : public QTextBrowser {
public:
    BrowserWidget(QWidget* parent, const WebBrowser& model);
    void apply();

private:
    const WebBrowser& model_;
    int navigations_ = 0;  // how many of the model's navigations are shown
};

}  // namespace zorvel::view

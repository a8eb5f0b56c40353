#include "view/help_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "version.h"
#include "view/conversions.h"

namespace zorvel::view {

void HelpWindowLauncher::openHelp() {
    if (window_ == nullptr) {
        // A short about window until the illustrated help is drawn.
        auto* w = new QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        w->setObjectName(QStringLiteral("Form4"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(QStringLiteral("帮助"));
        w->setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
        auto* layout = new QVBoxLayout(w);
        auto* text = new QLabel(
            qs(kWindowCaption) + QStringLiteral("\n\n小学一至六年级数学练习。\n"
                                                "在左边的目录里点一个题目，就会出十道新题；\n"
                                                "填好答案后按“提交答案”，马上知道对错和用时。"),
            w);
        layout->addWidget(text);
        window_ = w;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace zorvel::view

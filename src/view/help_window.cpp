#include "view/help_window.h"

#include <QFileInfo>
#include <QResource>

#include "view/conversions.h"
#include "view/program_icon.h"

static void initAssets() {
    Q_INIT_RESOURCE(assets);
}

namespace zorvel::view {

HelpWindow::HelpWindow()
    // A tool window stays out of the task bar; a fixed border with a close box only.
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    initAssets();
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window would not keep the program running; this one does, when it is the last one
    // open. It has no parent, so it outlives the main window.
    setAttribute(Qt::WA_QuitOnClose, true);
    setWindowTitle(qs(Form4::kCaption));
    setWindowIcon(programIcon());
    // The design's frames fill the window's whole size, so that is the client area here.
    setFixedSize(px(Form4::kWidth), px(Form4::kHeight));
    setFont(qtFont({"Tahoma", 8.25, false}));

    BinderHooks hooks;
    hooks.click = [this](const Control& control) {
        form_.click(control);
        binder_->sync();
    };
    binder_ = std::make_unique<Binder>(this, form_.controls(), std::move(hooks));
    binder_->sync();
}

HelpWindow::~HelpWindow() {
    // The widgets refer to the model's controls: they go first.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
}

void HelpWindowLauncher::openHelp() {
    if (!picturesRead_) {
        // Without the file the help window still opens and works; its pictures stay empty.
        const QString file = qs(folder_ + "/help.rcc");
        picturesRead_ = QResource::registerResource(file);
        if (!picturesRead_)
            qWarning("Zorvel: %s/help.rcc is %s; the help window shows no pictures.",
                     folder_.c_str(), QFileInfo::exists(file) ? "damaged" : "missing");
    }
    if (window_ == nullptr) window_ = new HelpWindow;
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace zorvel::view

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
    // A tool window stays out of the task bar; it grows as the main window does, for a class
    // reading it on a projector.
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    initAssets();
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window would not keep the program running; this one does, when it is the last one
    // open. It has no parent, so it outlives the main window.
    setAttribute(Qt::WA_QuitOnClose, true);
    setWindowTitle(qs(Form4::kCaption));
    setWindowIcon(programIcon());
    // The design's frames fill the window's whole size, so that is the client area here, and
    // its smallest size.
    const QSize design(px(Form4::kWidth), px(Form4::kHeight));
    setMinimumSize(design);
    resize(design);
    setFont(qtFont({"Tahoma", 8.25, false}));
    canvas_ = new QWidget(this);
    canvas_->setGeometry(QRect(QPoint(0, 0), design));

    BinderHooks hooks;
    hooks.click = [this](const Control& control) {
        form_.click(control);
        binder_->sync();
    };
    binder_ = std::make_unique<Binder>(canvas_, form_.controls(), std::move(hooks));
    binder_->sync();
}

void HelpWindow::resizeEvent(QResizeEvent*) {
    const QSize design(px(Form4::kWidth), px(Form4::kHeight));
    const double factor = growFactor(size(), design);
    canvas_->setGeometry(grownArea(size(), design, factor));
    binder_->setScale(factor);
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

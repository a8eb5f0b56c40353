// Zorvel: maths practice for primary-school children.

#include <QApplication>
#include <QMessageBox>

#include "common/random.h"
#include "form/form1.h"
#include "store/password.h"
#include "store/sqlcipher_store.h"
#include "view/help_window.h"
#include "view/main_window.h"
#include "view/qt_metrics.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvel"));
    QApplication::setDesktopFileName(QStringLiteral("org.zorvel.Zorvel"));

    zorvel::MtRandom random;
    zorvel::view::QtTextMetrics metrics;
    zorvel::SqlCipherOpener opener(zorvel::databasePassword());
    zorvel::view::HelpWindowLauncher help;
    zorvel::Form1 form(zorvel::Ports{random, metrics, opener, nullptr, &help},
                       QApplication::applicationDirPath().toStdString());

    const zorvel::StartupResult started = form.load();
    if (!started.ok) {
        QMessageBox::critical(nullptr, QStringLiteral("Zorvel"), QString::fromStdString(started.message));
        return 1;
    }
    zorvel::view::MainWindow window(form);
    window.show();
    return QApplication::exec();
}

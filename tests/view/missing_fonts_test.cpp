// A system without any font that has Chinese glyphs: the program can tell, and names the package
// that brings one. (The other view tests run with the fonts the bootstrap installs, where nothing
// is said.)

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "view/system_fonts.h"

class MissingFontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noChineseFontNamesThePackageToInstall() {
        const QString message = zorvel::view::missingChineseFontMessage();
        QVERIFY(message.contains(QStringLiteral("fonts-noto-cjk")));
        QVERIFY(message.contains(QStringLiteral("中文")));
        QVERIFY(message.contains(QStringLiteral("Chinese")));
    }
};

int main(int argc, char** argv) {
    // A font configuration with one empty folder: no fonts at all.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(
        "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig><dir>" +
        QFile::encodeName(dir.path()) + "</dir><cachedir>" + QFile::encodeName(dir.path()) +
        "/cache</cachedir></fontconfig>");
    file.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MissingFontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "missing_fonts_test.moc"

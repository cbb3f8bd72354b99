// The desktop entry and the icon: valid for the desktop, naming the files
// that the install step puts where desktops look for them, and named like the
// window's desktop file name so that the shell ties the window to them.
#include "TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {
const QString kDataDir = QStringLiteral(TEST_DATA_DIR);

QString validate(const QString& path)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("desktop-file-validate"), {path});
    if (!p.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not run");
    const QString out = QString::fromUtf8(p.readAll()).trimmed();
    return p.exitCode() == 0 ? out : QStringLiteral("exit %1: %2").arg(p.exitCode()).arg(out);
}

// appstreamcli's findings, empty when it finds nothing to say but pedantic
// remarks; offline, so that the screenshot address is not fetched.
QString validateMetainfo(const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("appstreamcli"), arguments + QStringList{QStringLiteral("--no-net")});
    if (!p.waitForFinished(30000))
        return QStringLiteral("appstreamcli did not run");
    const QString out = QString::fromUtf8(p.readAll()).trimmed();
    return p.exitCode() == 0 ? QString() : QStringLiteral("exit %1: %2").arg(p.exitCode()).arg(out);
}

QMap<QString, QString> entry(const QString& path)
{
    QMap<QString, QString> keys;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return keys;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            keys.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return keys;
}
} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryIsValidAndNamesTheApplication();
    void iconIsASquareDrawing();
    void metainfoIsValidAndLaunchesTheEntry();
    void installPutsEachFileInItsPlace();
};

void DesktopTest::entryIsValidAndNamesTheApplication()
{
    const QString path = kDataDir + QStringLiteral("/tavronik.desktop");
    QCOMPARE(validate(path), QString());
    const QMap<QString, QString> keys = entry(path);
    QCOMPARE(keys.value(QStringLiteral("Exec")), QStringLiteral(TEST_PROGRAM_NAME));
    QCOMPARE(keys.value(QStringLiteral("Icon")), QFileInfo(path).completeBaseName());
    QVERIFY(QFile::exists(kDataDir + QStringLiteral("/tavronik.svg")));
    // The window says which entry it belongs to (and the notifications' hint).
    QFile main(QStringLiteral(TEST_MAIN_SOURCE));
    QVERIFY(main.open(QIODevice::ReadOnly));
    QVERIFY(main.readAll().contains("setDesktopFileName(QStringLiteral(\"tavronik\"))"));
}

void DesktopTest::iconIsASquareDrawing()
{
    QSvgRenderer icon(kDataDir + QStringLiteral("/tavronik.svg"));
    QVERIFY(icon.isValid());
    QCOMPARE(icon.viewBoxF().width(), icon.viewBoxF().height());
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.render(&painter);
    painter.end();
    // The logo's colour at the edge, the white house in the middle.
    QCOMPARE(image.pixelColor(32, 4).name(), QStringLiteral("#c8693c"));
    QCOMPARE(image.pixelColor(32, 30).name(), QStringLiteral("#ffffff"));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void DesktopTest::metainfoIsValidAndLaunchesTheEntry()
{
    const QString path = kDataDir + QStringLiteral("/fr.tavronik.Tavronik.metainfo.xml");
    QCOMPARE(validateMetainfo({QStringLiteral("validate"), path}), QString());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    QVERIFY(xml.contains(QStringLiteral("<launchable type=\"desktop-id\">tavronik.desktop</launchable>")));
    QVERIFY(xml.contains(QStringLiteral("<caption>Le tableau de bord")));
    QVERIFY(xml.contains(QStringLiteral("<content_rating type=\"oars-1.1\"/>")));
    QVERIFY(xml.contains(QStringLiteral("<project_license>")));
    QVERIFY(xml.contains(QStringLiteral("<summary>Gestion de locations saisonnières")));
}

void DesktopTest::installPutsEachFileInItsPlace()
{
    QTemporaryDir prefix;
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(TEST_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(TEST_BUILD_DIR),
                                                       QStringLiteral("--prefix"), prefix.path()});
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    const QFileInfo program(prefix.filePath(QStringLiteral("bin/" TEST_PROGRAM_NAME)));
    QVERIFY(program.isFile() && program.isExecutable());
    const QString desktop = prefix.filePath(QStringLiteral("share/applications/tavronik.desktop"));
    QCOMPARE(validate(desktop), QString());
    QVERIFY(QFile::exists(prefix.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/tavronik.svg"))));
    // The metadata where software centres read it, the entry it launches beside it.
    QVERIFY(QFile::exists(prefix.filePath(QStringLiteral("share/metainfo/fr.tavronik.Tavronik.metainfo.xml"))));
    QCOMPARE(validateMetainfo({QStringLiteral("validate-tree"), prefix.path()}), QString());
}

TAVRONIK_TEST_MAIN_GUI(DesktopTest)
#include "tst_desktopentry.moc"

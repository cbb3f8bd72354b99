/*
 * Gives a test program a private environment and runs its QtTest object with one more way to fail.
 * prepareTemporaryHome() has to come before the application object, since Qt reads the platform
 * and the folders from the variables it sets. executer() then wraps the run. Only one of the two
 * folder strings is filled: homePath() for a folder made here and removed at exit, sharedHome()
 * for one that belongs to the wrapper.
 */
#include "TestMain.h"

#include <QDir>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace testsupport {
namespace {
std::string& homePath()
{
    static std::string path;
    return path;
}

std::string& sharedHome()
{
    static std::string path;
    return path;
}

QtMessageHandler& handlerOfQtTest()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void failOnHookCalls(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // QtTest's own handler goes first, so the message is logged before the failure it causes.
    // Outside a test function currentTestFunction() is null and the message is only logged.
    handlerOfQtTest()(type, context, message);
    if (type == QtCriticalMsg && context.category && qstrcmp(context.category, "tavronik.crochet") == 0 &&
        QTest::currentTestFunction())
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

void removeHome()
{
    if (!homePath().empty()) {
        std::error_code ec;
        std::filesystem::remove_all(homePath(), ec);
    }
}
} // namespace

void prepareTemporaryHome()
{
    // A symbol missing from the table stops the test instead of drawing nothing.
    setenv("TAVRONIK_SYMBOLES_STRICTS", "1", 1);
    // Inside a private D-Bus session the wrapper has already made the folders,
    // shared with the services the bus starts; it removes them itself.
    if (const char* ready = std::getenv("TAVRONIK_TEST_HOME"); ready && *ready) {
        // Left empty so that temporaryHome() answers the shared folder; removeHome() is not
        // registered on this path either.
        homePath().clear();
        if (!std::getenv("TZ"))
            setenv("TZ", "Europe/Paris", 1);
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        tzset();
        sharedHome() = ready;
        return;
    }
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp() writes the final name over the six X in place, hence a string of our own instead
    // of a literal.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavronik-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    homePath() = pattern;
    const std::string home = pattern;
    for (const char* sub : {"/config", "/data", "/cache", "/state", "/runtime"})
        mkdir((home + sub).c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
    setenv("TMPDIR", home.c_str(), 1);
    if (!std::getenv("TZ"))
        setenv("TZ", "Europe/Paris", 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    tzset();
    std::atexit(removeHome);
}

int executer(QObject* test, int argc, char** argv)
{
    QTest::qInit(test, argc, argv);
    // After qInit(), which installs QtTest's handler; it does not call the one
    // it replaced.
    handlerOfQtTest() = qInstallMessageHandler(failOnHookCalls);
    const int result = QTest::qRun();
    qInstallMessageHandler(handlerOfQtTest());
    QTest::qCleanup();
    return result;
}

QString temporaryHome()
{
    return QString::fromStdString(homePath().empty() ? sharedHome() : homePath());
}

} // namespace testsupport

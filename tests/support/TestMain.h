#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace testsupport {
// Points HOME and the XDG folders at a fresh temporary folder (removed at
// exit) and fixes the time zone, before anything reads them: a test never
// touches the owner's real data.
void prepareTemporaryHome();
QString temporaryHome();
// QTest::qExec(), with a hook called while nothing is installed (a critical
// message of "tavronik.crochet", ui/Crochet.h) failing the test function that
// called it: a test installs a recorder for each hook its code calls.
int executer(QObject* test, int argc, char** argv);
} // namespace testsupport

// main() of a test without widgets.
#define TAVRONIK_TEST_MAIN_GUILESS(TestClass)                                                                          \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        testsupport::prepareTemporaryHome();                                                                           \
        QCoreApplication app(argc, argv);                                                                              \
        TestClass tc;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return testsupport::executer(&tc, argc, argv);                                                                 \
    }

// main() of a test with widgets (offscreen platform).
#define TAVRONIK_TEST_MAIN_GUI(TestClass)                                                                              \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        testsupport::prepareTemporaryHome();                                                                           \
        QApplication app(argc, argv);                                                                                  \
        TestClass tc;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return testsupport::executer(&tc, argc, argv);                                                                 \
    }

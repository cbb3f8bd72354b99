/*
 * Hands a start-up delay to the next process through an environment variable, which that process
 * reads, removes and sleeps on.
 */
#include "platform/Relaunch.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdlib>

namespace relaunch {
namespace {
constexpr const char* kDelayVariable = "TAVRONIK_RELAUNCH_DELAY_MS";
}

void startAgainAfter(int delayMs)
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments({});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDelayVariable), QString::number(delayMs));
    process.setProcessEnvironment(env);
    process.startDetached();
}

void waitIfAsked()
{
    const char* value = std::getenv(kDelayVariable);
    if (!value)
        return;
    // atoi gives 0 for text that is not a number, and the clamp bounds the wait: 60000 becomes
    // 5000.
    const int delay = std::clamp(std::atoi(value), 0, 5000);
    // Otherwise processes started from this one would inherit the wait.
    unsetenv(kDelayVariable);
    QThread::msleep(static_cast<unsigned long>(delay));
}

} // namespace relaunch

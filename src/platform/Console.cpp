/*
 * Sends each line to a shared test sink when one is set, otherwise to stdout or syslog.
 */
#include "platform/Console.h"

#include <cstdio>
#include <syslog.h>

namespace console {
namespace {
Sink& sink()
{
    static Sink s;
    return s;
}
} // namespace

void print(const QString& line)
{
    if (sink()) {
        sink()(Channel::StandardOutput, line);
        return;
    }
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
    // Flushed per line so that a piped output, which is block-buffered, shows it at once.
    std::fflush(stdout);
}

void systemLog(const QString& line)
{
    if (sink()) {
        sink()(Channel::SystemLog, line);
        return;
    }
    static bool opened = false;
    if (!opened) {
        openlog("Tavronik", LOG_PID, LOG_USER);
        opened = true;
    }
    // The fixed format keeps a percent sign in the text from being read as a directive.
    syslog(LOG_NOTICE, "%s", line.toUtf8().constData());
}

void setSinkForTesting(Sink s)
{
    sink() = std::move(s);
}

} // namespace console

#pragma once

#include <QString>

#include <functional>

// The two places background messages go: standard output (console lines) and
// the system log. Tests capture both through setSinkForTesting.
namespace console {

// One line on standard output, UTF-8, followed by a line feed.
void print(const QString& line);

// One line in the system log (syslog, identity "Tavronik").
void systemLog(const QString& line);

enum class Channel
{
    StandardOutput,
    SystemLog
};
using Sink = std::function<void(Channel, const QString&)>;

// Replaces the real outputs (an empty sink restores them).
void setSinkForTesting(Sink sink);

} // namespace console

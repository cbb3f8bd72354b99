#pragma once

#include "platform/Console.h"

#include <QStringList>

// Captures the console and system-log lines for its lifetime.
class ConsoleCapture
{
public:
    ConsoleCapture()
    {
        console::setSinkForTesting([this](console::Channel channel, const QString& line) {
            (channel == console::Channel::StandardOutput ? output : systemLog).append(line);
        });
    }
    ~ConsoleCapture() { console::setSinkForTesting({}); }

    QStringList output;
    QStringList systemLog;
};

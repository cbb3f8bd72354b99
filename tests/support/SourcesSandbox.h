#pragma once

#include "model/SourcesReservation.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QTemporaryDir>

// The booking-source list of one test: its own user defaults and store folder
// in a temporary folder, a fixed clock (the list is cached for 2 seconds).
// Back to the process-wide defaults, without folder, when it ends.
class SourcesSandbox
{
public:
    static inline const QDateTime kNow = QDateTime(QDate(2026, 3, 2), QTime(9, 0));

    explicit SourcesSandbox(bool withFolder = true)
        : m_defaults(m_dir.filePath(QStringLiteral("prefs/preferences.json")))
    {
        appclock::setNowForTesting(kNow);
        sourcesreservation::utiliserStockage(m_defaults,
                                             withFolder ? std::optional<QString>(m_dir.path()) : std::nullopt);
    }
    ~SourcesSandbox()
    {
        sourcesreservation::utiliserStockage(UserDefaults::standard(), std::nullopt);
        appclock::setNowForTesting({});
    }

    UserDefaults& defaults() { return m_defaults; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    UserDefaults m_defaults;
};

#pragma once

#include "model/TavroPersistence.h"

#include <QTemporaryDir>

#include <memory>

class Reservation;
class Settings;
class UserDefaults;

// A store in a temporary folder, for one test.
class TestStore
{
public:
    TestStore();
    QString path() const { return m_dir.filePath(QStringLiteral("Tavronik.sqlite")); }
    ObjectContext& context() { return m_persistence->viewContext(); }
    // Closes and opens the same file again (a new process, as far as the store goes).
    void reopen();

    Settings* addGite(const QString& name, int sortOrder = 0);
    Reservation* addStay(const QString& giteID, const QDate& start, const QDate& end,
                         const QString& status = QStringLiteral("Confirmée"));

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TavroPersistence> m_persistence;
};

namespace testsupport {
// Empties the process-wide user defaults.
void clearStandardDefaults();
} // namespace testsupport

/*
 * Opens a store on a file in the test's own temporary folder and fills it with small rows. What
 * addGite() and addStay() insert goes into the context of the store now open, and neither of them
 * saves it.
 */
#include "TestStore.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"

#include <QUuid>

TestStore::TestStore()
{
    m_persistence = TavroPersistence::ouvrirFichier(path());
    Q_ASSERT(m_persistence);
}

void TestStore::reopen()
{
    // The old store is released first: a plain assignment would open the second one while the
    // first still existed on the same file.
    m_persistence.reset();
    m_persistence = TavroPersistence::ouvrirFichier(path());
    Q_ASSERT(m_persistence);
}

Settings* TestStore::addGite(const QString& name, int sortOrder)
{
    Settings* s = context().insert<Settings>();
    s->setGiteID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    s->setGiteName(name);
    s->setSortOrder(sortOrder);
    return s;
}

Reservation* TestStore::addStay(const QString& giteID, const QDate& start, const QDate& end, const QString& status)
{
    Reservation* r = context().insert<Reservation>();
    r->setGiteID(giteID);
    r->setStartDate(start.startOfDay());
    r->setEndDate(end.startOfDay());
    r->setStatus(status);
    r->setGuestName(QStringLiteral("Voyageur"));
    return r;
}

namespace testsupport {
void clearStandardDefaults()
{
    UserDefaults& d = UserDefaults::standard();
    d.setValues({}, d.keys());
}
} // namespace testsupport

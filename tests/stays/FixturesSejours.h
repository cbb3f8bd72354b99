#pragma once

#include "TestStore.h"

#include "model/Client.h"
#include "model/Reservation.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

// Guests and stays for the directory and grid tests.
namespace fixtures {

inline Client* ajouterClient(TestStore& store, const QString& prenom, const QString& nom,
                             const QString& email = QString(), const QString& telephone = QString())
{
    Client* c = store.context().insert<Client>();
    c->setFirstName(prenom);
    c->setLastName(nom);
    c->setEmail(email);
    c->setPhone(telephone);
    return c;
}

// Makes the store refuse the given writes ("INSERT ON Client"…) from now on,
// as a full disk would.
inline void refuserEcriture(const QString& path, const QString& quand)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refus"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER refuse_") +
                       QString(quand).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(" BEFORE ") + quand +
                       QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disque plein'); END")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refus"));
}

} // namespace fixtures

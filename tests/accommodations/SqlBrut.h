#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

// Runs statements on a store file through a connection of its own: a test
// makes the next save fail with a trigger, as a full disk would.
inline bool sqlBrut(const QString& path, const QStringList& statements)
{
    const QString name = QStringLiteral("brut-") + QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            ok = ok && q.exec(sql);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Every later save touching that entity fails with "disque plein".
inline bool refuserEcritures(const QString& path, const QString& entite)
{
    QStringList triggers;
    for (const char* operation : {"INSERT", "UPDATE", "DELETE"})
        triggers.append(QStringLiteral("CREATE TRIGGER refus_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, "
                                       "'disque plein'); END")
                            .arg(entite, QLatin1String(operation)));
    return sqlBrut(path, triggers);
}

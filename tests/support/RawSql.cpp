/*
 * Runs each batch on its own uniquely named SQLite connection, stopping at the first failure;
 * write refusals are triggers, so they persist in the file.
 */
#include "RawSql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace testsupport {

void rawSql(const QString& path, const QStringList& statements)
{
    const QString name = QStringLiteral("raw-%1").arg(QUuid::createUuid().toString());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + QStringLiteral(" — ") + sql));
        }
    }
    // Qt needs the connection's database and query objects destroyed first, hence the inner block.
    QSqlDatabase::removeDatabase(name);
}

void refuserEcriture(const QString& path, const QString& quand, const QString& message)
{
    // "UPDATE ON Reservation" gives refuse_UPDATE_ON_Reservation; repeating it on one file fails,
    // as the name exists.
    QString trigger = QStringLiteral("refuse_") + quand;
    trigger.replace(QLatin1Char(' '), QLatin1Char('_'));
    QString texte = message;
    // Doubled apostrophes keep the message inside its SQL literal.
    texte.replace(QLatin1Char('\''), QStringLiteral("''"));
    rawSql(path, {QStringLiteral("CREATE TRIGGER %1 BEFORE %2 BEGIN SELECT RAISE(ABORT, '%3'); END")
                      .arg(trigger, quand, texte)});
}

} // namespace testsupport

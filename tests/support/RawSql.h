#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// Runs SQL on a store file through a second connection, as another program
// would; a failing statement fails the current test.
void rawSql(const QString& path, const QStringList& statements);

// Makes the store refuse one kind of write from now on ("UPDATE ON
// Reservation", "INSERT ON Client"…), as a full disk or a lost volume would.
void refuserEcriture(const QString& path, const QString& quand,
                     const QString& message = QStringLiteral("disque plein"));

} // namespace testsupport

#pragma once

#include <QString>

#include <functional>

class QObject;

// Every tourist-tax export (a month, a year, all years): the save panel
// limited to CSV files, proposing the file name, then the atomic write. A
// cancelled panel is silent; a failed write hands its message to `echec`.
namespace exporttaxesejour {

void exporter(const QString& texte, const QString& nomPropose, QObject* contexte,
              std::function<void(const QString& message)> echec);

// The alert of a failed export: kTitreExportImpossible, the message, one "OK".
void alerterEchec(const QString& message);

} // namespace exporttaxesejour

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Amounts of different currencies are never added together: totals that may
// mix them are written currency by currency, in a fixed order of currencies.
namespace devises {

// One amount and its currency code.
using MontantDevise = std::pair<QString, double>;

// The sum of each currency (exact code match), in the order of ordreDevises,
// each as a money text with 2 decimals, joined by " · " ("1 250,00 € ·
// 300,00 CHF"). A currency whose amounts sum to 0 is still written; an empty
// list gives "0,00 €".
QString totalMultiDevises(const QList<MontantDevise>& montants);

// EUR, CHF, CAD first in that order, then the other codes in Unicode order.
bool ordreDevises(const QString& a, const QString& b);

// Sorts the codes in place by ordreDevises.
void trierDevises(QStringList& codes);

} // namespace devises

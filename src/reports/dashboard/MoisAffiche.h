#pragma once

#include <QDateTime>
#include <QString>

// The month the dashboard's calendar shows, and its title.
namespace moisaffiche {

// n months later (earlier when negative), the time of day kept: a day past
// the end of the target month becomes its last day, so 31 January gives
// 28 February, then 28 March. An invalid date stays as it is.
QDateTime changerMois(const QDateTime& mois, int n);

// "Mars 2025": the month and year in French, each word capitalised.
QString titreMois(const QDateTime& mois);

} // namespace moisaffiche

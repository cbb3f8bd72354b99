#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The labels of months, quarters and dates in the tourist-tax report and its
// CSV files, in French whatever the process locale.
namespace taxesejourlibelles {

// The month of a month key (année × 100 + mois), its name capitalised and its
// year: 202503 gives "Mars 2025", 202508 "Août 2025". A key naming no month
// gives the current month.
QString libelleMois(int cleMois);

// "1er trimestre 2025", then "2e trimestre 2025", "3e…", "4e…"; the year
// without grouping.
QString libelléTrimestre(int trimestre, int annee);

// "dd/MM/yyyy" (05/03/2025), "—" for no date. An instant is written as the
// local day it falls on.
QString dateCSV(const QDate& date);
QString dateCSV(const QDateTime& instant);

} // namespace taxesejourlibelles

#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

// The date texts of every page, document and export, in French whatever the
// process locale (LANG, LC_ALL, QLocale::setDefault): the CLDR data of fr_FR
// through ICU, which also writes the abbreviated months ("janv.", "févr.",
// "déc.") and the standalone month names as the Parts quote them.
//
// An instant (QDateTime) is written as the wall-clock date and time it has in
// the machine's time zone (TZ), as QDateTime::toLocalTime() gives it, also on
// the days the clocks change; a QDate is written as it is. An invalid date or
// instant gives the empty text: each caller says what it shows instead.
// Thread-safe: one set of formatters is kept per thread.
namespace datesfrancaises {

// Any ICU date pattern ("EEEE d MMMM yyyy 'à' HH:mm"): quoted text, and the
// letters of the CLDR date fields, in the locale fr_FR.
QString formater(const QDate& date, QStringView motif);
QString formater(const QDateTime& instant, QStringView motif);

// "dd/MM/yyyy": 05/03/2025.
QString numerique(const QDate& date);
QString numerique(const QDateTime& instant);

// "dd/MM/yy": 05/03/25.
QString numeriqueCourte(const QDate& date);
QString numeriqueCourte(const QDateTime& instant);

// "d MMMM yyyy": 5 juillet 2025, 1 août 2025.
QString longue(const QDate& date);
QString longue(const QDateTime& instant);

// "d MMM yyyy": 15 janv. 2025, 3 mai 2025.
QString moyenne(const QDate& date);
QString moyenne(const QDateTime& instant);

// "EEEE d MMMM": mardi 15 juillet.
QString jourSemaineEtDate(const QDate& date);
QString jourSemaineEtDate(const QDateTime& instant);

// "d MMM": 15 janv.
QString jourMois(const QDate& date);
QString jourMois(const QDateTime& instant);

// "LLLL yyyy" capitalised: Janvier 2025. The month of the date, or the
// month (1 to 12) of the year; empty for a month out of range.
QString moisAnnee(const QDate& date);
QString moisAnnee(const QDateTime& instant);
QString moisAnnee(int annee, int mois);

// The standalone name of the month (1 to 12), in lower case as French writes
// it ("janvier", "août"); empty for a month out of range.
QString nomMois(int mois);

// The medium date with the short time on 24 hours, as a file browser shows
// when a file was changed: 15 janv. 2025, 14:30.
QString dateHeureMoyenne(const QDateTime& instant);

// Each word (after a space, or at the start) begins with its upper-case
// letter, the rest of the word unchanged: "mars 2025" gives "Mars 2025".
QString capitaliserMots(const QString& texte);

} // namespace datesfrancaises

#pragma once

#include "model/Palette.h"
#include "reports/dashboard/InstantaneTableauDeBord.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One key figure as its card shows it.
struct IndicateurCle
{
    QString label;
    QString value; // already written
    Rgb accent;    // the card's top edge
};

// A booking source of the list and the stays it brought.
struct CompteSource
{
    QString source;
    int count = 0; // at least 1
};

// Every figure and list of the dashboard for one selection, computed in one
// pass over a snapshot of the stays, with the clock read once by the caller.
// Stays point into the snapshot, which must outlive the figures.
struct FiguresTableauDeBord
{
    // selectedID: a giteID or "__all__"; maintenant: the one reading of the
    // clock; nomsSources: the names of the source list, in its order.
    static FiguresTableauDeBord calculer(const InstantaneTableauDeBord& instantane, const QString& selectedID,
                                         const QDateTime& maintenant, const QStringList& nomsSources);

    // The stay is listed among the stays whose payment is not settled: it has
    // an arrival, is not cancelled, not settled (reglesejour::estRéglée) and not
    // hidden from the calendar.
    static bool estNonReglee(const SejourTableauDeBord& s);

    // The stays of the accommodation filter that are not cancelled, by arrival.
    QList<const SejourTableauDeBord*> reservationsFiltrees;
    // Rows name their accommodation: "__all__" over 2 accommodations or more.
    bool afficherGite = false;
    QString libelleHebergementActif;
    // From the start of today on, not hidden from the calendar, by arrival
    // (ties keep the snapshot's order); not shortened.
    QList<const SejourTableauDeBord*> prochainesArrivees;
    // estNonReglee, by arrival; not shortened.
    QList<const SejourTableauDeBord*> reservationsNonReglees;
    // The sources of the list that the filtered stays name exactly, in list
    // order; a stay whose source is not in the list is counted under none.
    QList<CompteSource> repartitionSources;
    // The year of maintenant and the net revenue of its counted stays, one
    // sum per currency ("1 250,00 € · 300,00 CHF").
    int annee = 0;
    QString revenusAnnee;
    // "Revenus Y (hors taxe séjour)", "Réservations totales", "Réservations
    // payées", "Non réglées / Solde".
    QList<IndicateurCle> indicateurs;
};

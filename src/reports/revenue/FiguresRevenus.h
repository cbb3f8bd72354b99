#pragma once

#include "reports/revenue/InstantaneRevenus.h"
#include "reports/revenue/VueRevenus.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the revenue page shows, as the owner chose it. Nothing of it outlives
// the page.
struct EtatRevenus
{
    QString selectedID;              // a giteID, or "__all__"
    std::optional<int> selectedYear; // none: all years
    std::optional<QString> deviseChoisie;
    VueRevenus vue = VueRevenus::séjours;

    // When a year is chosen that the years offered do not hold, the most
    // recent one offered is chosen instead; nothing changes for all years or
    // when no year is offered. Returns whether selectedYear changed. The page
    // runs it when it comes on screen, when the selection or the mode changes.
    bool ajusterAnneeChoisie(const QList<int>& anneesDisponibles);

    bool operator==(const EtatRevenus&) const = default;
};

// One month of the revenue by stay: the stays arriving in that month.
struct MoisRevenus
{
    QString label; // Janvier to Décembre
    double net = 0;
    int count = 0;
};

// One booking source of the period, with the stays it brought.
struct SourceRevenus
{
    QString source; // exactly as stored on the stays
    double net = 0;
    int count = 0;
};

// One month of the payments received.
struct MoisEncaissements
{
    QString mois; // Janvier to Décembre
    int nombre = 0;
    double total = 0;
};

// Every figure of the revenue page, its two modes and its exports, for one
// state, computed in one pass over a snapshot of the stays. Amounts are sums
// of net amounts, unrounded, in the one currency deviseActive: amounts of
// different currencies are never added together. Stays and payments point
// into the snapshot, which must outlive the figures.
struct FiguresRevenus
{
    static FiguresRevenus calculer(const InstantaneRevenus& instantane, const EtatRevenus& etat);

    // The state the figures were computed for.
    std::optional<int> annee; // the period: none for all years
    VueRevenus vue = VueRevenus::séjours;

    // Rows name their accommodation: "__all__" over 2 accommodations or more.
    bool afficherGite = false;
    // The page's header: the stored name in capitals of the one accommodation
    // of the selection, else "TOUS LES HÉBERGEMENTS".
    QString libelleHebergementActif;

    // The currencies of the counted stays: EUR, CHF, CAD, then the others.
    QStringList devises;
    // The chosen currency when offered, else the first offered, else EUR.
    QString deviseActive;
    QString symboleDevise; // "€", "CHF", "$ CA" or the code
    // Two currencies or more: the picker shows, titles and file names say
    // which currency they are in.
    bool plusieursDevises() const { return devises.size() >= 2; }

    // The counted stays of the selection in the active currency, fetch order.
    QList<const SejourRevenu*> reservationsDeLaDevise;
    // The years of the mode (stays' reference dates, or payment dates), most
    // recent first.
    QList<int> anneesDisponibles;

    // --- By stay, for the period ---
    // The period's stays by reference date (for all years every stay, dated
    // or not, those without any date taking the snapshot's time).
    QList<const SejourRevenu*> detailReservations;
    // Twelve entries, January first, by month of arrival (for all years, that
    // month of every year); stays without arrival are in none.
    QList<MoisRevenus> revenusParMois;
    int nombreReservationsPeriode = 0; // the sum of the twelve counts
    // The stays without arrival ("À reprogrammer"): for a year, those whose
    // payment date falls in it; for all years, all of them.
    QList<const SejourRevenu*> reservationsSansDates;
    double totalSansDates = 0;
    // For a year, the twelve months and the stays without dates; for all
    // years, totalToutesAnnees.
    double totalPeriode = 0;
    double totalToutesAnnees = 0;
    // The count of the total row: every stay of the currency for all years,
    // else the monthly counts and the stays without dates.
    int nombreTotalPeriode = 0;
    // The sources of the period's stays, in plain text order (capitals first,
    // case counts); stays without source are in no entry.
    QList<SourceRevenus> revenusParSource;

    // --- By payment received: only in the mode encaissements (empty lists and
    // zeros by stay, since that mode never shows them) ---
    // The payments of the selection's stays in the active currency, whatever
    // their status, by date; encaissementsAnnee keeps those of the period.
    QList<const Encaissement*> encaissements;
    QList<const Encaissement*> encaissementsAnnee;
    // Twelve entries of encaissementsAnnee, January first.
    QList<MoisEncaissements> encaissementsParMois;
    double totalEncaissementsAnnee = 0;
};

/*
 * Test fixture that builds reservations and accommodations in a test store and turns them into
 * revenue figures. Construction fixes the clock and writes the country defaults; a test then adds
 * data through gite and sejour, or all at once with remplirExemple, and calls figures. The two
 * lists hold the inserted objects in insertion order, and figures takes its snapshot from them, so
 * data must be added before that call.
 */
#pragma once

#include "SourcesSandbox.h"
#include "TestStore.h"

#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "reports/revenue/FiguresRevenus.h"
#include "rules/CachePays.h"

#include <QDate>
#include <QDateTime>

// A store with a French ("FR"), a Swiss ("CH") and a liable Québec ("QC")
// accommodation, the default booking sources (Airbnb pays out a net amount)
// and a fixed "now", for the revenue report.
struct BancRevenus
{
    static inline const QDateTime kMaintenant = QDateTime(QDate(2025, 8, 20), QTime(10, 0));

    // The members, store included, are already built when this body runs. No country key is
    // written for "FR", and no accommodation is created here: a test that needs "QC" must still
    // call gite with that id.
    BancRevenus()
    {
        testsupport::clearStandardDefaults();
        UserDefaults& d = UserDefaults::standard();
        d.setString(QStringLiteral("pays_CH"), QStringLiteral("suisse"));
        d.setString(QStringLiteral("pays_QC"), QStringLiteral("quebec"));
        d.setBoolean(QStringLiteral("tva_assujetti_QC"), true);
        // Comes after the defaults are written, so that countries cached by an earlier test do not
        // hide the new values.
        cachepays::reinitialiserCachePays();
        appclock::setNowForTesting(kMaintenant);
    }
    // The fixed time is set outside this object and would otherwise carry over into the next test.
    ~BancRevenus() { appclock::setNowForTesting({}); }

    Settings* gite(const QString& id, const QString& nom)
    {
        Settings* s = store.context().insert<Settings>();
        s->setGiteID(id);
        s->setGiteName(nom);
        // The size is read before the append, so the first accommodation gets 0 and the second 1.
        s->setSortOrder(int(gites.size()));
        gites.append(s);
        return s;
    }

    // A confirmed stay of `total` from that day for `nuits` nights (no dates
    // for an invalid day).
    Reservation* sejour(const QString& giteID, const QDate& arrivee, double total, int nuits = 3)
    {
        Reservation* r = store.context().insert<Reservation>();
        r->setGiteID(giteID);
        if (arrivee.isValid()) {
            r->setStartDate(arrivee.startOfDay());
            // The end is the departure day: 3 nights from 10 January end on 13 January.
            r->setEndDate(arrivee.addDays(nuits).startOfDay());
        }
        r->setStatus(QStringLiteral("Confirmée"));
        r->setGuestName(QStringLiteral("Voyageur"));
        r->setSource(QStringLiteral("Direct"));
        r->setTotalPrice(total);
        reservations.append(r);
        return r;
    }

    FiguresRevenus figures(std::optional<int> annee, VueRevenus vue = VueRevenus::séjours,
                           std::optional<QString> devise = std::nullopt,
                           const QString& selection = GiteSelection::kTous)
    {
        // Rebuilt on each call, so changes made to the reservations since the last call count; the
        // previous snapshot is overwritten.
        instantane = InstantaneRevenus(reservations, gites, kMaintenant);
        return FiguresRevenus::calculer(instantane, {selection, annee, devise, vue});
    }

    // Stays of 2024 and 2025 in euros (one pending, one cancelled, two
    // without arrival, one of an accommodation that is gone, guest names that
    // a spreadsheet would misread) and, with `suisse`, one in francs.
    void remplirExemple(bool suisse)
    {
        gite(QStringLiteral("FR"), QStringLiteral("Le Moulin"));
        // Added even when `suisse` is false, which leaves an accommodation without stays.
        gite(QStringLiteral("CH"), QStringLiteral("Chalet Edelweiss"));

        Reservation* r = sejour(QStringLiteral("FR"), QDate(2025, 1, 10), 512.5, 5);
        r->setGuestName(QStringLiteral("Dupont; Marie"));
        r->setSource(QStringLiteral("Airbnb"));
        r->setTaxeSejour(12.5);
        r->setMontantAcompte(150);
        // The deposit falls in 2024 while the stay and its balance fall in 2025, so one booking
        // has payments in two years.
        r->setDateAcompte(le(2024, 12, 1));
        r->setIsPaid(true);
        r->setDateSolde(le(2025, 1, 15));

        r = sejour(QStringLiteral("FR"), QDate(2025, 3, 2), 800, 7);
        r->setGuestName(QStringLiteral("=SOMME(A1)"));

        // Straddles the new year: two nights from 31 December 2024 end on 2 January 2025.
        r = sejour(QStringLiteral("FR"), QDate(2024, 12, 31), 300, 2);
        r->setGuestName(QStringLiteral("Le \"Grand\" Voyageur"));
        r->setSource(QStringLiteral("Booking"));
        r->setIsPaid(true);
        r->setDateReglement(le(2024, 12, 20));

        r = sejour(QStringLiteral("FR"), QDate(), 70);
        r->setGuestName(QStringLiteral("Ligne\ncassée"));
        r->setSource(QString());
        r->setIsPaid(true);
        // With no arrival, this payment date is the only date the reservation has.
        r->setDateReglement(le(2025, 4, 5));

        r = sejour(QStringLiteral("FR"), QDate(2025, 6, 1), 600, 4);
        r->setGuestName(QStringLiteral("Réservation en attente"));
        r->setStatus(QStringLiteral("En attente"));
        r->setMontantAcompte(200);
        r->setDateAcompte(le(2025, 5, 10));

        // No accommodation is created for "OLD". The amount has a fraction below one cent and
        // rounds to 1250.00.
        r = sejour(QStringLiteral("OLD"), QDate(2025, 7, 14), 1250.004, 4);
        r->setGuestName(QString());

        r = sejour(QStringLiteral("FR"), QDate(2025, 5, 1), 999);
        r->setGuestName(QStringLiteral("Annulée sans paiement"));
        r->setStatus(QStringLiteral("Annulée"));

        // Has neither an arrival nor a payment date, so nothing ties it to a year.
        r = sejour(QStringLiteral("FR"), QDate(), 40);
        r->setGuestName(QStringLiteral("Sans date"));

        // Added last, so the eight euro stays keep the same positions in the list with or without
        // it.
        if (suisse) {
            r = sejour(QStringLiteral("CH"), QDate(2025, 2, 14), 1200, 7);
            r->setGuestName(QStringLiteral("Müller"));
            r->setSource(QStringLiteral("Airbnb"));
            r->setIsPaid(true);
            r->setDateSolde(le(2025, 2, 21));
        }
    }

    static QDateTime le(int annee, int mois, int jour) { return QDate(annee, mois, jour).startOfDay(); }

    SourcesSandbox sources;
    TestStore store;
    // Plain pointers to objects inserted through the store's context; the lists do not delete
    // them. Declared after the store, they are destroyed before it.
    QList<Reservation*> reservations;
    QList<Settings*> gites;
    InstantaneRevenus instantane;
};

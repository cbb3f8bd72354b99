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

    BancRevenus()
    {
        testsupport::clearStandardDefaults();
        UserDefaults& d = UserDefaults::standard();
        d.setString(QStringLiteral("pays_CH"), QStringLiteral("suisse"));
        d.setString(QStringLiteral("pays_QC"), QStringLiteral("quebec"));
        d.setBoolean(QStringLiteral("tva_assujetti_QC"), true);
        fiscal::reinitialiserCachePays();
        appclock::setNowForTesting(kMaintenant);
    }
    ~BancRevenus() { appclock::setNowForTesting({}); }

    Settings* gite(const QString& id, const QString& nom)
    {
        Settings* s = store.context().insert<Settings>();
        s->setGiteID(id);
        s->setGiteName(nom);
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
        instantane = InstantaneRevenus(reservations, gites, kMaintenant);
        return FiguresRevenus::calculer(instantane, {selection, annee, devise, vue});
    }

    static QDateTime le(int annee, int mois, int jour) { return QDate(annee, mois, jour).startOfDay(); }

    SourcesSandbox sources;
    TestStore store;
    QList<Reservation*> reservations;
    QList<Settings*> gites;
    InstantaneRevenus instantane;
};

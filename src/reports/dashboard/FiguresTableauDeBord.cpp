/*
 * Turns a snapshot of stays into the numbers and lists the dashboard shows for one selected
 * accommodation. calculer fixes the bounds of today and of the year first, then walks the stays a
 * single time, feeding revenue, counts and lists together, and finally builds the cards from those
 * totals. Its lists hold addresses of stays inside the snapshot and nothing is sorted here, so the
 * row order is the snapshot's.
 */
#include "reports/dashboard/FiguresTableauDeBord.h"

#include "model/GiteSelection.h"
#include "model/LibelleHebergementActif.h"
#include "model/Settings.h"
#include "rules/Devises.h"

#include <QHash>

bool FiguresTableauDeBord::estNonReglee(const SejourTableauDeBord& s)
{
    return s.aArrivee() && !s.annulee && !s.reglee && !s.masque;
}

FiguresTableauDeBord FiguresTableauDeBord::calculer(const InstantaneTableauDeBord& instantane,
                                                    const QString& selectedID, const QDateTime& maintenant,
                                                    const QStringList& nomsSources)
{
    FiguresTableauDeBord f;
    const bool tous = selectedID == GiteSelection::kTous;
    const QList<Settings*>& gites = instantane.gites();
    f.afficherGite = tous && gites.size() >= 2;
    f.libelleHebergementActif = libellehebergementactif::libelleHebergementActif(gites, selectedID);

    // The conversion to local time comes before the date is taken: 23:30 UTC on 31 December, read
    // one hour east, is already 1 January, and the year changes with it.
    const QDate aujourdhui = maintenant.toLocalTime().date();
    const qint64 debutJour = aujourdhui.startOfDay().toMSecsSinceEpoch();
    f.annee = aujourdhui.year();
    const qint64 debutAnnee = QDate(f.annee, 1, 1).startOfDay().toMSecsSinceEpoch();
    const qint64 finAnnee = QDate(f.annee + 1, 1, 1).startOfDay().toMSecsSinceEpoch();

    // The snapshot is by arrival, ties in the order given, and both lists
    // keep only stays with an arrival: the order of arrival is the order of
    // the pass (the "missing date counts as now" of a sort never comes up).
    QList<devises::MontantDevise> revenus;
    QHash<QString, int> parSource;
    int payees = 0;
    for (const SejourTableauDeBord& s : instantane.sejours()) {
        // The null test is not redundant: QString treats a null and an empty string as equal, so
        // without it a stay lacking an identifier would match an empty selection.
        if (!tous && (s.giteID.isNull() || s.giteID != selectedID))
            continue;
        // A stay with neither date has no reference (kNoInstant, before any year).
        if (s.compte && s.reference >= debutAnnee && s.reference < finAnnee)
            revenus.append({s.devise, s.net});
        // This test comes after the revenue test on purpose of order: a cancelled stay whose
        // status still counts as revenue is in the yearly total, yet in none of the counts and
        // lists below.
        if (s.annulee)
            continue;
        f.reservationsFiltrees.append(&s);
        if (s.paye)
            ++payees;
        if (!s.source.isNull())
            ++parSource[s.source];
        if (s.aArrivee() && s.arrivee >= debutJour && !s.masque)
            f.prochainesArrivees.append(&s);
        if (estNonReglee(s))
            f.reservationsNonReglees.append(&s);
    }
    // Walking the given names rather than the hash gives a stable order, since QHash has none.
    // Names with no stay are dropped.
    for (const QString& nom : nomsSources) {
        if (const int n = parSource.value(nom); n > 0)
            f.repartitionSources.append({nom, n});
    }
    f.revenusAnnee = devises::totalMultiDevises(revenus);

    f.indicateurs = {
        {QStringLiteral("Revenus %1 (hors taxe séjour)").arg(f.annee), f.revenusAnnee, Palette::gold()},
        {QStringLiteral("Réservations totales"), QString::number(f.reservationsFiltrees.size()),
         Palette::systeme(CouleurSysteme::bleu)},
        {QStringLiteral("Réservations payées"), QString::number(payees), Palette::systeme(CouleurSysteme::vert)},
        {QStringLiteral("Non réglées / Solde"), QString::number(f.reservationsNonReglees.size()),
         Palette::systeme(CouleurSysteme::orange)},
    };
    return f;
}

#include "reports/dashboard/InstantaneTableauDeBord.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "rules/RegleSejour.h"

#include <QHash>

#include <algorithm>
#include <numeric>

bool SejourTableauDeBord::aArrivee() const
{
    return arrivee != ManagedObject::kNoInstant;
}

InstantaneTableauDeBord::InstantaneTableauDeBord(const QList<Reservation*>& reservations, const QList<Settings*>& gites)
    : m_gites(gites), m_reservations(reservations)
{
    // Keyed apart from every real identifier, an absent one finds the first
    // accommodation without identifier; filled from the end so that the
    // first record of an identifier wins.
    const QString sansID = QStringLiteral("\x01");
    QHash<QString, Settings*> parID;
    for (auto it = gites.crbegin(); it != gites.crend(); ++it)
        parID.insert((*it)->giteID().isNull() ? sansID : (*it)->giteID(), *it);
    // The currency follows the accommodation's country: asked once per giteID.
    QHash<QString, QString> devises;

    std::vector<qint64> cles(size_t(reservations.size()));
    for (qsizetype i = 0; i < reservations.size(); ++i)
        cles[size_t(i)] = reservations[i]->startInstant();
    std::vector<int> ordre(cles.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return cles[size_t(a)] < cles[size_t(b)]; });

    m_sejours.reserve(ordre.size());
    for (int i : ordre) {
        Reservation* r = reservations[i];
        SejourTableauDeBord& s = m_sejours.emplace_back();
        s.reservation = r;
        s.giteID = r->giteID();
        s.gite = parID.value(s.giteID.isNull() ? sansID : s.giteID, nullptr);
        s.source = r->source();
        s.arrivee = cles[size_t(i)];
        s.reference = s.aArrivee() ? s.arrivee : r->instant(Reservation::Attr::dateReglement);
        s.annulee = sejour::estAnnulée(*r);
        s.compte = sejour::estCompteEnRevenu(*r);
        s.paye = r->isPaid();
        s.masque = r->hideFromCalendar();
        s.reglee = sejour::estRéglée(*r);
        auto devise = devises.constFind(s.giteID.isNull() ? sansID : s.giteID);
        if (devise == devises.constEnd())
            devise = devises.insert(s.giteID.isNull() ? sansID : s.giteID, sejour::devise(*r));
        s.devise = *devise;
        s.net = sejour::montantNet(*r);
        s.reste = sejour::resteAPercevoir(*r);
    }
}

#include "settings/CarteDonneesDemo.h"

#include "documents/EtatDescriptifFichiers.h"
#include "model/Client.h"
#include "model/DonneesDemo.h"
#include "model/Reservation.h"
#include "platform/Alerts.h"
#include "platform/ObjectContext.h"
#include "platform/TextCompare.h"
#include "settings/TextesReglages.h"

#include <QHash>
#include <QSet>

#include <optional>
#include <vector>

namespace cartedonneesdemo {

namespace {

bool estClientDemo(const Client* client)
{
    return client && textcompare::containsIgnoringCase(donneesdemo::emailsDemo(), client->email());
}

// The demonstration's addresses as they compare: each address of the store is
// folded once to be looked up, not once for each address of the list.
const QSet<QString>& emailsDemoPlies()
{
    static const QSet<QString> plies = [] {
        QSet<QString> e;
        for (const QString& email : donneesdemo::emailsDemo())
            e.insert(textcompare::folded(email));
        return e;
    }();
    return plies;
}

} // namespace

Compte compter(const ObjectContext& context)
{
    // Counted at each visit of the settings: again only once a record changed.
    static GenerationCache<int, Compte> cache;
    return cache.get(context, 0, [&] {
        // Each client is looked at once, however many stays it has.
        QHash<const Client*, bool> demo;
        const auto estDemo = [&](const Client* c) {
            if (!c)
                return false;
            auto it = demo.constFind(c);
            if (it == demo.constEnd())
                it = demo.insert(c, emailsDemoPlies().contains(textcompare::folded(c->email())));
            return *it;
        };
        Compte compte;
        compte.clients = context.count<Client>([&](const Client& c) { return estDemo(&c); });
        compte.reservations = context.count<Reservation>([&](const Reservation& r) { return estDemo(r.client()); });
        return compte;
    });
}

QString demoSummary(const Compte& compte)
{
    return QStringLiteral("%1 %2 et %3 %4 de démonstration")
        .arg(compte.clients)
        .arg(compte.clients < 2 ? QStringLiteral("client") : QStringLiteral("clients"))
        .arg(compte.reservations)
        .arg(compte.reservations < 2 ? QStringLiteral("réservation") : QStringLiteral("réservations"));
}

QString messageConfirmation(const Compte& compte)
{
    return QStringLiteral("Cette action supprime définitivement : ") + demoSummary(compte) +
           QStringLiteral(", ainsi que les réservations rattachées à ces clients. Vos autres clients et réservations "
                          "ne sont pas concernés.\n\nLes hébergements « Le Gîte » et « Le Studio » ne sont pas "
                          "supprimés : modifiez-les ou supprimez-les depuis Hébergements.");
}

bool supprimer(ObjectContext& context, UserDefaults& defaults)
{
    // Taken before the deletion, which leaves the stays without the key that
    // names their annex; removed only once the deletion is saved.
    std::vector<std::optional<QString>> annexes;
    for (const Reservation* r :
         context.fetch<Reservation>({.predicate = [](const Reservation& r) { return estClientDemo(r.client()); }}))
        annexes.push_back(etatdescriptiffichiers::urlFige(*r));

    QString erreur;
    if (!donneesdemo::supprimerDonneesDemo(context, defaults, &erreur)) {
        context.rollback();
        alerts::inform(textesreglages::kTitreSuppressionImpossible, erreur);
        return false;
    }
    for (const std::optional<QString>& annexe : annexes)
        etatdescriptiffichiers::supprimerFichierFige(annexe);
    return true;
}

} // namespace cartedonneesdemo

/*
 * Fills an empty store with demonstration records and takes the guests and stays out again.
 * injecterDonneesDemo first decides from the "demoDataSeeded" flag and the record counts whether
 * to insert, then names the first accommodation, adds a second, and links stays to guests and
 * accommodations before one single save. supprimerDonneesDemo recognises the guests by the e-mail
 * addresses in the table that insertion reads. Both set the flag only once the outcome is settled,
 * so a failed save leaves it as it was.
 */
#include "model/DonneesDemo.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/ObjectContext.h"
#include "platform/TextCompare.h"
#include "platform/UserDefaults.h"

#include <QUuid>

namespace donneesdemo {
namespace {

// Has to stay identical to the name GiteBootstrap gives the accommodation it creates:
// baseEstVierge compares it exactly, and a difference would make a new store look already in use.
const QString kNomInitial = QStringLiteral("Mon Hébergement");

struct InviteDemo
{
    QString prenom;
    QString nom;
    QString email;
    QString telephone;
};

// Fictitious people: addresses under example.com (reserved for examples),
// numbers in the 01 99 00 range set aside for fiction.
const QList<InviteDemo>& invites()
{
    // The stays in injecterDonneesDemo refer to these guests by position, so reordering the rows
    // changes who stays where. The guest at position 3 has no stay.
    static const QList<InviteDemo> liste = {
        {QStringLiteral("Camille"), QStringLiteral("Moreau"), QStringLiteral("camille.moreau@example.com"),
         QStringLiteral("01 99 00 12 41")},
        {QStringLiteral("Julien"), QStringLiteral("Lefèvre"), QStringLiteral("julien.lefevre@example.com"),
         QStringLiteral("01 99 00 12 42")},
        {QStringLiteral("Sophie"), QStringLiteral("Garnier"), QStringLiteral("sophie.garnier@example.com"),
         QStringLiteral("01 99 00 12 43")},
        {QStringLiteral("Thomas"), QStringLiteral("Rousseau"), QStringLiteral("thomas.rousseau@example.com"),
         QStringLiteral("01 99 00 12 44")},
    };
    return liste;
}

QString nouvelIdentifiant()
{
    // An upper-case UUID without braces, the same form that GiteBootstrap writes.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void afficherErreur(const QString& erreur)
{
    console::print(QStringLiteral("❌ Erreur lors de la vérification ou de l'insertion de démo : ") + erreur);
}

void nommerPremierGite(Settings& gite)
{
    gite.setGiteName(QStringLiteral("Le Gîte"));
    gite.setMaxCapacity(4);
    gite.setColorKey(QStringLiteral("orange"));
}

// One row of the stays table: invite is an index into invites(), auStudio chooses the second
// accommodation rather than the first, and debut and fin are days counted from now.
struct SejourDemo
{
    int invite;
    bool auStudio;
    int debut;
    int fin;
    QString status;
    QString source;
    double total;
    double taxe;
    double acompte;
    bool paye;
    QString mode;
};

} // namespace

const QStringList& emailsDemo()
{
    // Derived once from invites(), so both lists agree. Changing an address there means guests
    // already stored under the former one are no longer found by supprimerDonneesDemo.
    static const QStringList emails = [] {
        QStringList l;
        for (const InviteDemo& i : invites())
            l.append(i.email);
        return l;
    }();
    return emails;
}

bool baseEstVierge(ObjectContext& context)
{
    const QList<Settings*> gites = context.fetch<Settings>();
    // The size test comes first because first() requires a list that is not empty. The name is
    // compared untrimmed and with its case.
    return gites.size() == 1 && gites.first()->giteName() == kNomInitial && context.count<Client>() == 0 &&
           context.count<Reservation>() == 0;
}

void injecterDonneesDemo(ObjectContext& context, UserDefaults& defaults)
{
    // The flag lives in the user defaults, not in the store, so a new store can meet a flag that
    // is already set. It then still receives the data as long as it is pristine.
    if (defaults.boolean(kCleDejaInseree) && !baseEstVierge(context))
        return;
    // Several accommodations count as a store in use even without guests or stays. Setting the
    // flag settles the question for later starts.
    if (context.count<Settings>() > 1) {
        defaults.setBoolean(kCleDejaInseree, true);
        return;
    }
    const qsizetype clients = context.count<Client>();
    const qsizetype reservations = context.count<Reservation>();
    if (clients > 0 || reservations > 0) {
        console::print(
            QStringLiteral("ℹ️ La base de données contient déjà %1 client(s). Pas d'injection nécessaire.")
                .arg(clients));
        defaults.setBoolean(kCleDejaInseree, true);
        return;
    }
    console::print(QStringLiteral("🔄 Base de données vide détectée : Injection des données de démonstration..."));

    const QList<Settings*> gites = context.fetch<Settings>(
        {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
    Settings* premier = nullptr;
    if (!gites.isEmpty()) {
        premier = gites.first();
        // Only a blank or initial name is replaced, together with capacity and colour: an
        // accommodation already called "Les Pins" keeps all three. The name is trimmed here,
        // unlike in baseEstVierge.
        const QString nom = premier->giteName().trimmed();
        if (nom.isEmpty() || nom == kNomInitial)
            nommerPremierGite(*premier);
    } else {
        premier = context.insert<Settings>();
        nommerPremierGite(*premier);
        premier->setSortOrder(0);
    }
    // The stays point to their accommodation by giteID, so it must exist before they are built.
    if (premier->giteID().isEmpty())
        premier->setGiteID(nouvelIdentifiant());

    // The largest order of the accommodations that were there (0 without any).
    int ordreMax = gites.isEmpty() ? 0 : gites.first()->sortOrder();
    // The studio goes after what was there: an existing accommodation of order 3 gives it 4, and
    // an empty store gives it 1, after the new first one at 0.
    for (const Settings* g : gites)
        ordreMax = qMax(ordreMax, int(g->sortOrder()));
    Settings* studio = context.insert<Settings>();
    studio->setGiteName(QStringLiteral("Le Studio"));
    studio->setMaxCapacity(2);
    studio->setColorKey(QStringLiteral("blue"));
    studio->setSortOrder(qint16(ordreMax + 1));
    studio->setGiteID(nouvelIdentifiant());

    // Keeps the guests in the order of invites(), which is what makes the index in SejourDemo
    // valid.
    QList<Client*> nouveaux;
    for (const InviteDemo& i : invites()) {
        Client* c = context.insert<Client>();
        c->setFirstName(i.prenom);
        c->setLastName(i.nom);
        c->setEmail(i.email);
        c->setPhone(i.telephone);
        nouveaux.append(c);
    }

    // Read once, so that the stays share the same origin. With a start on 1 June, the first one
    // runs from 6 to 13 June, seven nights.
    const QDateTime maintenant = appclock::now();
    const QList<SejourDemo> sejours = {
        {0, false, 5, 12, QStringLiteral("Confirmée"), QStringLiteral("Direct"), 560, 12, 150, false,
         QStringLiteral("Virement")},
        {1, true, 15, 20, QStringLiteral("Confirmée"), QStringLiteral("Airbnb"), 350, 8, 350, true,
         QStringLiteral("Carte bancaire")},
        {2, false, 25, 30, QStringLiteral("En attente"), QStringLiteral("Direct"), 450, 10, 0, false,
         QStringLiteral("Non renseigné")},
    };
    for (const SejourDemo& s : sejours) {
        Client* c = nouveaux[s.invite];
        Reservation* r = context.insert<Reservation>();
        // The name is copied as text beside the link to the guest. Removal relies on the link, not
        // on this text.
        r->setGuestName(c->firstName() + QLatin1Char(' ') + c->lastName());
        r->setClient(c);
        r->setGiteID((s.auStudio ? studio : premier)->giteID());
        r->setStartDate(maintenant.addDays(s.debut));
        r->setEndDate(maintenant.addDays(s.fin));
        r->setStatus(s.status);
        r->setSource(s.source);
        r->setTotalPrice(s.total);
        r->setTaxeSejour(s.taxe);
        r->setMontantAcompte(s.acompte);
        r->setIsPaid(s.paye);
        r->setPaymentMethod(s.mode);
    }

    // Everything above is written by this one save. When it fails the flag is not set, so the
    // question stays open.
    QString erreur;
    if (!context.save(&erreur)) {
        // The new records stay in the context, unsaved: the next save of any
        // page may still write them.
        afficherErreur(erreur);
        return;
    }
    console::print(QStringLiteral(
        "✅ Données de démonstration (clients, gîtes, réservations) insérées et sauvegardées avec succès !"));
    defaults.setBoolean(kCleDejaInseree, true);
}

bool supprimerDonneesDemo(ObjectContext& context, UserDefaults& defaults, QString* errorText)
{
    const QStringList& emails = emailsDemo();
    const QList<Reservation*> sejours = context.fetch<Reservation>({.predicate = [&](const Reservation& r) {
        // A stay without a guest is never selected. The match is on the guest's address alone, so
        // a stay the owner added for a demonstration guest goes too, while a guest whose address
        // was changed is kept.
        return r.client() && textcompare::containsIgnoringCase(emails, r.client()->email());
    }});
    // Stays go before guests because they are found through their guest's address.
    for (Reservation* r : sejours)
        context.deleteObject(r);
    const QList<Client*> clients = context.fetch<Client>(
        {.predicate = [&](const Client& c) { return textcompare::containsIgnoringCase(emails, c.email()); }});
    for (Client* c : clients)
        context.deleteObject(c);
    if (!context.save(errorText))
        return false;
    // Set after the save, so that a failure returns with the user defaults untouched.
    defaults.setBoolean(kCleDejaInseree, true);
    return true;
}

} // namespace donneesdemo

/*
 * Searches the guest directory, divides it into letter sections and deletes guests from it.
 * clientsFiltres narrows the list; sectionsClients groups what it is given by section letter and
 * sorts each group by collation key. Both the letter and the key derive from nomTri, which is why
 * placeDuNom can keep them per name in a table shared by all calls. Deletion goes from
 * demanderSuppression, which asks, to supprimerClient, which saves or rolls back.
 */
#include "stays/RepertoireClients.h"

#include "model/Client.h"
#include "platform/Alerts.h"
#include "platform/ObjectContext.h"
#include "platform/TextCompare.h"
#include "rules/CollationNoms.h"
#include "rules/Graphemes.h"
#include "stays/TextesReservations.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <vector>

namespace repertoireclients {

QList<Client*> tousLesClients(const ObjectContext& context)
{
    return sortedByKey(context.fetch<Client>(), [](const Client& c) { return c.lastName(); });
}

QString nomTri(const Client& client)
{
    const QString nom = client.lastName();
    // The first name stands in only when the last name is null or empty. A last name made of
    // spaces is kept as it is, and lettreSection then trims it to nothing.
    if (!nom.isEmpty())
        return nom;
    const QString prenom = client.firstName();
    return prenom.isNull() ? QStringLiteral("") : prenom;
}

namespace {

bool contient(const QString& champ, const QString& rechercheRepliee)
{
    return !champ.isEmpty() && textcompare::folded(champ).contains(rechercheRepliee);
}

bool correspondRepliee(const Client& c, const QString& rechercheRepliee)
{
    // Each field is searched on its own, so a search text that runs from the first name into the
    // last name is not found by joining the two.
    return contient(c.firstName(), rechercheRepliee) || contient(c.lastName(), rechercheRepliee) ||
           contient(c.email(), rechercheRepliee) || contient(c.phone(), rechercheRepliee);
}

// Sections ascend by code point (UTF-16 order would put the letters above
// U+FFFF before some of the BMP).
bool cleAvant(const QString& a, const QString& b)
{
    // kSectionAutres goes last whatever its code points. Compared with itself it gives false, as
    // the strict ordering of std::map requires.
    if (a == kSectionAutres || b == kSectionAutres)
        return b == kSectionAutres && a != kSectionAutres;
    const QList<uint> ua = a.toUcs4();
    const QList<uint> ub = b.toUcs4();
    return std::lexicographical_compare(ua.begin(), ua.end(), ub.begin(), ub.end());
}

} // namespace

bool correspondRecherche(const Client& client, const QString& recherche)
{
    if (recherche.isEmpty())
        return true;
    return correspondRepliee(client, textcompare::folded(recherche));
}

QList<Client*> clientsFiltres(const QList<Client*>& clients, const QString& recherche)
{
    if (recherche.isEmpty())
        return clients;
    // Folded once for the whole list rather than once per guest.
    const QString repliee = textcompare::folded(recherche);
    QList<Client*> result;
    for (Client* c : clients) {
        if (correspondRepliee(*c, repliee))
            result.append(c);
    }
    return result;
}

QString lettreSection(const Client& client)
{
    const QString premier = graphemes::premier(nomTri(client).trimmed());
    if (premier.isEmpty())
        return kSectionAutres;
    // Only the first code point of the grapheme is tested, so a letter followed by a combining
    // accent is judged by the letter.
    const char32_t codePoint = premier.toUcs4().value(0);
    if (!graphemes::estAlphabetique(codePoint))
        return kSectionAutres;
    // Composed, so that a letter typed with a combining accent joins the
    // section of the same letter typed precomposed.
    return graphemes::majuscules(premier).normalized(QString::NormalizationForm_C);
}

bool ordreNomClient(const Client& a, const Client& b)
{
    return collationnoms::comparer(nomTri(a), nomTri(b)) < 0;
}

namespace {

struct PlaceNom
{
    QString lettre;
    QByteArray cle;
};

// The section and the collation key of a sort name, kept for the names seen
// since start: the directory is built anew at each visit and each search.
const PlaceNom& placeDuNom(const Client& client)
{
    static QHash<QString, PlaceNom> places;
    const QString nom = nomTri(client);
    auto it = places.constFind(nom);
    if (it == places.cend()) {
        // Renamed guests leave their old names behind: dropped now and then.
        if (places.size() > 500000)
            places.clear();
        // The entry depends on the sort name alone, so guests with the same name share it and a
        // renamed guest simply gets another.
        it = places.insert(nom, PlaceNom{lettreSection(client), collationnoms::cle(nom)});
    }
    // The reference points into the hash: a later call may insert or clear and leave it dangling,
    // so it has to be used or copied before the next one, as sectionsClients does.
    return *it;
}

} // namespace

QList<SectionClients> sectionsClients(const QList<Client*>& clients)
{
    struct Entree
    {
        QByteArray cle;
        Client* client;
    };
    // Grouped by letter first, then the few letters put in order.
    QHash<QString, std::vector<Entree>> parLettre;
    for (Client* c : clients) {
        const PlaceNom& place = placeDuNom(*c);
        parLettre[place.lettre].push_back({place.cle, c});
    }
    // The comparator is a function pointer, so it has to be passed to the constructor; a
    // default-constructed map would hold a null one.
    std::map<QString, std::vector<Entree>, decltype(&cleAvant)> groupes(&cleAvant);
    for (auto it = parLettre.begin(); it != parLettre.end(); ++it)
        groupes.emplace(it.key(), std::move(it.value()));

    QList<SectionClients> sections;
    sections.reserve(qsizetype(groupes.size()));
    for (auto& [lettre, entrees] : groupes) {
        // Comparing the key bytes avoids a call to collationnoms::comparer for each pair. Guests
        // with equal keys keep the order they had in `clients`.
        std::stable_sort(entrees.begin(), entrees.end(),
                         [](const Entree& x, const Entree& y) { return x.cle < y.cle; });
        SectionClients s{lettre, {}};
        s.clients.reserve(qsizetype(entrees.size()));
        for (const Entree& e : entrees)
            s.clients.append(e.client);
        sections.append(std::move(s));
    }
    return sections;
}

QString messageSuppression(const Client* clientToDelete)
{
    // A null pointer counts as no reservation and gives the short message.
    const qsizetype n = clientToDelete ? clientToDelete->reservations().size() : 0;
    if (n < 1)
        return QStringLiteral("Cette action est irréversible.");
    return QStringLiteral("Cette action est irréversible. Les ") + QString::number(n) +
           QStringLiteral(" réservation(s) de ce client sont conservées, mais ne seront plus rattachées à une fiche "
                          "client.");
}

bool supprimerClient(ObjectContext& context, Client& client)
{
    context.deleteObject(&client);
    QString erreur;
    if (context.save(&erreur))
        return true;
    // The deletion is undone before the alert is shown, so the guest is no longer pending deletion
    // while the user reads the error.
    context.rollback();
    alerts::inform(textesreservations::kTitreSuppressionImpossible, erreur);
    return false;
}

bool demanderSuppression(ObjectContext& context, Client& client)
{
    AlertRequest demande;
    demande.style = AlertRequest::Style::Warning;
    demande.title = QStringLiteral("Supprimer ce client ?");
    // Built before anything is deleted, while the guest's reservations can still be counted.
    demande.text = messageSuppression(&client);
    demande.buttons = {{QStringLiteral("Annuler"), AlertRequest::Role::Cancel},
                       {QStringLiteral("Supprimer"), AlertRequest::Role::Destructive}};
    if (alerts::presenter().showAlert(demande) != 1)
        return false;
    return supprimerClient(context, client);
}

} // namespace repertoireclients

#pragma once

#include <QList>
#include <QString>

class Client;
class ObjectContext;

// The guest directory without its widgets: which guests a search keeps, the
// letter sections and their order, and the deletion of a guest.
namespace repertoireclients {

// One letter of the directory and its guests, in display order.
struct SectionClients
{
    QString key;
    QList<Client*> clients;
};

// The key of the section that gathers the names that do not start with a letter.
inline const QString kSectionAutres = QStringLiteral("#");

// Every guest of the store, by last name (the store's order, which only
// decides between guests whose names compare equal).
QList<Client*> tousLesClients(const ObjectContext& context);

// The name a guest is filed and sorted under: the last name when it has at
// least one character (spaces count), else the first name; absent = empty.
QString nomTri(const Client& client);

// The search text, exactly as typed, is in the first name, else the last
// name, else the e-mail, else the phone, ignoring case (accents count).
bool correspondRecherche(const Client& client, const QString& recherche);
// The guests that match, in the given order; all of them for an empty text.
QList<Client*> clientsFiltres(const QList<Client*>& clients, const QString& recherche);

// The first user-perceived character of the trimmed sort name, upper-cased,
// when it begins with a letter of any script; "#" otherwise.
QString lettreSection(const Client& client);

// a's sort name comes before b's in the French collation, case ignored,
// accents significant.
bool ordreNomClient(const Client& a, const Client& b);

// The guests grouped by letter: the letters in code-point order, "#" last;
// within a letter, by sort name (ties keep the given order).
QList<SectionClients> sectionsClients(const QList<Client*>& clients);

// The text of the deletion confirmation, which says how many stays the guest
// leaves behind.
QString messageSuppression(const Client* clientToDelete);

// Deletes the guest and saves; the stays stay, unlinked. A failed save rolls
// the context back and shows kTitreSuppressionImpossible. True once saved.
bool supprimerClient(ObjectContext& context, Client& client);

// Asks "Supprimer ce client ?" and deletes the guest when the owner confirms.
// True when the guest was deleted.
bool demanderSuppression(ObjectContext& context, Client& client);

} // namespace repertoireclients

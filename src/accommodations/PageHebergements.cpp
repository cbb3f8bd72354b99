/*
 * Holds the page's state without any widget: reads go to the object context and the user defaults,
 * and the view learns of changes through signals. The choice is stored as an identifier and
 * resolved to a record again at each read, so a remembered identifier that no longer exists falls
 * back to the first accommodation. Edits go through enregistrer, which keeps them when the save
 * fails, while supprimerHebergement does its own save and rolls back. A deletion is asked for with
 * demanderSuppression, which checks the refusals, and carried out with supprimerHebergement, which
 * does not check them again.
 */
#include "accommodations/PageHebergements.h"

#include "documents/EtatDescriptifFichiers.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Console.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "rules/CleGite.h"
#include "rules/ReglagesFiscaux.h"

#include <QUuid>

#include <algorithm>

namespace {

// An absent identifier equals only another absent one.
bool memeIdentifiant(const QString& a, const QString& b)
{
    // Qt's == takes a null string and an empty one for equal, so the null case is settled first:
    // null against "" gives false here, null against null gives true.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

} // namespace

PageHebergements::PageHebergements(ObjectContext& context, GiteSelection& giteSelection, UserDefaults& defaults,
                                   QObject* parent)
    : QObject(parent), m_context(context), m_giteSelection(giteSelection), m_defaults(defaults)
{
    // The chips depend on names, orders and stay counts, all read from the context, so a change
    // there is relayed as a change of display.
    connect(&m_context, &ObjectContext::changed, this, &PageHebergements::affichageChanged);
}

QList<Settings*> PageHebergements::settingsList() const
{
    return m_context.fetch<Settings>(
        {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
}

QString PageHebergements::selectedGiteID() const
{
    // Null while nothing was ever stored, but "" once an accommodation without an identifier was
    // chosen.
    return m_defaults.string(kCleDernierGite).value_or(QString());
}

void PageHebergements::setSelectedGiteID(const QString& giteID)
{
    // Stored as a text even without an identifier, so that "" is remembered.
    m_defaults.setString(kCleDernierGite, giteID.isNull() ? QStringLiteral("") : giteID);
    Q_EMIT affichageChanged();
}

Settings* PageHebergements::giteAffiche() const
{
    const QList<Settings*> gites = settingsList();
    const QString choisi = selectedGiteID();
    for (Settings* g : gites) {
        // Without the null test, an accommodation lacking an identifier would match a remembered
        // "", since Qt compares the two as equal.
        if (!g->giteID().isNull() && g->giteID() == choisi)
            return g;
    }
    return gites.isEmpty() ? nullptr : gites.first();
}

bool PageHebergements::estAffiche(const Settings& gite) const
{
    // Compares identifiers, not pointers: if the shown accommodation has none, the chips of all
    // accommodations without one count as shown.
    const Settings* affiche = giteAffiche();
    return affiche && memeIdentifiant(affiche->giteID(), gite.giteID());
}

void PageHebergements::choisir(const Settings& gite)
{
    setSelectedGiteID(gite.giteID());
}

void PageHebergements::verifierHebergementAffiche()
{
    const QList<Settings*> gites = settingsList();
    // With no accommodation there is nothing to fall back on, and the remembered choice is left as
    // it is.
    if (gites.isEmpty())
        return;
    const QString choisi = selectedGiteID();
    const bool trouve = std::any_of(gites.begin(), gites.end(),
                                    [&](const Settings* g) { return !g->giteID().isNull() && g->giteID() == choisi; });
    // Writes only when the choice names nothing, so a valid one causes no affichageChanged. If the
    // first accommodation has no identifier, "" is stored and giteAffiche still ends on the first
    // one.
    if (!trouve)
        setSelectedGiteID(gites.first()->giteID());
}

int PageHebergements::ComptesSejours::pour(const Settings& gite) const
{
    const QString id = gite.giteID();
    // An identifier without any stay is not in the hash, and value then gives 0.
    return id.isNull() ? m_sansID : m_parID.value(id);
}

PageHebergements::ComptesSejours PageHebergements::comptesSejours() const
{
    // Read at each redraw of the chips: counted again only once a record changed.
    static GenerationCache<int, ComptesSejours> cache;
    // One table holds the counts of all accommodations, hence the constant key 0; being static,
    // the cache is shared by all instances of the page.
    return cache.get(m_context, 0, [this] {
        ComptesSejours comptes;
        for (const Reservation* r : m_context.fetch<Reservation>()) {
            const QString id = r->giteID();
            // Stays without an identifier are counted apart, because in the hash a null key would
            // merge with "".
            if (id.isNull())
                ++comptes.m_sansID;
            else
                ++comptes.m_parID[id];
        }
        return comptes;
    });
}

int PageHebergements::reservationsDuGite(const Settings& gite) const
{
    return comptesSejours().pour(gite);
}

bool PageHebergements::enregistrer()
{
    if (!m_context.hasChanges())
        return true;
    QString erreur;
    if (m_context.save(&erreur))
        return true;
    console::print(QStringLiteral("Tavronik : enregistrement impossible : ") + erreur);
    definirMessage(kMessageEchecEnregistrement + erreur);
    return false;
}

void PageHebergements::definirMessage(const QString& texte)
{
    m_message = texte;
    Q_EMIT messageChanged();
}

void PageHebergements::effacerMessage()
{
    // Nothing is signalled when no message was set, so a repeated call is harmless to listeners.
    if (!m_message)
        return;
    m_message.reset();
    Q_EMIT messageChanged();
}

std::optional<QString> PageHebergements::refusSuppression(const Settings& gite) const
{
    // Tested before the stays: the last accommodation is refused even when it is empty.
    if (settingsList().size() <= 1)
        return QStringLiteral("Il faut conserver au moins un hébergement.");
    const int n = reservationsDuGite(gite);
    // The noun follows the count: 1 gives "1 réservation", 3 gives "3 réservations".
    if (n >= 1)
        return QStringLiteral("« ") + gite.nomAffiche() + QStringLiteral(" » contient ") + QString::number(n) +
               QStringLiteral(" réservation") + (n != 1 ? QStringLiteral("s") : QString()) +
               QStringLiteral(". Supprimez ou déplacez d'abord ces réservations avant de supprimer "
                              "l'hébergement.");
    return std::nullopt;
}

void PageHebergements::demanderSuppression(Settings* gite)
{
    if (!gite)
        return;
    // A refusal leaves giteASupprimer as it was; only an accepted request replaces it.
    if (const std::optional<QString> refus = refusSuppression(*gite)) {
        definirMessage(*refus);
        return;
    }
    m_giteASupprimer = gite;
}

QString PageHebergements::texteConfirmationSuppression(const Settings& gite, qsizetype factures)
{
    QString texte = QStringLiteral("« ") + gite.nomAffiche() +
                    QStringLiteral(" » sera supprimé définitivement. Cette action est irréversible.");
    // The invoices stay, without their accommodation: the owner knows how many.
    if (factures == 1)
        texte += QStringLiteral("\n\n1 facture fait référence à cet hébergement : elle sera conservée, sans "
                                "hébergement associé.");
    else if (factures > 1)
        texte += QStringLiteral("\n\n%1 factures font référence à cet hébergement : elles seront conservées, sans "
                                "hébergement associé.")
                     .arg(factures);
    return texte;
}

bool PageHebergements::supprimerHebergement(Settings* gite)
{
    // A record that belongs to no context is refused as well, without a message.
    if (!gite || !gite->context())
        return false;
    // Copied before the deletion, since the record is not read after it and the cleaning below
    // needs the identifier. An absent one becomes "".
    const QString id = gite->giteID().isNull() ? QStringLiteral("") : gite->giteID();
    m_context.deleteObject(gite);
    QString erreur;
    if (!m_context.save(&erreur)) {
        // Takes back the pending deletion, so that the accommodation is still there after the
        // error. The settings below are reached only once the save has succeeded.
        m_context.rollback();
        definirMessage(QStringLiteral("La suppression a échoué : ") + erreur);
        return false;
    }

    // The readers of these keys trim the identifier: the key removed must be
    // the one they used, or a trimmed twin would outlive the accommodation.
    const QString cle = clegite::cleGite(id);
    UserDefaults& reglages = UserDefaults::standard();
    // The empty first argument writes nothing; the second lists the keys to remove. For the key
    // "A1" these are "tva_assujetti_A1" and "tva_rate_A1".
    reglages.setValues({}, {QStringLiteral("tva_assujetti_") + cle, QStringLiteral("tva_rate_") + cle});
    etatdescriptiffichiers::supprimerDescriptif(cle);
    reglages.setValues({}, reglagesfiscaux::clesFiscalesGite(cle));

    // The main window must not keep filtering on an accommodation that is gone; any other
    // selection there is left alone.
    if (m_giteSelection.selectedID() == id)
        m_giteSelection.setSelectedID(GiteSelection::kTous);

    QString suivant;
    for (const Settings* g : settingsList()) {
        // The null test comes first because null equals "" for Qt: after deleting an accommodation
        // without an identifier, another one without would otherwise be passed over.
        if (g->giteID().isNull() || g->giteID() != id) {
            suivant = g->giteID();
            break;
        }
    }
    // If no accommodation was found, suivant is still null and is stored as "". The call also
    // emits affichageChanged.
    setSelectedGiteID(suivant);
    return true;
}

QStringList PageHebergements::nomsExistants() const
{
    QStringList noms;
    for (const Settings* g : settingsList())
        noms.append(g->nomAffiche());
    return noms;
}

Settings* PageHebergements::ajouterHebergement(const QString& nom, const QString& colorKey)
{
    const QList<Settings*> gites = settingsList();
    int ordre = 1;
    if (!gites.isEmpty()) {
        // Starts from a real order rather than 0, so the maximum is right even if all orders are
        // negative. Orders 1, 2 and 5 give 6; 32767 gives 32767 again.
        int plusGrand = gites.first()->sortOrder();
        for (const Settings* g : gites)
            plusGrand = std::max(plusGrand, g->sortOrder());
        // sortOrder has 16 bits: at the limit the new one shares the last
        // order and still comes last, being the newest record.
        ordre = std::min(plusGrand + 1, 32767);
    }

    Settings* gite = m_context.insert<Settings>();
    gite->setGiteID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    gite->setGiteName(nom);
    gite->setMaxCapacity(2);
    gite->setSortOrder(ordre);
    gite->setColorKey(colorKey);
    gite->setDepositReturnDays(15);
    // On a failure the message is set and the new record stays in the context; it is selected and
    // returned all the same.
    enregistrer();
    setSelectedGiteID(gite->giteID());
    return gite;
}

void PageHebergements::signalerChangementPays()
{
    // Incremented before the signal, so that a slot reading paysVersion already sees the new
    // number.
    ++m_paysVersion;
    Q_EMIT paysChanged();
}

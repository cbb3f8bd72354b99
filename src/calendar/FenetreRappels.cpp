/*
 * Keeps the rows of the stays the owner still has to check for payment, and acts on them: marking
 * a stay paid or preparing a reminder mail. recalculer() selects the stays and stores bare rows;
 * their texts are built by ligne() the first time a row is read, with the day kept from that
 * selection. Saves of the context trigger a new selection only when they can alter the rows. Stays
 * marked paid are held in a set of identifiers that the selection skips, so their rows go before
 * the save is attempted.
 */
#include "calendar/FenetreRappels.h"

#include "calendar/SejoursAVerifier.h"
#include "calendar/TextesCalendrier.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/Espaces.h"
#include "platform/LocalDay.h"
#include "platform/ObjectContext.h"
#include "rules/CachePays.h"
#include "rules/DatesFrancaises.h"
#include "rules/RegleSejour.h"
#include "rules/TexteMontant.h"

#include <algorithm>
#include <optional>

namespace {

// Today as the rows read it, taken once for all of them: a local time made
// for each stay of a store of years shows in every save.
struct Aujourdhui
{
    QDate jour;
    std::optional<qint64> debut; // the start of the day, as an instant
};

Aujourdhui aujourdhui()
{
    const QDate jour = appclock::now().toLocalTime().date();
    // startOfDay() gives the first moment that exists when a clock change skips midnight. Without
    // a valid start, no stay counts as arrived before today.
    const QDateTime debut = jour.startOfDay();
    return {jour, debut.isValid() ? std::optional<qint64>(debut.toMSecsSinceEpoch()) : std::nullopt};
}

bool avantAujourdhui(const Reservation& sejour, const Aujourdhui& a)
{
    // Compares instants, which spares a local time per stay. An arrival exactly at the start of
    // today is not before today, and a stay without an arrival date never is.
    const qint64 arrivee = sejour.startInstant();
    return arrivee != ManagedObject::kNoInstant && a.debut && arrivee < *a.debut;
}

QString libelle(const Reservation& sejour, const Aujourdhui& a)
{
    const qint64 arrivee = sejour.startInstant();
    if (arrivee == ManagedObject::kNoInstant)
        return QStringLiteral("sans date");
    const QDate jour = localday::localDate(arrivee);
    if (jour == a.jour)
        return QStringLiteral("arrivée aujourd'hui");
    if (jour == a.jour.addDays(1))
        return QStringLiteral("arrivée demain");
    const QString date = datesfrancaises::jourMois(jour);
    if (avantAujourdhui(sejour, a)) {
        const qint64 depart = sejour.endInstant();
        // A departure today still counts as in progress: on 10 July, a stay from the 8th to the
        // 10th is "en cours", while one that left on the 9th is "passé".
        if (depart != ManagedObject::kNoInstant && (!a.debut || depart >= *a.debut))
            return QStringLiteral("séjour en cours (arrivée le ") + date + QStringLiteral(")");
        return QStringLiteral("séjour passé (arrivée le ") + date + QStringLiteral(")");
    }
    return QStringLiteral("arrivée le ") + date;
}

} // namespace

FenetreRappels::FenetreRappels(ObjectContext& context, QObject* parent) : QObject(parent), m_context(context)
{
    connect(&m_context, &ObjectContext::changed, this, [this] {
        // Only what the rows read: a note or a price grid saved elsewhere
        // leaves them as they are.
        static const QStringList kSejour{
            QStringLiteral("startDate"), QStringLiteral("endDate"),        QStringLiteral("totalPrice"),
            QStringLiteral("isPaid"),    QStringLiteral("montantAcompte"), QStringLiteral("dateAcompte"),
            QStringLiteral("status"),    QStringLiteral("source"),         QStringLiteral("guestName"),
            QStringLiteral("email"),     QStringLiteral("giteID"),         QStringLiteral("client"),
            QStringLiteral("clientID")};
        static const QStringList kClient{QStringLiteral("firstName"), QStringLiteral("lastName"),
                                         QStringLiteral("email")};
        static const QStringList kGite{QStringLiteral("giteID"), QStringLiteral("giteName"),
                                       QStringLiteral("sortOrder")};
        const SaveNotification* save = m_context.currentSave();
        // A change signalled without a current save passes both tests and recomputes, since
        // nothing tells what it touched.
        if (save && !save->affects(Reservation::entityName(), kSejour) &&
            !save->affects(Client::entityName(), kClient) && !save->affects(Settings::entityName(), kGite))
            return;
        if (save && inchangeesApres(*save))
            return;
        recalculer();
    });
    recalculer();
}

void FenetreRappels::recalculer()
{
    // Kept in the owner's order, because giteDe() returns the first match of this list.
    m_gites = m_context.fetch<Settings>(
        {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
    // The store's order first, as the fetch of every stay by arrival gives it;
    // the selection then sorts by arrival, stable.
    const QList<Reservation*> sejours = sejoursaverifier::sejoursAVerifier(m_context.fetch<Reservation>());
    m_lignes.clear();
    const Aujourdhui a = aujourdhui();
    // The day of this selection is kept for the texts built later, so that all rows speak of the
    // same day, and for inchangeesApres(), which compares it with the current one.
    m_jour = a.jour;
    m_debutJour = a.debut;
    for (Reservation* r : sejours) {
        const ObjectID id = r->objectID();
        if (m_reglees.contains(id))
            continue;
        LigneRappel ligne;
        ligne.sejour = r;
        ligne.id = id;
        m_lignes.append(ligne);
    }
    // One flag per row, all cleared: the two lists must keep the same length, as ligne() uses one
    // index for both.
    m_avecTextes.assign(size_t(m_lignes.size()), false);
    Q_EMIT lignesChangees();
}

// k must be an index of the current rows. The reference holds until the next recalculer(), which
// clears the list.
const LigneRappel& FenetreRappels::ligne(qsizetype k) const
{
    LigneRappel& ligne = m_lignes[k];
    if (m_avecTextes[size_t(k)])
        return ligne;
    m_avecTextes[size_t(k)] = true;
    const Reservation& r = *ligne.sejour;
    const Aujourdhui a{m_jour, m_debutJour};
    const Settings* gite = giteDe(r, m_gites);
    ligne.nomSalutation = nomSalutation(r);
    ligne.detail = (gite ? gite->nomAffiche() : QStringLiteral("—")) + QStringLiteral(" · ") + libelle(r, a);
    ligne.arriveeAvantAujourdhui = avantAujourdhui(r, a);
    ligne.montant = montantDu(r);
    ligne.adresseEmail = adresseEmail(r);
    ligne.aideRelancer = ligne.adresseEmail.isEmpty() ? QStringLiteral("Aucune adresse e-mail pour ce client.")
                                                      : QStringLiteral("Préparer un e-mail de rappel au client.");
    return ligne;
}

const QList<LigneRappel>& FenetreRappels::lignes() const
{
    // Builds the texts still missing, so the whole list can be read directly.
    for (qsizetype k = 0; k < m_lignes.size(); ++k)
        ligne(k);
    return m_lignes;
}

bool FenetreRappels::inchangeesApres(const SaveNotification& save) const
{
    // The day's wording and the horizon move with the day.
    if (aujourdhui().jour != m_jour)
        return false;
    const QString sejour = Reservation::entityName();
    auto autreQueSejour = [&](const QList<SavedObject>& objets) {
        // An object of another type, or none at all, forces a recalculation here; this is what
        // makes the cast to Reservation further down valid.
        return std::any_of(objets.cbegin(), objets.cend(),
                           [&](const SavedObject& o) { return o.entityName != sejour || !o.object; });
    };
    // Guests and accommodations are read by many lines: those saves compute
    // them all again, as records that come or go do.
    if (!save.inserted.isEmpty() || !save.deleted.isEmpty() || autreQueSejour(save.updated))
        return false;
    for (const SavedObject& o : save.updated) {
        for (const LigneRappel& l : m_lignes) {
            if (l.id == o.id)
                return false;
        }
        // The stay has no row, so it matters only if the selection would now take it, for instance
        // after a change of price or dates. Running the selection on this one stay answers that
        // without fetching them all.
        if (!sejoursaverifier::sejoursAVerifier({static_cast<Reservation*>(o.object)}).isEmpty())
            return false;
    }
    return true;
}

bool FenetreRappels::marquerPaye(Reservation& sejour)
{
    const ObjectID id = sejour.objectID();
    // Hidden first, so the row disappears at once and a recalculation during the save cannot bring
    // it back.
    m_reglees.insert(id);
    recalculer();

    const QDateTime maintenant = appclock::now();
    sejour.setIsPaid(true);
    sejour.setDateReglement(maintenant);
    // A deposit date already recorded is the day it came in: kept.
    if (sejour.montantAcompte() > 0 && !sejour.dateAcompte().isValid())
        sejour.setDateAcompte(maintenant);
    // Only a stay with a balance gets a balance date; one settled entirely by its deposit has none
    // set here.
    if (sejour.montantSolde() > 0)
        sejour.setDateSolde(maintenant);
    QString erreur;
    if (m_context.save(&erreur))
        return true;
    // The stay is not paid in the store: its row comes back with the alert,
    // or the owner would believe it settled until the window opens again.
    // The rollback redraws the rows.
    m_reglees.remove(id);
    m_context.rollback();
    alerts::inform(textescalendrier::kTitreEnregistrementImpossible, erreur);
    return false;
}

bool FenetreRappels::relancer(Reservation& sejour)
{
    if (adresseEmail(sejour).isEmpty())
        return false;
    return maildraft::ouvrir(brouillonRelance(sejour, giteDe(sejour, m_gites)));
}

bool FenetreRappels::arriveeAvantAujourdhui(const Reservation& sejour)
{
    // Reads the current day at each call, whereas the rows keep the day of their last selection.
    return avantAujourdhui(sejour, aujourdhui());
}

QString FenetreRappels::libelleArrivee(const Reservation& sejour)
{
    return libelle(sejour, aujourdhui());
}

QString FenetreRappels::adresseEmail(const Reservation& sejour)
{
    const Client* client = sejour.client();
    // A client's address that is set, even empty, wins over the stay's; only a null one falls back
    // to it.
    const QString adresse = client && !client->email().isNull() ? client->email() : sejour.email();
    return espaces::sansEspacesAuxBords(adresse);
}

QString FenetreRappels::periodeSejour(const Reservation& sejour)
{
    const QDateTime arrivee = sejour.startDate();
    const QDateTime depart = sejour.endDate();
    if (!arrivee.isValid() || !depart.isValid())
        return {};
    // The leading space lets brouillonRelance() append this straight after the accommodation name.
    // With a date missing the result is empty, and the sentence closes right after the name.
    return QStringLiteral(" du ") + datesfrancaises::longue(arrivee) + QStringLiteral(" au ") +
           datesfrancaises::longue(depart);
}

QString FenetreRappels::nomSalutation(const Reservation& sejour)
{
    return reglesejour::nomAffichageClient(sejour);
}

QString FenetreRappels::montantDu(const Reservation& sejour)
{
    // The currency follows the country of the stay's accommodation, so two rows may show different
    // ones.
    return textemontant::formaterMontantDevise(cachepays::paysDuGite(sejour.giteID()).devise(), 2,
                                               reglesejour::resteAPercevoir(sejour));
}

maildraft::Brouillon FenetreRappels::brouillonRelance(const Reservation& sejour, const Settings* gite)
{
    // The name as the owner typed it, untrimmed, as in the other mails.
    const QString nomGite = gite && !gite->giteName().isNull() ? gite->giteName() : QStringLiteral("notre hébergement");
    // Without an accommodation the mail ends after "Cordialement," with no name.
    const QString signataire = gite ? gite->ownerName() : QString();
    maildraft::Brouillon brouillon;
    brouillon.destinataire = adresseEmail(sejour);
    brouillon.sujet = QStringLiteral("Règlement de votre séjour – ") + nomGite;
    brouillon.corps = QStringLiteral("Bonjour ") + nomSalutation(sejour) + QStringLiteral(",\n\n") +
                      QStringLiteral("Sauf erreur de notre part, il reste ") + montantDu(sejour) +
                      QStringLiteral(" à régler pour votre séjour à ") + nomGite + periodeSejour(sejour) +
                      QStringLiteral(".\n\n") +
                      QStringLiteral("Si le règlement a déjà été effectué, merci de ne pas tenir compte de ce "
                                     "message.\n\n") +
                      QStringLiteral("Cordialement,\n") + signataire;
    return brouillon;
}

Settings* FenetreRappels::giteDe(const Reservation& sejour, const QList<Settings*>& gites)
{
    const QString id = sejour.giteID();
    for (Settings* g : gites) {
        // QString compares a null and an empty text as equal, so the null state is checked too: a
        // stay without an identifier does not match a record whose identifier is set but empty.
        if (g->giteID().isNull() == id.isNull() && g->giteID() == id)
            return g;
    }
    return nullptr;
}

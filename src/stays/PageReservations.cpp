/*
 * Keeps the reservations list in step with the store and the selected accommodation while reading
 * as little as it can. A change is handled either by lire, which reads everything again, or by
 * suivreChangement patching m_sejours; regrouper then builds the sections and emits listeChangee.
 * Out of view the work is deferred through two flags, m_perime for a full read and m_aRegrouper
 * for new sections only, which setEnVue or nouvelleVisite settles. Deleting a stay saves the
 * context first and removes the annex file last.
 */
#include "stays/PageReservations.h"

#include "documents/EtatDescriptifFichiers.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "stays/TextesReservations.h"

#include <utility>

PageReservations::PageReservations(ObjectContext& context, GiteSelection& giteSelection, QObject* parent)
    : QObject(parent), m_context(context), m_giteSelection(giteSelection)
{
    connect(&m_context, &ObjectContext::changed, this, &PageReservations::suivreChangement);
    connect(&m_giteSelection, &GiteSelection::selectedIDChanged, this, &PageReservations::rafraichir);
    rafraichir();
}

void PageReservations::rafraichir()
{
    if (!m_enVue) {
        m_perime = true;
        return;
    }
    lire();
    regrouper();
}

void PageReservations::suivreChangement()
{
    const SaveNotification* save = m_context.currentSave();
    // Patching is valid only if m_sejours matches the store as it was just before this save. A
    // stale list, another connection, or changes pending now or at the last read break that; a
    // save that touches Settings also affects the title and the index, which only lire rebuilds.
    if (!save || !m_suivable || m_perime || m_connexion != m_context.connectionName() || m_context.hasChanges() ||
        save->affects(Settings::entityName())) {
        rafraichir();
        return;
    }
    QSet<const Reservation*> ecrits;
    if (!listereservations::suivreSauvegarde(m_sejours, *save, m_giteSelection.selectedID(), ecrits)) {
        rafraichir();
        return;
    }
    if (ecrits.isEmpty())
        return;
    m_annees = listereservations::anneesDisponibles(m_sejours);
    // None means that a full read has not been announced yet, and it must stay none: a set would
    // claim that only those stays differ. Otherwise successive saves add up until regrouper
    // announces them.
    if (m_ecrits)
        m_ecrits->unite(ecrits);
    if (!m_enVue) {
        m_aRegrouper = true;
        return;
    }
    regrouper();
}

void PageReservations::setEnVue(bool enVue)
{
    m_enVue = enVue;
    if (!enVue)
        return;
    // m_enVue is already true here, so rafraichir reads at once instead of marking the page stale
    // again.
    if (std::exchange(m_perime, false))
        rafraichir();
    else if (m_aRegrouper)
        regrouper();
}

void PageReservations::nouvelleVisite()
{
    m_enVue = true;
    const bool relue = std::exchange(m_perime, false);
    if (relue)
        lire();
    const std::optional<int> annee = listereservations::anneeParDefaut(m_annees, appclock::now().date().year());
    // The day counts too: after midnight a stay can pass from upcoming to past although no record
    // changed.
    if (!relue && !m_aRegrouper && annee == m_annee && appclock::startOfToday() == m_jourSections)
        return;
    m_annee = annee;
    regrouper();
}

void PageReservations::lire()
{
    const QString selection = m_giteSelection.selectedID();
    m_sejours = listereservations::sejoursFiltres(m_context, selection);
    // A pending change may be undone before the next save, which then does
    // not name its stay.
    m_suivable = !m_context.hasChanges();
    m_connexion = m_context.connectionName();
    m_ecrits.reset();
    m_annees = listereservations::anneesDisponibles(m_sejours);
    const QList<Settings*> settings = m_context.fetch<Settings>();
    m_gites = listereservations::IndexGites(settings);
    m_afficherGite = listereservations::afficherGite(settings, selection);
    m_titre = listereservations::titreHebergement(settings, selection);
}

void PageReservations::regrouper()
{
    m_jourSections = appclock::startOfToday();
    m_sections = listereservations::sections(m_sejours, m_annee, m_jourSections);
    m_aRegrouper = false;
    Q_EMIT listeChangee();
    // Emptied only after the signal, so that its slots can read what the saves wrote. A change of
    // year that follows then announces an empty set: no stay was rewritten.
    m_ecrits = QSet<const Reservation*>();
}

void PageReservations::choisirAnnee(std::optional<int> annee)
{
    m_annee = annee;
    regrouper();
}

void PageReservations::choisirAnneeParDefaut()
{
    if (m_annee)
        return;
    const std::optional<int> annee = listereservations::anneeParDefaut(m_annees, appclock::now().date().year());
    if (annee)
        choisirAnnee(annee);
}

bool PageReservations::supprimerReservation(Reservation& reservation)
{
    if (!reservation.context())
        return false;
    // The key comes from the stay's identity, which the deletion keeps; taken
    // first all the same, so that nothing depends on reading a deleted record.
    const std::optional<QString> annexe = etatdescriptiffichiers::urlFige(reservation);
    m_context.deleteObject(&reservation);
    QString erreur;
    if (!m_context.save(&erreur)) {
        m_context.rollback();
        alerts::inform(textesreservations::kTitreSuppressionImpossible, erreur);
        return false;
    }
    // A rollback cannot restore a file, hence its removal only once the save has succeeded.
    etatdescriptiffichiers::supprimerFichierFige(annexe);
    return true;
}

bool PageReservations::demanderSuppression(Reservation& reservation)
{
    if (!reservation.context())
        return false;
    AlertRequest demande;
    demande.style = AlertRequest::Style::Warning;
    demande.title = QStringLiteral("Supprimer cette réservation ?");
    demande.text = QStringLiteral("Cette action est irréversible. Le client associé reste dans le répertoire.");
    demande.buttons = {{QStringLiteral("Annuler"), AlertRequest::Role::Cancel},
                       {QStringLiteral("Supprimer"), AlertRequest::Role::Destructive}};
    // The answer is compared with a position in `buttons`: 0 is "Annuler", 1 is "Supprimer", and
    // anything but 1 deletes nothing.
    if (alerts::presenter().showAlert(demande) != 1)
        return false;
    return supprimerReservation(reservation);
}

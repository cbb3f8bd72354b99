#pragma once

#include "stays/ListeReservations.h"

#include <QDateTime>
#include <QObject>
#include <QSet>

#include <optional>

class GiteSelection;
class ObjectContext;
class Reservation;
class Settings;

// The state and operations of the reservations page, without widgets: the
// year chosen, the stays of the active accommodation grouped in their sections
// and the header's texts. It fetches once per change of the store or of the
// selection; after a save it reads only the stays the save wrote, and a
// change of year only regroups what it already holds.
class PageReservations : public QObject
{
    Q_OBJECT
public:
    PageReservations(ObjectContext& context, GiteSelection& giteSelection, QObject* parent = nullptr);

    ObjectContext& context() const { return m_context; }

    // The filter's stays again from the store, then the sections. Out of
    // view, only noted: they are read when the page is back in view.
    void rafraichir();
    // Out of view (false), the page only notes what the saves wrote; back in
    // view (true), it groups the sections again when anything changed.
    void setEnVue(bool enVue);
    // The page back in view as a page just built: what changed meanwhile
    // read, no year chosen, then the default year (choisirAnneeParDefaut).
    // The sections are grouped again only when something differs.
    void nouvelleVisite();

    const QList<int>& anneesDisponibles() const { return m_annees; }
    // None: every year ("Toutes").
    std::optional<int> anneeSelectionnee() const { return m_annee; }
    void choisirAnnee(std::optional<int> annee);
    // When the page comes into view: with no year chosen, the current year
    // when offered, else the most recent one. A year already chosen stays,
    // even when the filter no longer offers it.
    void choisirAnneeParDefaut();

    // The filter keeps at least one stay, whatever the year (the page then
    // shows its list, possibly without any section, rather than the empty state).
    bool aDesReservations() const { return !m_sejours.isEmpty(); }
    const QList<listereservations::SectionReservations>& sections() const { return m_sections; }
    bool afficherGite() const { return m_afficherGite; }
    QString titreHebergement() const { return m_titre; }
    Settings* giteDe(const Reservation& reservation) const { return m_gites.giteDe(reservation); }
    const listereservations::IndexGites& gites() const { return m_gites; }
    // While listeChangee is told: the stays saves wrote since it was last
    // told, when that is all that may differ since (every other stay the
    // same, in its place or moved by the sections); none when anything may
    // differ (the store read again, a rollback, the accommodations).
    const std::optional<QSet<const Reservation*>>& ecritsDepuis() const { return m_ecrits; }

    // Deletes the stay and saves; its frozen annex file goes once the deletion
    // is saved. A failed save rolls the context back (the stay and its annex
    // stay) and shows kTitreSuppressionImpossible. True once deleted.
    bool supprimerReservation(Reservation& reservation);
    // Asks "Supprimer cette réservation ?", then deletes when confirmed.
    bool demanderSuppression(Reservation& reservation);

Q_SIGNALS:
    // The sections, years or header texts may have changed.
    void listeChangee();

private:
    void suivreChangement();
    void lire();
    void regrouper();

    ObjectContext& m_context;
    GiteSelection& m_giteSelection;
    std::optional<int> m_annee;
    QList<listereservations::SejourListe> m_sejours;
    QList<int> m_annees;
    QList<listereservations::SectionReservations> m_sections;
    listereservations::IndexGites m_gites;
    bool m_afficherGite = true;
    QString m_titre;
    QDateTime m_jourSections;
    bool m_enVue = true;
    bool m_perime = false;
    // The saves can be followed: the stays were read with no change pending,
    // in this context, and every save since was followed.
    bool m_suivable = false;
    QString m_connexion;
    // Saves followed out of view: the sections are grouped again once in view.
    bool m_aRegrouper = false;
    std::optional<QSet<const Reservation*>> m_ecrits;
};

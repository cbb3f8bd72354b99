#pragma once

// Private to the files of NewReservationForm.

#include "stays/form/NewReservationForm.h"

#include <array>
#include <utility>

// The form's texts are never null: an absent text of the stay is the empty
// text, which the save writes back as such.
inline QString texteNonNul(const QString& texte)
{
    return texte.isNull() ? QStringLiteral("") : texte;
}

// The change handlers: those a batch runs when it closes, in that order,
// then those of the amount fields losing the focus.
enum class NewReservationForm::Gestionnaire
{
    client,
    gite,
    arrivee,
    depart,
    adultes,
    mineurs,
    statut,
    source,
    saison,
    prixManuel,
    menage,
    taxeCollectee,
    taxeManuelle,
    acomptePaye,
    depot,
    modeDepot,
    focusMontant,
    focusMenage,
    focusAcompte,
    nombre
};

// The watched values at the start of a batch, to run the handlers of those
// that differ at its end.
struct NewReservationForm::Instantane
{
    Client* selectedClient;
    QString giteID;
    QDateTime startDate;
    QDateTime endDate;
    int nbAdultes;
    int nbMineurs;
    QString status;
    QString source;
    Saison saison;
    bool isPriceManual;
    double fraisMenage;
    bool taxeCollecteePlateforme;
    bool taxeManuelle;
    bool isAcomptePaye;
    double depotGarantie;
    QString depotMode;
};

// Handlers running, and those set off again meanwhile.
struct NewReservationForm::Relances
{
    std::array<bool, size_t(Gestionnaire::nombre)> enCours{};
    std::array<bool, size_t(Gestionnaire::nombre)> relance{};
};

// Every public operation runs inside one: the window hears changed() once,
// when the outermost operation is over, and the requests to open a sheet or
// close the form only then, when the form is consistent again.
class NewReservationForm::Operation
{
public:
    explicit Operation(NewReservationForm& f) : m_f(f) { ++m_f.m_profondeur; }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    ~Operation()
    {
        if (--m_f.m_profondeur > 0)
            return;
        const bool modifie = std::exchange(m_f.m_modifie, false);
        const bool nouvelleSource = std::exchange(m_f.m_demandeNouvelleSource, false);
        Reservation* const contrat = std::exchange(m_f.m_demandeContrat, nullptr);
        const bool facture = std::exchange(m_f.m_demandeFacture, false);
        const bool fermeture = std::exchange(m_f.m_demandeFermeture, false);
        if (modifie)
            Q_EMIT m_f.changed();
        if (nouvelleSource)
            Q_EMIT m_f.nouvelleSourceDemandee();
        if (contrat)
            Q_EMIT m_f.contratDemande(contrat);
        if (facture && m_f.m_etat.annexes.reservationPourFacture)
            Q_EMIT m_f.factureDemandee(m_f.m_etat.annexes.reservationPourFacture);
        if (fermeture)
            Q_EMIT m_f.fermetureDemandee();
    }

private:
    NewReservationForm& m_f;
};

// While a batch is open the watched members change without their handlers;
// when it closes, the handler of each member that ended different runs once.
class NewReservationForm::Lot
{
public:
    explicit Lot(NewReservationForm& f) : m_f(f), m_avant(f.instantane()) { ++m_f.m_lots; }
    ~Lot()
    {
        if (--m_f.m_lots == 0)
            m_f.gererDifferences(m_avant);
    }

private:
    NewReservationForm& m_f;
    Instantane m_avant;
};

#pragma once

// Private to the files of NewReservationForm.

#include "stays/form/NewReservationForm.h"

#include <array>
#include <utility>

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

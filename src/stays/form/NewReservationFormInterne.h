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

// The change handlers and when they run: at once when their member is set
// (declencher), again after they return when set off meanwhile, and at the
// end of a batch for each watched member that ended different.
class NewReservationForm::Reactions
{
public:
    explicit Reactions(NewReservationForm& f) : m_f(f) {}
    void declencher(Gestionnaire g);
    void executer(Gestionnaire g);
    Instantane instantane() const;
    void gererDifferences(const Instantane& avant);

    // Batches open.
    int lots = 0;

private:
    void gerer(Gestionnaire g);

    void clientChoisi();
    void giteChoisi();
    void dateArriveeModifiee();
    void dateDepartModifiee();
    void adultesModifies();
    void mineursModifies();
    void statutModifie();
    void sourceChoisie();
    void menageSaisi(double nouveau);
    void acomptePayeModifie(bool nouveau);
    void depotSaisi(double nouveau);
    void modeDepotSaisi(const QString& nouveau);

    NewReservationForm& m_f;
    // Handlers running, and those set off again meanwhile.
    std::array<bool, size_t(Gestionnaire::nombre)> m_enCours{};
    std::array<bool, size_t(Gestionnaire::nombre)> m_relance{};
};

// While a batch is open the watched members change without their handlers;
// when it closes, the handler of each member that ended different runs once.
class NewReservationForm::Lot
{
public:
    explicit Lot(NewReservationForm& f) : m_f(f), m_avant(f.m_reactions->instantane()) { ++m_f.m_reactions->lots; }
    ~Lot()
    {
        if (--m_f.m_reactions->lots == 0)
            m_f.m_reactions->gererDifferences(m_avant);
    }

private:
    NewReservationForm& m_f;
    Instantane m_avant;
};

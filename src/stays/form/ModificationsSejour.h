#pragma once

#include "stays/form/EtatSejour.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class Client;

// The setters of the reservation form's members, one class per group of
// EtatSejour. A setter changes its member only to a different value (a null
// text becomes the empty text, an invalid date changes nothing), tells the
// form that something changed and then sets off the member's change handler
// through the form's one entry point, Declencheur::declencher; each setter
// runs inside one operation of the form. The handlers themselves belong to
// the form: here is only which member sets off which.
namespace modificationssejour {

// The change handlers: those a batch runs when it closes, in that order,
// then those of the amount fields losing the focus.
enum class Gestionnaire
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

// What the setters go through: the form.
class Declencheur
{
public:
    // Around each setter: the window hears of the changes once the
    // outermost operation is over.
    virtual void ouvrirOperation() = 0;
    virtual void fermerOperation() = 0;
    virtual void marquerModifie() = 0;
    // Runs the handler now, or when the batch open closes.
    virtual void declencher(Gestionnaire g) = 0;

protected:
    ~Declencheur() = default;
};

// One operation of the form, for as long as it lives: every public
// operation of the form and every setter runs inside one.
class Operation
{
public:
    explicit Operation(Declencheur& d) : m_d(d) { m_d.ouvrirOperation(); }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    ~Operation() { m_d.fermerOperation(); }

private:
    Declencheur& m_d;
};

// The form's texts are never null: an absent text of the stay is the empty
// text, which the save writes back as such.
QString texteNonNul(const QString& texte);

class Voyageur
{
public:
    Voyageur(clientsejour::Voyageur& v, Declencheur& d) : m_v(v), m_d(d) {}
    void setSelectedClient(Client* client); // handler: client
    void setGuestName(const QString& v);
    void setPhone(const QString& v);
    void setEmail(const QString& v);
    void setAdresseClient(const QString& v);

private:
    clientsejour::Voyageur& m_v;
    Declencheur& m_d;
};

class Sejour
{
public:
    Sejour(etatsejour::Sejour& s, Declencheur& d) : m_s(s), m_d(d) {}
    void setGiteID(const QString& v);      // handler: gite
    void setStartDate(const QDateTime& v); // handler: arrivee
    void setEndDate(const QDateTime& v);   // handler: depart
    // A date picker without time: the day chosen, at the time of day the date held.
    void choisirJourArrivee(const QDate& jour);
    void choisirJourDepart(const QDate& jour);
    void setHasNoDates(bool v);
    void setHideFromCalendar(bool v);
    void setNbAdultes(int v); // handler: adultes
    void setNbMineurs(int v); // handler: mineurs
    // A count typed in its field; a text that is no number changes nothing.
    void saisirNbAdultes(const QString& texte);
    void saisirNbMineurs(const QString& texte);
    void setSaison(Saison v);         // handler: saison
    void setStatus(const QString& v); // handler: statut
    void setSource(const QString& v); // handler: source

private:
    etatsejour::Sejour& m_s;
    Declencheur& m_d;
};

class Tarif
{
public:
    Tarif(etatsejour::Tarif& t, Declencheur& d) : m_t(t), m_d(d) {}
    void setTotalPrice(double v);
    void setIsPriceManual(bool v); // handler when it becomes false: prixManuel
    void setFraisMenage(double v); // handler: menage
    void setMenageModifié(bool v);
    void setTaxeSejour(double v);
    // Handler when it becomes false with its box shown (the platform does
    // not collect the tax): taxeManuelle.
    void setTaxeManuelle(bool v);
    void setTaxeCollecteePlateforme(bool v); // handler: taxeCollectee
    void setDepotGarantie(double v);         // handler: depot
    void setDepotMode(const QString& v);     // handler: modeDepot
    void setDepotModifié(bool v);

private:
    etatsejour::Tarif& m_t;
    Declencheur& m_d;
};

class Reglements
{
public:
    Reglements(etatsejour::Reglements& r, Declencheur& d) : m_r(r), m_d(d) {}
    void setMontantAcompte(double v);
    void setIsAcomptePaye(bool v); // handler: acomptePaye
    void setDateAcompte(const QDateTime& v);
    void choisirJourAcompte(const QDate& jour);
    void setIsPaid(bool v);
    void setDateSolde(const QDateTime& v);
    void choisirJourSolde(const QDate& jour);
    void setPaymentMethod(const QString& v);

private:
    etatsejour::Reglements& m_r;
    Declencheur& m_d;
};

class Annexes
{
public:
    Annexes(etatsejour::Annexes& a, Declencheur& d) : m_a(a), m_d(d) {}
    void setNotes(const QString& v);
    void setShowContractBanner(bool v);

private:
    etatsejour::Annexes& m_a;
    Declencheur& m_d;
};

} // namespace modificationssejour

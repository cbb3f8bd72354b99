/*
 * Every setter here ends in the changer template, which compares, assigns, marks the form as
 * modified and then hands the member's handler, if it has one, to the Declencheur. Text setters
 * turn null into empty before the comparison, date setters drop an invalid date, and the day
 * pickers and typed counts convert their input and then call the plain setter. The classes own
 * nothing: they write straight into the state they refer to, which must outlive them, as must the
 * form.
 */
#include "stays/form/ModificationsSejour.h"

#include "stays/form/DatesSejour.h"
#include "stays/form/FormateurMontants.h"

#include <optional>

namespace modificationssejour {

namespace {

// Gives the member a different value inside one operation of the form,
// tells the form, then sets off the member's change handler, if any.
template <class T, class V>
void changer(Declencheur& d, T& membre, const V& valeur, std::optional<Gestionnaire> g = std::nullopt)
{
    // Opened before the comparison, so the early return closes it too. It also spans the handler:
    // setters called from there nest inside it, and the window hears of the whole chain once.
    Operation op(d);
    if (membre == valeur)
        return;
    // The value is stored before the handler is set off, because declencher may run it at once and
    // it has to read the new value.
    membre = valeur;
    d.marquerModifie();
    if (g)
        d.declencher(*g);
}

} // namespace

QString texteNonNul(const QString& texte)
{
    // Gives an empty text for which isNull() is false; any other text passes through unchanged.
    return texte.isNull() ? QStringLiteral("") : texte;
}

// --- Guest ---

void Voyageur::setSelectedClient(Client* client)
{
    // Guests are compared by pointer, so choosing the same guest again sets off nothing, while
    // going from a guest to null does run the handler.
    changer(m_d, m_v.selectedClient, client, Gestionnaire::client);
}

void Voyageur::setGuestName(const QString& v)
{
    changer(m_d, m_v.guestName, texteNonNul(v));
}

void Voyageur::setPhone(const QString& v)
{
    changer(m_d, m_v.phone, texteNonNul(v));
}

void Voyageur::setEmail(const QString& v)
{
    changer(m_d, m_v.email, texteNonNul(v));
}

void Voyageur::setAdresseClient(const QString& v)
{
    changer(m_d, m_v.adresseClient, texteNonNul(v));
}

// --- Accommodation, dates, occupants, status, source ---

void Sejour::setGiteID(const QString& v)
{
    changer(m_d, m_s.giteID, texteNonNul(v), Gestionnaire::gite);
}

void Sejour::setStartDate(const QDateTime& v)
{
    // Returns before changer, so an invalid date opens no operation and leaves the date held as it
    // was.
    if (!v.isValid())
        return;
    changer(m_d, m_s.startDate, v, Gestionnaire::arrivee);
}

void Sejour::setEndDate(const QDateTime& v)
{
    if (!v.isValid())
        return;
    changer(m_d, m_s.endDate, v, Gestionnaire::depart);
}

void Sejour::choisirJourArrivee(const QDate& jour)
{
    // Goes through the setter to keep its checks and its handler. With an arrival on 3 May at
    // 16:00, choosing 5 May stores 5 May at 16:00 and sets off arrivee.
    setStartDate(datessejour::avecJour(m_s.startDate, jour));
}

void Sejour::choisirJourDepart(const QDate& jour)
{
    setEndDate(datessejour::avecJour(m_s.endDate, jour));
}

void Sejour::setHasNoDates(bool v)
{
    changer(m_d, m_s.hasNoDates, v);
}

void Sejour::setHideFromCalendar(bool v)
{
    changer(m_d, m_s.hideFromCalendar, v);
}

void Sejour::setNbAdultes(int v)
{
    changer(m_d, m_s.nbAdultes, v, Gestionnaire::adultes);
}

void Sejour::setNbMineurs(int v)
{
    changer(m_d, m_s.nbMineurs, v, Gestionnaire::mineurs);
}

void Sejour::saisirNbAdultes(const QString& texte)
{
    // Covers the reading of the text as well; the setter's own operation then nests inside this
    // one.
    Operation op(m_d);
    if (const std::optional<int> n = formateurmontants::lireEntierSaisi(texte))
        setNbAdultes(*n);
}

void Sejour::saisirNbMineurs(const QString& texte)
{
    Operation op(m_d);
    if (const std::optional<int> n = formateurmontants::lireEntierSaisi(texte))
        setNbMineurs(*n);
}

void Sejour::setSaison(Saison v)
{
    changer(m_d, m_s.saison, v, Gestionnaire::saison);
}

void Sejour::setStatus(const QString& v)
{
    changer(m_d, m_s.status, texteNonNul(v), Gestionnaire::statut);
}

void Sejour::setSource(const QString& v)
{
    changer(m_d, m_s.source, texteNonNul(v), Gestionnaire::source);
}

// --- Amounts ---

void Tarif::setTotalPrice(double v)
{
    // Amounts are compared exactly, so a difference smaller than a cent still counts as a change.
    changer(m_d, m_t.totalPrice, v);
}

void Tarif::setIsPriceManual(bool v)
{
    // Only the way back to an automatic price has a handler. Going from true to false sets off
    // prixManuel, going from false to true only marks the form, and false over false stops in
    // changer.
    changer(m_d, m_t.isPriceManual, v, v ? std::nullopt : std::optional(Gestionnaire::prixManuel));
}

void Tarif::setFraisMenage(double v)
{
    changer(m_d, m_t.fraisMenage, v, Gestionnaire::menage);
}

void Tarif::setMenageModifié(bool v)
{
    changer(m_d, m_t.menageModifié, v);
}

void Tarif::setTaxeSejour(double v)
{
    changer(m_d, m_t.taxeSejour, v);
}

// The collection flag is read as it stands at the call, so the order matters to a caller that
// changes both. If taxeCollecteePlateforme is already true, going from manual to automatic sets
// off nothing.
void Tarif::setTaxeManuelle(bool v)
{
    // The handler belongs to the manual box, which is there only while the
    // platform does not collect the tax.
    const bool boite = !v && !m_t.taxeCollecteePlateforme;
    changer(m_d, m_t.taxeManuelle, v, boite ? std::optional(Gestionnaire::taxeManuelle) : std::nullopt);
}

void Tarif::setTaxeCollecteePlateforme(bool v)
{
    // The handler runs in both directions, when the platform starts collecting the tax and when it
    // stops.
    changer(m_d, m_t.taxeCollecteePlateforme, v, Gestionnaire::taxeCollectee);
}

void Tarif::setDepotGarantie(double v)
{
    changer(m_d, m_t.depotGarantie, v, Gestionnaire::depot);
}

void Tarif::setDepotMode(const QString& v)
{
    changer(m_d, m_t.depotMode, texteNonNul(v), Gestionnaire::modeDepot);
}

void Tarif::setDepotModifié(bool v)
{
    changer(m_d, m_t.depotModifié, v);
}

// --- Payments ---

void Reglements::setMontantAcompte(double v)
{
    // Stores the amount as given and has no handler; the form calls plafonnerAcompte itself when
    // the field is validated.
    changer(m_d, m_r.montantAcompte, v);
}

void Reglements::setIsAcomptePaye(bool v)
{
    changer(m_d, m_r.isAcomptePaye, v, Gestionnaire::acomptePaye);
}

void Reglements::setDateAcompte(const QDateTime& v)
{
    if (!v.isValid())
        return;
    changer(m_d, m_r.dateAcompte, v);
}

void Reglements::choisirJourAcompte(const QDate& jour)
{
    setDateAcompte(datessejour::avecJour(m_r.dateAcompte, jour));
}

void Reglements::setIsPaid(bool v)
{
    changer(m_d, m_r.isPaid, v);
}

void Reglements::setDateSolde(const QDateTime& v)
{
    if (!v.isValid())
        return;
    changer(m_d, m_r.dateSolde, v);
}

void Reglements::choisirJourSolde(const QDate& jour)
{
    setDateSolde(datessejour::avecJour(m_r.dateSolde, jour));
}

void Reglements::setPaymentMethod(const QString& v)
{
    changer(m_d, m_r.paymentMethod, texteNonNul(v));
}

// --- Notes ---

void Annexes::setNotes(const QString& v)
{
    changer(m_d, m_a.notes, texteNonNul(v));
}

void Annexes::setShowContractBanner(bool v)
{
    changer(m_d, m_a.showContractBanner, v);
}

} // namespace modificationssejour

/*
 * Converts a stored stay into the form's values and back, and holds the checks meant to come
 * before a save. The stored total includes the taxes while the form works on a price without them:
 * lire subtracts them and ecrire stores the total summed from the amounts. ecrire applies none of
 * the rules of refus, so the caller has to ask refus first.
 */
#include "stays/form/EnregistrementSejour.h"

#include "model/ModesReglement.h"
#include "model/Reservation.h"
#include "model/SourcesReservation.h"
#include "rules/ModesDepotGarantie.h"
#include "rules/RegleSejour.h"
#include "rules/TexteMontant.h"

#include <algorithm>

namespace enregistrementsejour {
namespace {

// A margin below half a cent: a deposit typed to the cent over a computed
// price is not refused for the crumbs of a floating-point sum.
constexpr double kMargeAcompte = 0.004;

QString texteArgent(const Valeurs& v, double montant)
{
    return textemontant::formaterMontantDevise(v.codeDevise, 2, montant);
}

} // namespace

Valeurs lire(const Reservation& r, const QDateTime& maintenant)
{
    Valeurs v;
    montantssejour::Montants& m = v.montants;
    v.guestName = r.guestName();
    // A missing date is replaced by maintenant so that the form has a day to show; hasNoDates
    // below records that there was none.
    v.startDate = r.startDate().isValid() ? r.startDate() : maintenant;
    v.endDate = r.endDate().isValid() ? r.endDate() : maintenant;
    // The defaults replace only a null text; an empty one that is not null is kept as it is.
    v.status = r.status().isNull() ? kStatutConfirme : r.status();
    v.source = r.source().isNull() ? sourcesreservation::kNomDirect : r.source();
    v.phone = r.phone();
    v.email = r.email();
    m.taxeSejour = r.taxeSejour();
    v.taxeManuelle = r.taxeSejourManuelle();
    v.taxeCollecteePlateforme = r.taxeCollecteePlateforme();
    v.nbAdultes = r.nbAdultes();
    v.nbMineurs = r.nbMineurs();
    v.fraisMenage = r.cleaningFee();
    v.depotGarantie = r.securityDeposit();
    const QString mode = r.depositMode().trimmed();
    v.depotMode = mode.isEmpty() ? modesdepotgarantie::kDepotNonPrecise : mode;
    // The stored total is the grand total: take the tourist tax and the
    // Québec taxes back out of it.
    const double avantTaxes = r.totalPrice() - r.taxeSejour() - reglesejour::taxesQuébecIncluses(r);
    m.prix = avantTaxes < 0 ? 0 : avantTaxes;
    m.soldePaye = r.isPaid();
    v.notes = r.notes();
    v.giteID = r.giteID();
    v.paymentMethod = r.paymentMethod().isNull() ? modesreglement::kNonRenseigne : r.paymentMethod();
    v.hideFromCalendar = r.hideFromCalendar();
    // Tests the stored arrival, as v.startDate is already filled in by now. The arrival alone
    // decides, even if a departure is stored.
    v.hasNoDates = !r.startDate().isValid();
    v.dateReglement = r.dateReglement().isValid() ? r.dateReglement() : maintenant;
    m.acompte = r.montantAcompte();
    v.dateAcompte = r.dateAcompte().isValid() ? r.dateAcompte() : maintenant;
    // No separate flag is read for a paid deposit: a positive amount with a date means paid, which
    // is why ecrire stores that date only for a paid deposit.
    m.acomptePaye = r.montantAcompte() > 0 && r.dateAcompte().isValid();
    v.dateSolde = r.dateSolde().isValid() ? r.dateSolde() : maintenant;
    const QString saison = r.saison();
    v.saison = saison == QLatin1String("basse")   ? Saison::basse
               : saison == QLatin1String("haute") ? Saison::haute
                                                  : Saison::moyenne;
    // A stay stored without a season counts as priced by hand, so the grid does not replace its
    // amount with one for the middle season assumed above.
    v.isPriceManual = r.isPriceManual() || saison.isNull();
    return v;
}

// Rules are tested in order and the first one broken is returned, so the owner sees one message at
// a time.
std::optional<Refus> refus(const Valeurs& v)
{
    const montantssejour::Montants& m = v.montants;
    if (v.guestName.trimmed().isEmpty())
        return Refus{QStringLiteral("Nom manquant"), QStringLiteral("Veuillez renseigner le nom du voyageur.")};
    // Equal dates are refused too, since the departure must be strictly later.
    if (!v.hasNoDates && !(v.endDate > v.startDate)) {
        return Refus{QStringLiteral("Dates incohérentes"),
                     QStringLiteral("La date de départ doit être postérieure à la date d'arrivée.")};
    }
    // With a total of 500 and an unpaid deposit of 150, a paid balance is refused. If the deposit
    // covers the whole total, no balance remains and the rule does not apply.
    if (m.soldePaye && m.acompte > 0 && !m.acomptePaye && m.total() > m.acompte) {
        return Refus{QStringLiteral("Règlements incohérents"),
                     QStringLiteral("Le solde est noté payé mais l'acompte de ") + texteArgent(v, m.acompte) +
                         QStringLiteral(" n'est pas reçu. Cochez l'acompte comme payé, ou décochez le solde.")};
    }
    // The ceiling is the stay before taxes, not the grand total.
    const double plafond = m.prix < 0 ? 0 : m.prix;
    // For a stay of 300, a deposit of 300.003 passes and one of 300.01 is refused.
    if (m.acompte > plafond + kMargeAcompte) {
        return Refus{QStringLiteral("Acompte trop élevé"),
                     QStringLiteral("L'acompte (") + texteArgent(v, m.acompte) +
                         QStringLiteral(") dépasse le montant du séjour (") + texteArgent(v, plafond) +
                         QStringLiteral("). Corrigez l'un ou l'autre avant d'enregistrer.")};
    }
    return std::nullopt;
}

std::pair<QString, QString> prenomEtNom(const QString& nom)
{
    const QChar espace(QLatin1Char(' '));
    qsizetype debut = 0;
    while (debut < nom.size() && nom[debut] == espace)
        ++debut;
    const qsizetype separation = nom.indexOf(espace, debut);
    // "Marie Anne Roy" splits at the first space into "Marie" and "Anne Roy". A single word, or
    // one followed by just one space, fails this test and goes whole into the last name, its
    // spaces included.
    if (debut < nom.size() && separation > debut && separation + 1 < nom.size())
        return {nom.mid(debut, separation - debut), nom.mid(separation + 1)};
    return {QStringLiteral(""), nom};
}

void ecrire(const Valeurs& v, Reservation& r)
{
    const montantssejour::Montants& m = v.montants;
    r.setGuestName(v.guestName);
    r.setStartDate(v.hasNoDates ? QDateTime() : v.startDate);
    r.setEndDate(v.hasNoDates ? QDateTime() : v.endDate);
    r.setStatus(v.status);
    r.setSource(v.source);
    r.setPhone(v.phone);
    r.setEmail(v.email);
    // The grand total, taxes included, which is the form that lire expects when it subtracts them.
    r.setTotalPrice(m.total());
    r.setTaxeSejour(m.taxeSejour);
    r.setTaxeSejourManuelle(v.taxeManuelle);
    r.setTaxeCollecteePlateforme(v.taxeCollecteePlateforme);
    // Bounded to what 16 bits can store: 40000 becomes 32767 and -2 becomes 0.
    r.setNbAdultes(std::clamp(v.nbAdultes, 0, 32767));
    r.setNbMineurs(std::clamp(v.nbMineurs, 0, 32767));
    r.setCleaningFee(v.fraisMenage < 0 ? 0 : v.fraisMenage);
    r.setSecurityDeposit(v.depotGarantie);
    // The mode is dropped without a positive deposit, and the "not specified" label is stored as
    // null; lire turns null back into that label.
    r.setDepositMode(v.depotGarantie > 0 && v.depotMode != modesdepotgarantie::kDepotNonPrecise ? v.depotMode
                                                                                                : QString());
    r.setSaison(v.saison.rawValue());
    r.setIsPriceManual(v.isPriceManual);
    r.setIsPaid(m.soldePaye);
    r.setNotes(v.notes);
    r.setPaymentMethod(v.paymentMethod);
    // A confirmed stay is never hidden from the calendar.
    r.setHideFromCalendar(v.status == kStatutConfirme ? false : v.hideFromCalendar);
    r.setGiteID(v.giteID);
    // An unpaid stay loses its payment date, so the next lire proposes maintenant again.
    r.setDateReglement(m.soldePaye ? v.dateReglement : QDateTime());
    // The amount is kept even while unpaid; only the date on the next line tells whether it was
    // received.
    r.setMontantAcompte(m.acompte);
    r.setDateAcompte(m.acompte > 0 && m.acomptePaye ? v.dateAcompte : QDateTime());
    r.setMontantSolde(m.solde());
    // Written whenever a balance remains, paid or not.
    r.setDateSolde(m.soldeRestant() ? v.dateSolde : QDateTime());
}

} // namespace enregistrementsejour

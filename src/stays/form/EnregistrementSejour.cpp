#include "stays/form/EnregistrementSejour.h"

#include "model/Reservation.h"
#include "rules/ModesDepotGarantie.h"

#include <algorithm>

namespace enregistrementsejour {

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
    r.setTotalPrice(m.total());
    r.setTaxeSejour(m.taxeSejour);
    r.setTaxeSejourManuelle(v.taxeManuelle);
    r.setTaxeCollecteePlateforme(v.taxeCollecteePlateforme);
    r.setNbAdultes(std::clamp(v.nbAdultes, 0, 32767));
    r.setNbMineurs(std::clamp(v.nbMineurs, 0, 32767));
    r.setCleaningFee(v.fraisMenage < 0 ? 0 : v.fraisMenage);
    r.setSecurityDeposit(v.depotGarantie);
    r.setDepositMode(v.depotGarantie > 0 && v.depotMode != depotgarantie::kDepotNonPrecise ? v.depotMode : QString());
    r.setSaison(v.saison.rawValue());
    r.setIsPriceManual(v.isPriceManual);
    r.setIsPaid(m.soldePaye);
    r.setNotes(v.notes);
    r.setPaymentMethod(v.paymentMethod);
    // A confirmed stay is never hidden from the calendar.
    r.setHideFromCalendar(v.status == kStatutConfirme ? false : v.hideFromCalendar);
    r.setGiteID(v.giteID);
    r.setDateReglement(m.soldePaye ? v.dateReglement : QDateTime());
    r.setMontantAcompte(m.acompte);
    r.setDateAcompte(m.acompte > 0 && m.acomptePaye ? v.dateAcompte : QDateTime());
    r.setMontantSolde(m.solde());
    // Written whenever a balance remains, paid or not.
    r.setDateSolde(m.soldeRestant() ? v.dateSolde : QDateTime());
}

} // namespace enregistrementsejour

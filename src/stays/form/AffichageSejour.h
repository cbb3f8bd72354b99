#pragma once

#include "stays/form/EtatSejour.h"
#include "stays/form/MontantsSejour.h"
#include "stays/form/SaisieMontantsSejour.h"

#include <QList>
#include <QString>

class Settings;

// What the reservation form shows and lets the owner use, from plain values
// of the stay: which pickers, boxes, fields and buttons are shown, ticked or
// enabled, and the texts of its pickers and read-only amounts. `offert` is a
// stay given for free (calculssejour::sejourOffert, with the price and the
// tax typed by hand); `versementPlateforme` a source that pays the owner out.
namespace affichagesejour {

// --- Guest and stay sections ---
bool choixHebergementVisible(qsizetype nombreGites);
// The picker's entry that stands for no accommodation chosen.
bool entreeSelectionnerHebergementVisible(const etatsejour::Sejour& s);
// The accommodation of that giteID (present), else the entry's text.
QString texteChoixHebergement(const QList<Settings*>& gites, const QString& giteID);
// Only a cancelled stay can have its dates taken off.
bool boutonSansDatesVisible(const etatsejour::Sejour& s);

// --- Price, season, cleaning fee and tourist tax ---
bool choixSaisonActif(const etatsejour::Tarif& t);
bool montantEditable(const etatsejour::Tarif& t, bool offert);
QString texteMontantLectureSeule(const etatsejour::Tarif& t, const QString& codeDevise);
bool caseMontantManuelCochee(const etatsejour::Tarif& t, bool offert);
bool caseMontantManuelActive(bool offert);
bool caseInviteVisible(bool versementPlateforme);
// The manual box is there only while the platform does not collect the tax.
bool caseTaxeManuelleVisible(const etatsejour::Tarif& t);
bool caseTaxeManuelleCochee(const etatsejour::Tarif& t, bool offert);
bool caseTaxeManuelleActive(bool offert);
// Whether an amount field takes what is typed in it.
bool champActif(saisiemontantssejour::Champ champ, const etatsejour::Tarif& t, bool offert, bool versementPlateforme);

// --- Deposit, balance ---
bool caseAcompteActive(const etatsejour::Reglements& r);
QString texteSolde(const montantssejour::Montants& m, const QString& codeDevise);
// A balance cannot be marked paid while the deposit is awaited, but one
// already marked can still be unticked.
bool caseSoldeActive(const montantssejour::Montants& m, const etatsejour::Reglements& r);

// --- Footer ---
bool boutonExporterICalVisible(const etatsejour::Sejour& s);
// "Contrat", "Facture" and "Envoyer par mail": the source is exactly "Direct".
bool boutonsDirectVisibles(const etatsejour::Sejour& s);

} // namespace affichagesejour

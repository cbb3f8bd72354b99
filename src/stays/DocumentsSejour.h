#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

class QWidget;
class Reservation;
class Settings;

// The documents a stay's row produces elsewhere in the application: the
// contract and its annex (contracts and documents) and the invoice (invoices).
// Those features install their services here at start; the reservations page
// offers an item only while the service it needs is installed, and shows it
// disabled otherwise.
namespace documentssejour {

struct ServicesContrat
{
    // Freezes the stay's conditions and annex, draws the contract and saves it
    // into the documents; calls `contratEnregistre` only once the file has
    // been written, and reports its own failures.
    std::function<void(Reservation& sejour, Settings* gite, QWidget* parent, std::function<void()> contratEnregistre)>
        genererContrat;
    // Freezes the stay's conditions and annex unless they are frozen already;
    // true when it froze and saved.
    std::function<bool(Reservation& sejour, Settings* gite)> figerConditionsContrat;
    // The contract as PDF bytes (with its annex pages); none when drawing fails.
    std::function<std::optional<QByteArray>(Reservation& sejour, Settings* gite)> pdfContrat;
    // Opens an e-mail draft with the stay's annex attached; false, having done
    // nothing, when there is no annex or it could not be prepared.
    std::function<bool(Reservation& sejour, Settings* gite)> envoyerDescriptifParMail;
};

// Replaces the contract services (empty members: not available).
void definirServicesContrat(ServicesContrat services);
const ServicesContrat& servicesContrat();

// Opens the invoice form pre-filled from the stay; once the owner has saved
// an invoice and it is in the invoice store, calls `factureEnregistree`.
using FormulaireFacture =
    std::function<void(Reservation& sejour, QWidget* parent, std::function<void()> factureEnregistree)>;
void definirFormulaireFacture(FormulaireFacture formulaire);
const FormulaireFacture& formulaireFacture();

} // namespace documentssejour

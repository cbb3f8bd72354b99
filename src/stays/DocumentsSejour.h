#pragma once

#include "ui/Crochet.h"

#include <QByteArray>

#include <functional>
#include <optional>

class QWidget;
class Reservation;
class Settings;

// The documents a stay's row produces elsewhere in the application: the
// contract and its annex (contracts and documents) and the invoice
// (invoices). Those features are not linked from here: the application
// installs their services at start (the rule of ui/Crochet.h). The
// reservations page offers an item only while the service it needs is
// installed, and shows it disabled otherwise.
namespace documentssejour {

// Freezes the stay's conditions and annex, draws the contract and saves it
// into the documents; calls `contratEnregistre` only once the file has been
// written, and reports its own failures.
Crochet<void(Reservation& sejour, Settings* gite, QWidget* parent, std::function<void()> contratEnregistre)>&
genererContrat();

// Freezes the stay's conditions and annex unless they are frozen already;
// true when it froze and saved.
Crochet<bool(Reservation& sejour, Settings* gite)>& figerConditionsContrat();

// The contract as PDF bytes (with its annex pages); none when drawing fails.
Crochet<std::optional<QByteArray>(Reservation& sejour, Settings* gite)>& pdfContrat();

// Opens an e-mail draft with the stay's annex attached; false, having done
// nothing, when there is no annex or it could not be prepared.
Crochet<bool(Reservation& sejour, Settings* gite)>& envoyerDescriptifParMail();

// Opens the invoice form pre-filled from the stay; once the owner has saved
// an invoice and it is in the invoice store, calls `factureEnregistree`.
Crochet<void(Reservation& sejour, QWidget* parent, std::function<void()> factureEnregistree)>& formulaireFacture();

// Removes every service above (tests).
void retirerTout();

} // namespace documentssejour

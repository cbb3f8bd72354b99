#pragma once

#include "ui/Crochet.h"

#include <QByteArray>

#include <functional>
#include <optional>

class QWidget;
class Reservation;
class Settings;

// The documents a stay's row and the reservation form produce through the
// contracts and documents: the contract and its annex, and the e-mail of the
// état descriptif. The application installs them at start
// (app/ServicesContrats.cpp, the rule of ui/Crochet.h) and the tests install
// recorders. The reservations page offers an item only while the service it
// needs is installed, and shows it disabled otherwise.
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

// Removes every service above (tests).
void retirerTout();

} // namespace documentssejour

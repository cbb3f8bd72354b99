#pragma once

#include "ui/Crochet.h"

#include <QList>

class QWidget;
class Reservation;

// The reminders window for the pages that offer it (the dashboard's
// "Règlements à vérifier"): how many stays it would list, and opening it (or
// bringing it to the front when it is already shown). The application
// installs both (the rule of ui/Crochet.h); an opening from here never counts
// as the automatic opening of the day.
//     const qsizetype n = ouverturerappels::nombreAVerifier().appeler(tousLesSejours);
//     ouverturerappels::ouvreur().appeler(this);
namespace ouverturerappels {

Crochet<qsizetype(const QList<Reservation*>& sejours)>& nombreAVerifier();
Crochet<void(QWidget* parent)>& ouvreur();

} // namespace ouverturerappels

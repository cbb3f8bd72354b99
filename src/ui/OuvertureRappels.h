#pragma once

#include "ui/Crochet.h"

class QWidget;

// Opens the reminders window over the main window (or brings it to the
// front when it is already shown), for the pages that offer it (the
// dashboard's "Règlements à vérifier"). The application installs it (the rule
// of ui/Crochet.h); an opening from here never counts as the automatic
// opening of the day.
//     ouverturerappels::ouvreur().appeler(this);
namespace ouverturerappels {

Crochet<void(QWidget* parent)>& ouvreur();

} // namespace ouverturerappels

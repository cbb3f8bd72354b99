#pragma once

#include "ui/Crochet.h"

#include <QString>

class QWidget;

// Opens the page "Hébergements" on one accommodation, its card
// "Propriétaire" in view: where an alert sends the owner to fill in his
// name and address. The application installs the opener over the main
// window (the rule of ui/Crochet.h); until then a call does nothing, and a
// caller offers the action only while installe() says it exists.
//     ouverturehebergement::ouvreurProprietaire().appeler(gite->giteID(), this);
namespace ouverturehebergement {

Crochet<void(const QString& giteID, QWidget* parent)>& ouvreurProprietaire();

} // namespace ouverturehebergement

/*
 * Plugs the contract functions into the hooks that the stays code calls, so that code needs no
 * direct dependency on them; installer() has to run before a hook is expected to reach them.
 */
#include "app/ServicesContrats.h"

#include "documents/ConditionsContrat.h"
#include "documents/GenerationContrat.h"
#include "documents/PdfContrat.h"
#include "stays/DocumentsSejour.h"

#include <QWidget>

namespace servicescontrats {

void installer()
{
    documentssejour::genererContrat().installer(
        [](Reservation& sejour, Settings* gite, QWidget* parent, std::function<void()> contratEnregistre) {
            // The callback was received by value, so it is moved on instead of copied again.
            generationcontrat::genererContrat(sejour, gite, parent, std::move(contratEnregistre));
        });
    documentssejour::figerConditionsContrat().installer(
        [](Reservation& sejour, Settings* gite) { return conditions::figerConditionsContrat(sejour, gite); });
    documentssejour::pdfContrat().installer(
        [](Reservation& sejour, Settings* gite) { return pdfcontrat::pdfContrat(sejour, gite); });
}

} // namespace servicescontrats

/*
 * Keeps one shared hook per document service, each a function-local static returned by reference.
 * The code that installs a service and the code that calls it thus reach the same object, created
 * on first use whatever the order in which source files are initialised.
 */
#include "stays/DocumentsSejour.h"

namespace documentssejour {

Crochet<void(Reservation&, Settings*, QWidget*, std::function<void()>)>& genererContrat()
{
    static Crochet<void(Reservation&, Settings*, QWidget*, std::function<void()>)> crochet;
    return crochet;
}

Crochet<bool(Reservation&, Settings*)>& figerConditionsContrat()
{
    static Crochet<bool(Reservation&, Settings*)> crochet;
    return crochet;
}

Crochet<std::optional<QByteArray>(Reservation&, Settings*)>& pdfContrat()
{
    static Crochet<std::optional<QByteArray>(Reservation&, Settings*)> crochet;
    return crochet;
}

Crochet<bool(Reservation&, Settings*)>& envoyerDescriptifParMail()
{
    static Crochet<bool(Reservation&, Settings*)> crochet;
    return crochet;
}

// A hook added above needs its line here, or it stays installed from one test to the next.
void retirerTout()
{
    genererContrat().retirer();
    figerConditionsContrat().retirer();
    pdfContrat().retirer();
    envoyerDescriptifParMail().retirer();
}

} // namespace documentssejour

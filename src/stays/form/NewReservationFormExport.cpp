/*
 * Prepares what leaves the form for other applications: the iCalendar text of the stay and the
 * e-mail draft. Both start from one snapshot of the form's values, so they work before a first
 * save and write nothing to the store.
 */
#include "stays/form/NewReservationForm.h"

#include "calendar/IdentifiantSejour.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"

#include <QUuid>

// Takes committed values: an amount still being typed counts only once its field has been
// validated.
exportsejour::Valeurs NewReservationForm::valeursExport() const
{
    const Settings* gite = giteSelectionne();
    exportsejour::Valeurs v;
    v.guestName = m_etat.voyageur.guestName;
    v.email = m_etat.voyageur.email;
    v.source = m_etat.sejour.source;
    v.status = m_etat.sejour.status;
    v.notes = m_etat.annexes.notes;
    v.startDate = m_etat.sejour.startDate;
    v.endDate = m_etat.sejour.endDate;
    // nomAffiche of the form's accommodation, or "Hébergement" without one.
    v.nomHebergement = gite ? gite->nomAffiche() : QStringLiteral("Hébergement");
    // Without an accommodation the owner's name is left empty, while the place still gets a
    // generic label.
    v.proprietaire = gite ? gite->ownerName() : QString();
    v.total = montantsSejour().total();
    v.acompte = m_etat.reglements.montantAcompte;
    v.codeDevise = codeDevise();
    return v;
}

QString NewReservationForm::uidICal() const
{
    // Saved, the stay carries the identifier of its calendar events, so that
    // a calendar that imports this file and the arrivals file sees one event.
    if (const Reservation* sejour = sejourEnregistre())
        return uidEvenement(sejour->objectID());
    // Two exports of an unsaved stay therefore carry different identifiers, and a calendar takes
    // them for two events.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString NewReservationForm::texteICal() const
{
    return exportsejour::texteICal(valeursExport(), uidICal(), appclock::now());
}

void NewReservationForm::envoyerParMail()
{
    // An address made only of spaces counts as missing. The trimming serves this test alone: the
    // draft receives the address as typed.
    if (m_etat.voyageur.email.trimmed().isEmpty()) {
        alerts::inform(QStringLiteral("Adresse e-mail manquante"),
                       QStringLiteral("Veuillez renseigner une adresse e-mail pour le voyageur avant d'envoyer un "
                                      "message."),
                       AlertRequest::Style::Warning);
        return;
    }
    maildraft::ouvrir(exportsejour::brouillonMail(valeursExport()));
}

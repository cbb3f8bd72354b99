#include "stays/form/NewReservationForm.h"

#include "calendar/IdentifiantSejour.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"

#include <QUuid>

bool NewReservationForm::texteEnAttente(ChampMontant champ) const
{
    return m_saisies[size_t(champ)].texte.has_value();
}

exportsejour::Valeurs NewReservationForm::valeursExport() const
{
    const Settings* gite = giteSelectionne();
    exportsejour::Valeurs v;
    v.guestName = m_guestName;
    v.email = m_email;
    v.source = m_source;
    v.status = m_status;
    v.notes = m_notes;
    v.startDate = m_startDate;
    v.endDate = m_endDate;
    v.nomHebergement = nomHebergementExport();
    v.proprietaire = gite ? gite->ownerName() : QString();
    v.total = totalGeneral();
    v.acompte = m_montantAcompte;
    v.codeDevise = codeDevise();
    return v;
}

QString NewReservationForm::partieVoyageur() const
{
    return exportsejour::partieVoyageur(m_guestName);
}

QString NewReservationForm::nomHebergementExport() const
{
    const Settings* gite = giteSelectionne();
    return gite ? gite->nomAffiche() : QStringLiteral("Hébergement");
}

QString NewReservationForm::uidICal() const
{
    // Saved, the stay carries the identifier of its calendar events, so that
    // a calendar that imports this file and the arrivals file sees one event.
    if (const Reservation* sejour = sejourEnregistre())
        return uidEvenement(sejour->objectID());
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString NewReservationForm::texteICal() const
{
    return exportsejour::texteICal(valeursExport(), uidICal(), appclock::now());
}

QString NewReservationForm::nomFichierICal() const
{
    return exportsejour::nomFichierICal(m_guestName);
}

maildraft::Brouillon NewReservationForm::brouillonMail() const
{
    return exportsejour::brouillonMail(valeursExport());
}

void NewReservationForm::envoyerParMail()
{
    if (m_email.trimmed().isEmpty()) {
        alerts::inform(QStringLiteral("Adresse e-mail manquante"),
                       QStringLiteral("Veuillez renseigner une adresse e-mail pour le voyageur avant d'envoyer un "
                                      "message."),
                       AlertRequest::Style::Warning);
        return;
    }
    maildraft::ouvrir(brouillonMail());
}

#include "stays/form/NewReservationForm.h"

#include "calendar/ICalendarTexte.h"
#include "calendar/IdentifiantSejour.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "rules/DatesFrancaises.h"
#include "rules/NomFichier.h"

#include <QUuid>

namespace {

QString dateMoyenne(const QDateTime& date)
{
    // The medium date of the French locale: "5 août 2026", "12 janv. 2027".
    return datesfr::moyenne(date);
}

} // namespace

bool NewReservationForm::texteEnAttente(ChampMontant champ) const
{
    return m_saisies[size_t(champ)].texte.has_value();
}

QString NewReservationForm::partieVoyageur() const
{
    return m_guestName.isEmpty() ? QStringLiteral("Client") : m_guestName;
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
    // Each part is escaped by itself: the separators between them stay "\n".
    const QStringList description{
        ical::echapperICal(QStringLiteral("Source: ") + m_source),
        ical::echapperICal(QStringLiteral("Statut: ") + m_status),
        ical::echapperICal(QStringLiteral("Total: ") + texteArgent(totalGeneral())),
        ical::echapperICal(QStringLiteral("Notes: ") + m_notes),
    };
    QStringList lignes = ical::entete();
    lignes << QStringLiteral("BEGIN:VEVENT") << QStringLiteral("UID:") + uidICal()
           << QStringLiteral("DTSTAMP:") + ical::horodatage(appclock::now())
           << QStringLiteral("DTSTART;VALUE=DATE:") + ical::jour(m_startDate)
           << QStringLiteral("DTEND;VALUE=DATE:") + ical::jour(m_endDate)
           << QStringLiteral("SUMMARY:") + ical::echapperICal(QStringLiteral("Réservation ") + nomHebergementExport() +
                                                              QStringLiteral(" - ") + partieVoyageur())
           << QStringLiteral("DESCRIPTION:") + description.join(QStringLiteral("\\n"))
           << QStringLiteral("STATUS:CONFIRMED") << QStringLiteral("END:VEVENT") << QStringLiteral("END:VCALENDAR");
    return ical::assembler(lignes);
}

QString NewReservationForm::nomFichierICal() const
{
    return textes::nomFichierBorne(QStringLiteral("Reservation_"), textes::nomFichierVoyageur(partieVoyageur()),
                                   QStringLiteral(".ics"));
}

maildraft::Brouillon NewReservationForm::brouillonMail() const
{
    const QString nom = nomHebergementExport();
    const Settings* gite = giteSelectionne();
    const QString proprietaire = gite ? gite->ownerName() : QString();
    const double total = totalGeneral();
    const double solde = total - m_montantAcompte;
    maildraft::Brouillon b;
    b.destinataire = m_email;
    b.sujet = QStringLiteral("Votre réservation — ") + nom;
    b.corps = QStringLiteral("Bonjour ") + m_guestName + QStringLiteral(",\n\n") +
              QStringLiteral("Voici le récapitulatif de votre réservation pour le logement « ") + nom +
              QStringLiteral(" » :\n\n") + QStringLiteral("• Dates du séjour : du ") + dateMoyenne(m_startDate) +
              QStringLiteral(" au ") + dateMoyenne(m_endDate) + QLatin1Char('\n') +
              QStringLiteral("• Total à régler : ") + texteArgent(total) + QLatin1Char('\n') +
              QStringLiteral("• Acompte : ") + texteArgent(m_montantAcompte) + QLatin1Char('\n') +
              QStringLiteral("• Solde restant : ") + texteArgent(solde < 0 ? 0 : solde) + QStringLiteral("\n\n") +
              QStringLiteral("Cordialement,\n") + (proprietaire.isNull() ? QStringLiteral("") : proprietaire);
    return b;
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

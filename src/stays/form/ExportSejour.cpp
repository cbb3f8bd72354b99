/*
 * Builds the two texts a stay is sent out as: an iCalendar event with its file name, and a draft
 * e-mail to the guest. Both are made from the plain values alone and nothing is kept between
 * calls, so the functions can run in any order. The caller supplies the identifier and the time
 * stamp of the event, which makes the text repeatable. Money goes through one helper, so the event
 * and the draft write amounts alike.
 */
#include "stays/form/ExportSejour.h"

#include "calendar/ICalendarTexte.h"
#include "rules/DatesFrancaises.h"
#include "rules/NomFichier.h"
#include "rules/TexteMontant.h"

#include <QStringList>

namespace exportsejour {
namespace {

QString dateMoyenne(const QDateTime& date)
{
    // The medium date of the French locale: "5 août 2026", "12 janv. 2027".
    return datesfrancaises::moyenne(date);
}

QString texteArgent(const Valeurs& v, double montant)
{
    return textemontant::formaterMontantDevise(v.codeDevise, 2, montant);
}

} // namespace

QString partieVoyageur(const QString& guestName)
{
    // Only an empty name is replaced; one made of spaces is kept as it is.
    return guestName.isEmpty() ? QStringLiteral("Client") : guestName;
}

QString texteICal(const Valeurs& v, const QString& uid, const QDateTime& horodatage)
{
    // Each part is escaped by itself: the separators between them stay "\n".
    const QStringList description{
        icalendartexte::echapperICal(QStringLiteral("Source: ") + v.source),
        icalendartexte::echapperICal(QStringLiteral("Statut: ") + v.status),
        icalendartexte::echapperICal(QStringLiteral("Total: ") + texteArgent(v, v.total)),
        icalendartexte::echapperICal(QStringLiteral("Notes: ") + v.notes),
    };
    QStringList lignes = icalendartexte::entete();
    // STATUS is CONFIRMED whatever the form's status, which appears in the description only. An
    // all-day DTEND is exclusive in iCalendar: a stay from 5 to 8 August fills the 5th, 6th and
    // 7th.
    lignes << QStringLiteral("BEGIN:VEVENT") << QStringLiteral("UID:") + uid
           << QStringLiteral("DTSTAMP:") + icalendartexte::horodatage(horodatage)
           << QStringLiteral("DTSTART;VALUE=DATE:") + icalendartexte::jour(v.startDate)
           << QStringLiteral("DTEND;VALUE=DATE:") + icalendartexte::jour(v.endDate)
           << QStringLiteral("SUMMARY:") +
                  icalendartexte::echapperICal(QStringLiteral("Réservation ") + v.nomHebergement +
                                               QStringLiteral(" - ") + partieVoyageur(v.guestName))
           << QStringLiteral("DESCRIPTION:") + description.join(QStringLiteral("\\n"))
           << QStringLiteral("STATUS:CONFIRMED") << QStringLiteral("END:VEVENT") << QStringLiteral("END:VCALENDAR");
    return icalendartexte::assembler(lignes);
}

QString nomFichierICal(const QString& guestName)
{
    // The fallback comes before the conversion to a file name, so an empty guest name still gives
    // a guest part, made from "Client".
    return nomfichier::nomFichierBorne(QStringLiteral("Reservation_"),
                                       nomfichier::nomFichierVoyageur(partieVoyageur(guestName)),
                                       QStringLiteral(".ics"));
}

maildraft::Brouillon brouillonMail(const Valeurs& v)
{
    const QString& nom = v.nomHebergement;
    // Negative when the deposit exceeds the total; the text below then shows 0. With 300 and 350
    // the difference is -50, written as zero.
    const double solde = v.total - v.acompte;
    maildraft::Brouillon b;
    b.destinataire = v.email;
    b.sujet = QStringLiteral("Votre réservation — ") + nom;
    // Without an owner's name the text simply ends after the line break that follows
    // "Cordialement,".
    b.corps = QStringLiteral("Bonjour ") + v.guestName + QStringLiteral(",\n\n") +
              QStringLiteral("Voici le récapitulatif de votre réservation pour le logement « ") + nom +
              QStringLiteral(" » :\n\n") + QStringLiteral("• Dates du séjour : du ") + dateMoyenne(v.startDate) +
              QStringLiteral(" au ") + dateMoyenne(v.endDate) + QLatin1Char('\n') +
              QStringLiteral("• Total à régler : ") + texteArgent(v, v.total) + QLatin1Char('\n') +
              QStringLiteral("• Acompte : ") + texteArgent(v, v.acompte) + QLatin1Char('\n') +
              QStringLiteral("• Solde restant : ") + texteArgent(v, solde < 0 ? 0 : solde) + QStringLiteral("\n\n") +
              QStringLiteral("Cordialement,\n") + (v.proprietaire.isNull() ? QStringLiteral("") : v.proprietaire);
    return b;
}

} // namespace exportsejour

/*
 * Turns reservations into one iCalendar file of arrivals, each with a reminder on the arrival
 * morning. exporterArriveesICS() copies the reservations into plain values, looks up the
 * accommodation names, has texteArrivees() build the text and writes it to a temporary folder. The
 * text is built from those values alone, without touching the store.
 */
#include "calendar/ArriveesICS.h"

#include "calendar/ICalendarTexte.h"
#include "calendar/IdentifiantSejour.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/ObjectContext.h"
#include "platform/PrivateFolders.h"

#include <QDir>

namespace arriveesics {

SejourICS depuisReservation(const Reservation& r)
{
    return SejourICS{
        uidEvenement(r.objectID()), r.startDate(), r.endDate(), r.guestName(), r.giteID(), r.phone(), r.source()};
}

namespace {

// Falls back from the name in the map to the identifier itself, then to a fixed word when the stay
// has no identifier.
QString nomGite(const SejourICS& s, const QHash<QString, QString>& noms)
{
    const QString id = s.giteID.isNull() ? QString(QLatin1String("")) : s.giteID;
    if (auto it = noms.constFind(id); it != noms.constEnd())
        return it.value();
    if (!id.isEmpty())
        return id;
    return QStringLiteral("Gîte");
}

QString heureRappel(const QDateTime& arrivee)
{
    // 09:00 local time on the arrival day; Qt moves a time that falls in a
    // clock change forward to the next time that exists.
    const QDateTime neufHeures(arrivee.toLocalTime().date(), QTime(9, 0));
    // The reminder depends on the arrival's day, not its hour: an arrival at 17:00 on 14 July is
    // recalled at 09:00 that day.
    return icalendartexte::horodatage(neufHeures.isValid() ? neufHeures : arrivee);
}

} // namespace

QString texteArrivees(const QList<SejourICS>& sejours, const QHash<QString, QString>& noms, const QDateTime& horodatage)
{
    QStringList lignes = icalendartexte::entete();
    lignes.append(QStringLiteral("X-WR-CALNAME:Arrivées Tavronik"));
    const QString stamp = icalendartexte::horodatage(horodatage);
    for (const SejourICS& s : sejours) {
        // A stay lacking a valid date is left out, and the others are still exported.
        if (!s.arrivee.isValid() || !s.depart.isValid())
            continue;
        // Each value is escaped by itself, before it joins the line: escaping the whole
        // description would also alter the "\n" that separates telephone and source. Only a null
        // value gets the replacement text; an empty one stays empty.
        const QString voyageur =
            icalendartexte::echapperICal(s.guestName.isNull() ? QStringLiteral("Client") : s.guestName);
        const QString gite = icalendartexte::echapperICal(nomGite(s, noms));
        const QString telephone =
            icalendartexte::echapperICal(s.phone.isNull() ? QStringLiteral("Non renseigné") : s.phone);
        const QString source = icalendartexte::echapperICal(s.source.isNull() ? QStringLiteral("N/C") : s.source);
        // These are whole-day events, and iCalendar excludes the DTEND day: a stay from 3 to 10
        // July fills 3 to 9 July, leaving the departure day free. The alarm carries an absolute
        // time because the event has no hour of its own.
        lignes << QStringLiteral("BEGIN:VEVENT") << QStringLiteral("UID:") + s.uid << QStringLiteral("DTSTAMP:") + stamp
               << QStringLiteral("DTSTART;VALUE=DATE:") + icalendartexte::jour(s.arrivee)
               << QStringLiteral("DTEND;VALUE=DATE:") + icalendartexte::jour(s.depart)
               << QStringLiteral("SUMMARY:Arrivée : ") + voyageur + QStringLiteral(" (") + gite + QLatin1Char(')')
               << QStringLiteral("DESCRIPTION:Téléphone : ") + telephone + QStringLiteral("\\nSource : ") + source
               << QStringLiteral("STATUS:CONFIRMED") << QStringLiteral("BEGIN:VALARM")
               << QStringLiteral("ACTION:DISPLAY") << QStringLiteral("DESCRIPTION:Rappel arrivée : ") + voyageur
               << QStringLiteral("TRIGGER;VALUE=DATE-TIME:") + heureRappel(s.arrivee) << QStringLiteral("END:VALARM")
               << QStringLiteral("END:VEVENT");
    }
    lignes.append(QStringLiteral("END:VCALENDAR"));
    return icalendartexte::assembler(lignes);
}

QHash<QString, QString> nomsGites(const QList<Reservation*>& reservations)
{
    QHash<QString, QString> noms;
    // The names come through the first reservation's context, so the list is expected to share
    // one. With an empty map, nomGite() shows identifiers instead.
    if (reservations.isEmpty() || !reservations.first()->context())
        return noms;
    for (const Settings* s : reservations.first()->context()->fetch<Settings>()) {
        // When two settings carry the same identifier, the last one fetched gives the name.
        if (!s->giteID().isNull() && !s->giteName().isNull())
            noms.insert(s->giteID(), s->giteName());
    }
    return noms;
}

} // namespace arriveesics

// Returns the path of the written file, or nothing after a console message. An empty list still
// gives a calendar, without events.
std::optional<QString> exporterArriveesICS(const QList<Reservation*>& reservations)
{
    QList<arriveesics::SejourICS> sejours;
    sejours.reserve(reservations.size());
    for (const Reservation* r : reservations)
        sejours.append(arriveesics::depuisReservation(*r));
    const QString texte = arriveesics::texteArrivees(sejours, arriveesics::nomsGites(reservations), appclock::now());

    const QString dossier = privatefolders::temporaryFolder();
    QString erreur;
    if (dossier.isEmpty()) {
        erreur = QStringLiteral("dossier temporaire impossible à créer");
    } else {
        // The file name is fixed, so a new export into the same folder replaces the previous one.
        const QString chemin = QDir(dossier).filePath(arriveesics::kNomFichier);
        if (writeFileAtomically(chemin, texte.toUtf8(), &erreur))
            return chemin;
    }
    console::print(QStringLiteral("Erreur lors de la création du fichier .ics global : ") + erreur);
    return std::nullopt;
}

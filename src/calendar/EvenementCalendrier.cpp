/*
 * Turns a stay into the calendar event that mirrors it, and reads the stay's key back from such an
 * event. The key travels in the event's address: remplirEvenement() writes it through adresse(),
 * and cleDepuisEvenement() accepts only an address with the same scheme and host. The
 * accommodation names are looked up beforehand by nomsHebergementsParID() and passed in, so
 * filling many events needs one fetch of the settings.
 */
#include "calendar/EvenementCalendrier.h"

#include "calendar/IdentifiantSejour.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Espaces.h"
#include "platform/ObjectContext.h"
#include "rules/DatesFrancaises.h"
#include "rules/Nuits.h"
#include "rules/RegleSejour.h"

#include <QStringList>

namespace evenementcalendrier {
namespace {

QString nomHebergement(const Reservation& r, const QHash<QString, QString>& noms)
{
    // A stay without an identifier is looked up under the empty one, and so takes the name of a
    // record whose identifier is set but empty, if there is one.
    const QString id = r.giteID().isNull() ? QString(QLatin1String("")) : r.giteID();
    if (auto it = noms.constFind(id); it != noms.constEnd())
        return it.value();
    // An identifier that matches no record is shown as it is, which still tells two accommodations
    // apart in the calendar.
    if (!id.isEmpty())
        return id;
    return QStringLiteral("Hébergement");
}

// The guest's phone: the client's when it has one set (even empty), else the
// stay's.
QString telephone(const Reservation& r)
{
    if (const Client* c = r.client(); c && !c->phone().isNull())
        return c->phone();
    return r.phone();
}

QString ouTiret(const QString& texte)
{
    // Only a null text gets the dash; one that is set but empty stays empty.
    return texte.isNull() ? QStringLiteral("—") : texte;
}

QStringList lignesNotes(const Reservation& r)
{
    const int nuits = nuits::nuitsEntreDates(r.startDate(), r.endDate());
    QStringList lignes;
    lignes << QStringLiteral("Arrivée : ") + datesfrancaises::jourSemaineEtDate(r.startDate());
    lignes << QStringLiteral("Départ : ") + datesfrancaises::jourSemaineEtDate(r.endDate()) + QStringLiteral(" (") +
                  QString::number(nuits) + QStringLiteral(" nuit") +
                  (nuits >= 2 ? QStringLiteral("s)") : QStringLiteral(")"));
    if (const int voyageurs = int(r.nbAdultes()) + int(r.nbMineurs()); voyageurs > 0)
        lignes << QStringLiteral("Voyageurs : ") + QString::number(voyageurs);
    if (const QString tel = espaces::sansEspacesAuxBords(telephone(r)); !tel.isEmpty())
        lignes << QStringLiteral("Téléphone : ") + tel;
    lignes << QStringLiteral("Source : ") + ouTiret(r.source()) + QStringLiteral(" · Statut : ") + ouTiret(r.status());
    lignes << QStringLiteral("Mis à jour par Tavronik : ne pas modifier ici.");
    return lignes;
}

} // namespace

bool estSynchronisable(const Reservation& r)
{
    return r.startDate().isValid() && r.endDate().isValid() && !reglesejour::estAnnulée(r) && !r.hideFromCalendar();
}

QHash<QString, QString> nomsHebergementsParID(const ObjectContext& context)
{
    QHash<QString, QString> noms;
    for (const Settings* s : context.fetch<Settings>()) {
        if (s->giteID().isNull())
            continue;
        noms.insert(s->giteID(), s->giteName().isNull() ? QStringLiteral("Hébergement sans nom") : s->giteName());
    }
    return noms;
}

QUrl adresse(const QString& cle)
{
    QUrl url;
    url.setScheme(kSchema);
    url.setHost(kHote);
    url.setPath(QLatin1Char('/') + cle);
    return url.isValid() ? url : QUrl();
}

void remplirEvenement(CalendarEvent& e, const Reservation& r, const Calendar& calendrier,
                      const QHash<QString, QString>& noms)
{
    if (!r.startDate().isValid() || !r.endDate().isValid())
        return;
    // Local days, with the end one second before the departure day: a stay from 10 to 13 July runs
    // from 10 July 00:00:00 to 12 July 23:59:59, leaving the 13th free for the next arrival. With
    // both dates on 10 July that end would fall on the 9th, before the start, so std::max below
    // brings it back to the start.
    const QDateTime debut = r.startDate().toLocalTime().date().startOfDay();
    const QDateTime veilleDepart = r.endDate().toLocalTime().date().startOfDay().addSecs(-1);
    e.calendarIdentifier = calendrier.identifier;
    e.title = reglesejour::nomAffichageClient(r) + QStringLiteral(" — ") + nomHebergement(r, noms);
    e.allDay = true;
    e.start = debut;
    e.end = std::max(veilleDepart, debut);
    // Encoded here and decoded in cleDepuisEvenement(): a space in a key is written %20 and reads
    // back as a space.
    e.url = adresse(uidEvenement(r.objectID())).toString(QUrl::FullyEncoded);
    e.notes = lignesNotes(r).join(QLatin1Char('\n'));
    e.alarmOffsets = {kDecalageRappel};
}

std::optional<QString> cleDepuisEvenement(const CalendarEvent& e)
{
    const QUrl url(e.url, QUrl::StrictMode);
    if (e.url.isEmpty() || !url.isValid())
        return std::nullopt;
    // Scheme and host as written, case included: the parsed address has them
    // lower-cased.
    const QString debut = kSchema + QStringLiteral("://");
    if (!e.url.startsWith(debut))
        return std::nullopt;
    QStringView autorite = QStringView(e.url).mid(debut.size());
    for (const QChar fin : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        if (const qsizetype i = autorite.indexOf(fin); i >= 0)
            autorite = autorite.left(i);
    }
    if (const qsizetype i = autorite.lastIndexOf(QLatin1Char('@')); i >= 0)
        autorite = autorite.mid(i + 1);
    if (const qsizetype i = autorite.lastIndexOf(QLatin1Char(':')); i >= 0)
        autorite = autorite.left(i);
    if (autorite != kHote)
        return std::nullopt;
    QString chemin = url.path(QUrl::FullyDecoded);
    if (chemin.startsWith(QLatin1Char('/')))
        chemin.remove(0, 1);
    // An address with our scheme and host but no path carries no key, and is treated as not ours.
    if (chemin.isEmpty())
        return std::nullopt;
    return chemin;
}

} // namespace evenementcalendrier

#pragma once

#include "model/Palette.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class ObjectContext;
class Reservation;
class Settings;
struct SaveNotification;

// The reservations page without its widgets: which stays the accommodation
// filter keeps, the year tabs, the three sections and the accommodation of
// each row. Everything is computed from one fetch; the arrival of each stay is
// read once and kept beside it, so that sorting and grouping 10,000 stays
// never goes back to the records.
namespace listereservations {

enum class TypeSection
{
    aReprogrammer,
    aVenir,
    passees
};

// "À reprogrammer", "À venir", "Passées".
QString titreSection(TypeSection type);
// The platform symbol of the section's title.
QString symboleSection(TypeSection type);
// The colour of the section's count badge: orange, green, grey.
Rgb couleurBadgeSection(TypeSection type);

// One stay of the list with its arrival as read once.
struct SejourListe
{
    Reservation* reservation = nullptr;
    bool aArrivee = false;
    qint64 arrivee = 0; // instant of the arrival (ms since the epoch), when aArrivee
    int annee = 0;      // year of the arrival in local time, when aArrivee
};

// The stays of the filter: all of them under "__all__", else those whose
// giteID equals the selected one (a stay without giteID only under "__all__"),
// latest arrival first, then the stays without arrival in store order.
QList<SejourListe> sejoursFiltres(const ObjectContext& context, const QString& selectedID);

// Follows one save in the stays of the filter as sejoursFiltres gave them:
// the stays it wrote are taken out, and those still in the store and in the
// filter put back in their place, their arrival read again; each one written
// is added to `ecrits`. False, with nothing changed, past `plafond` stays
// written, where reading them all again is as quick. The list must be the
// store's as it was just before that save.
bool suivreSauvegarde(QList<SejourListe>& sejours, const SaveNotification& save, const QString& selectedID,
                      QSet<const Reservation*>& ecrits, qsizetype plafond = 64);

// The arrival years of the stays, without repeats, most recent first.
QList<int> anneesDisponibles(const QList<SejourListe>& sejours);

// The year selected when the page comes into view with none: the current
// year when offered, else the most recent one, else none.
std::optional<int> anneeParDefaut(const QList<int>& annees, int anneeCourante);

struct SectionReservations
{
    TypeSection type = TypeSection::aReprogrammer;
    QList<Reservation*> reservations;
};

// The stays kept by the year (none: every year; a stay without arrival is
// kept under every year), split into "À reprogrammer" (no arrival), "À venir"
// (arrival at or after the start of today) and "Passées" (before), each in
// the list's order; the sections without stays are left out.
QList<SectionReservations> sections(const QList<SejourListe>& sejours, std::optional<int> annee,
                                    const QDateTime& debutDuJour);

// The accommodation records the filter matches: all of them under "__all__",
// else those whose giteID equals the selected one.
qsizetype nombreGitesDuFiltre(const QList<Settings*>& settings, const QString& selectedID);

// The rows name their accommodation unless the filter matches exactly one
// record.
bool afficherGite(const QList<Settings*>& settings, const QString& selectedID);

// The stored name of the one record the filter matches, in upper case (not
// trimmed: an empty name gives an empty title), else "TOUS LES HÉBERGEMENTS".
QString titreHebergement(const QList<Settings*>& settings, const QString& selectedID);

// The accommodation record of each stay: the first record, in fetch order,
// whose giteID equals the stay's (two absent identifiers are equal), else the
// first record, else none. Built once per change of the list.
class IndexGites
{
public:
    IndexGites() = default;
    explicit IndexGites(const QList<Settings*>& settings);

    Settings* giteDe(const Reservation& reservation) const;
    // The records, in fetch order.
    const QList<Settings*>& liste() const { return m_liste; }

private:
    QList<Settings*> m_liste;
    QHash<QString, Settings*> m_parID;
    Settings* m_sansID = nullptr;
    Settings* m_premier = nullptr;
};

} // namespace listereservations

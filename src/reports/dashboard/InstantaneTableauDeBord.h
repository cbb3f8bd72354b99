#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <vector>

class Reservation;
class Settings;

// One stay as the dashboard reads it: what every figure and row needs, read
// once from the record when the snapshot is taken.
struct SejourTableauDeBord
{
    Reservation* reservation = nullptr;
    // The first accommodation record, by sortOrder, whose giteID equals the
    // stay's (two absent identifiers are equal); none when there is none.
    Settings* gite = nullptr;
    QString giteID; // as stored; null when absent
    QString source; // as stored; null when absent
    // Instants (ManagedObject::instant); kNoInstant when absent.
    qint64 arrivee = 0;
    // The date the revenue files the stay under: the arrival, else the
    // payment date, else none.
    qint64 reference = 0;
    bool annulee = false;
    bool compte = false; // counted as revenue by its status (reglesejour::estCompteEnRevenu)
    bool paye = false;   // isPaid as stored
    bool masque = false; // hideFromCalendar
    bool reglee = false; // reglesejour::estRéglée
    QString devise;      // EUR, CHF or CAD, from the accommodation's country
    double net = 0;      // reglesejour::montantNet
    double reste = 0;    // reglesejour::resteAPercevoir

    bool aArrivee() const;
};

// The stays and accommodations of the dashboard read once after each save:
// the figures (FiguresTableauDeBord) are then computed from these plain
// values, so that a change of the selection never goes back to the records.
// The figures point into the snapshot, which must outlive them.
class InstantaneTableauDeBord
{
public:
    InstantaneTableauDeBord() = default;
    // reservations: every stay, in store order; gites: every accommodation by
    // sortOrder.
    InstantaneTableauDeBord(const QList<Reservation*>& reservations, const QList<Settings*>& gites);

    // The same snapshot after a save that changed only those stays' values
    // (no stay came or went, no accommodation changed): what reading every
    // stay again would give, those stays read again and put back in order.
    InstantaneTableauDeBord apresModifications(const QSet<Reservation*>& modifiees) const;

    // By arrival ascending, those without arrival first; equal arrivals keep
    // the order they were given in.
    const std::vector<SejourTableauDeBord>& sejours() const { return m_sejours; }
    const QList<Settings*>& gites() const { return m_gites; }
    // Every stay as given, for the reminders' count.
    const QList<Reservation*>& reservations() const { return m_reservations; }

private:
    std::vector<SejourTableauDeBord> m_sejours;
    // Each stay's place in the order given, which breaks ties of arrival.
    std::vector<int> m_rangs;
    QList<Settings*> m_gites;
    QList<Reservation*> m_reservations;
};

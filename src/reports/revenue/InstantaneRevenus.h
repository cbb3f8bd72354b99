#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class ReadSet;

class Reservation;
class Settings;

// One stay as the revenue report reads it: what every figure needs, read once
// from the record when the snapshot is taken.
struct SejourRevenu
{
    Reservation* reservation = nullptr;
    // The first accommodation record, in fetch order, whose giteID equals the
    // stay's (two absent identifiers are equal); none when there is none.
    Settings* gite = nullptr;
    QString giteID; // as stored; null when absent
    QString source; // as stored; null when absent
    QString devise; // EUR, CHF or CAD, from the accommodation's country
    double net = 0; // reglesejour::montantNet
    // Counted as revenue by its status (reglesejour::estCompteEnRevenu); the
    // accommodation filter is the figures' business.
    bool compte = false;
    QDateTime arrivee;    // startDate in local time; invalid when absent
    int anneeArrivee = 0; // of arrivee, when valid
    int moisArrivee = 0;  // 1 to 12, of arrivee, when valid
    // The year of the reference date (the arrival, else dateReglement).
    std::optional<int> anneeReference;
};

// One payment received, derived from a stay's deposit, paid flag and dates.
struct Encaissement
{
    const SejourRevenu* sejour = nullptr; // the stay paid
    QDateTime date;                       // when the money came in, local time
    QString type;                         // "Acompte", "Solde" or "Règlement"
    double montant = 0;                   // above 0, not rounded
    int annee = 0;
    int mois = 0; // 1 to 12
};

// The stays of the revenue page read once after each change of the store (or
// of the countries in the user defaults): every figure of both modes is then
// computed from these plain values (FiguresRevenus), so a change of year,
// currency, mode or accommodation never goes back to the records.
//
// What is read from the records is shared by the copies of a snapshot and by
// the snapshots taken again at another moment (aMoment): stays and payments
// point into it, and figures built from a snapshot live no longer than it.
class InstantaneRevenus
{
public:
    InstantaneRevenus();
    // reservations: every stay, in store order or any other; gites: every
    // accommodation by sortOrder. maintenant sorts the stays without any date
    // in the detail.
    InstantaneRevenus(const QList<Reservation*>& reservations, const QList<Settings*>& gites,
                      const QDateTime& maintenant);

    // The same stays, read no more, with the stays without any date sorted at
    // another moment.
    InstantaneRevenus aMoment(const QDateTime& maintenant) const;
    // The same snapshot after a save that changed only those stays' values
    // (no stay came or went, no accommodation changed, the same user
    // defaults): what reading every stay again, in the order first given,
    // would give, with only those stays read again. The payments, once read,
    // follow the same way.
    InstantaneRevenus apresModifications(const QSet<Reservation*>& modifiees, const QDateTime& maintenant) const;
    // Whether both hold the stays of one reading.
    bool memeLecture(const InstantaneRevenus& autre) const { return m_lecture == autre.m_lecture; }

    // Every stay by arrival ascending, those without arrival first; equal
    // arrivals keep the order they were given in. This is "fetch order" below.
    const std::vector<SejourRevenu>& sejours() const;
    const QList<Settings*>& gites() const;
    // Positions in sejours() by reference date ascending (the arrival, else the
    // payment date, else maintenant); equal dates keep the fetch order.
    const std::vector<int>& ordreDetail() const { return m_ordreDetail; }
    // The payments of every stay, whatever its status, accommodation or
    // currency, by date ascending; payments of one date keep the fetch order,
    // and a stay's deposit comes before its balance. Read from the records at
    // the first call only: the mode by stay never needs them.
    const std::vector<Encaissement>& encaissements() const;
    // What encaissements() read of the records, once it did (a snapshot kept
    // in a GenerationCache holds while those do not change either).
    const ReadSet* readsAfterwards() const;

private:
    struct Lecture;
    InstantaneRevenus(std::shared_ptr<const Lecture> lecture, const QDateTime& maintenant);

    std::shared_ptr<const Lecture> m_lecture;
    std::vector<int> m_ordreDetail;
};

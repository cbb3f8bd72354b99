#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// An extra line of an invoice (an option the guest took), included in its total.
struct OptionFacture
{
    QUuid id = QUuid::createUuid();
    QString nom;
    double prix = 0;

    friend bool operator==(const OptionFacture&, const OptionFacture&) = default;
};

// One issued invoice. It lives outside the object store, in the invoices file
// and its user-defaults copy (FichierFactures), and names its accommodation by
// giteID only; the record carries no currency: amounts are in the currency of
// that accommodation's country.
struct FactureSaisonniere
{
    FactureSaisonniere() = default;
    // For a reader that sets every field itself: neither a random id nor the
    // clock is drawn for nothing.
    struct SansDefauts
    {
    };
    explicit FactureSaisonniere(SansDefauts) : id(), dateEmission() {}

    QUuid id = QUuid::createUuid();
    QString numero;
    // Names the stay the invoice was made from; carried unchanged, never read.
    QString reservationID;
    QString nomVoyageur;
    QString adresse;
    QString emailContact;
    QDateTime dateArrivee;
    QDateTime dateDepart;
    // Everything included: letting, cleaning, options, tourist tax and, for a
    // Québec owner registered for them, TPS and TVQ.
    double montant = 0;
    double taxeSejour = 0; // included in montant
    QString modePaiement;
    QString notes;
    bool estPayee = false;
    QDateTime dateEmission = QDateTime::currentDateTimeUtc();
    QString giteID; // empty: tied to no accommodation
    QList<OptionFacture> options;
    double montantAcompte = 0;
    double montantSolde = 0;
    std::optional<QDateTime> dateAcompte;
    std::optional<QDateTime> dateSolde;
    std::optional<double> depotGarantie; // never part of any total
    std::optional<QString> modeDepot;
    std::optional<double> fraisMenage; // included in montant

    // Whole days elapsed from the arrival to the departure in the local time
    // zone (15:00 to 10:00 three days later is 2); negative when the departure
    // comes first. Not clamped: the figures divide by 1 below one night.
    int nombreNuits() const;

    // "Du 01/07/2025 au 08/07/2025", in the local time zone.
    QString periodeCourte() const;

    friend bool operator==(const FactureSaisonniere&, const FactureSaisonniere&) = default;
};

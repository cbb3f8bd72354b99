#pragma once

#include "platform/MailDraft.h"
#include "platform/ObjectID.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class ObjectContext;
class Reservation;
class Settings;
struct SaveNotification;

// One stay of the reminders window, with every text its row shows.
struct LigneRappel
{
    Reservation* sejour = nullptr;
    ObjectID id;
    QString nomSalutation;
    // The accommodation's display name ("—" without one), " · ", the arrival wording.
    QString detail;
    // The arrival wording is drawn in orange then.
    bool arriveeAvantAujourdhui = false;
    // What is still due, in the accommodation's currency.
    QString montant;
    QString adresseEmail;
    // The help tag of "Relancer", which is disabled without an address.
    QString aideRelancer;

    friend bool operator==(const LigneRappel&, const LigneRappel&) = default;
};

// The widget-free half of the reminders window: the stays whose payment must
// be checked (sejoursaverifier::sejoursAVerifier of every stored stay), less those
// marked paid while it is shown, kept current with the store; and the three
// actions of a row. The view only lays the rows out and forwards the clicks.
class FenetreRappels : public QObject
{
    Q_OBJECT
public:
    explicit FenetreRappels(ObjectContext& context, QObject* parent = nullptr);

    ObjectContext& context() const { return m_context; }
    // Every line with all its texts.
    const QList<LigneRappel>& lignes() const;
    qsizetype nombreLignes() const { return m_lignes.size(); }
    ObjectID idLigne(qsizetype k) const { return m_lignes.at(k).id; }
    // One line with its texts, made at its first read: a window of
    // thousands of lines builds a few rows.
    const LigneRappel& ligne(qsizetype k) const;

    // The stay is paid as of now: isPaid, dateReglement, dateAcompte when
    // there is a deposit without a date, dateSolde when there is a balance;
    // nothing else. Its row leaves at once. A failed save rolls the context
    // back, puts the row back and shows kTitreEnregistrementImpossible with the
    // error. True once saved.
    bool marquerPaye(Reservation& sejour);
    // Opens the reminder e-mail to the guest in the mail application (the
    // owner is told when there is none); nothing without an address.
    bool relancer(Reservation& sejour);

    // The arrival wording of a row ("arrivée demain", "séjour passé (arrivée le 3 mars)"…).
    static QString libelleArrivee(const Reservation& sejour);
    // The arrival is strictly before the start of today.
    static bool arriveeAvantAujourdhui(const Reservation& sejour);
    // The linked guest's e-mail when it is set (even empty), else the stay's
    // own, trimmed of spaces and tabs.
    static QString adresseEmail(const Reservation& sejour);
    // " du 5 juillet 2026 au 12 juillet 2026", or nothing without both dates.
    static QString periodeSejour(const Reservation& sejour);
    static QString nomSalutation(const Reservation& sejour);
    // What is still due as money text in the currency of the stay's accommodation.
    static QString montantDu(const Reservation& sejour);
    // The reminder e-mail of the stay; gite is its accommodation, or null.
    static maildraft::Brouillon brouillonRelance(const Reservation& sejour, const Settings* gite);

    // The stay's accommodation: the first of the list (by sortOrder) with the
    // same giteID, two absent ones counting as equal; null when none.
    static Settings* giteDe(const Reservation& sejour, const QList<Settings*>& gites);

Q_SIGNALS:
    void lignesChangees();

private:
    void recalculer();
    // Whether the lines stay as they are after that save: it only changed
    // stays that are neither listed nor to be listed, on the same day.
    bool inchangeesApres(const SaveNotification& save) const;

    ObjectContext& m_context;
    QList<Settings*> m_gites;
    mutable QList<LigneRappel> m_lignes;
    // Which lines have their texts made.
    mutable std::vector<bool> m_avecTextes;
    // Today as the lines were computed.
    QDate m_jour;
    std::optional<qint64> m_debutJour;
    // The stays marked paid while the window is shown.
    QSet<ObjectID> m_reglees;
};

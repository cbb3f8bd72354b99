#pragma once

#include "model/CustomSource.h"

#include <QHash>
#include <QList>
#include <QString>

class ObjectContext;

// The rules of the booking-sources card: the rows, how many stays use each
// source, and the changes, each ending with a reload of the list. Names are
// compared exactly (case and accents count), canonically equivalent forms
// being equal. Main thread only.
class GestionSources
{
public:
    explicit GestionSources(ObjectContext& context);

    const QList<customsource::CustomSource>& sources() const { return m_sources; }
    void recharger();

    // The stays, of every accommodation and status, whose source is exactly that name.
    int nombreReservationsSource(const QString& nom) const;
    // The same for every source name at once, in one pass over the stays (the
    // keys are the names in their composed form).
    QHash<QString, int> utilisations() const;
    static int utilisationsDe(const QHash<QString, int>& utilisations, const QString& nom);

    // The stays that carry the old name take the trimmed new one and are
    // saved in one transaction, then the list is renamed. A rename that the
    // list refuses changes nothing and says nothing; a failed save rolls the
    // context back, leaves the list as it was and shows
    // kTitreEnregistrementImpossible.
    bool renommerSourceEtReservations(const QString& ancienNom, const QString& nouveauNom);

    // Refused for "Direct" and, counted again now, for a source that a stay uses.
    bool peutSupprimer(const QString& nom) const;
    bool supprimer(const QString& nom);

    void definirVersement(const QString& nom, bool valeur);
    void definirCollecte(const QString& nom, bool valeur);
    void definirCouleur(const QString& nom, const QString& cle);

    static bool estDirect(const QString& nom);
    // "0 réservation", "1 réservation", "2 réservations".
    static QString texteUtilisations(int nombre);
    static QString infoBulleVersement(bool direct);
    static QString infoBulleCollecte(bool direct);
    static QString messageSuppression(const QString& nom);

private:
    ObjectContext& m_context;
    QList<customsource::CustomSource> m_sources;
};

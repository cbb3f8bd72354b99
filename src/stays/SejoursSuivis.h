#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class ObjectContext;
class Reservation;
struct SaveNotification;

// The stays one save wrote, each once, in the save's order (inserted, then
// updated, then deleted), and those of them it deleted.
struct SejoursEcrits
{
    QList<Reservation*> sejours;
    QSet<Reservation*> supprimes;
};
SejoursEcrits sejoursEcrits(const SaveNotification& save);

// The stays that pass a filter, ordered on a key read once per stay, ties in
// store order, kept current after a save by reading again only the stays it
// wrote: a save of one stay costs a search and a move, not a sort of every
// stay. Without a key, the stays keep store order. Main thread only.
//     SejoursSuivis parArrivee([](const Reservation& r) { return r.startInstant(); });
//     parArrivee.lire(context);
//     ... on each save: if (!parArrivee.suivre(context, *save)) parArrivee.lire(context);
class SejoursSuivis
{
public:
    using Cle = std::function<qint64(const Reservation&)>;
    using Filtre = std::function<bool(const Reservation&)>;

    explicit SejoursSuivis(Cle cle = {}, Filtre filtre = {});

    // Reads every stay again; or takes those given, the stays of the context
    // that pass the filter, in store order.
    void lire(const ObjectContext& context, const QList<Reservation*>* filtres = nullptr);
    // Follows what that save wrote, when the stays were read in this context
    // with no change pending then and every save since was followed; false
    // otherwise (the caller reads them again), and also past `plafond` stays
    // written, where reading them all again is as quick.
    bool suivre(const ObjectContext& context, const SaveNotification& save, qsizetype plafond = 64);
    // The next save cannot be followed: the stays are read again then.
    void oublier() { m_suivable = false; }

    const QList<Reservation*>& sejours() const { return m_sejours; }

private:
    qint64 cleDe(const Reservation& r) const;
    void placer(Reservation* r);

    Cle m_cle;
    Filtre m_filtre;
    QList<Reservation*> m_sejours;
    // The key of each stay of m_sejours, at the same place.
    std::vector<qint64> m_cles;
    QString m_connexion;
    bool m_suivable = false;
};

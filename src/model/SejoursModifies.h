#pragma once

#include "platform/ObjectContext.h"

#include <QSet>
#include <QString>

#include <optional>

class Reservation;

// The stays whose values a save changed, when that is all it changed that a
// page built from every stay and accommodation reads (no stay came or went,
// no accommodation changed, at most `plafond` stays: past that, reading
// them all again is as quick); none otherwise. A page that keeps what it
// read of each stay then reads only these again.
std::optional<QSet<Reservation*>> sejoursModifies(const SaveNotification& save, qsizetype plafond = 64);

// The stays whose values changed after that generation of the context
// (saved since, or changed and not saved yet), when that is all that changed
// since that a page built from every stay and accommodation reads, at most
// `plafond` stays; none otherwise, or when the context's saves were not
// followed back to that generation: they are followed from the first call
// on. A page that read every stay at that generation, with no unsaved
// change then, reads only these again. Call it outside any ReadTracker: it
// looks at the unsaved changes, which counts as reading everything.
std::optional<QSet<Reservation*>> sejoursModifiesDepuis(ObjectContext& context, quint64 generation,
                                                        qsizetype plafond = 64);

// What the last page built from every stay read (Valeur), with the key it
// was read under, kept for the next page: made after saves that changed
// only a few stays, that one reads only those again. Main thread only.
template <class Valeur, class Cle> class DerniereLecture
{
public:
    // The stays changed since the reading kept, when it was made over this
    // context, under that key and with no change pending then, and when no
    // save is being told (`save`: the page follows it with what it holds);
    // none otherwise. Call it at every reading, the first one included (the
    // saves are followed from then on), outside any ReadTracker.
    std::optional<QSet<Reservation*>> modifiesDepuis(ObjectContext& context, const Cle& cle,
                                                     const SaveNotification* save)
    {
        std::optional<QSet<Reservation*>> depuis =
            sejoursModifiesDepuis(context, m_generation.value_or(context.generation()));
        if (save || !m_generation || m_connexion != context.connectionName() || !(m_cle == cle))
            depuis.reset();
        m_enAttente = context.hasChanges();
        return depuis;
    }
    const Valeur& valeur() const { return m_valeur; }
    // What the reading that followed modifiesDepuis gave.
    void garder(const ObjectContext& context, const Valeur& valeur, const Cle& cle)
    {
        m_valeur = valeur;
        m_cle = cle;
        m_generation = m_enAttente ? std::nullopt : std::optional<quint64>(context.generation());
        m_connexion = context.connectionName();
    }

private:
    Valeur m_valeur{};
    Cle m_cle{};
    std::optional<quint64> m_generation;
    QString m_connexion;
    bool m_enAttente = false;
};

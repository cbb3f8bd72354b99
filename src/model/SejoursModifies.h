#pragma once

#include <QSet>

#include <optional>

class ObjectContext;
class Reservation;
struct SaveNotification;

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

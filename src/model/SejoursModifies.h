#pragma once

#include <QSet>

#include <optional>

class Reservation;
struct SaveNotification;

// The stays whose values a save changed, when that is all it changed that a
// page built from every stay and accommodation reads (no stay came or went,
// no accommodation changed, at most `plafond` stays: past that, reading
// them all again is as quick); none otherwise. A page that keeps what it
// read of each stay then reads only these again.
std::optional<QSet<Reservation*>> sejoursModifies(const SaveNotification& save, qsizetype plafond = 64);

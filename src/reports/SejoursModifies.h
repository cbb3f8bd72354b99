#pragma once

#include <QSet>

#include <optional>

class Reservation;
struct SaveNotification;

// The stays whose values a save changed, when that is all it changed of what
// a report's snapshot of the stays reads (no stay came or went, no
// accommodation changed) and they are few enough for reading only them again
// to pay; none otherwise.
std::optional<QSet<const Reservation*>> sejoursModifies(const SaveNotification& save);

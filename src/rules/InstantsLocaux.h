#pragma once

#include <QDateTime>
#include <QList>

// The instants (ms since the epoch) of many local-time dates, for lists that
// sort thousands of stays. QDateTime works out the UTC offset of a local time
// afresh at each toMSecsSinceEpoch(), about a microsecond each; here the
// zone's offsets are read once for the span of the dates, and only a date
// within a day of a change of offset (where a local time may be repeated or
// skipped) is converted by QDateTime itself. The result is always the one
// toMSecsSinceEpoch() gives.
class InstantsLocaux
{
public:
    // For dates whose local wall-clock times lie from `premier` to `dernier`
    // (the wall-clock milliseconds of mur()); others are still exact, only
    // slower.
    InstantsLocaux(qint64 premier, qint64 dernier);

    // The local wall-clock time as milliseconds from 1970-01-01 00:00 (no
    // zone): cheap, ordered like the instants except around a change of offset.
    static qint64 mur(const QDateTime& date);

    qint64 instant(const QDateTime& date) const;
    qint64 instant(const QDateTime& date, qint64 mur) const;

private:
    // A stretch of wall-clock time with one offset, a day clear of any change.
    struct Plage
    {
        qint64 debut = 0;
        qint64 fin = 0;
        qint64 decalage = 0; // ms to subtract
    };
    QList<Plage> m_plages;
};

#pragma once

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include <map>
#include <memory>

class ObjectContext;
class TavroPersistence;

// Fills a store file with `stays` stays across `gites` accommodations and
// `guests` guests, with realistic values in every attribute: half the stays
// booked directly, the others on three platforms, five payment methods, an
// address for one guest in three; the stays arrive over ten years from
// premierJourSejours(), so the last ones are still to come.
void fillStore(const QString& path, int stays, int gites, int guests);

// The 1st of January eight years ago.
QDate premierJourSejours();

// The identifier of the accommodation of that rank (from 0) in the stores
// fillStore writes: the same at every writing, so two runs or two trees see
// the same store.
QString identifiantGite(int rang);

// A store of that many stays (5 accommodations, one guest per 5 stays),
// written once and kept under the build folder for the next runs.
QString cachedStore(int stays);

// Reads every row of every table of the store with plain QtSql, each value
// once (the rows the store reads at opening); returns the count of values.
qint64 rawReadAll(const QString& path);

// Peak resident memory of the process so far, in MiB (VmHWM).
double peakRssMiB();
// The resident memory now, in MiB.
double rssMiB();
// The main thread's processor time, in milliseconds: unlike the clock, it
// leaves out the time other processes of a busy machine took.
double tempsProcesseurMs();

// The longest turn of the event loop, on the clock and in processor time.
struct PlusLongTour
{
    double horloge = 0;
    double processeur = 0;

    void garder(const PlusLongTour& autre);
};

// Runs the event loop until `fini` holds; gives the longest time the loop
// went without turning (a 0 ms timer's ticks), in milliseconds. `lancer`,
// when given, is called from inside the loop first, so that its own
// synchronous part counts as a turn too.
PlusLongTour mesurerPlusLongTour(const std::function<bool()>& fini, const std::function<void()>& lancer = {});

// One fixture per size of store, made on first use and never destroyed: the
// stores outlive the benchmarks and the application object.
template <typename Fixture> Fixture& fixtureParTaille(int stays)
{
    static auto* fixtures = new std::map<int, Fixture*>;
    Fixture*& f = (*fixtures)[stays];
    if (!f)
        f = new Fixture(stays);
    return *f;
}

// A store of that many stays written in a folder of its own and opened, for
// the benchmarks that save into it (the cached stores stay as written).
struct StoreTemporaire
{
    explicit StoreTemporaire(int stays);
    ~StoreTemporaire();
    ObjectContext& context();

    QTemporaryDir dir;
    std::unique_ptr<TavroPersistence> persistence;
};

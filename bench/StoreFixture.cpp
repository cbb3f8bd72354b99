/*
 * Writes the reservation stores the benchmarks run on and takes their measurements. fillStore()
 * does the writing; cachedStore() keeps its result on disk from one run to the next, while
 * StoreTemporaire writes a new one in a folder that goes away with it. Dates start from
 * premierJourSejours() and random draws from a fixed seed, so the same sizes give the same stays
 * within a calendar year. The measuring side reads memory figures from /proc, thread processor
 * time from the system clock, and the length of event loop turns from a zero timer.
 */
#include "StoreFixture.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "model/TerminaisonAutomatique.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <ctime>
#include <optional>

// Moves with the current year: any day of 2025 gives 1 January 2017. cachedStore() puts that year
// in the file name, so a new year gets a new store.
QDate premierJourSejours()
{
    return QDate(QDate::currentDate().year() - 8, 1, 1);
}

// A version 5 UUID is a hash of its name, so a rank gives the same identifier in any process, and
// callers can find an accommodation without opening the store.
QString identifiantGite(int rang)
{
    return QUuid::createUuidV5(QUuid(), QStringLiteral("gite-%1").arg(rang)).toString(QUuid::WithoutBraces).toUpper();
}

void fillStore(const QString& path, int stays, int gites, int guests)
{
    auto p = TavroPersistence::ouvrirFichier(path);
    ObjectContext& ctx = p->viewContext();
    // The fixed seed makes the draws repeat. They are taken in a set order for each stay (guest,
    // start, length, adults, minors, price), so adding or moving one changes all the values drawn
    // after it.
    QRandomGenerator rng(42);
    QList<Settings*> settings;
    for (int i = 0; i < gites; ++i) {
        Settings* s = ctx.insert<Settings>();
        s->setGiteID(identifiantGite(i));
        s->setGiteName(QStringLiteral("Gîte n°%1").arg(i + 1));
        s->setSortOrder(i);
        s->setLowSeasonPrice(60 + i * 10);
        s->setMidSeasonPrice(80 + i * 10);
        s->setHighSeasonPrice(110 + i * 10);
        settings.append(s);
    }
    QList<Client*> clients;
    for (int i = 0; i < guests; ++i) {
        Client* c = ctx.insert<Client>();
        c->setFirstName(QStringLiteral("Prénom%1").arg(i));
        c->setLastName(QStringLiteral("Nom%1").arg(i));
        c->setEmail(QStringLiteral("client%1@exemple.fr").arg(i));
        c->setPhone(QStringLiteral("06 12 34 %1").arg(i % 100, 2, 10, QLatin1Char('0')));
        if (i % 3 == 0)
            c->setAddress(QStringLiteral("%1 rue des Lilas, 69003 Lyon").arg(i % 200 + 1));
        clients.append(c);
    }
    const QDate first = premierJourSejours();
    static const QStringList statuses{QStringLiteral("Confirmée"), QStringLiteral("En attente"),
                                      QStringLiteral("Terminée"), QStringLiteral("Annulée")};
    static const QStringList seasons{QStringLiteral("basse"), QStringLiteral("moyenne"), QStringLiteral("haute")};
    // Most stays booked directly, the others on the three platforms.
    static const QStringList sources{QStringLiteral("Direct"),  QStringLiteral("Airbnb"),
                                     QStringLiteral("Direct"),  QStringLiteral("GreenGo"),
                                     QStringLiteral("Direct"),  QStringLiteral("Wonderbox")};
    static const QStringList modes{QStringLiteral("Virement"), QStringLiteral("Carte bancaire"),
                                   QStringLiteral("Espèces"), QStringLiteral("Chèque"), QStringLiteral("PayPal")};
    for (int i = 0; i < stays; ++i) {
        Reservation* r = ctx.insert<Reservation>();
        Client* c = clients[int(rng.bounded(guests))];
        // From 0 to 3649 days after the first day, which spreads the starts over ten years.
        const QDate start = first.addDays(int(rng.bounded(3650)));
        // Needs at least one accommodation as soon as there is a stay, since the rank is a
        // remainder by their number.
        r->setGiteID(settings[i % gites]->giteID());
        r->setClient(c);
        r->setGuestName(c->firstName() + QLatin1Char(' ') + c->lastName());
        r->setEmail(c->email());
        r->setPhone(c->phone());
        r->setStartDate(start.startOfDay());
        // From 1 to 14 nights, so the end always falls after the start.
        r->setEndDate(start.addDays(1 + int(rng.bounded(14))).startOfDay());
        r->setNbAdultes(1 + int(rng.bounded(4)));
        r->setNbMineurs(int(rng.bounded(3)));
        r->setSaison(seasons[i % 3]);
        // Direct sits at the even places, and isPaid below is also true for even ranks: the stays
        // booked directly are exactly the paid ones.
        r->setSource(sources[i % 6]);
        r->setStatus(statuses[i % 4]);
        r->setTotalPrice(200 + rng.bounded(2000));
        r->setCleaningFee(50);
        r->setTaxeSejour(12.5);
        r->setMontantAcompte(100);
        r->setDateAcompte(start.addDays(-30).startOfDay());
        r->setMontantSolde(300);
        r->setIsPaid(i % 2 == 0);
        // Two stays in a row share a method: 0 and 1 get the first, 2 and 3 the second, and 10
        // comes back to the first.
        r->setPaymentMethod(modes[(i / 2) % 5]);
        r->setNotes(QStringLiteral("Arrivée vers 17 h, un lit bébé."));
    }
    ctx.save();
    // As an owner's store is: the stays that ended are already marked so.
    terminaisonautomatique::terminerSejoursPasses(ctx);
}

QString cachedStore(int stays)
{
    const QString dir = QStringLiteral(TAVRONIK_BENCH_STORES);
    QDir().mkpath(dir);
    // The name holds the number of stays and the first year, nothing else: after a change to
    // fillStore() a file already there is still used until it is deleted.
    const QString path = QDir(dir).filePath(QStringLiteral("sejours-%1-depuis-%2.sqlite").arg(stays).arg(premierJourSejours().year()));
    if (!QFile::exists(path)) {
        // The SQL driver needs an application object; the probe has none yet.
        static int argc = 1;
        // Static because QCoreApplication keeps referring to argc and argv for as long as it
        // lives.
        static char nom[] = "bench";
        static char* argv[] = {nom, nullptr};
        // Destroyed at the end of this block, which leaves the caller free to create its own
        // application object afterwards.
        std::optional<QCoreApplication> app;
        if (!QCoreApplication::instance())
            app.emplace(argc, argv);
        // Written beside, then renamed: an interrupted run leaves no half store.
        const QString partial = path + QStringLiteral(".partial");
        // A leftover from an interrupted run would otherwise be opened and filled a second time.
        QFile::remove(partial);
        fillStore(partial, stays, 5, std::max(1, stays / 5));
        QFile::rename(partial, path);
    }
    return path;
}

namespace {

// One figure of /proc/self/status, in MiB.
double statutMiB(const char* champ)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression motif(QString::fromLatin1(champ) + QStringLiteral(":\\s*(\\d+)\\s*kB"));
    const QRegularExpressionMatch m = motif.match(QString::fromLatin1(status.readAll()));
    // The file counts in kB: 204800 gives 200. An unreadable file or an absent field gives 0.
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}

} // namespace

double peakRssMiB()
{
    // A high-water mark, which does not fall when memory is freed: it covers everything the
    // process did before the call.
    return statutMiB("VmHWM");
}

double rssMiB()
{
    return statutMiB("VmRSS");
}

double tempsProcesseurMs()
{
    timespec t{};
    // The clock of the calling thread, so the two readings of a difference must come from the same
    // thread.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void PlusLongTour::garder(const PlusLongTour& autre)
{
    // Each maximum is kept by itself, so the two may come from different turns.
    horloge = std::max(horloge, autre.horloge);
    processeur = std::max(processeur, autre.processeur);
}

PlusLongTour mesurerPlusLongTour(const std::function<bool()>& fini, const std::function<void()>& lancer)
{
    QEventLoop boucle;
    QElapsedTimer depuis;
    depuis.start();
    double processeurDepuis = tempsProcesseurMs();
    PlusLongTour plusLong;
    // Without `lancer` the start counts as done, and the first tick already tests `fini`.
    bool lance = !lancer;
    QTimer battement;
    // A zero timer fires once per pass of the loop, so the time between two ticks shows how long
    // the loop was held. `fini` must become true at some point: nothing else ends the loop.
    battement.setInterval(0);
    QObject::connect(&battement, &QTimer::timeout, [&] {
        plusLong.horloge = std::max(plusLong.horloge, double(depuis.nsecsElapsed()) / 1e6);
        plusLong.processeur = std::max(plusLong.processeur, tempsProcesseurMs() - processeurDepuis);
        if (!lance) {
            lance = true;
            lancer();
        } else if (fini()) {
            boucle.quit();
        }
        depuis.restart();
        processeurDepuis = tempsProcesseurMs();
    });
    battement.start();
    boucle.exec();
    return plusLong;
}

qint64 rawReadAll(const QString& path)
{
    qint64 valeurs = 0;
    {
        // The inner block destroys the connection object and its queries before removeDatabase(),
        // which requires that none is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        db.open();
        QStringList tables;
        QSqlQuery liste(db);
        liste.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (liste.next())
            tables.append(liste.value(0).toString());
        for (const QString& table : tables) {
            QSqlQuery q(db);
            // Rows are read once in order, so Qt need not keep those already passed.
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
            const int colonnes = q.record().count();
            while (q.next()) {
                for (int c = 0; c < colonnes; ++c)
                    valeurs += q.value(c).isValid() ? 1 : 0;
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return valeurs;
}

StoreTemporaire::StoreTemporaire(int stays)
{
    const QString path = dir.filePath(QStringLiteral("Tavronik.sqlite"));
    fillStore(path, stays, 5, std::max(1, stays / 5));
    // Opened again after fillStore() has let go of the file, so the benchmark starts from a
    // context that did not insert the stays itself.
    persistence = TavroPersistence::ouvrirFichier(path);
}

// Defined here because the header only declares TavroPersistence, and unique_ptr needs the full
// type to delete it. Members go in reverse order: the store is closed before its folder is
// removed.
StoreTemporaire::~StoreTemporaire() = default;

ObjectContext& StoreTemporaire::context()
{
    return persistence->viewContext();
}

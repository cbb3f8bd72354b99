#pragma once

#include "RawSql.h"
#include "TestStore.h"

#include "documents/EtatDescriptifFichiers.h"
#include "model/Client.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

// A store installed as the shared one (the frozen annexes lie beside it),
// empty user defaults and a fixed "now", for the tests of the stays and their
// contracts.
struct BancReservations
{
    explicit BancReservations(const QDateTime& maintenant = QDateTime(QDate(2026, 5, 10), QTime(15, 0)))
    {
        testsupport::clearStandardDefaults();
        appclock::setNowForTesting(maintenant);
        TavroPersistence::installShared(TavroPersistence::ouvrirFichier(chemin()));
        selection = std::make_unique<GiteSelection>(UserDefaults::standard(), GiteSelection::kTous);
    }
    ~BancReservations()
    {
        selection.reset();
        TavroPersistence::installShared(nullptr);
        appclock::setNowForTesting({});
    }

    QString chemin() const { return dossier.filePath(QStringLiteral("Tavronik.sqlite")); }
    ObjectContext& context() { return TavroPersistence::shared().viewContext(); }

    Settings* gite(const QString& nom, int ordre = 0)
    {
        Settings* s = context().insert<Settings>();
        s->setGiteID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        s->setGiteName(nom);
        s->setSortOrder(ordre);
        return s;
    }

    // A stay from that day, for `nuits` nights (no dates for an invalid day).
    Reservation* sejour(const Settings* g, const QDate& arrivee, int nuits = 3,
                        const QString& voyageur = QStringLiteral("Voyageur"))
    {
        Reservation* r = context().insert<Reservation>();
        if (g)
            r->setGiteID(g->giteID());
        if (arrivee.isValid()) {
            r->setStartDate(arrivee.startOfDay());
            r->setEndDate(arrivee.addDays(nuits).startOfDay());
        }
        r->setGuestName(voyageur);
        r->setStatus(QStringLiteral("Confirmée"));
        return r;
    }

    Client* client(const QString& prenom, const QString& nom, const QString& email)
    {
        Client* c = context().insert<Client>();
        c->setFirstName(prenom);
        c->setLastName(nom);
        c->setEmail(email);
        return c;
    }

    void enregistrer() { QVERIFY(context().save()); }

    // A frozen annex file for the stay (saved first, so that it has a key).
    QString annexeFigee(const Reservation& r, const QByteArray& contenu = QByteArrayLiteral("%PDF-1.4 figé"))
    {
        const std::optional<QString> chemin = etatdescriptiffichiers::urlFige(r);
        if (!chemin) {
            qWarning("no frozen annex location");
            return {};
        }
        QFile f(*chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
            qWarning("cannot write the frozen annex");
        return *chemin;
    }

    QTemporaryDir dossier;
    std::unique_ptr<GiteSelection> selection;
};

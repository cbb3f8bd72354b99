/*
 * Gives a settings test an on-disk store in a temporary folder, installed as the process-wide
 * shared store, with helpers that insert objects into its context. Since the shared store is
 * global, two of these must not be alive at once.
 */
#pragma once

#include "SourcesSandbox.h"
#include "TestStore.h"

#include "model/Client.h"
#include "model/GiteBootstrap.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"

#include <QTemporaryDir>
#include <QUuid>

// A store installed as the shared one (the frozen annexes lie beside it),
// its own booking-source list and user defaults, for the settings tests.
struct BancReglages
{
    // The members are built before this body runs, so chemin() already has its folder.
    BancReglages()
    {
        testsupport::clearStandardDefaults();
        TavroPersistence::installShared(TavroPersistence::ouvrirFichier(chemin()));
    }
    // This runs before the members are destroyed, so the store is uninstalled while its folder
    // still exists.
    ~BancReglages() { TavroPersistence::installShared(nullptr); }

    QString chemin() const { return dossier.filePath(QStringLiteral("Tavronik.sqlite")); }
    ObjectContext& context() { return TavroPersistence::shared().viewContext(); }
    UserDefaults& defaults() { return sources.defaults(); }

    Settings* gite(const QString& nom, const QString& conditions = {})
    {
        Settings* s = context().insert<Settings>();
        s->setGiteID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        s->setGiteName(nom);
        s->setTermsAndConditions(conditions);
        return s;
    }

    Reservation* sejour(const QString& source, const QString& statut = QStringLiteral("Confirmée"))
    {
        Reservation* r = context().insert<Reservation>();
        // Dates are fixed, three nights, so results do not depend on the current day.
        r->setStartDate(QDateTime(QDate(2026, 7, 1), QTime(0, 0)));
        r->setEndDate(QDateTime(QDate(2026, 7, 4), QTime(0, 0)));
        r->setStatus(statut);
        r->setSource(source);
        return r;
    }

    QTemporaryDir dossier;
    SourcesSandbox sources;
};

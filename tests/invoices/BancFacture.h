#pragma once

#include "RecordingAlertPresenter.h"
#include "SourcesSandbox.h"
#include "TestStore.h"

#include "invoices/FactureStore.h"
#include "invoices/NouvelleFactureForm.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// What the invoice form tests share: a store with accommodations of a
// country, stays, the booking sources and a clock fixed at 2 March 2026
// 09:00 (SourcesSandbox), an invoice store of its own whose folder a test may
// take away, a save action that records the invoices and answers `accepter`,
// and the alerts recorded.
struct BancFacture
{
    BancFacture()
        : defaults(dossier.filePath(QStringLiteral("prefs.json"))),
          fichier(dossier.filePath(QStringLiteral("Data/factures.json")))
    {
        testsupport::clearStandardDefaults();
        QDir().mkpath(QFileInfo(fichier).absolutePath());
        const QString chemin = fichier;
        factures = std::make_unique<FactureStore>(defaults, [chemin] { return std::optional<QString>(chemin); });
    }
    ~BancFacture() { testsupport::clearStandardDefaults(); }

    ObjectContext& context() { return store.context(); }

    Settings* gite(const QString& nom, const QString& pays = QStringLiteral("france"), bool assujetti = false,
                   int ordre = 0)
    {
        Settings* g = store.addGite(nom, ordre);
        UserDefaults::standard().setString(QStringLiteral("pays_") + g->giteID(), pays);
        UserDefaults::standard().setBoolean(QStringLiteral("tva_assujetti_") + g->giteID(), assujetti);
        return g;
    }

    // A direct stay of Jean Dupont from 1 to 8 July 2026.
    Reservation* sejour(const Settings* g, double total, double taxe = 0, double menage = 0)
    {
        Reservation* r = store.addStay(g ? g->giteID() : QString(), QDate(2026, 7, 1), QDate(2026, 7, 8));
        r->setTotalPrice(total);
        r->setTaxeSejour(taxe);
        r->setCleaningFee(menage);
        r->setSource(QStringLiteral("Direct"));
        r->setGuestName(QStringLiteral("Jean Dupont"));
        return r;
    }

    NouvelleFactureForm::Sauvegarde sauvegarde()
    {
        return [this](const FactureSaisonniere& facture) {
            recues.append(facture);
            return accepter;
        };
    }

    // The invoice store's folder goes (every write fails) or comes back.
    void retirerDossier() { QVERIFY(QDir(QFileInfo(fichier).absolutePath()).removeRecursively()); }
    void rendreDossier() { QVERIFY(QDir().mkpath(QFileInfo(fichier).absolutePath())); }

    static FactureSaisonniere facture(const QString& numero, const QString& giteID = QStringLiteral("G1"))
    {
        FactureSaisonniere f;
        f.numero = numero;
        f.giteID = giteID;
        f.dateArrivee = QDateTime(QDate(2026, 7, 1), QTime(15, 0));
        f.dateDepart = QDateTime(QDate(2026, 7, 8), QTime(10, 0));
        f.modePaiement = QStringLiteral("Chèque");
        return f;
    }

    SourcesSandbox sources;
    TestStore store;
    QTemporaryDir dossier;
    UserDefaults defaults;
    QString fichier;
    std::unique_ptr<FactureStore> factures;
    RecordingAlertPresenter alertes;
    QList<FactureSaisonniere> recues;
    bool accepter = true;
};

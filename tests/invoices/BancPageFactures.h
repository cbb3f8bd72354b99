#pragma once

#include "BancFacture.h"
#include "RecordingDesktopFiles.h"
#include "RecordingPanelPresenter.h"

#include "invoices/PageFactures.h"
#include "model/GiteSelection.h"
#include "platform/Clock.h"

#include <QTimeZone>

#include <memory>

// The invoice form's fixture with what the invoices page adds: the
// selection, the page over the fixture's invoice store, the desktop and the
// panels recorded, and an empty default data folder.
struct BancPageFactures : BancFacture
{
    BancPageFactures()
    {
        QDir(QDir::home().filePath(QStringLiteral("Documents/Tavronik"))).removeRecursively();
        selection = std::make_unique<GiteSelection>(UserDefaults::standard(), GiteSelection::kTous);
    }

    PageFactures& page()
    {
        if (!m_page)
            m_page = std::make_unique<PageFactures>(*factures, context(), *selection, UserDefaults::standard());
        return *m_page;
    }

    // An invoice issued at noon (Paris) on that day, to the guest at that address.
    static FactureSaisonniere emise(const QString& numero, const QString& giteID, const QDate& jour,
                                    const QString& email = QStringLiteral("jeanne@example.fr"))
    {
        FactureSaisonniere f = facture(numero, giteID);
        f.dateEmission = QDateTime(jour, QTime(12, 0)).toUTC();
        f.nomVoyageur = QStringLiteral("Jeanne Martin");
        f.emailContact = email;
        f.montant = 480;
        return f;
    }

    void ajouter(const QList<FactureSaisonniere>& liste)
    {
        // The store keeps the newest added first: added in reverse, they keep
        // the order given.
        for (auto it = liste.crbegin(); it != liste.crend(); ++it)
            QVERIFY(factures->add(*it));
    }

    QStringList numeros() const
    {
        QStringList result;
        for (qsizetype i = 0; i < m_page->nombreLignes(); ++i)
            result.append(m_page->ligne(i).numero);
        return result;
    }

    static QString dossierParDefaut()
    {
        return QDir::home().filePath(QStringLiteral("Documents/Tavronik/Documents/Factures PDF"));
    }

    std::unique_ptr<GiteSelection> selection;
    RecordingDesktopFiles bureau;
    RecordingPanelPresenter panneaux;

private:
    std::unique_ptr<PageFactures> m_page;
};

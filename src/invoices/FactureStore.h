#pragma once

#include "invoices/FactureSaisonniere.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class UserDefaults;

// The issued invoices of the whole process, the newest added first. They are
// kept in factures.json beside the object store (shared by the computers that
// share the data folder) and, after every change, in a user-defaults copy.
// A factures.json that exists but cannot be read or decoded is never written
// over: the invoices then come from the copy and changes go to the copy only,
// until a load finds the file readable again. Every change reloads first, so
// that an invoice added meanwhile on another computer is kept. Main thread.
class FactureStore : public QObject
{
    Q_OBJECT
public:
    // Where the invoices file is, asked at each access: none when there is no
    // store location (the store then works on the user-defaults copy alone).
    using Emplacement = std::function<std::optional<QString>()>;

    inline static const QString saveKey = QStringLiteral("SavedFacturesSaisonnieresKey");
    // Where an undecodable copy is set aside before a new one replaces it.
    inline static const QString cleCopieIllisible = QStringLiteral("SavedFacturesSaisonnieresKey-illisible");
    inline static const QString fileName = QStringLiteral("factures.json");

    // The store of the process, on the standard user defaults and the folder
    // of the object store that is open (TavroPersistence::shared), created on
    // first use.
    static FactureStore& shared();

    // factures.json in the folder of the open object store; none before the
    // store is open. The folder is that of the store in use, not the one the
    // storage bookmark would name now.
    static std::optional<QString> fichierDuStoreOuvert();

    // Loads, then writes the file when there is a location and no file yet
    // (from the copy just loaded, or an empty array).
    FactureStore(UserDefaults& defaults, Emplacement emplacement, QObject* parent = nullptr);

    // The list in memory, not reloaded.
    const QList<FactureSaisonniere>& factures() const { return m_factures; }

    // Assigns the list and saves it. When the save fails, the list and the
    // copy are put back as they were and false is returned, so that no page
    // announces an invoice that the next load would not find.
    bool setFactures(QList<FactureSaisonniere> factures);

    bool isLoading() const { return m_isLoading; }
    bool canWriteFile() const { return m_canWriteFile; }
    std::optional<QString> fileURL() const;

    // Each reloads, then changes the list and saves it; false when the change
    // could not be stored (nothing changed then, in memory or in the copy).
    // Loads and inserts the invoice first.
    bool add(const FactureSaisonniere& facture);
    // Loads and removes every invoice with that id; saves even when none matched.
    bool remove(const FactureSaisonniere& facture);
    // Loads and replaces the first invoice with that id; without one, changes
    // and writes nothing (and returns true).
    bool update(const FactureSaisonniere& facture);

    // Writes the list to the copy and, unless the file is unreadable, to the
    // file. Does nothing while loading. False when the list cannot be encoded
    // or the file cannot be written.
    bool save();
    // Reads the file, else the copy; keeps the list when neither decodes.
    void load();

    // The invoices in memory whose giteID equals the given one exactly.
    qsizetype nombreFacturesDuGite(const QString& giteID) const;

Q_SIGNALS:
    // After every change of factures(), loads included.
    void facturesChanged();

private:
    void assignerSansEnregistrer(QList<FactureSaisonniere> factures);
    bool chargerOctets(const QByteArray& octets);
    bool copieEstIllisible(const QVariant& copie) const;

    UserDefaults& m_defaults;
    Emplacement m_emplacement;
    QList<FactureSaisonniere> m_factures;
    bool m_isLoading = false;
    bool m_canWriteFile = true;
    // Bytes known to decode (last read from the file or the copy, or last
    // written), so that the copy about to be replaced is decoded only when it
    // holds something else.
    QByteArray m_octetsConnus;
    // The bytes the list in memory was last written as: a load that reads
    // them again would decode the very same list, and skips the decoding
    // (the page loads at each showing, every change loads first).
    QByteArray m_octetsDeLaListe;
};

#pragma once

#include "invoices/FactureSaisonniere.h"
#include "platform/EtatFichier.h"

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
// until a load finds the file readable again. The invoices added meanwhile
// are recorded by id (in the user defaults, so that a restart keeps the
// record) and, once the file reads again, those it lacks are merged back into
// it; an invoice removed or changed elsewhere in the meantime stays as the
// file says. The owner is told once per store (per session) that the file
// cannot be read and changes go to the copy. Every change reloads first, so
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
    // The ids of the invoices added while the file could not be read, not yet
    // merged back into it (an array of texts).
    inline static const QString cleAjoutsHorsFichier = QStringLiteral("SavedFacturesSaisonnieresKey-ajoutsHorsFichier");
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
    // announces an invoice that the next load would not find. `erreur` then
    // says why (the system's text).
    bool setFactures(QList<FactureSaisonniere> factures, QString* erreur = nullptr);

    bool isLoading() const { return m_isLoading; }
    bool canWriteFile() const { return m_canWriteFile; }
    std::optional<QString> fileURL() const;

    // Each reloads, then changes the list and saves it; false when the change
    // could not be stored (nothing changed then, in memory or in the copy),
    // with the reason in `erreur`.
    // Loads and inserts the invoice first.
    bool add(const FactureSaisonniere& facture, QString* erreur = nullptr);
    // Loads and removes every invoice with that id; saves even when none matched.
    bool remove(const FactureSaisonniere& facture, QString* erreur = nullptr);
    // Loads and replaces the first invoice with that id; without one, changes
    // and writes nothing (and returns true).
    bool update(const FactureSaisonniere& facture, QString* erreur = nullptr);

    // Writes the list to the copy and, unless the file is unreadable, to the
    // file. Does nothing while loading. False when the list cannot be encoded
    // or the file cannot be written, with the reason in `erreur`.
    bool save(QString* erreur = nullptr);
    // Reads the file, else the copy; keeps the list when neither decodes.
    void load();

    // Every invoice whose number the numbering must not give again: the list
    // in memory, the invoices of the copy it lacks, and, while the file cannot
    // be read, those last read from it in this session (by id, once each).
    QList<FactureSaisonniere> facturesNumerotees() const;

    // The invoices in memory whose giteID equals the given one exactly.
    qsizetype nombreFacturesDuGite(const QString& giteID) const;

Q_SIGNALS:
    // After every change of factures(), loads included.
    void facturesChanged();

private:
    void assignerSansEnregistrer(QList<FactureSaisonniere> factures);
    bool chargerOctets(const QByteArray& octets);
    bool copieEstIllisible(const QVariant& copie) const;
    void reprendreAjoutsHorsFichier();
    void noterAjoutHorsFichier(const QUuid& id);
    void signalerFichierIllisible();

    UserDefaults& m_defaults;
    Emplacement m_emplacement;
    QList<FactureSaisonniere> m_factures;
    bool m_isLoading = false;
    bool m_canWriteFile = true;
    bool m_illisibleSignale = false;
    // Why the file could not be read at the last load, in French.
    QString m_raisonIllisible;
    // The list last decoded from the file in this session.
    QList<FactureSaisonniere> m_dernieresDuFichier;
    // Bytes known to decode (last read from the file or the copy, or last
    // written), so that the copy about to be replaced is decoded only when it
    // holds something else.
    QByteArray m_octetsConnus;
    // The bytes the list in memory was last written as: a load that reads
    // them again would decode the very same list, and skips the decoding
    // (the page loads at each showing, every change loads first).
    QByteArray m_octetsDeLaListe;
    // What the file system said of the file when the list in memory was last
    // read from it or written to it: a load that finds the file as it was
    // then neither reads nor decodes it again (see FactureStore.cpp).
    void noterEtatFichier(const QString& chemin);
    std::optional<etatfichier::EtatFichier> m_etatFichier;
};

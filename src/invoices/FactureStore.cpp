#include "invoices/FactureStore.h"

#include "invoices/FichierFactures.h"
#include "model/TavroPersistence.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

FactureStore& FactureStore::shared()
{
    static FactureStore store(UserDefaults::standard(), &FactureStore::fichierDuStoreOuvert);
    return store;
}

std::optional<QString> FactureStore::fichierDuStoreOuvert()
{
    if (!TavroPersistence::hasShared())
        return std::nullopt;
    const QString store = TavroPersistence::shared().storeURL();
    if (store.isEmpty())
        return std::nullopt;
    return QFileInfo(store).dir().filePath(fileName);
}

FactureStore::FactureStore(UserDefaults& defaults, Emplacement emplacement, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_emplacement(std::move(emplacement))
{
    load();
    if (const std::optional<QString> fichier = fileURL(); fichier && !QFileInfo::exists(*fichier))
        save();
}

std::optional<QString> FactureStore::fileURL() const
{
    return m_emplacement ? m_emplacement() : std::nullopt;
}

bool FactureStore::setFactures(QList<FactureSaisonniere> factures, QString* erreur)
{
    QList<FactureSaisonniere> avant = m_factures;
    const QVariant copieAvant = m_defaults.value(saveKey);
    assignerSansEnregistrer(std::move(factures));
    if (save(erreur))
        return true;
    // Left as it is, the list would show an invoice that the next load (from
    // the file, which still holds the old list) drops.
    if (copieAvant.isValid())
        m_defaults.setValue(saveKey, copieAvant);
    else
        m_defaults.remove(saveKey);
    m_octetsConnus = QByteArray();
    m_octetsDeLaListe = QByteArray();
    assignerSansEnregistrer(std::move(avant));
    return false;
}

bool FactureStore::add(const FactureSaisonniere& facture, QString* erreur)
{
    load();
    QList<FactureSaisonniere> factures = m_factures;
    factures.prepend(facture);
    return setFactures(std::move(factures), erreur);
}

bool FactureStore::remove(const FactureSaisonniere& facture, QString* erreur)
{
    load();
    QList<FactureSaisonniere> factures = m_factures;
    factures.removeIf([&](const FactureSaisonniere& f) { return f.id == facture.id; });
    return setFactures(std::move(factures), erreur);
}

bool FactureStore::update(const FactureSaisonniere& facture, QString* erreur)
{
    load();
    const auto it = std::find_if(m_factures.cbegin(), m_factures.cend(),
                                 [&](const FactureSaisonniere& f) { return f.id == facture.id; });
    if (it == m_factures.cend())
        return true;
    QList<FactureSaisonniere> factures = m_factures;
    factures[it - m_factures.cbegin()] = facture;
    return setFactures(std::move(factures), erreur);
}

bool FactureStore::save(QString* erreur)
{
    if (m_isLoading)
        return true;
    const std::optional<QByteArray> octets = fichierfactures::encoder(m_factures);
    if (!octets) {
        if (erreur)
            *erreur = QStringLiteral("Les factures n'ont pas pu être encodées.");
        return false;
    }
    QVariantMap valeurs{{saveKey, *octets}};
    // The copy may be the only place some invoices are (the file unreadable):
    // one that does not decode is kept aside rather than lost.
    if (const QVariant copie = m_defaults.value(saveKey); copieEstIllisible(copie))
        valeurs.insert(cleCopieIllisible, copie);
    m_defaults.setValues(valeurs);
    m_octetsConnus = *octets;
    m_octetsDeLaListe = *octets;
    if (!m_canWriteFile)
        return true;
    const std::optional<QString> fichier = fileURL();
    return !fichier || writeFileAtomically(*fichier, *octets, erreur);
}

void FactureStore::load()
{
    m_canWriteFile = true;
    if (const std::optional<QString> fichier = fileURL(); fichier && QFileInfo::exists(*fichier)) {
        QByteArray octets;
        if (readWholeFile(*fichier, &octets) && chargerOctets(octets))
            return;
        m_canWriteFile = false;
        console::print(QStringLiteral("factures.json présent mais illisible : il ne sera pas écrasé."));
    }
    if (const std::optional<QByteArray> copie = m_defaults.data(saveKey))
        chargerOctets(*copie);
}

bool FactureStore::chargerOctets(const QByteArray& octets)
{
    // The bytes the list came from last (written or read here): the same
    // bytes again are the same list, neither decoded nor announced again.
    if (!m_octetsDeLaListe.isNull() && octets == m_octetsDeLaListe)
        return true;
    std::optional<QList<FactureSaisonniere>> lues = fichierfactures::decoder(octets);
    if (!lues)
        return false;
    m_octetsConnus = octets;
    m_octetsDeLaListe = octets;
    assignerSansEnregistrer(std::move(*lues));
    return true;
}

qsizetype FactureStore::nombreFacturesDuGite(const QString& giteID) const
{
    return std::count_if(m_factures.cbegin(), m_factures.cend(),
                         [&](const FactureSaisonniere& f) { return f.giteID == giteID; });
}

void FactureStore::assignerSansEnregistrer(QList<FactureSaisonniere> factures)
{
    m_isLoading = true;
    m_factures = std::move(factures);
    m_isLoading = false;
    Q_EMIT facturesChanged();
}

bool FactureStore::copieEstIllisible(const QVariant& copie) const
{
    if (!copie.isValid())
        return false;
    if (copie.typeId() != QMetaType::QByteArray)
        return true;
    const QByteArray octets = copie.toByteArray();
    return octets != m_octetsConnus && !fichierfactures::decoder(octets);
}

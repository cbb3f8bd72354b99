#include "invoices/FactureStore.h"

#include "invoices/FichierFactures.h"
#include "model/TavroPersistence.h"
#include "platform/Alerts.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>

#include <QSet>

#include <algorithm>

namespace {

// A file system stamps a change with a coarse clock (a few milliseconds,
// seconds on some shares): another write within the same tick, of the same
// size, would leave the file looking as it was. Only a file whose last
// change is older than that is known by its looks; a newer one is read
// again at the next load.
constexpr qint64 kMargeHorodatageNs = 2'000'000'000;

// Last changed long enough ago that a change now would show.
bool stable(const etatfichier::EtatFichier& etat)
{
    const qint64 maintenant = etatfichier::maintenantNs();
    return maintenant - etat.changementNs >= kMargeHorodatageNs && maintenant - etat.modificationNs >= kMargeHorodatageNs;
}

} // namespace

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
    if (!setFactures(std::move(factures), erreur))
        return false;
    if (!m_canWriteFile && fileURL())
        noterAjoutHorsFichier(facture.id);
    return true;
}

void FactureStore::noterAjoutHorsFichier(const QUuid& id)
{
    QVariantList ids = m_defaults.array(cleAjoutsHorsFichier).value_or(QVariantList());
    const QString texte = id.toString(QUuid::WithoutBraces);
    if (!ids.contains(texte))
        ids.append(texte);
    m_defaults.setValue(cleAjoutsHorsFichier, ids);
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
    if (!m_canWriteFile) {
        if (fileURL())
            signalerFichierIllisible();
        return true;
    }
    const std::optional<QString> fichier = fileURL();
    if (!fichier)
        return true;
    if (!writeFileAtomically(*fichier, *octets, erreur))
        return false;
    noterEtatFichier(*fichier);
    return true;
}

void FactureStore::load()
{
    m_canWriteFile = true;
    if (const std::optional<QString> fichier = fileURL(); fichier && QFileInfo::exists(*fichier)) {
        // The page loads at each showing and every change loads first: a file
        // left as it was when the list was read from it or written to it
        // holds that very list.
        const std::optional<etatfichier::EtatFichier> etat = etatfichier::lire(*fichier, etatfichier::Genre::fichier);
        if (etat && m_etatFichier && *etat == *m_etatFichier) {
            m_dernieresDuFichier = m_factures;
            reprendreAjoutsHorsFichier();
            return;
        }
        QByteArray octets;
        QString raison;
        if (readWholeFile(*fichier, &octets, &raison)) {
            if (chargerOctets(octets)) {
                m_dernieresDuFichier = m_factures;
                // What the file was before the read: changed since, it
                // differs at the next load and is read again.
                m_etatFichier = etat && stable(*etat) ? etat : std::nullopt;
                reprendreAjoutsHorsFichier();
                return;
            }
            raison = QStringLiteral("Son contenu n'est pas une liste de factures lisible (fichier incomplet ou "
                                    "en cours de synchronisation).");
        }
        m_raisonIllisible = raison;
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

void FactureStore::reprendreAjoutsHorsFichier()
{
    const std::optional<QVariantList> ids = m_defaults.array(cleAjoutsHorsFichier);
    if (!ids)
        return;
    QSet<QString> attendues;
    for (const QVariant& id : *ids)
        attendues.insert(id.toString());
    const std::optional<QByteArray> copie = m_defaults.data(saveKey);
    const std::optional<QList<FactureSaisonniere>> deLaCopie =
        copie ? fichierfactures::decoder(*copie) : std::nullopt;
    if (!deLaCopie) {
        // Without a readable copy there is nothing left to merge; the record
        // is kept for a copy that reads again.
        return;
    }
    QSet<QUuid> presentes;
    for (const FactureSaisonniere& f : std::as_const(m_factures))
        presentes.insert(f.id);
    // Only the invoices this computer added while the file could not be
    // read: one that the copy holds from before (and the file no longer
    // does) was removed elsewhere, and one the file holds keeps the file's
    // version.
    QList<FactureSaisonniere> reprises;
    for (const FactureSaisonniere& f : *deLaCopie) {
        if (attendues.contains(f.id.toString(QUuid::WithoutBraces)) && !presentes.contains(f.id))
            reprises.append(f);
    }
    if (!reprises.isEmpty()) {
        assignerSansEnregistrer(reprises + m_factures);
        if (!save())
            return;
        console::print(QStringLiteral("factures.json de nouveau lisible : %1 facture(s) ajoutée(s) entre-temps "
                                      "reportée(s) dans le fichier.")
                           .arg(reprises.size()));
        m_dernieresDuFichier = m_factures;
    }
    m_defaults.remove(cleAjoutsHorsFichier);
}

void FactureStore::signalerFichierIllisible()
{
    if (m_illisibleSignale)
        return;
    m_illisibleSignale = true;
    QString texte = QStringLiteral("Le fichier des factures « %1 » existe mais ne peut pas être lu en ce moment "
                                   "(disque réseau déconnecté, synchronisation en cours…). Tavronik ne l'écrase "
                                   "pas : vos factures sont gardées dans une copie sur cet ordinateur, et celles "
                                   "que vous ajoutez seront reportées dans le fichier dès qu'il pourra de nouveau "
                                   "être lu.")
                        .arg(fileURL().value_or(fileName));
    if (!m_raisonIllisible.isEmpty())
        texte += QStringLiteral("\n\n") + m_raisonIllisible;
    alerts::inform(QStringLiteral("Fichier des factures illisible"), texte);
}

QList<FactureSaisonniere> FactureStore::facturesNumerotees() const
{
    QList<FactureSaisonniere> toutes = m_factures;
    QSet<QUuid> vues;
    for (const FactureSaisonniere& f : std::as_const(m_factures))
        vues.insert(f.id);
    const auto ajouter = [&](const QList<FactureSaisonniere>& autres) {
        for (const FactureSaisonniere& f : autres) {
            if (!vues.contains(f.id)) {
                vues.insert(f.id);
                toutes.append(f);
            }
        }
    };
    if (const std::optional<QByteArray> copie = m_defaults.data(saveKey); copie && *copie != m_octetsDeLaListe) {
        if (const std::optional<QList<FactureSaisonniere>> deLaCopie = fichierfactures::decoder(*copie))
            ajouter(*deLaCopie);
    }
    if (!m_canWriteFile)
        ajouter(m_dernieresDuFichier);
    return toutes;
}

qsizetype FactureStore::nombreFacturesDuGite(const QString& giteID) const
{
    return std::count_if(m_factures.cbegin(), m_factures.cend(),
                         [&](const FactureSaisonniere& f) { return f.giteID == giteID; });
}

void FactureStore::assignerSansEnregistrer(QList<FactureSaisonniere> factures)
{
    // The list no longer is what the file was last seen holding.
    m_etatFichier.reset();
    m_isLoading = true;
    m_factures = std::move(factures);
    m_isLoading = false;
    Q_EMIT facturesChanged();
}

void FactureStore::noterEtatFichier(const QString& chemin)
{
    const std::optional<etatfichier::EtatFichier> etat = etatfichier::lire(chemin, etatfichier::Genre::fichier);
    m_etatFichier = etat && stable(*etat) ? etat : std::nullopt;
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

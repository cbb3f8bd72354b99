#include "documents/Attributions.h"

#include "model/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/TextCompare.h"
#include "rules/NomFichier.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace attributions {
namespace {

QString cheminFichier(const QString& dossierDocuments)
{
    return QDir(dossierDocuments).filePath(kNomFichier);
}

// The decoded file; no value when it is there but is not an object of texts.
std::optional<Attributions> decoder(const QByteArray& octets)
{
    QJsonParseError erreur{};
    const QJsonDocument document = QJsonDocument::fromJson(octets, &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    Attributions resultat;
    const QJsonObject objet = document.object();
    for (auto it = objet.begin(); it != objet.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        resultat.insert(it.key(), it.value().toString());
    }
    return resultat;
}

} // namespace

GiteDocument GiteDocument::depuis(const Settings& settings)
{
    return {settings.giteID(), settings.giteName()};
}

QList<GiteDocument> GiteDocument::depuis(const QList<Settings*>& settings)
{
    QList<GiteDocument> gites;
    gites.reserve(settings.size());
    for (const Settings* s : settings)
        gites.append(depuis(*s));
    return gites;
}

QString cleAttribution(const QString& document, const QString& dossierDocuments)
{
    const QString chemin = QDir::cleanPath(document);
    const QString dossier = QDir::cleanPath(dossierDocuments) + QLatin1Char('/');
    if (chemin.startsWith(dossier) && chemin.size() > dossier.size())
        return chemin.mid(dossier.size());
    return QFileInfo(document).fileName();
}

Attributions lireAttributions(const QString& dossierDocuments)
{
    QByteArray octets;
    if (!readWholeFile(cheminFichier(dossierDocuments), &octets))
        return {};
    return decoder(octets).value_or(Attributions{});
}

bool enregistrerAttributions(const Attributions& attributions, const QString& dossierDocuments)
{
    const QString chemin = cheminFichier(dossierDocuments);
    const QFileInfo info(chemin);
    if (info.exists() || info.isSymLink()) {
        QByteArray octets;
        // The owner's file may hold attributions made elsewhere: kept aside
        // rather than replaced by the one change we know of.
        if (!info.isFile() || !readWholeFile(chemin, &octets) || !decoder(octets)) {
            if (setFileAside(chemin).isEmpty())
                return false;
        }
    }
    QJsonObject objet;
    for (auto it = attributions.begin(); it != attributions.end(); ++it)
        objet.insert(it.key(), it.value());
    // A QJsonObject keeps its keys in order: the file is the same for the
    // same attributions.
    return writeFileAtomically(chemin, QJsonDocument(objet).toJson(QJsonDocument::Indented));
}

bool modifierAttributions(const QString& dossierDocuments, const std::function<void(Attributions&)>& changement)
{
    Attributions attributions = lireAttributions(dossierDocuments);
    changement(attributions);
    return enregistrerAttributions(attributions, dossierDocuments);
}

Resolution::Resolution(QString dossierDocuments, Attributions attributions, const QList<GiteDocument>& gites)
    : m_dossier(std::move(dossierDocuments)), m_attributions(std::move(attributions))
{
    for (const GiteDocument& gite : gites) {
        const QString slug = textes::slugNomFichier(gite.giteName);
        if (!slug.isEmpty())
            m_slugs.append({textcompare::folded(slug), gite.giteID});
    }
}

std::optional<QString> Resolution::giteDuDocument(const QString& document) const
{
    const auto explicite = m_attributions.constFind(cleAttribution(document, m_dossier));
    if (explicite != m_attributions.constEnd() && !explicite->isEmpty())
        return *explicite;
    if (m_slugs.isEmpty())
        return std::nullopt;
    const QString nom = textcompare::folded(QFileInfo(document).fileName());
    for (const Slug& slug : m_slugs) {
        if (nom.contains(slug.plie)) {
            // The first match decides, even without an identifier.
            if (slug.giteID.isEmpty())
                return std::nullopt;
            return slug.giteID;
        }
    }
    return std::nullopt;
}

std::optional<QString> giteDuDocument(const QString& document, const QString& dossierDocuments,
                                      const Attributions& attributions, const QList<GiteDocument>& gites)
{
    return Resolution(dossierDocuments, attributions, gites).giteDuDocument(document);
}

} // namespace attributions

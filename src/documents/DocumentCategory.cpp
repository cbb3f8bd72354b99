/*
 * Lists the tabs of the documents page from the sub-folders found on disk.
 */
#include "documents/DocumentCategory.h"

#include <QDir>

#include <algorithm>

DocumentCategory DocumentCategory::tous()
{
    // The absent subfolderName sets this tab apart, even from a folder itself named "all".
    return {QStringLiteral("all"), QStringLiteral("Tous"), std::nullopt};
}

DocumentCategory DocumentCategory::dossier(const QString& nom)
{
    return {nom, nom, nom};
}

QList<DocumentCategory> chargerCatégories(const QString& dossierDocuments)
{
    QList<DocumentCategory> categories{DocumentCategory::tous()};
    const QStringList noms = QDir(dossierDocuments).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    // UTF-16 order differs from the code points' beyond the surrogates.
    std::vector<std::pair<QList<uint>, QString>> cles;
    // Compared by code point, "École" (U+00C9) comes after "zeta". The name is kept beside its
    // key, as the disk spells it.
    for (const QString& nom : noms)
        cles.emplace_back(nom.normalized(QString::NormalizationForm_C).toUcs4(), nom);
    std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& cle : cles)
        categories.append(DocumentCategory::dossier(cle.second));
    return categories;
}

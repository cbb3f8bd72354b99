#pragma once

#include <QList>
#include <QString>

#include <optional>

// One tab of the documents page: every document ("Tous"), or one sub-folder
// of the Documents folder.
struct DocumentCategory
{
    QString id;
    QString rawValue;
    std::optional<QString> subfolderName;

    static DocumentCategory tous();
    static DocumentCategory dossier(const QString& nom);

    bool operator==(const DocumentCategory&) const = default;
};

// "Tous", then the visible sub-folders of the Documents folder (symbolic
// links left out) in the order of their code points after canonical
// composition: "Archives", "Autres", …, "Zèbre", "zeta". "Tous" alone when
// the folder cannot be listed.
QList<DocumentCategory> chargerCatégories(const QString& dossierDocuments);

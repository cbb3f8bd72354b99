#include "documents/ListeDocuments.h"

#include "rules/CollationNoms.h"

#include <QDirIterator>
#include <QFileInfo>

namespace listedocuments {
namespace {

std::optional<QDateTime> dateCréation(const QFileInfo& info)
{
    // One statx gives both dates: the second costs nothing more.
    QDateTime date = info.birthTime();
    if (!date.isValid())
        date = info.lastModified();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QList<FichierDocument> lister(const QString& dossier, QDirIterator::IteratorFlags options)
{
    QList<FichierDocument> documents;
    // Without QDir::Hidden the iterator neither lists nor enters hidden
    // entries; without FollowSymlinks it never enters a linked folder.
    QDirIterator it(dossier, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, options);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString nom = info.fileName();
        // A link to a folder is no document, whatever its name.
        if (!estDocument(nom) || (info.isSymLink() && info.isDir()))
            continue;
        documents.append({info.filePath(), nom, dateCréation(info)});
    }
    trier(documents);
    return documents;
}

} // namespace

const QStringList& extensionsDocuments()
{
    static const QStringList extensions{QStringLiteral("pdf"),  QStringLiteral("docx"), QStringLiteral("doc"),
                                        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("pages")};
    return extensions;
}

bool estDocument(const QString& nom)
{
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    if (point <= 0)
        return false;
    const QStringView extension = QStringView(nom).mid(point + 1);
    for (const QString& connue : extensionsDocuments()) {
        if (extension.compare(connue, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<FichierDocument> listerDossier(const QString& dossier)
{
    return lister(dossier, QDirIterator::NoIteratorFlags);
}

QList<FichierDocument> listerArbre(const QString& dossier)
{
    return lister(dossier, QDirIterator::Subdirectories);
}

void trier(QList<FichierDocument>& documents)
{
    collationnoms::trierNumerique(documents, [](const FichierDocument& d) { return d.nom; });
}

} // namespace listedocuments

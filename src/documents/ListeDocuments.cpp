#include "documents/ListeDocuments.h"

#include "documents/EtatDossier.h"
#include "rules/CollationNoms.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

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

// The last listing of one folder, flat or as a tree.
struct Listage
{
    std::vector<etatdossier::EtatDossier> dossiers;
    // None changed near the listing: the states can be trusted.
    bool sur = false;
    QList<FichierDocument> documents;
    // The sort key of each name listed.
    QHash<QString, QByteArray> cles;
};

int& compteurLectures()
{
    static int n = 0;
    return n;
}

QHash<QPair<QString, bool>, Listage>& listages()
{
    static QHash<QPair<QString, bool>, Listage> parDossier;
    return parDossier;
}

bool inchange(const Listage& l)
{
    return l.sur && !l.dossiers.empty() &&
           std::all_of(l.dossiers.begin(), l.dossiers.end(), [](const auto& e) { return etatdossier::inchange(e); });
}

// Sorted as trier() sorts, with the keys of the names already known kept.
void trierAvecCles(QList<FichierDocument>& documents, const QHash<QString, QByteArray>& connues,
                   QHash<QString, QByteArray>& cles)
{
    std::vector<std::pair<QByteArray, qsizetype>> ordre;
    ordre.reserve(size_t(documents.size()));
    cles.reserve(documents.size());
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const QString& nom = documents.at(i).nom;
        auto cle = cles.constFind(nom);
        if (cle == cles.constEnd()) {
            const auto connue = connues.constFind(nom);
            cle = cles.insert(nom, connue != connues.constEnd() ? *connue : collationnoms::cleNumerique(nom));
        }
        ordre.emplace_back(*cle, i);
    }
    std::stable_sort(ordre.begin(), ordre.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<FichierDocument> trie;
    trie.reserve(documents.size());
    for (const auto& o : ordre)
        trie.push_back(std::move(documents[o.second]));
    documents = std::move(trie);
}

QList<FichierDocument> lister(const QString& dossier, bool arbre)
{
    Listage& listage = listages()[qMakePair(dossier, arbre)];
    if (inchange(listage))
        return listage.documents;
    ++compteurLectures();
    Listage nouveau;
    const qint64 debut = QDateTime::currentMSecsSinceEpoch();
    // Each folder's state is taken before its entries are read: a change
    // made during the reading shows at the next listing.
    if (std::optional<etatdossier::EtatDossier> racine = etatdossier::lire(dossier))
        nouveau.dossiers.push_back(std::move(*racine));
    // Without QDir::Hidden the iterator neither lists nor enters hidden
    // entries; without FollowSymlinks it never enters a linked folder.
    QDirIterator it(dossier, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    arbre ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (arbre && info.isDir() && !info.isSymLink()) {
            if (std::optional<etatdossier::EtatDossier> sous = etatdossier::lire(info.filePath()))
                nouveau.dossiers.push_back(std::move(*sous));
        }
        const QString nom = info.fileName();
        // A link to a folder is no document, whatever its name.
        if (!estDocument(nom) || (info.isSymLink() && info.isDir()))
            continue;
        nouveau.documents.append({info.filePath(), nom, dateCréation(info)});
    }
    trierAvecCles(nouveau.documents, listage.cles, nouveau.cles);
    nouveau.sur = std::none_of(nouveau.dossiers.begin(), nouveau.dossiers.end(),
                               [&](const auto& e) { return etatdossier::recent(e, debut); });
    listage = std::move(nouveau);
    return listage.documents;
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
    return lister(dossier, false);
}

QList<FichierDocument> listerArbre(const QString& dossier)
{
    return lister(dossier, true);
}

int lectures()
{
    return compteurLectures();
}

void trier(QList<FichierDocument>& documents)
{
    collationnoms::trierNumerique(documents, [](const FichierDocument& d) { return d.nom; });
}

} // namespace listedocuments

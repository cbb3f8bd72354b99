#include "documents/FichiersDocuments.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace fichiersdocuments {
namespace {

std::filesystem::path chemin(const QString& texte)
{
    return std::filesystem::path(texte.toStdString());
}

} // namespace

bool existe(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.exists() || info.isSymLink();
}

QString nomUnique(const QString& nom, const QString& dossier)
{
    const QDir d(dossier);
    const QString candidat = d.filePath(nom);
    if (!existe(candidat))
        return candidat;
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    const bool avecExtension = point > 0;
    const QString base = avecExtension ? nom.left(point) : nom;
    const QString extension = avecExtension ? nom.mid(point) : QString();
    for (int n = 2;; ++n) {
        const QString suivant = d.filePath(base + QLatin1Char(' ') + QString::number(n) + extension);
        if (!existe(suivant))
            return suivant;
    }
}

QString cheminReel(const QString& texte)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(texte).absoluteFilePath()));
    const QString dossier = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (dossier.isEmpty())
        return info.absoluteFilePath();
    if (info.fileName().isEmpty())
        return dossier;
    return QDir(dossier).filePath(info.fileName());
}

bool estDansOuEgal(const QString& texte, const QString& dossier)
{
    const QString c = cheminReel(texte);
    const QString d =
        QFileInfo(dossier).canonicalFilePath().isEmpty() ? cheminReel(dossier) : QFileInfo(dossier).canonicalFilePath();
    return c == d || c.startsWith(d + QLatin1Char('/'));
}

bool copier(const QString& source, const QString& cible)
{
    if (existe(cible))
        return false;
    std::error_code ec;
    std::filesystem::copy(chemin(source), chemin(cible),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, ec);
    if (ec) {
        std::error_code ignore;
        std::filesystem::remove_all(chemin(cible), ignore);
        return false;
    }
    return true;
}

bool deplacer(const QString& source, const QString& cible)
{
    if (existe(cible))
        return false;
    std::error_code ec;
    std::filesystem::rename(chemin(source), chemin(cible), ec);
    if (!ec)
        return true;
    if (ec != std::errc::cross_device_link)
        return false;
    if (!copier(source, cible))
        return false;
    // The copy is whole: a source that cannot be removed entirely stays
    // behind rather than risk losing both.
    supprimerDefinitivement(source);
    return true;
}

bool supprimerDefinitivement(const QString& texte)
{
    std::error_code ec;
    std::filesystem::remove_all(chemin(texte), ec);
    return !ec && !existe(texte);
}

} // namespace fichiersdocuments

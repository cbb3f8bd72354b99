#include "documents/EtatDescriptifFichiers.h"

#include "model/Reservation.h"
#include "model/TavroPersistence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace EtatDescriptif {

std::optional<QString> dossierDescriptifs()
{
    if (!TavroPersistence::hasShared())
        return std::nullopt;
    const QString store = TavroPersistence::shared().storeURL();
    if (store.isEmpty())
        return std::nullopt;
    const QString dossier = QFileInfo(store).absoluteDir().filePath(QStringLiteral("Descriptifs"));
    // A failure shows in the file operation that follows.
    QDir().mkpath(dossier);
    return dossier;
}

std::optional<QString> dossierFiges()
{
    const std::optional<QString> descriptifs = dossierDescriptifs();
    if (!descriptifs)
        return std::nullopt;
    const QString dossier = QDir(*descriptifs).filePath(QStringLiteral("Figés"));
    QDir().mkpath(dossier);
    return dossier;
}

namespace {

bool estChiffre(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool estLettreAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// "<Entity>-p<row>": letters, then "-p", then at least one digit.
bool estCleSejour(const QString& cle)
{
    const qsizetype tiret = cle.indexOf(QStringLiteral("-p"));
    if (tiret < 1 || tiret + 2 >= cle.size())
        return false;
    for (qsizetype i = 0; i < tiret; ++i) {
        if (!estLettreAscii(cle.at(i).unicode()))
            return false;
    }
    for (qsizetype i = tiret + 2; i < cle.size(); ++i) {
        if (!estChiffre(cle.at(i).unicode()))
            return false;
    }
    return true;
}

} // namespace

bool cleFichierValide(const QString& cle)
{
    if (cle == QStringLiteral("default"))
        return true;
    if (estCleSejour(cle))
        return true;
    if (cle.size() != 36)
        return false;
    for (qsizetype i = 0; i < cle.size(); ++i) {
        const char16_t c = cle.at(i).unicode();
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
        } else if (!(estChiffre(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

void supprimerDescriptif(const QString& cle)
{
    if (!cleFichierValide(cle))
        return;
    const std::optional<QString> dossier = dossierDescriptifs();
    if (!dossier)
        return;
    const QDir dir(*dossier);
    for (const char* extension : {"json", "txt", "pdf"}) {
        QFile fichier(dir.filePath(cle + QLatin1Char('.') + QLatin1String(extension)));
        if (fichier.exists())
            fichier.moveToTrash();
    }
}

std::optional<QString> cleReservation(const Reservation& reservation)
{
    const ObjectID id = reservation.objectID();
    if (!id.isValid() || id.isTemporary())
        return std::nullopt;
    return id.entityName() + QStringLiteral("-p") + QString::number(id.rowID());
}

std::optional<QString> urlFige(const Reservation& reservation)
{
    const std::optional<QString> cle = cleReservation(reservation);
    if (!cle || !cleFichierValide(*cle))
        return std::nullopt;
    const std::optional<QString> dossier = dossierFiges();
    if (!dossier)
        return std::nullopt;
    return QDir(*dossier).filePath(*cle + QStringLiteral(".pdf"));
}

void supprimerFichierFige(const std::optional<QString>& chemin)
{
    if (chemin)
        QFile::remove(*chemin);
}

void supprimerDescriptifFige(const Reservation& reservation)
{
    supprimerFichierFige(urlFige(reservation));
}

} // namespace EtatDescriptif

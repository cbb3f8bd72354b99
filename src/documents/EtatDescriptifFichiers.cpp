#include "documents/EtatDescriptifFichiers.h"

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

bool cleFichierValide(const QString& cle)
{
    if (cle == QStringLiteral("default"))
        return true;
    if (cle.size() != 36)
        return false;
    for (qsizetype i = 0; i < cle.size(); ++i) {
        const char16_t c = cle.at(i).unicode();
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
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

} // namespace EtatDescriptif

/*
 * Turns an accommodation or a stay into file paths, and reads, writes and deletes what lies there.
 * A path is built in steps: the key is derived from the object, checked by cleFichierValide, then
 * joined to a folder that is created on the way. A step that fails gives no path, and the
 * operation stops there. Modes, texts and imported PDFs are written through writeFileAtomically.
 * Nothing is remembered between calls: the store's location is asked for again and the files are
 * read again, so the disk is the only state.
 */
#include "documents/EtatDescriptifFichiers.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/AtomicFile.h"
#include "platform/DesktopFiles.h"
#include "platform/ErreurSysteme.h"
#include "platform/pdf/PagesPdf.h"
#include "rules/CleGite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <cerrno>

namespace etatdescriptiffichiers {

QList<Mode> tousLesModes()
{
    return {Mode::aucun, Mode::texte, Mode::pdf};
}

QString texteMode(Mode mode)
{
    switch (mode) {
    case Mode::texte:
        return QStringLiteral("texte");
    case Mode::pdf:
        return QStringLiteral("pdf");
    // Leaves the switch for the final return, which also serves a value outside the enum. Without
    // a default label, the compiler can warn when a new mode has no case.
    case Mode::aucun:
        break;
    }
    return QStringLiteral("aucun");
}

std::optional<Mode> modeDepuisTexte(const QString& texte)
{
    // Reading goes through texteMode, so the texts written and the texts accepted cannot drift
    // apart. A mode missing from tousLesModes could be written but not read back.
    for (Mode mode : tousLesModes()) {
        if (texteMode(mode) == texte)
            return mode;
    }
    return std::nullopt;
}

std::optional<QString> dossierDescriptifs()
{
    if (!TavroPersistence::hasShared())
        return std::nullopt;
    const QString store = TavroPersistence::shared().storeURL();
    if (store.isEmpty())
        return std::nullopt;
    // A store at /a/b/x.db gives /a/b/Descriptifs.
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

// No file to write: no data folder, or a key that cannot name a file.
bool sansFichier(QString* erreur)
{
    // The result is false in both cases, so that a caller can return this call directly and give
    // its reason at the same time.
    if (erreur)
        *erreur = QStringLiteral("Le dossier des états descriptifs est indisponible.");
    return false;
}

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
    // In "Reservation-p12", tiret is 11: the letters are at 0 to 10 and the digits start at 13.
    // The test below refuses a missing "-p" (-1), an empty entity name (0) and a key that stops
    // right after "-p".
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
    // What is left must be a UUID: 36 characters, with hyphens at 8, 13, 18 and 23 and hexadecimal
    // digits elsewhere. None of the three accepted forms can hold a "/" or a ".", so the key stays
    // a single name inside its folder.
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

QString cleGite(const Settings* gite)
{
    return clegite::cleGite(gite ? gite->giteID() : QString());
}

std::optional<QString> urlFichierDescriptif(const Settings* gite, const QString& extension)
{
    const QString cle = cleGite(gite);
    // Checked before the folder is asked for, so that a refused key does not even create the
    // folder.
    if (!cleFichierValide(cle))
        return std::nullopt;
    const std::optional<QString> dossier = dossierDescriptifs();
    if (!dossier)
        return std::nullopt;
    return QDir(*dossier).filePath(cle + QLatin1Char('.') + extension);
}

bool enregistrerModeDescriptif(Mode mode, const Settings* gite, QString* erreur)
{
    const std::optional<QString> chemin = urlFichierDescriptif(gite, QStringLiteral("json"));
    if (!chemin)
        return sansFichier(erreur);
    const QJsonObject objet{{QStringLiteral("mode"), texteMode(mode)}};
    return writeFileAtomically(*chemin, QJsonDocument(objet).toJson(QJsonDocument::Compact), erreur);
}

std::optional<Mode> lireModeDescriptif(const Settings* gite)
{
    const std::optional<QString> chemin = urlFichierDescriptif(gite, QStringLiteral("json"));
    QByteArray octets;
    if (!chemin || !readWholeFile(*chemin, &octets))
        return std::nullopt;
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(octets, &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    // An object of texts only: any other member spoils the whole file.
    const QJsonObject objet = document.object();
    for (auto it = objet.begin(); it != objet.end(); ++it) {
        // {"mode":"pdf","n":2} gives no mode, while {"mode":"pdf","n":"2"} gives pdf.
        if (!it.value().isString())
            return std::nullopt;
    }
    if (!objet.contains(QStringLiteral("mode")))
        return std::nullopt;
    return modeDepuisTexte(objet.value(QStringLiteral("mode")).toString());
}

namespace {

// The text of the file, none when it cannot be read or is not UTF-8.
std::optional<QString> lireTexte(const QString& chemin)
{
    QByteArray octets;
    if (!readWholeFile(chemin, &octets))
        return std::nullopt;
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of keeping it
    // for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder returns a lazy object: storing it as a QString runs the decoding, which must be
    // done before hasError() is asked.
    QString texte = utf8(octets);
    if (utf8.hasError())
        return std::nullopt;
    return texte;
}

} // namespace

std::optional<QString> lireTexteDescriptif(const Settings* gite)
{
    const std::optional<QString> chemin = urlFichierDescriptif(gite, QStringLiteral("txt"));
    if (!chemin)
        return std::nullopt;
    return lireTexte(*chemin);
}

bool ecrireTexteDescriptif(const QString& chemin, const QString& texte, QString* erreur)
{
    const QFileInfo info(chemin);
    // exists() is false for a link whose target is gone, hence isSymLink(): such a link is set
    // aside too. A plain file that decodes as UTF-8 needs no setting aside and is replaced
    // directly.
    if ((info.exists() || info.isSymLink()) && (!info.isFile() || !lireTexte(chemin))) {
        // Cleared so that a failure below is not explained by the code of some earlier call.
        errno = 0;
        if (setFileAside(chemin).isEmpty()) {
            if (erreur)
                *erreur = erreursysteme::texte(errno);
            return false;
        }
    }
    return writeFileAtomically(chemin, texte.toUtf8(), erreur);
}

bool enregistrerTexteDescriptif(const QString& texte, const Settings* gite, QString* erreur)
{
    const std::optional<QString> chemin = urlFichierDescriptif(gite, QStringLiteral("txt"));
    return chemin ? ecrireTexteDescriptif(*chemin, texte, erreur) : sansFichier(erreur);
}

std::optional<QString> urlPDFDescriptif(const Settings* gite)
{
    const std::optional<QString> chemin = urlFichierDescriptif(gite, QStringLiteral("pdf"));
    if (!chemin || !QFileInfo(*chemin).isFile())
        return std::nullopt;
    return chemin;
}

bool importerPDFDescriptif(const QString& source, const Settings* gite, RefusImportPDF* refus)
{
    // Set first, so that each refusal below has a value. A missing folder, an unreadable source or
    // a failed write also leaves illisible, and so does a success: refus has a meaning only when
    // the result is false.
    if (refus)
        *refus = RefusImportPDF::illisible;
    const std::optional<QString> destination = urlFichierDescriptif(gite, QStringLiteral("pdf"));
    if (!destination)
        return false;
    QByteArray octets;
    if (!readWholeFile(source, &octets))
        return false;
    // The bytes checked are the very bytes written below, so a source that changes meanwhile
    // cannot replace what was checked.
    if (!pagespdf::estLisible(octets)) {
        if (refus && pagespdf::protegeParMotDePasse(octets))
            *refus = RefusImportPDF::motDePasse;
        return false;
    }
    // Written beside the old file and renamed over it: a copy that fails
    // halfway leaves the previous annex, not half of the new one.
    return writeFileAtomically(*destination, octets);
}

bool supprimerPDFDescriptif(const Settings* gite)
{
    const std::optional<QString> chemin = urlFichierDescriptif(gite, QStringLiteral("pdf"));
    // Nothing in place counts as success, since the result tells whether the PDF is gone.
    if (!chemin || !QFileInfo::exists(*chemin))
        return true;
    return desktopfiles::moveToTrash(*chemin) || QFile::remove(*chemin);
}

std::optional<QString> cleReservation(const Reservation& reservation)
{
    const ObjectID id = reservation.objectID();
    // A file named after a temporary identifier could not be found again once the stay has its
    // final one.
    if (!id.isValid() || id.isTemporary())
        return std::nullopt;
    return id.entityName() + QStringLiteral("-p") + QString::number(id.rowID());
}

std::optional<QString> urlFige(const Reservation& reservation)
{
    const std::optional<QString> cle = cleReservation(reservation);
    // The key is built without looking at its characters, so it is checked here: an entity name
    // with a digit or an accent gives no path.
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
    // Asking for the path creates the two folders when they are missing, even if there is no file
    // to delete.
    supprimerFichierFige(urlFige(reservation));
}

} // namespace etatdescriptiffichiers

/*
 * Locates the root folder that holds the store at Data/Tavronik.sqlite, creates the default one,
 * and asks the owner what to do when it cannot be reached or opened. The chosen root lives in the
 * preferences as a bookmark, which is resolved once per process for the store's path. The root
 * actually opened can then be retained, and it takes precedence over the bookmark for the rest of
 * the session. Changing the bookmark therefore moves the store only at the next start. The last
 * functions track and remove the folders of migration copies.
 */
#include "model/DataFolder.h"

#include "platform/Alerts.h"
#include "platform/Console.h"
#include "platform/ErreurSysteme.h"
#include "platform/FolderBookmark.h"
#include "platform/Relaunch.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace datafolder {
namespace {

const QString kFichierStore = QStringLiteral("Tavronik.sqlite");

// Creates a folder with its missing parents; an existing folder is no error.
bool creerDossier(const QString& path, QString* errorText)
{
    std::error_code ec;
    // The return value is false for a folder that already exists, so success is judged from the
    // error code and from isDir() instead.
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()), ec);
    if (!ec && QFileInfo(path).isDir())
        return true;
    if (errorText) {
        *errorText = QStringLiteral("Impossible de créer le dossier « %1 »").arg(path);
        if (ec)
            *errorText += QStringLiteral(" (") +
                          erreursysteme::texte(ec.value(), QString::fromStdString(ec.message())) + QLatin1Char(')');
        else
            *errorText += QStringLiteral(" (un fichier porte déjà ce nom)");
    }
    return false;
}

// A folder in a trash: the macOS one and the freedesktop ones (home trash and
// the per-volume .Trash-<uid> folders).
bool estDansLaCorbeille(const QString& path)
{
    // The added slash lets the trash folder itself match as well as what it contains:
    // "/home/a/.Trash" becomes "/home/a/.Trash/".
    const QString p = path + QLatin1Char('/');
    return p.contains(QLatin1String("/.Trash/")) || p.contains(QLatin1String("/.local/share/Trash/")) ||
           p.contains(QLatin1String("/.Trash-"));
}

// Whether that store file is the default one, also when reached through a
// link or a bookmark of the default root.
bool estStoreParDefaut(const QString& storePath)
{
    // The folders are compared, not the files: a store file that is
    // missing has no canonical path.
    const auto chemin = [](const QString& p) -> QString {
        const QFileInfo info(p);
        // Resolving links on the folder makes two routes to the same place compare equal. A folder
        // that does not exist gives an empty canonical path, hence the fall back to the cleaned
        // absolute one.
        const QString dossier = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (dossier.isEmpty() ? QDir::cleanPath(info.absolutePath()) : dossier) + QLatin1Char('/') +
               info.fileName();
    };
    return chemin(storePath) == chemin(QDir(racineParDefaut()).filePath(QStringLiteral("Data/") + kFichierStore));
}

} // namespace

const QStringList& dossiersCategories()
{
    static const QStringList names{QStringLiteral("Contrats"), QStringLiteral("Factures PDF"),
                                   QStringLiteral("Courriers"), QStringLiteral("Photos"), QStringLiteral("Autres")};
    return names;
}

QString dossierDocumentsUtilisateur()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Empty when the system gives no documents folder.
QString racineParDefaut()
{
    const QString documents = dossierDocumentsUtilisateur();
    if (documents.isEmpty())
        return QString();
    return QDir(documents).filePath(QStringLiteral("Tavronik"));
}

QString dossierDonneesParDefaut()
{
    const QString data = QDir(racineParDefaut()).filePath(QStringLiteral("Data"));
    creerDossier(data, nullptr);
    return QDir(data).filePath(kFichierStore);
}

// Gives the store's path from the bookmark, or no value when there is no usable one. A bookmark
// that merely fails to resolve is kept, so the same folder is found again once its disk is back;
// only one leading to a trash is removed.
std::optional<QString> calculerUrlDossierStockage(UserDefaults& defaults)
{
    const std::optional<QByteArray> data = defaults.data(kCleSignetStockage);
    if (!data || data->isEmpty())
        return std::nullopt;

    // The root must exist and hold the store: an unmounted network volume
    // leaves an empty mount point, where a new empty store must never be made.
    std::optional<folderbookmark::Resolved> resolved = folderbookmark::resolve(*data);
    if (resolved && !QFileInfo(QDir(resolved->path).filePath(QStringLiteral("Data/") + kFichierStore)).isFile())
        resolved.reset();
    if (!resolved) {
        console::print(QStringLiteral("Erreur de résolution du signet du dossier de stockage"));
        return std::nullopt;
    }
    // A root thrown away whole still contains its store and so passes the test above. Without this
    // check the application would go on writing in the trash.
    if (estDansLaCorbeille(resolved->path)) {
        console::print(QStringLiteral("⚠️ Signet vers la corbeille ignoré : ") + resolved->path);
        defaults.remove(kCleSignetStockage);
        return std::nullopt;
    }
    // A stale bookmark still led to the folder, so it is renewed from the path just found. If no
    // new one can be made, the old one stays.
    if (resolved->stale) {
        if (auto fresh = folderbookmark::create(resolved->path))
            defaults.setData(kCleSignetStockage, *fresh);
    }
    const QString dataFolder = QDir(resolved->path).filePath(QStringLiteral("Data"));
    creerDossier(dataFolder, nullptr);
    return QDir(dataFolder).filePath(kFichierStore);
}

namespace {
// Shared by retenirRacineEnUsage(), which writes it, and racineDuSignetStockage(), which reads it.
// Empty means that no root has been retained yet.
QString& racineEnUsage()
{
    static QString racine;
    return racine;
}
} // namespace

void retenirRacineEnUsage(const QString& storePath)
{
    // Two levels up from the store: "/x/Tavronik/Data/Tavronik.sqlite" gives "/x/Tavronik". The
    // canonical form is preferred, so that a link redirected later does not change the retained
    // root.
    const QString racine = QFileInfo(QFileInfo(storePath).absolutePath()).absolutePath();
    const QString canonique = QFileInfo(racine).canonicalFilePath();
    racineEnUsage() = canonique.isEmpty() ? racine : canonique;
}

std::optional<QString> racineDuSignetStockage(const UserDefaults& defaults)
{
    // Once a root is retained, the bookmark is no longer consulted. If that root becomes
    // unreadable the answer is no value, not the bookmark's folder, which may be a different one
    // from the store in use.
    if (!racineEnUsage().isEmpty()) {
        const QFileInfo info(racineEnUsage());
        // On a folder, the execute permission is what allows entering it; reading alone would only
        // list names.
        if (!info.isReadable() || !info.isExecutable())
            return std::nullopt;
        return racineEnUsage();
    }
    const std::optional<QByteArray> data = defaults.data(kCleSignetStockage);
    if (!data || data->isEmpty())
        return std::nullopt;
    const std::optional<folderbookmark::Resolved> resolved = folderbookmark::resolve(*data);
    if (!resolved)
        return std::nullopt;
    const QFileInfo info(resolved->path);
    if (!info.isReadable() || !info.isExecutable())
        return std::nullopt;
    return resolved->path;
}

// Gives the path to show the owner when a bookmark is recorded but does not lead to a store. It
// applies the same store test as calculerUrlDossierStockage(). A folder in the trash gives no
// value, since that bookmark is dropped rather than waited for.
std::optional<QString> racineEnregistreeIntrouvable(UserDefaults& defaults)
{
    const std::optional<QByteArray> data = defaults.data(kCleSignetStockage);
    if (!data || data->isEmpty())
        return std::nullopt;
    const std::optional<QString> enregistree = folderbookmark::recordedPath(*data);
    const std::optional<folderbookmark::Resolved> resolved = folderbookmark::resolve(*data);
    if (resolved && estDansLaCorbeille(resolved->path))
        return std::nullopt;
    if (resolved && QFileInfo(QDir(resolved->path).filePath(QStringLiteral("Data/") + kFichierStore)).isFile())
        return std::nullopt;
    // A bookmark without a recorded path is shown as its raw bytes read as UTF-8, so the missing
    // folder is still reported.
    return enregistree ? enregistree : std::optional<QString>(QString::fromUtf8(*data));
}

// Returns true only when the owner accepts the local folder for this session. The bookmark is not
// touched, so the next start looks for the missing folder again.
bool demanderDossierIntrouvable(const QString& racine)
{
    AlertRequest alert;
    alert.style = AlertRequest::Style::Warning;
    alert.title = QStringLiteral("Le dossier de données est introuvable");
    alert.text =
        QStringLiteral("Le dossier de données « %1 » est introuvable : le disque ou le partage réseau qui le contient "
                       "n'est peut-être pas connecté.\n\nSi vous continuez, Tavronik utilisera le dossier local "
                       "pendant cette session : les séjours enregistrés dans « %1 » n'y apparaîtront pas. Pour les "
                       "retrouver, quittez Tavronik, connectez le disque, puis relancez Tavronik.")
            .arg(racine);
    // "Quitter" takes Return and Escape: the first Cancel button does both.
    alert.buttons = {{QStringLiteral("Quitter"), AlertRequest::Role::Cancel},
                     {QStringLiteral("Utiliser le dossier local"), AlertRequest::Role::Normal}};
    return alerts::presenter().showAlert(alert) == 1;
}

// Handles two cases: the whole file was set aside (no reset keys), or only some keys were reset.
// It must run before the first call of urlDossierStockage(), which would otherwise keep a result
// computed without the recovered bookmark.
void recupererPreferencesMisesDeCote(UserDefaults& defaults)
{
    const std::optional<QString> misDeCote = defaults.fichierMisDeCote();
    const QStringList remises = defaults.clesRemisesAZero();
    if (!misDeCote && remises.isEmpty())
        return;
    // Only when the whole file was lost is the bookmark looked up in the set-aside file, and one
    // already present is never overwritten.
    if (misDeCote && remises.isEmpty() && !defaults.contains(kCleSignetStockage)) {
        const std::optional<QVariant> signet = UserDefaults::valeurMiseDeCote(*misDeCote, kCleSignetStockage);
        // The value comes from a file that could not be read normally, so only a non-empty byte
        // array is accepted as a bookmark.
        if (signet && signet->typeId() == QMetaType::QByteArray && !signet->toByteArray().isEmpty())
            defaults.setData(kCleSignetStockage, signet->toByteArray());
    }
    AlertRequest alert;
    alert.style = AlertRequest::Style::Warning;
    alert.title = QStringLiteral("Les préférences étaient illisibles");
    if (remises.isEmpty()) {
        alert.text = QStringLiteral("Le fichier des préférences de Tavronik ne pouvait plus être lu. Il a été mis de "
                                    "côté sous « %1 » et Tavronik repart de ses réglages par défaut.")
                         .arg(*misDeCote);
    } else {
        // Only the members that could not be read start again: the owner is
        // told which, the others are kept.
        alert.text = QStringLiteral("Certaines préférences de Tavronik ne pouvaient plus être lues et repartent de "
                                    "leur valeur par défaut : « %1 ». Les autres réglages sont conservés.")
                         .arg(remises.join(QStringLiteral(" », « ")));
        if (misDeCote)
            alert.text += QStringLiteral(" Le fichier d'origine a été copié sous « %1 ».").arg(*misDeCote);
    }
    if (remises.isEmpty() && defaults.contains(kCleSignetStockage))
        alert.text += QStringLiteral("\n\nL'emplacement de votre dossier de données a pu être récupéré.");
    alert.buttons = {{QStringLiteral("OK"), AlertRequest::Role::Default}};
    alerts::presenter().showAlert(alert);
}

const std::optional<QString>& urlDossierStockage()
{
    // Computed at the first call and kept until the process ends, including when there is no
    // value. Later changes to the bookmark are not seen here.
    static const std::optional<QString> url = calculerUrlDossierStockage(UserDefaults::standard());
    return url;
}

// Creates the default tree: Data, then one folder per category under Documents. It can run again
// without harm, since existing folders are accepted and a bookmark is written only when its key is
// absent, which preserves a root the owner chose elsewhere.
void initialiserDossierDocuments(UserDefaults& defaults)
{
    const QString documentsUtilisateur = dossierDocumentsUtilisateur();
    if (documentsUtilisateur.isEmpty())
        return;
    const QString root = QDir(documentsUtilisateur).filePath(QStringLiteral("Tavronik"));
    const QString data = QDir(root).filePath(QStringLiteral("Data"));
    const QString documents = QDir(root).filePath(QStringLiteral("Documents"));

    QString error;
    bool ok = creerDossier(data, &error);
    for (const QString& category : dossiersCategories()) {
        if (!ok)
            break;
        ok = creerDossier(QDir(documents).filePath(category), &error);
    }
    // Leaving here keeps an incomplete tree from being recorded: neither bookmark is written
    // unless every folder exists.
    if (!ok) {
        console::print(QStringLiteral("❌ Erreur lors de l'initialisation du dossier Tavronik : ") + error);
        return;
    }
    if (!defaults.contains(kCleSignetDocuments)) {
        if (auto bookmark = folderbookmark::create(documents))
            defaults.setData(kCleSignetDocuments, *bookmark);
    }
    if (!defaults.contains(kCleSignetStockage)) {
        if (auto bookmark = folderbookmark::create(root))
            defaults.setData(kCleSignetStockage, *bookmark);
    }
    console::print(QStringLiteral("📁 Dossier Tavronik initialisé avec succès à l'emplacement : ") + root);
}

// Returns true when the owner chose to go back to the local folder, in which case the bookmark is
// already removed and the caller has to restart. False means quit, with the preferences unchanged.
bool demanderApresOuvertureImpossible(const QString& errorText, const std::optional<QString>& storePath,
                                      UserDefaults& defaults)
{
    AlertRequest alert;
    alert.style = AlertRequest::Style::Critical;
    alert.title = QStringLiteral("Impossible d'ouvrir la base de données");
    alert.text = QStringLiteral("Emplacement : ") + (storePath ? *storePath : QStringLiteral("inconnu")) +
                 QStringLiteral("\n\n") + errorText +
                 QStringLiteral("\n\nVos données n'ont pas été modifiées. Si la base se trouve sur un disque réseau "
                                "(NAS), vérifiez qu'il est bien connecté, puis relancez Tavronik.");
    alert.buttons = {{QStringLiteral("Quitter"), AlertRequest::Role::Default}};
    // Going back to the local folder would only open this same store again,
    // and this same alert, at every start.
    const bool autreDossier = storePath && !estStoreParDefaut(*storePath);
    if (autreDossier)
        alert.buttons.append({QStringLiteral("Revenir au dossier local"), AlertRequest::Role::Normal});
    // The second test matters when the alert has a single button: whatever the answer, the
    // bookmark of the default store must not be removed.
    if (alerts::presenter().showAlert(alert) != 1 || !autreDossier)
        return false;
    defaults.remove(kCleSignetStockage);
    return true;
}

// Does not return: std::exit ends the process on both paths, and a new start is requested first
// only if the owner gave up the recorded folder.
void alerteOuvertureImpossible(const QString& errorText, const std::optional<QString>& storePath)
{
    if (demanderApresOuvertureImpossible(errorText, storePath, UserDefaults::standard()))
        relancerApplication();
    std::exit(0);
}

// Removes every folder directly under racine whose name starts with the migration prefix, except
// sauf. An empty sauf spares none.
void retirerCopiesMigration(const QString& racine, const QString& sauf)
{
    const QDir dossier(racine);
    const QFileInfoList copies = dossier.entryInfoList({kPrefixeCopieMigration + QLatin1Char('*')},
                                                       QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& copie : copies) {
        // Both paths are cleaned first, so a trailing slash or a "./" in sauf does not make the
        // folder to keep look like another one.
        if (!sauf.isEmpty() && QDir::cleanPath(copie.absoluteFilePath()) == QDir::cleanPath(sauf))
            continue;
        // Only the copies are in there: the originals never left their folder.
        QDir(copie.absoluteFilePath()).removeRecursively();
    }
}

void retenirCopieMigration(UserDefaults& defaults, const QString& copie)
{
    defaults.setString(kCleCopieMigration, copie);
    defaults.flush();
}

void oublierCopieMigration(UserDefaults& defaults)
{
    if (!defaults.contains(kCleCopieMigration))
        return;
    defaults.remove(kCleCopieMigration);
    defaults.flush();
}

// Deletes the copy whose path was retained by retenirCopieMigration(), then forgets it. The path
// is forgotten without deleting anything when it is empty or its name lacks the prefix, and it is
// kept for a later attempt when its parent folder cannot be found.
void retirerCopieMigrationRetenue(UserDefaults& defaults)
{
    const QString copie = defaults.string(kCleCopieMigration).value_or(QString());
    if (copie.isEmpty()) {
        oublierCopieMigration(defaults);
        return;
    }
    const QFileInfo info(copie);
    const QString racine = info.absolutePath();
    // The parent folder of this path is about to be swept, so a value that does not name a
    // migration copy must not choose that folder.
    if (!info.fileName().startsWith(kPrefixeCopieMigration)) {
        oublierCopieMigration(defaults);
        return;
    }
    // An unmounted disk looks like this. Forgetting the path now would leave the copy there for
    // good once the disk is back.
    if (!QFileInfo(racine).isDir())
        return;
    // Takes all the migration copies beside the retained one, not just that one.
    retirerCopiesMigration(racine);
    // removeRecursively() can fail partway, so the key goes only when the folder is really gone;
    // otherwise the next call tries again.
    if (!QFileInfo::exists(copie))
        oublierCopieMigration(defaults);
}

void relancerApplication()
{
    relaunch::startAgainAfter(1000);
}

} // namespace datafolder

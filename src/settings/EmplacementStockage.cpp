/*
 * Changes where Tavronik will look for its data at the next start. A folder panel passes its
 * answer to migration or linking; migration copies through a child object that reports back by
 * signals, while linking probes the store already in the chosen folder. Both, like the return to
 * the local folder, end in enregistrerEmplacement, which puts the former keys back when the
 * preferences cannot be written. The custom folder is derived from the path of the open store, not
 * from the bookmark just recorded.
 */
#include "settings/EmplacementStockage.h"

#include "model/DataFolder.h"
#include "model/TavronikModel.h"
#include "platform/Alerts.h"
#include "platform/Console.h"
#include "platform/FolderBookmark.h"
#include "platform/ObjectContext.h"
#include "platform/Panels.h"
#include "platform/StoreFiles.h"
#include "platform/UserDefaults.h"
#include "settings/MigrationDonnees.h"
#include "settings/TextesReglages.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// The most failures one alert names; the others are counted.
constexpr int kEchecsNommes = 8;

void informer(const QString& titre, const QString& texte)
{
    alerts::inform(titre, texte, AlertRequest::Style::Informational);
}

void erreurMigration(const QString& description)
{
    console::print(QStringLiteral("Erreur migration globale : ") + description);
    alerts::inform(QStringLiteral("Erreur de migration"), QStringLiteral("Une erreur est survenue : ") + description,
                   AlertRequest::Style::Warning);
}

// Builds the body of the migration error alert. A single failure stands alone; several become a
// counted list cut at kEchecsNommes. With 12 failures the heading says 12, eight bullets follow
// and the last one counts the other 4.
QString descriptionEchecs(const QStringList& echecs)
{
    QString texte;
    if (echecs.size() == 1) {
        texte = echecs.first();
    } else {
        texte = QStringLiteral("%1 éléments n'ont pas pu être copiés :").arg(echecs.size());
        for (qsizetype i = 0; i < echecs.size() && i < kEchecsNommes; ++i)
            texte += QStringLiteral("\n• ") + echecs.at(i);
        if (echecs.size() > kEchecsNommes)
            texte += QStringLiteral("\n• … et %1 autres.").arg(echecs.size() - kEchecsNommes);
    }
    return texte + QStringLiteral("\n\nL'emplacement de vos données n'a pas changé : Tavronik continue d'utiliser le "
                                  "dossier actuel.");
}

// Resolves symbolic links and dots so that two spellings of one folder compare equal.
// canonicalFilePath is empty for a path that does not exist, hence the fallback to the cleaned
// path.
QString canonique(const QString& chemin)
{
    const QString c = QFileInfo(chemin).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(chemin) : c;
}

// The root of a store file: <root>/Data/Tavronik.sqlite; none for a store
// that has no folder around it.
QString racineDuStore(const QString& store)
{
    // A name such as :memory: begins with a colon and has no folder; a relative path would depend
    // on the current directory. Neither yields a root.
    if (store.isEmpty() || store.startsWith(QLatin1Char(':')) || QFileInfo(store).isRelative())
        return QString();
    // Goes up two levels: /mnt/nas/Gites/Data/Tavronik.sqlite gives /mnt/nas/Gites/Data, then
    // /mnt/nas/Gites.
    return QFileInfo(QFileInfo(store).absolutePath()).absolutePath();
}

// Whether Tavronik can write in the linked store's folder: a file made and
// removed there (a share mounted read-only may still show write rights).
bool dossierInscriptible(const QString& data, const QString& store)
{
    // The file and its folder are tested separately, since a read-only store can sit in a folder
    // that accepts new files.
    if (!QFileInfo(store).isWritable())
        return false;
    // The X's become a unique suffix, so the trial never overwrites an existing file.
    // QTemporaryFile deletes it when essai goes out of scope, on return.
    QTemporaryFile essai(QDir(data).filePath(QStringLiteral(".tavronik-essai-XXXXXX")));
    return essai.open();
}

} // namespace

EmplacementStockage::EmplacementStockage(ObjectContext& context, UserDefaults& defaults, QObject* parent)
    : QObject(parent), m_context(context), m_defaults(defaults)
{
    rafraichir();
}

EmplacementStockage::~EmplacementStockage() = default;

QString EmplacementStockage::texteExplication()
{
    return QStringLiteral("Vos données (réservations, clients, factures, revenus) et documents sont stockés par "
                          "défaut sur cet ordinateur dans **~/Documents/Tavronik/**. Si vous souhaitez utiliser un "
                          "NAS ou un disque externe pour partager vos données entre plusieurs ordinateurs, utilisez "
                          "les options ci-dessous.");
}

QString EmplacementStockage::texteDossierLocal()
{
    return QStringLiteral("~/Documents/Tavronik/ (Stockage local par défaut)");
}

// Recomputes the custom folder from the store that is open. After a migration or a link this store
// has not changed, so the value normally stays the same until the restart.
void EmplacementStockage::rafraichir()
{
    const QString racine = racineDuStore(m_context.storePath());
    QString dossier;
    // Comparing canonical paths keeps a default folder reached through a symbolic link from
    // passing for a custom one. The path kept for display is the uncanonicalised root.
    if (!racine.isEmpty() && canonique(racine) != canonique(datafolder::racineParDefaut()))
        dossier = racine;
    if (dossier == m_dossierPersonnalise)
        return;
    m_dossierPersonnalise = dossier;
    Q_EMIT dossierChange();
}

void EmplacementStockage::retirerCopieInterrompue()
{
    // During a migration the retained path is that of the copy being written, and removing it
    // would destroy the work under way.
    if (!m_migration)
        datafolder::retirerCopieMigrationRetenue(m_defaults);
}

// Shared by both folder buttons: the member pointer says which operation receives the chosen path.
void EmplacementStockage::choisirDossier(const QString& titre, QObject* contexte,
                                         void (EmplacementStockage::*operation)(const QString&))
{
    OpenPanelRequest demande;
    demande.title = titre;
    demande.choose = OpenPanelRequest::Choose::Folders;
    demande.windowModal = false;
    // The panel answers through a callback that may come after this object is gone. The QPointer
    // then reads null and the answer is dropped.
    QPointer<EmplacementStockage> moi(this);
    panels::showOpenPanel(demande, contexte, [moi, operation](const QStringList& chemins) {
        // An answer with no path, or with several, starts nothing.
        if (moi && chemins.size() == 1)
            (moi->*operation)(chemins.first());
    });
}

void EmplacementStockage::chooseMigrationFolder(QObject* contexte)
{
    choisirDossier(QStringLiteral("Sélectionner le nouveau dossier racine Tavronik pour la migration"), contexte,
                   &EmplacementStockage::migrerDonnees);
}

void EmplacementStockage::chooseExistingFolder(QObject* contexte)
{
    choisirDossier(QStringLiteral("Sélectionner un dossier Tavronik existant"), contexte,
                   &EmplacementStockage::lierDossierExistant);
}

// Checks the destination, asks before setting an existing store aside, then starts the copy and
// returns. The outcome is handled in finMigration when terminee arrives.
void EmplacementStockage::migrerDonnees(const QString& destination)
{
    // One migration at a time: a second would replace m_migration, and finMigration could no
    // longer tell which one had ended.
    if (m_migration)
        return;
    const QString store = m_context.storePath();
    if (racineDuStore(store).isEmpty())
        return;
    const QString storeFolder = QFileInfo(store).absolutePath();
    // Has to come before the alert and the copy, so that a refused folder is left untouched.
    if (const std::optional<QString> refus = migrationdonnees::refusDestination(storeFolder, destination)) {
        erreurMigration(*refus);
        return;
    }
    const QString racine = QFileInfo(destination).canonicalFilePath();
    // Computed once, as the name depends on the time: the one announced in the question is the one
    // handed to the migration.
    const QString misDeCote = migrationdonnees::nomMisDeCote(racine, QDateTime::currentDateTime());
    if (migrationdonnees::storeExistant(racine)) {
        AlertRequest question;
        question.style = AlertRequest::Style::Warning;
        question.title = QStringLiteral("Une base de données existe déjà");
        question.text = QStringLiteral("Le dossier choisi contient déjà une base de données Tavronik "
                                       "(Data/Tavronik.sqlite). Elle ne sera pas remplacée : son dossier Data sera "
                                       "conservé sous le nom « %1 » et son dossier Documents sous le nom « %2 », "
                                       "puis vos données actuelles seront copiées à leur place.\n\nContinuer la "
                                       "migration ?")
                            .arg(misDeCote, migrationdonnees::nomDocumentsMisDeCote(misDeCote));
        question.buttons = {{QStringLiteral("Annuler"), AlertRequest::Role::Cancel},
                            {QStringLiteral("Continuer"), AlertRequest::Role::Normal}};
        // The answer is the button's position in the list: 0 is Annuler, 1 is Continuer. Anything
        // but 1 gives up before a migration object exists.
        if (alerts::presenter().showAlert(question) != 1)
            return;
    }

    // Owned by this object as its Qt parent, so it cannot outlive the context and defaults
    // references used by the handlers.
    m_migration = new MigrationDonnees(m_context, racine, misDeCote, this);
    // Keeps the copy's path in the preferences as soon as the copy begins, so that
    // retirerCopieInterrompue can find it after a crash. Connecting before demarrer ensures that
    // no early signal is missed.
    connect(m_migration, &MigrationDonnees::copieCommencee, this,
            [this](const QString& copie) { datafolder::retenirCopieMigration(m_defaults, copie); });
    connect(m_migration, &MigrationDonnees::progression, this, &EmplacementStockage::progression);
    connect(m_migration, &MigrationDonnees::terminee, this, &EmplacementStockage::finMigration);
    // Sent once m_migration is set, so a slot that asks migrationEnCours gets true.
    Q_EMIT migrationCommencee();
    m_migration->demarrer();
}

// Ends a migration in a fixed order: release the object, forget its copy, announce the end, then
// record the new location if the copy succeeded. A failure at any step leaves the location as it
// was.
void EmplacementStockage::finMigration()
{
    MigrationDonnees* migration = m_migration;
    // Cleared before migrationTerminee is sent, so that listeners see no migration running and a
    // new one can start.
    m_migration = nullptr;
    // Deletion waits for the return to the event loop, which is why resultat and destination can
    // still be read below.
    migration->deleteLater();
    // Its copy folder has left the destination.
    datafolder::oublierCopieMigration(m_defaults);
    const MigrationDonnees::Resultat resultat = migration->resultat();
    Q_EMIT migrationTerminee();
    if (!resultat.reussi) {
        erreurMigration(descriptionEchecs(resultat.echecs));
        return;
    }
    QString erreur;
    const std::optional<QByteArray> signet = folderbookmark::create(migration->destination(), &erreur);
    if (!signet) {
        erreurMigration(erreur);
        return;
    }
    // Both keys change in one call, so a failure puts both back. enregistrerEmplacement has then
    // already shown its own alert, and no success is announced.
    if (!enregistrerEmplacement({{datafolder::kCleSignetStockage, *signet}}, {datafolder::kCleSignetDocuments}))
        return;
    rafraichir();
    informer(QStringLiteral("Migration réussie"),
             QStringLiteral("La base de données et l'intégralité de vos documents ont été copiés avec succès dans le "
                            "nouveau dossier.\n\nVeuillez relancer l'application."));
}

// Reads the present state of each key concerned, applies the change and forces it to disk. If the
// write fails, the same setValues call is made with the saved state.
bool EmplacementStockage::enregistrerEmplacement(const QVariantMap& valeurs, const QStringList& retirees)
{
    // The next start reads the location from the preferences file alone: a
    // choice that does not reach it is put back and told, not announced.
    QVariantMap avant;
    QStringList absentes;
    for (const QString& cle : QStringList(valeurs.keys()) + retirees) {
        // An absent key must be removed again on undo, not set to an empty value. If the storage
        // key was absent and the documents key present, absentes holds the first and avant the
        // second.
        const QVariant valeur = m_defaults.value(cle);
        if (valeur.isValid())
            avant.insert(cle, valeur);
        else
            absentes.append(cle);
    }
    m_defaults.setValues(valeurs, retirees);
    QString raison;
    if (m_defaults.flush(&raison))
        return true;
    m_defaults.setValues(avant, absentes);
    console::print(QStringLiteral("Emplacement des données non enregistré : ") + raison);
    alerts::inform(textesreglages::kTitreEnregistrementImpossible,
                   QStringLiteral("Le nouvel emplacement n'a pas pu être enregistré dans les préférences de Tavronik. "
                                  "L'emplacement de vos données n'a pas changé.\n\n") +
                       raison,
                   AlertRequest::Style::Warning);
    return false;
}

// Goes from existence to content to write access, and records the bookmark last: each early return
// leaves the preferences unchanged.
void EmplacementStockage::lierDossierExistant(const QString& dossier)
{
    const QString data = migrationdonnees::dossierData(dossier);
    const QString store = QDir(data).filePath(QStringLiteral("Tavronik.sqlite"));
    if (!QFileInfo::exists(store)) {
        informer(QStringLiteral("Aucune base de données trouvée"),
                 QStringLiteral("Le dossier sélectionné ne contient pas de sous-dossier Data/Tavronik.sqlite. "
                                "Souhaitez-vous plutôt utiliser l'option 'Migrer' ?"));
        return;
    }
    // Existence proves little: the file may be damaged, empty, from another program or from a
    // newer Tavronik. The probe compares it with the current model to tell these cases apart.
    const storefiles::StoreProbe sonde = storefiles::probeStore(store, tavronikModel());
    switch (sonde.state) {
    // The one state that goes on; each of the others explains itself and returns.
    case storefiles::StoreProbe::State::Store:
        break;
    // Missing remains possible after the check above, since the file can vanish in between, for
    // instance when a share disconnects.
    case storefiles::StoreProbe::State::Missing:
    case storefiles::StoreProbe::State::Unreadable:
        informer(QStringLiteral("Base de données illisible"),
                 QStringLiteral("Le fichier Data/Tavronik.sqlite du dossier sélectionné ne peut pas être lu : %1\n\n"
                                "L'emplacement de vos données n'a pas changé.")
                     .arg(sonde.errorText));
        return;
    case storefiles::StoreProbe::State::Empty:
    case storefiles::StoreProbe::State::Foreign:
        informer(QStringLiteral("Base de données non reconnue"),
                 QStringLiteral("Le fichier Data/Tavronik.sqlite du dossier sélectionné n'est pas une base de "
                                "données Tavronik.\n\nL'emplacement de vos données n'a pas changé."));
        return;
    case storefiles::StoreProbe::State::Newer:
        informer(QStringLiteral("Base de données plus récente"),
                 QStringLiteral("La base de données du dossier sélectionné a été enregistrée par une version plus "
                                "récente de Tavronik. Mettez à jour Tavronik sur cet ordinateur avant de lier ce "
                                "dossier.\n\nL'emplacement de vos données n'a pas changé."));
        return;
    }
    // Checked now because a store that can be read but not written would otherwise be found out
    // only after the restart.
    if (!dossierInscriptible(data, store)) {
        informer(QStringLiteral("Dossier en lecture seule"),
                 QStringLiteral("Tavronik ne peut pas écrire dans le dossier Data du dossier sélectionné. Vérifiez "
                                "vos droits d'accès à ce dossier (ou au NAS), puis réessayez.\n\nL'emplacement de vos "
                                "données n'a pas changé."));
        return;
    }
    QString erreur;
    const std::optional<QByteArray> signet = folderbookmark::create(dossier, &erreur);
    if (!signet) {
        console::print(QStringLiteral("Erreur bookmark liaison : ") + erreur);
        return;
    }
    if (!enregistrerEmplacement({{datafolder::kCleSignetStockage, *signet}}, {}))
        return;
    rafraichir();
    informer(QStringLiteral("Dossier lié avec succès"),
             QStringLiteral("L'application se connectera à ce dossier au redémarrage.\n\nVeuillez relancer "
                            "l'application."));
}

void EmplacementStockage::demanderRetourLocal()
{
    AlertRequest question;
    question.style = AlertRequest::Style::Warning;
    question.title = QStringLiteral("Revenir au dossier local ?");
    question.text = QStringLiteral("L'application utilisera le dossier local de cet ordinateur. Vos données présentes "
                                   "sur le NAS restent intactes et ne seront pas supprimées.");
    question.buttons = {{QStringLiteral("Annuler"), AlertRequest::Role::Cancel},
                        {QStringLiteral("Confirmer"), AlertRequest::Role::Destructive}};
    // Position 1 is Confirmer; Annuler, at 0, leaves everything as it is.
    if (alerts::presenter().showAlert(question) == 1)
        revenirAuDossierLocal();
}

void EmplacementStockage::revenirAuDossierLocal()
{
    // Without a storage bookmark the next start falls back on the local default. No data is moved
    // or deleted.
    if (!enregistrerEmplacement({}, {datafolder::kCleSignetStockage}))
        return;
    // Cleared by hand: rafraichir would derive the custom folder again from the store that is
    // still open.
    if (!m_dossierPersonnalise.isEmpty()) {
        m_dossierPersonnalise.clear();
        Q_EMIT dossierChange();
    }
    informer(QStringLiteral("Emplacement réinitialisé"),
             QStringLiteral("L'application pointe de nouveau vers ~/Documents/Tavronik/.\n\nVeuillez fermer et "
                            "relancer l'application."));
}

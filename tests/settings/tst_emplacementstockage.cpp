/*
 * Runs the change of data folder end to end on real files: migration by copy, linking to an
 * existing folder and return to the local one. Banc builds a complete root in a temporary folder,
 * and the tests drive its EmplacementStockage, then read the outcome from three places: the
 * recorded alerts, the bookmarks in the user defaults and the listing of the folders. Migration is
 * asynchronous, so the event loop must run until migrationEnCours() is false. Several tests hook
 * the progression signal to change files or quit midway, and compare listings taken before and
 * after.
 */
#include "ConsoleCapture.h"
#include "RawSql.h"
#include "RecordingAlertPresenter.h"
#include "RecordingPanelPresenter.h"
#include "TestMain.h"

#include "documents/Attributions.h"
#include "model/DataFolder.h"
#include "model/Reservation.h"
#include "model/TavroPersistence.h"
#include "model/TavronikModel.h"
#include "platform/FolderBookmark.h"
#include "platform/StoreFiles.h"
#include "platform/UserDefaults.h"
#include "settings/EmplacementStockage.h"
#include "settings/MigrationDonnees.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the parent folders, replaces what the file held, and returns true only if every byte was
// accepted.
bool ecrire(const QString& chemin, const QByteArray& contenu)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
}

// A missing file reads as an empty array, like an empty one. liaisonVerifieLaBase uses this to
// compare a base that does not exist before and after the call.
QByteArray lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry under a folder, hidden ones included, as relative paths.
QStringList contenu(const QString& dossier)
{
    QStringList noms;
    // Links are listed but not entered, since FollowSymlinks is not given; QDir::System also
    // brings in broken links. A copied or leftover link would therefore show up in a comparison.
    QDirIterator it(dossier, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        noms.append(QDir(dossier).relativeFilePath(it.next()));
    // The iterator promises no order. Sorting makes two listings comparable; it goes by character
    // code, so upper-case names come before lower-case ones in the expected lists.
    noms.sort();
    return noms;
}

// A folder mounted at a second place for the life of this object (a share
// mounted twice, a folder reached under another spelling).
struct MontageLie
{
    // Bind-mounts the folder on a new mount point. Without the rights to mount, monte stays false
    // and nothing is thrown, so the caller must check it before using the point.
    MontageLie(const QString& dossier, const QString& point)
        : point(point),
          monte(QDir().mkpath(point) && ::mount(QFile::encodeName(dossier).constData(),
                                                QFile::encodeName(point).constData(), nullptr, MS_BIND, nullptr) == 0)
    {}
    ~MontageLie()
    {
        // MNT_DETACH takes the mount out of the tree at once, even if something still has a file
        // open under it.
        if (monte)
            ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
    }
    // A copy would unmount the same point a second time.
    MontageLie(const MontageLie&) = delete;
    MontageLie& operator=(const MontageLie&) = delete;
    QString point;
    bool monte;
};

// A data folder in use: a store of one stay under <tmp>/<racine>/Data, the
// files beside it, a Documents tree; its own user defaults; a destination.
struct Banc
{
    // The initialisers already use tmp, which works because it is the first member declared. The
    // body then fills the root in order: folder, store, files beside it, documents, and last the
    // object under test.
    explicit Banc(const QString& nomRacine = QStringLiteral("actuel"))
        : defaults(tmp.filePath(QStringLiteral("preferences.json"))), racine(tmp.filePath(nomRacine))
    {
        // "vue/…": the root reached through a linked parent folder, "vue" -> "reel".
        if (nomRacine.startsWith(QLatin1String("vue/"))) {
            QDir().mkpath(tmp.filePath(QStringLiteral("reel")));
            // QFile::link takes the target first, then the name of the link. The root keeps its
            // "vue/…" spelling, so the code under test receives an unresolved path.
            QFile::link(tmp.filePath(QStringLiteral("reel")), tmp.filePath(QStringLiteral("vue")));
        }
        // The Data folder must exist before the store file can be created in it.
        QDir().mkpath(migrationdonnees::dossierData(this->racine));
        persistence = TavroPersistence::ouvrirFichier(store());
        Reservation* r = context().insert<Reservation>();
        r->setGuestName(QStringLiteral("Claire Martin"));
        // The stay must be on disk, since the tests count it in the copies. Without it no later
        // check would mean anything, so the whole run stops.
        if (!context().save())
            qFatal("store");
        const QString data = migrationdonnees::dossierData(this->racine);
        const QString documents = migrationdonnees::dossierDocuments(this->racine);
        ecrire(QDir(data).filePath(QStringLiteral("factures.json")), "[{\"numero\":\"F-1\"}]");
        ecrire(QDir(data).filePath(QStringLiteral("reglages_hebergements.json")), "{\"g\":1}");
        ecrire(QDir(data).filePath(QStringLiteral("sources_reservations.json")), "[]");
        ecrire(QDir(data).filePath(QStringLiteral("Descriptifs/Figés/Reservation-p1.pdf")), "%PDF annexe");
        ecrire(QDir(documents).filePath(QStringLiteral("Contrats/Contrat Martin.pdf")), "%PDF contrat");
        // 3 << 20 is 3,145,728 bytes. A file this large makes the copy advance in several steps,
        // which the tests need to catch a progress signal strictly between zero and the total.
        ecrire(QDir(documents).filePath(QStringLiteral("Photos/vue.jpg")), QByteArray(3 << 20, 'x'));
        ecrire(QDir(documents).filePath(attributions::kNomFichier), "{\"Contrats/Contrat Martin.pdf\":\"G1\"}");
        // A lock file, hidden by its leading dot; the expected listing after a migration does not
        // contain it.
        ecrire(QDir(documents).filePath(QStringLiteral(".~lock.brouillon#")), "verrou");
        // An empty folder, which the migration has to recreate even though it holds no file to
        // copy.
        QDir().mkpath(QDir(documents).filePath(QStringLiteral("Autres")));
        // A link is neither followed nor copied.
        ecrire(tmp.filePath(QStringLiteral("ailleurs/secret.txt")), "hors du dossier");
        QFile::link(tmp.filePath(QStringLiteral("ailleurs")), QDir(documents).filePath(QStringLiteral("Lien")));
        QDir().mkpath(destination());
        emplacement = std::make_unique<EmplacementStockage>(context(), defaults);
    }

    QString store() const
    {
        return QDir(migrationdonnees::dossierData(racine)).filePath(QStringLiteral("Tavronik.sqlite"));
    }
    QString destination() const { return tmp.filePath(QStringLiteral("nas/Tavronik")); }
    QString dans(const QString& relatif) const { return QDir(destination()).filePath(relatif); }
    ObjectContext& context() { return persistence->viewContext(); }

    // Starts a migration and turns the event loop until it ends, for 20 seconds at most. A refusal
    // or a cancelled question that ends at once passes the wait immediately. On a timeout the
    // macro records the failure and returns from this helper only.
    void migrer(const QString& vers)
    {
        emplacement->migrerDonnees(vers);
        QTRY_VERIFY_WITH_TIMEOUT(!emplacement->migrationEnCours(), 20000);
    }
    // Gives three distinct answers: no value if no storage bookmark is recorded, an empty string
    // if one is recorded but cannot be resolved, and otherwise the path it leads to.
    std::optional<QString> signet() const
    {
        const std::optional<QByteArray> d = defaults.data(datafolder::kCleSignetStockage);
        if (!d)
            return std::nullopt;
        const std::optional<folderbookmark::Resolved> r = folderbookmark::resolve(*d);
        return r ? std::optional<QString>(r->path) : std::optional<QString>(QString());
    }
    QStringList titres() const
    {
        QStringList t;
        for (const AlertRequest& a : alertes.alertsShown)
            t.append(a.title);
        return t;
    }
    // No hidden copy folder left in the destination.
    bool sansResteDeCopie() const
    {
        // The copy folder's name starts with a dot, so it would not be listed without
        // QDir::Hidden.
        return QDir(destination())
            .entryList({QStringLiteral(".tavronik-migration-*")}, QDir::AllEntries | QDir::Hidden)
            .isEmpty();
    }

    // The order of these members matters. tmp comes first because defaults and racine take their
    // paths from it, and emplacement comes after persistence so that it is destroyed before the
    // context it was given.
    QTemporaryDir tmp;
    UserDefaults defaults;
    QString racine;
    std::unique_ptr<TavroPersistence> persistence;
    std::unique_ptr<EmplacementStockage> emplacement;
    // Not handed to emplacement, yet its alerts arrive here. Tests set choices, the button indexes
    // to answer with, before the call that asks.
    RecordingAlertPresenter alertes;
};

} // namespace

class EmplacementStockageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void migrationCopieLeDossierEntier();
    void destinationRefusee_data();
    void destinationRefusee();
    void changementsPendantLaCopie_data();
    void changementsPendantLaCopie();
    void fermetureEnCoursDeCopie();
    void copieInterrompueRetiree_data();
    void copieInterrompueRetiree();
    void baseExistanteMiseDeCote_data();
    void baseExistanteMiseDeCote();
    void echecDeCopieNeChangeRien_data();
    void echecDeCopieNeChangeRien();
    void liaisonVerifieLaBase_data();
    void liaisonVerifieLaBase();
    void retourAuDossierLocal();
    void preferencesNonEnregistrees_data();
    void preferencesNonEnregistrees();
    void panneauxDesDossiers();
};

// The full successful path, with a destination that holds documents but no store, so no question
// is asked and the two Documents trees are merged.
void EmplacementStockageTest::migrationCopieLeDossierEntier()
{
    Banc b;
    // Set only so that its removal can be checked: once the data has moved, a separate documents
    // bookmark would still lead to the old root.
    b.defaults.setData(datafolder::kCleSignetDocuments, *folderbookmark::create(b.racine));
    // A document already at the target is replaced; one only there stays.
    ecrire(b.dans(QStringLiteral("Documents/Contrats/Contrat Martin.pdf")), "ancien");
    ecrire(b.dans(QStringLiteral("Documents/Courriers/lettre.txt")), "reste");

    QSignalSpy progression(b.emplacement.get(), &EmplacementStockage::progression);
    // Called directly and not through migrer(), which would return only after the end and hide the
    // running state checked next.
    b.emplacement->migrerDonnees(b.destination());
    // The copies run on the event loop, behind the progress display.
    QVERIFY(b.emplacement->migrationEnCours());
    QTRY_VERIFY_WITH_TIMEOUT(!b.emplacement->migrationEnCours(), 20000);
    QVERIFY(progression.size() >= 3);
    // The last signal must report as many bytes copied as the total, so that the display ends
    // full.
    QCOMPARE(progression.last().at(0).toLongLong(), progression.last().at(1).toLongLong());

    QCOMPARE(b.titres(), QStringList{QStringLiteral("Migration réussie")});
    QCOMPARE(b.alertes.alertsShown.at(0).text,
             QStringLiteral("La base de données et l'intégralité de vos documents ont été copiés avec succès dans le "
                            "nouveau dossier.\n\nVeuillez relancer l'application."));
    // The bookmark resolves to the canonical path, so the expected value is made canonical too;
    // the temporary folder may itself be reached through a link.
    QCOMPARE(b.signet(), QFileInfo(b.destination()).canonicalFilePath());
    QVERIFY(!b.defaults.contains(datafolder::kCleSignetDocuments));

    // The store: a checked copy of the live one, opened by the next start.
    const QString copie = b.dans(QStringLiteral("Data/Tavronik.sqlite"));
    // Probed before it is opened, because ouvrirFichier also creates a store where there is none,
    // as it does in Banc, and opening alone would not prove that a copy was there.
    QCOMPARE(storefiles::probeStore(copie, tavronikModel()).state, storefiles::StoreProbe::State::Store);
    QCOMPARE(QFileInfo(copie).permissions(), QFileInfo(b.store()).permissions());
    std::unique_ptr<TavroPersistence> ouverte = TavroPersistence::ouvrirFichier(copie);
    QVERIFY(ouverte);
    QCOMPARE(ouverte->viewContext().count<Reservation>(), 1);

    // The listing is exact: a journal or temporary file left beside the copied store would make it
    // fail.
    QCOMPARE(contenu(b.dans(QStringLiteral("Data"))),
             (QStringList{QStringLiteral("Descriptifs"), QStringLiteral("Descriptifs/Figés"),
                          QStringLiteral("Descriptifs/Figés/Reservation-p1.pdf"), QStringLiteral("Tavronik.sqlite"),
                          QStringLiteral("factures.json"), QStringLiteral("reglages_hebergements.json"),
                          QStringLiteral("sources_reservations.json")}));
    // "Lien" and the lock file are absent, the empty "Autres" is present, and
    // "Courriers/lettre.txt", which was only at the target, is still there.
    QCOMPARE(contenu(b.dans(QStringLiteral("Documents"))),
             (QStringList{attributions::kNomFichier, QStringLiteral("Autres"), QStringLiteral("Contrats"),
                          QStringLiteral("Contrats/Contrat Martin.pdf"), QStringLiteral("Courriers"),
                          QStringLiteral("Courriers/lettre.txt"), QStringLiteral("Photos"),
                          QStringLiteral("Photos/vue.jpg")}));
    // Contents are compared as well as names: the contract held "ancien" at the target and must
    // now hold the bytes of the source.
    for (const QString& relatif : QStringList{
             QStringLiteral("Data/factures.json"), QStringLiteral("Data/Descriptifs/Figés/Reservation-p1.pdf"),
             QStringLiteral("Documents/Contrats/Contrat Martin.pdf"), QStringLiteral("Documents/Photos/vue.jpg"),
             QStringLiteral("Documents/") + attributions::kNomFichier})
        QCOMPARE(lire(b.dans(relatif)), lire(QDir(b.racine).filePath(relatif)));
    // The copy keeps the modification date, so documents do not all seem to date from the
    // migration.
    QCOMPARE(QFileInfo(b.dans(QStringLiteral("Documents/Photos/vue.jpg"))).lastModified(),
             QFileInfo(QDir(b.racine).filePath(QStringLiteral("Documents/Photos/vue.jpg"))).lastModified());
    QVERIFY(b.sansResteDeCopie());

    // The store in use is unchanged until the next start.
    QCOMPARE(b.emplacement->dossierPersonnalise(), b.racine);
    QCOMPARE(b.context().storePath(), b.store());
}

// racine and destination are relative to the temporary folder, lienData is the target of a link
// placed as the destination's Data, and motif is a fragment expected in the error text.
void EmplacementStockageTest::destinationRefusee_data()
{
    QTest::addColumn<QString>("racine");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("lienData");
    QTest::addColumn<QString>("motif");

    const QString interieur = QStringLiteral("se trouve à l'intérieur");
    const QString contient = QStringLiteral("contient le dossier de données actuel");
    QTest::newRow("la racine actuelle") << "actuel"
                                        << "actuel" << QString() << interieur;
    QTest::newRow("un lien vers la racine") << "actuel"
                                            << "lien-actuel" << QString() << interieur;
    QTest::newRow("dans ses documents") << "actuel"
                                        << "actuel/Documents/Autres" << QString() << interieur;
    // With the root at p/Data, a migration to p would write into p/Data, the very folder being
    // copied. The destination is not inside the root here but its parent, hence the other message.
    QTest::newRow("son Data serait la base en usage") << "p/Data"
                                                      << "p" << QString() << contient;
    QTest::newRow("ses Documents seraient la racine") << "p/Documents"
                                                      << "p" << QString() << contient;
    QTest::newRow("la racine avec une barre finale") << "actuel"
                                                     << "actuel/" << QString() << interieur;
    // The root is known as vue/actuel and the destination is given as reel/actuel. The two strings
    // share no prefix, so the overlap shows only once links are resolved.
    QTest::newRow("la racine, en usage par un parent lié") << "vue/actuel"
                                                           << "reel/actuel" << QString() << interieur;
    QTest::newRow("ses documents, en usage par un parent lié") << "vue/actuel"
                                                               << "reel/actuel/Documents" << QString() << interieur;
    // "montage/…": the root mounted a second time at "montage".
    QTest::newRow("la racine, montée ailleurs") << "actuel"
                                                << "montage" << QString() << interieur;
    QTest::newRow("ses documents, montés ailleurs") << "actuel"
                                                    << "montage/Documents/Autres" << QString() << interieur;
    // Writing through this link would put the store outside the folder the user chose.
    QTest::newRow("son Data est un lien") << "actuel"
                                          << "nas/Tavronik"
                                          << "ailleurs" << QStringLiteral("lien symbolique");
}

void EmplacementStockageTest::destinationRefusee()
{
    QFETCH(QString, racine);
    QFETCH(QString, destination);
    QFETCH(QString, lienData);
    QFETCH(QString, motif);
    Banc b(racine);
    // Made for every row, before the listing is taken, so it appears in both listings whether or
    // not the row uses it.
    QFile::link(b.racine, b.tmp.filePath(QStringLiteral("lien-actuel")));
    // Declared after b, so it is destroyed first: the mount must be gone before the temporary tree
    // is removed, or the removal would enter the root through it.
    std::optional<MontageLie> montage;
    if (destination.startsWith(QLatin1String("montage"))) {
        montage.emplace(b.racine, b.tmp.filePath(QStringLiteral("montage")));
        if (!montage->monte)
            QSKIP("a second mount of a folder needs the rights to mount");
    }
    if (!lienData.isEmpty())
        QVERIFY(QFile::link(b.tmp.filePath(lienData), b.dans(QStringLiteral("Data"))));
    // Taken over the whole temporary folder, once the links and the mount are in place. It covers
    // the root, the destination and the preferences file, so a refusal that creates or removes
    // anything there is noticed.
    const QStringList avant = contenu(b.tmp.path());
    ConsoleCapture console;

    b.emplacement->migrerDonnees(b.tmp.filePath(destination));
    // No event loop has run since the call, so the refusal has to come before any copying starts.
    QVERIFY(!b.emplacement->migrationEnCours());
    QCOMPARE(b.titres(), QStringList{QStringLiteral("Erreur de migration")});
    QVERIFY2(b.alertes.alertsShown.at(0).text.startsWith(QStringLiteral("Une erreur est survenue : ")),
             qPrintable(b.alertes.alertsShown.at(0).text));
    QVERIFY2(b.alertes.alertsShown.at(0).text.contains(motif), qPrintable(b.alertes.alertsShown.at(0).text));
    QVERIFY(console.output.last().startsWith(QStringLiteral("Erreur migration globale : ")));
    QCOMPARE(contenu(b.tmp.path()), avant);
    QVERIFY(!b.defaults.contains(datafolder::kCleSignetStockage));
}

// An empty motif means that the migration must succeed in spite of the change; otherwise it names
// the file the error has to mention.
void EmplacementStockageTest::changementsPendantLaCopie_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("motif");
    // A save of the store while the files are copied is in the copy.
    QTest::newRow("un séjour enregistré") << "sejour" << QString();
    // A file changed or added after the listing: nothing is switched.
    QTest::newRow("les factures réécrites") << "factures" << QStringLiteral("Data/factures.json");
    QTest::newRow("un document ajouté") << "document" << QStringLiteral("Documents/Courriers/nouveau.pdf");
    QTest::newRow("un document retiré") << "retrait" << QStringLiteral("Documents/Contrats/Contrat Martin.pdf");
}

void EmplacementStockageTest::changementsPendantLaCopie()
{
    QFETCH(QString, cas);
    QFETCH(QString, motif);
    Banc b;
    const QStringList avant = contenu(b.destination());
    // The signal comes many times; this flag makes the change happen once and later proves that it
    // did happen.
    bool fait = false;
    // Once, while the copies are under way (part of them done, not all).
    const QMetaObject::Connection pendant =
        connect(b.emplacement.get(), &EmplacementStockage::progression, this, [&](qint64 copie, qint64 total) {
            // Zero means nothing is copied yet and the total means all of it is; only between the
            // two does the change fall during the copy.
            if (fait || copie == 0 || copie >= total)
                return;
            fait = true;
            const QDir racine(b.racine);
            if (cas == QLatin1String("sejour")) {
                // Goes through the live context, as a user's edit during a migration would, and
                // not through the file.
                b.context().insert<Reservation>()->setGuestName(QStringLiteral("Paul Durand"));
                QVERIFY(b.context().save());
            } else if (cas == QLatin1String("factures")) {
                // The new text is longer than the first, so the file differs from the listed one
                // in size as well as in content.
                QVERIFY(ecrire(racine.filePath(QStringLiteral("Data/factures.json")),
                               "[{\"numero\":\"F-1\"},{\"numero\":\"F-2\"}]"));
            } else if (cas == QLatin1String("document")) {
                QVERIFY(ecrire(racine.filePath(QStringLiteral("Documents/Courriers/nouveau.pdf")), "%PDF"));
            } else {
                QVERIFY(QFile::remove(racine.filePath(QStringLiteral("Documents/Contrats/Contrat Martin.pdf"))));
            }
        });

    b.migrer(b.destination());
    // The handler holds references to local variables, so it is cut off as soon as the migration
    // is over.
    disconnect(pendant);
    // If no signal had fallen in the window, the source would be unchanged and the checks below
    // would say nothing about this case.
    QVERIFY(fait);
    QVERIFY(b.sansResteDeCopie());
    if (motif.isEmpty()) {
        QCOMPARE(b.titres(), QStringList{QStringLiteral("Migration réussie")});
        std::unique_ptr<TavroPersistence> copie =
            TavroPersistence::ouvrirFichier(b.dans(QStringLiteral("Data/Tavronik.sqlite")));
        QVERIFY(copie);
        // One stay from Banc and one saved during the copy: the store in the copy has to include
        // the later save.
        QCOMPARE(copie->viewContext().count<Reservation>(), 2);
        return;
    }
    QCOMPARE(b.titres(), QStringList{QStringLiteral("Erreur de migration")});
    const QString texte = b.alertes.alertsShown.at(0).text;
    QVERIFY2(texte.contains(motif), qPrintable(texte));
    QVERIFY(!b.defaults.contains(datafolder::kCleSignetStockage));
    // The failure comes after files were already copied, so an equal listing shows that these were
    // taken away again.
    QCOMPARE(contenu(b.destination()), avant);
}

void EmplacementStockageTest::fermetureEnCoursDeCopie()
{
    // Quitting while the files are copied: the partial copy leaves the
    // destination, and nothing is switched.
    Banc b;
    const QStringList avant = contenu(b.destination());
    bool arret = false;
    // Read just before the object is destroyed, because afterwards it can no longer be asked
    // whether a copy was running.
    bool enCours = false;
    connect(b.emplacement.get(), &EmplacementStockage::progression, this, [&](qint64 copie, qint64 total) {
        if (arret || copie == 0 || copie >= total)
            return;
        arret = true;
        // Before the next slice, as a quit from the event loop would.
        QTimer::singleShot(0, this, [&] {
            enCours = b.emplacement->migrationEnCours();
            b.emplacement.reset();
        });
    });
    b.emplacement->migrerDonnees(b.destination());
    // Waits for the pointer to become null, which is the handler's doing; the migration itself
    // never reports an end here.
    QTRY_VERIFY_WITH_TIMEOUT(!b.emplacement, 20000);
    QVERIFY(enCours);
    QCOMPARE(contenu(b.destination()), avant);
    QVERIFY(!b.defaults.contains(datafolder::kCleSignetStockage));
    // Quitting is neither a success nor an error, so no alert may be shown for it.
    QVERIFY(b.alertes.alertsShown.isEmpty());
}

// The two moments at which a leftover copy folder is removed; both must reach the same final
// state.
void EmplacementStockageTest::copieInterrompueRetiree_data()
{
    QTest::addColumn<QString>("moment");
    QTest::newRow("migration suivante vers ce dossier") << QStringLiteral("migration");
    QTest::newRow("ouverture des réglages") << QStringLiteral("reglages");
}

void EmplacementStockageTest::copieInterrompueRetiree()
{
    QFETCH(QString, moment);
    Banc b;
    // While a migration copies, its copy folder is recorded on disk at once:
    // a process killed then leaves the record with the folder.
    b.emplacement->migrerDonnees(b.destination());
    // A new UserDefaults is read from the file at each try, as another process would do. The
    // object in memory could hold the record before it is written.
    QTRY_VERIFY_WITH_TIMEOUT(UserDefaults(b.defaults.filePath()).contains(datafolder::kCleCopieMigration), 5000);
    const QString enCours = *UserDefaults(b.defaults.filePath()).string(datafolder::kCleCopieMigration);
    // The copy is made directly under the destination, by its canonical path, and not in a system
    // temporary folder.
    QCOMPARE(QFileInfo(enCours).absolutePath(), QFileInfo(b.destination()).canonicalFilePath());
    QVERIFY(QFileInfo(enCours).isDir());
    // Opening the settings page meanwhile leaves the running copy alone.
    b.emplacement->retirerCopieInterrompue();
    QVERIFY(QFileInfo(enCours).isDir());
    QTRY_VERIFY_WITH_TIMEOUT(!b.emplacement->migrationEnCours(), 20000);
    // A finished migration takes its own record away, so a record found later means that one was
    // interrupted.
    QVERIFY(!b.defaults.contains(datafolder::kCleCopieMigration));
    QVERIFY(b.sansResteDeCopie());
    // Drops the alerts of the first migration, so that the title read below can only come from the
    // second one.
    b.alertes.alertsShown.clear();

    // What a migration killed midway leaves: its hidden copy, half made, and its record.
    const QString reste = b.dans(QStringLiteral(".tavronik-migration-Ab12Cd"));
    QVERIFY(ecrire(QDir(reste).filePath(QStringLiteral("Documents/Photos/vue.jpg")), QByteArray(1000, 'x')));
    QVERIFY(QDir().mkpath(QDir(reste).filePath(QStringLiteral("Data"))));
    // Recorded by the same function the code under test provides, so the leftover is found as a
    // real one would be.
    datafolder::retenirCopieMigration(b.defaults, reste);
    const QString ailleurs = b.dans(QStringLiteral("Documents/Photos/vue.jpg"));
    if (moment == QLatin1String("migration")) {
        // The store copied there first is kept aside ("Continuer").
        b.alertes.choices = {1};
        b.migrer(b.destination());
        QCOMPARE(b.titres().last(), QStringLiteral("Migration réussie"));
    } else {
        // A fresh session: the card made again for the settings page.
        b.emplacement = std::make_unique<EmplacementStockage>(b.context(), b.defaults);
        b.emplacement->retirerCopieInterrompue();
    }
    QVERIFY(!QFileInfo::exists(reste));
    QVERIFY(b.sansResteDeCopie());
    QVERIFY(!b.defaults.contains(datafolder::kCleCopieMigration));
    // The migration that ended earlier is left as it is.
    QCOMPARE(lire(ailleurs).size(), 3 << 20);

    // A record whose root cannot be reached (a share not mounted) waits.
    const QString absent = b.tmp.filePath(QStringLiteral("demonte/Tavronik/.tavronik-migration-Zz99Yy"));
    datafolder::retenirCopieMigration(b.defaults, absent);
    b.emplacement->retirerCopieInterrompue();
    QCOMPARE(b.defaults.string(datafolder::kCleCopieMigration), std::optional<QString>(absent));
}

void EmplacementStockageTest::baseExistanteMiseDeCote_data()
{
    QTest::addColumn<bool>("continuer");
    QTest::addColumn<bool>("nomPris");
    QTest::newRow("annulé") << false << false;
    QTest::newRow("continué") << true << false;
    // The dated name taken while the files are copied: the installation
    // fails after the destination's documents were set aside.
    QTest::newRow("nom pris pendant la copie") << true << true;
}

// Covers a destination that already holds a store. The user is asked first; on agreement the old
// Data and Documents are renamed with a date and ours installed, and if that fails the old ones
// return to their place.
void EmplacementStockageTest::baseExistanteMiseDeCote()
{
    QFETCH(bool, continuer);
    QFETCH(bool, nomPris);
    Banc b;
    // Another store lives at the destination, with its invoices and journal,
    // its documents (one of the same name as ours) and their attributions.
    ecrire(b.dans(QStringLiteral("Data/Tavronik.sqlite")), "une autre base");
    ecrire(b.dans(QStringLiteral("Data/Tavronik.sqlite-journal")), "son journal");
    ecrire(b.dans(QStringLiteral("Data/factures.json")), "ses factures");
    ecrire(b.dans(QStringLiteral("Documents/Contrats/Contrat Martin.pdf")), "son contrat");
    ecrire(b.dans(QStringLiteral("Documents/Courriers/lettre.txt")), "sa lettre");
    ecrire(b.dans(QStringLiteral("Documents/") + attributions::kNomFichier), "ses attributions");
    const QStringList avant = contenu(b.destination());
    // The number is the index of the button to press: 0 is "Annuler", as checked below, and 1 goes
    // on.
    b.alertes.choices = {continuer ? 1 : 0};
    QMetaObject::Connection prendre;
    if (nomPris) {
        prendre = connect(b.emplacement.get(), &EmplacementStockage::progression, this, [&b] {
            // The question announces the dated folder names between « and ». The search skips the
            // two characters of "« " and stops before " »", so "« Data avant migration X »" yields
            // "Data avant migration X", and a folder of that name is created to block the
            // renaming. Later signals find it already there, which mkpath accepts.
            const QString texte = b.alertes.alertsShown.at(0).text;
            const qsizetype debut = texte.indexOf(QStringLiteral("« ")) + 2;
            QDir().mkpath(b.dans(texte.mid(debut, texte.indexOf(QStringLiteral(" »"), debut) - debut)));
        });
    }

    b.migrer(b.destination());
    // When no handler was connected this is an empty connection, and disconnecting it does
    // nothing.
    disconnect(prendre);
    const AlertRequest& question = b.alertes.alertsShown.at(0);
    QCOMPARE(question.title, QStringLiteral("Une base de données existe déjà"));
    QCOMPARE(question.buttons.at(0).title, QStringLiteral("Annuler"));
    QCOMPARE(question.buttons.at(0).role, AlertRequest::Role::Cancel);
    if (!continuer) {
        // The question is the only alert: cancelling is the user's choice and must not be followed
        // by an error.
        QCOMPARE(b.alertes.alertsShown.size(), 1);
        QCOMPARE(contenu(b.destination()), avant);
        QVERIFY(!b.defaults.contains(datafolder::kCleSignetStockage));
        return;
    }
    if (nomPris) {
        // Nothing switched, and the other store keeps its documents in place.
        QCOMPARE(b.titres().last(), QStringLiteral("Erreur de migration"));
        QVERIFY(!b.defaults.contains(datafolder::kCleSignetStockage));
        QCOMPARE(lire(b.dans(QStringLiteral("Data/Tavronik.sqlite"))), QByteArray("une autre base"));
        // The five entries are exactly those written at the start, with none of ours among them:
        // the old documents were put back whole, not merged with the copied ones.
        QCOMPARE(contenu(b.dans(QStringLiteral("Documents"))),
                 (QStringList{attributions::kNomFichier, QStringLiteral("Contrats"),
                              QStringLiteral("Contrats/Contrat Martin.pdf"), QStringLiteral("Courriers"),
                              QStringLiteral("Courriers/lettre.txt")}));
        QCOMPARE(lire(b.dans(QStringLiteral("Documents/Contrats/Contrat Martin.pdf"))), QByteArray("son contrat"));
        // The dated Documents folder must be gone too, since its content has returned to its first
        // name.
        QVERIFY(QDir(b.destination())
                    .entryList({QStringLiteral("Documents avant migration *")}, QDir::AllEntries)
                    .isEmpty());
        QVERIFY(b.sansResteDeCopie());
        return;
    }
    QCOMPARE(b.titres().last(), QStringLiteral("Migration réussie"));
    // The date in the name is not known in advance, so the folder is found by pattern and must be
    // the only one.
    const QStringList misDeCote =
        QDir(b.destination()).entryList({QStringLiteral("Data avant migration *")}, QDir::Dirs);
    QCOMPARE(misDeCote.size(), 1);
    // The name announced before the user agreed is the one really used, so the old data can be
    // found again.
    QVERIFY(question.text.contains(QStringLiteral("« ") + misDeCote.first() + QStringLiteral(" »")));
    const QDir ancien(b.dans(misDeCote.first()));
    QCOMPARE(lire(ancien.filePath(QStringLiteral("Tavronik.sqlite"))), QByteArray("une autre base"));
    QCOMPARE(lire(ancien.filePath(QStringLiteral("Tavronik.sqlite-journal"))), QByteArray("son journal"));
    QCOMPARE(lire(ancien.filePath(QStringLiteral("factures.json"))), QByteArray("ses factures"));
    QCOMPARE(lire(b.dans(QStringLiteral("Data/factures.json"))), QByteArray("[{\"numero\":\"F-1\"}]"));
    // The old journal has to leave with its store. SQLite looks for a journal by the name of the
    // database, and would take this one for that of the copied store.
    QVERIFY(!QFileInfo::exists(b.dans(QStringLiteral("Data/Tavronik.sqlite-journal"))));
    QCOMPARE(storefiles::probeStore(b.dans(QStringLiteral("Data/Tavronik.sqlite")), tavronikModel()).state,
             storefiles::StoreProbe::State::Store);
    // Its documents are kept whole beside it, under the same date; ours take
    // their place.
    const QStringList documentsMisDeCote =
        QDir(b.destination()).entryList({QStringLiteral("Documents avant migration *")}, QDir::Dirs);
    QCOMPARE(documentsMisDeCote,
             QStringList{QStringLiteral("Documents") + misDeCote.first().mid(QStringLiteral("Data").size())});
    QVERIFY(question.text.contains(QStringLiteral("« ") + documentsMisDeCote.first() + QStringLiteral(" »")));
    const QDir anciens(b.dans(documentsMisDeCote.first()));
    QCOMPARE(lire(anciens.filePath(QStringLiteral("Contrats/Contrat Martin.pdf"))), QByteArray("son contrat"));
    QCOMPARE(lire(anciens.filePath(QStringLiteral("Courriers/lettre.txt"))), QByteArray("sa lettre"));
    QCOMPARE(lire(anciens.filePath(attributions::kNomFichier)), QByteArray("ses attributions"));
    QCOMPARE(lire(b.dans(QStringLiteral("Documents/Contrats/Contrat Martin.pdf"))), QByteArray("%PDF contrat"));
    QCOMPARE(lire(b.dans(QStringLiteral("Documents/") + attributions::kNomFichier)),
             lire(QDir(b.racine).filePath(QStringLiteral("Documents/") + attributions::kNomFichier)));
    // The opposite of migrationCopieLeDossierEntier, where this letter stays: beside another store
    // the old documents are set aside whole, so none may remain among ours.
    QVERIFY(!QFileInfo::exists(b.dans(QStringLiteral("Documents/Courriers/lettre.txt"))));
}

// The cases fail at different stages: on creating the copy folder, on reading a source file, and
// on putting a document in its place.
void EmplacementStockageTest::echecDeCopieNeChangeRien_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("motif");
    QTest::newRow("destination en lecture seule") << "lecture seule" << QStringLiteral("Impossible d'écrire");
    QTest::newRow("document devenu illisible") << "illisible" << QStringLiteral("Contrats/Contrat Martin.pdf");
    QTest::newRow("un dossier à la place d'un document") << "dossier" << QStringLiteral("Photos/vue.jpg");
}

void EmplacementStockageTest::echecDeCopieNeChangeRien()
{
    QFETCH(QString, cas);
    QFETCH(QString, motif);
    Banc b;
    ConsoleCapture console;
    QString destination = b.destination();
    if (cas == QLatin1String("lecture seule")) {
        // Rights do not stop root: a file system that takes no new folder does.
        if (::geteuid() == 0)
            destination = QStringLiteral("/proc");
        else
            QVERIFY(QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else if (cas == QLatin1String("dossier")) {
        // A file cannot be renamed over a folder, so this one name blocks the installation of the
        // photo.
        QVERIFY(QDir().mkpath(b.dans(QStringLiteral("Documents/Photos/vue.jpg"))));
    }
    QMetaObject::Connection remplacement;
    if (cas == QLatin1String("illisible")) {
        // Once listed, the document becomes a link, which is not read.
        const QString document = QDir(b.racine).filePath(QStringLiteral("Documents/Contrats/Contrat Martin.pdf"));
        // The first progress signal comes after the listing, so the file is still recorded as an
        // ordinary one. The link check keeps later signals from doing the swap again.
        remplacement = connect(b.emplacement.get(), &EmplacementStockage::progression, this, [&b, document] {
            if (QFileInfo(document).isSymLink())
                return;
            // QFile::link does not replace an existing file, so the document is removed first.
            QFile::remove(document);
            QFile::link(b.tmp.filePath(QStringLiteral("ailleurs/secret.txt")), document);
        });
    }
    // The contents of /proc change by themselves.
    const bool comparer = destination != QLatin1String("/proc");
    const QStringList avant = comparer ? contenu(destination) : QStringList();

    b.migrer(destination);
    disconnect(remplacement);
    QCOMPARE(b.titres(), QStringList{QStringLiteral("Erreur de migration")});
    const QString texte = b.alertes.alertsShown.at(0).text;
    QVERIFY2(texte.contains(motif), qPrintable(texte));
    // Whatever the cause, the message has to end by telling the user that the current folder is
    // still in use.
    QVERIFY(texte.endsWith(QStringLiteral("L'emplacement de vos données n'a pas changé : Tavronik continue "
                                          "d'utiliser le dossier actuel.")));
    QVERIFY(!b.defaults.contains(datafolder::kCleSignetStockage));
    if (comparer)
        QCOMPARE(contenu(destination), avant);
    QCOMPARE(b.emplacement->dossierPersonnalise(), b.racine);
    // The write right is given back so that the temporary folder can be removed with all it holds.
    QFile::setPermissions(b.destination(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Each kind of folder has its own alert title, and the title also tells the test whether a
// bookmark is expected.
void EmplacementStockageTest::liaisonVerifieLaBase_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("titre");
    QTest::newRow("Documents seuls") << "documents" << QStringLiteral("Aucune base de données trouvée");
    QTest::newRow("pas une base") << "texte" << QStringLiteral("Base de données illisible");
    QTest::newRow("base d'un autre programme") << "etrangere" << QStringLiteral("Base de données non reconnue");
    QTest::newRow("base d'une version plus récente") << "recente" << QStringLiteral("Base de données plus récente");
    QTest::newRow("notre base") << "notre" << QStringLiteral("Dossier lié avec succès");
    QTest::newRow("la racine en usage") << "actuelle" << QStringLiteral("Dossier lié avec succès");
}

void EmplacementStockageTest::liaisonVerifieLaBase()
{
    QFETCH(QString, cas);
    QFETCH(QString, titre);
    Banc b;
    QString dossier = b.destination();
    const QString base = b.dans(QStringLiteral("Data/Tavronik.sqlite"));
    // Present in every case, so a Documents folder alone must not pass for a data folder.
    QDir().mkpath(b.dans(QStringLiteral("Documents")));
    if (cas == QLatin1String("texte")) {
        ecrire(base, "ceci n'est pas une base de données SQLite, seulement du texte assez long pour un en-tête");
    } else if (cas == QLatin1String("etrangere")) {
        QDir().mkpath(b.dans(QStringLiteral("Data")));
        // A valid SQLite file without this program's tables: it can be opened, but has to be told
        // apart from a damaged one.
        testsupport::rawSql(base, {QStringLiteral("CREATE TABLE notes (texte TEXT)")});
    } else if (cas == QLatin1String("recente") || cas == QLatin1String("notre")) {
        QVERIFY(QDir().mkpath(b.dans(QStringLiteral("Data"))));
        // Both cases start from a true copy of the live store, so the version number is the only
        // difference between acceptance and refusal.
        QVERIFY(storefiles::copyStore(b.context(), base));
        if (cas == QLatin1String("recente"))
            testsupport::rawSql(base, {QStringLiteral("UPDATE tavronik_meta SET value = '99' WHERE key = "
                                                      "'schema_version'")});
    } else if (cas == QLatin1String("actuelle")) {
        dossier = b.racine;
    }
    const QByteArray avant = lire(base);

    b.emplacement->lierDossierExistant(dossier);
    QCOMPARE(b.titres(), QStringList{titre});
    const bool lie = titre == QStringLiteral("Dossier lié avec succès");
    // A refused folder must leave no bookmark at all. One that is recorded but does not resolve
    // would give an empty string, which matches neither expected value.
    QCOMPARE(b.signet().value_or(QStringLiteral("aucun")),
             lie ? QFileInfo(dossier).canonicalFilePath() : QStringLiteral("aucun"));
    // A link copies nothing and writes nothing in the chosen folder.
    QCOMPARE(lire(base), avant);
    if (lie)
        QCOMPARE(b.alertes.alertsShown.at(0).text,
                 QStringLiteral("L'application se connectera à ce dossier au redémarrage.\n\nVeuillez relancer "
                                "l'application."));
}

void EmplacementStockageTest::retourAuDossierLocal()
{
    Banc b;
    // Records the open root as the chosen folder, which gives the return to the local folder
    // something to undo.
    b.defaults.setData(datafolder::kCleSignetStockage, *folderbookmark::create(b.racine));
    b.defaults.setData(datafolder::kCleSignetDocuments, QByteArray("documents"));
    QSignalSpy change(b.emplacement.get(), &EmplacementStockage::dossierChange);
    QCOMPARE(b.emplacement->dossierPersonnalise(), b.racine);

    b.alertes.choices = {0};
    b.emplacement->demanderRetourLocal();
    QCOMPARE(b.alertes.alertsShown.at(0).title, QStringLiteral("Revenir au dossier local ?"));
    QCOMPARE(b.alertes.alertsShown.at(0).text,
             QStringLiteral("L'application utilisera le dossier local de cet ordinateur. Vos données présentes sur "
                            "le NAS restent intactes et ne seront pas supprimées."));
    QCOMPARE(b.alertes.alertsShown.at(0).buttons.at(1).role, AlertRequest::Role::Destructive);
    // Asking alone changes nothing; the bookmark goes only after the destructive button is chosen.
    QVERIFY(b.defaults.contains(datafolder::kCleSignetStockage));

    const QStringList avant = contenu(b.racine);
    b.alertes.choices = {1};
    b.emplacement->demanderRetourLocal();
    QVERIFY(!b.defaults.contains(datafolder::kCleSignetStockage));
    // The return removes the storage bookmark and keeps the documents one, whereas a migration
    // removes both the old choice and the documents bookmark.
    QVERIFY(b.defaults.contains(datafolder::kCleSignetDocuments));
    QCOMPARE(b.emplacement->dossierPersonnalise(), QString());
    // One signal for the two requests: the cancelled one must not announce a change.
    QCOMPARE(change.size(), 1);
    QCOMPARE(b.titres().last(), QStringLiteral("Emplacement réinitialisé"));
    QCOMPARE(contenu(b.racine), avant);
}

void EmplacementStockageTest::preferencesNonEnregistrees_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("migration") << "migration";
    QTest::newRow("liaison") << "liaison";
    QTest::newRow("retour au dossier local") << "retour";
}

// Each operation here does its work and then cannot save the new choice. It must then report that,
// show no success, and put the previous bookmarks back in force.
void EmplacementStockageTest::preferencesNonEnregistrees()
{
    QFETCH(QString, operation);
    Banc b;
    const QByteArray signetActuel = *folderbookmark::create(b.racine);
    b.defaults.setData(datafolder::kCleSignetStockage, signetActuel);
    b.defaults.setData(datafolder::kCleSignetDocuments, QByteArray("documents"));
    // Writes the file now, so that there is one to remove below and the starting state is known to
    // be saved.
    QVERIFY(b.defaults.flush());
    b.emplacement->rafraichir();
    if (operation == QLatin1String("liaison")) {
        // Linking first checks that the folder holds a usable store; without one it would be
        // refused before reaching the save this test is about.
        QVERIFY(QDir().mkpath(b.dans(QStringLiteral("Data"))));
        QVERIFY(storefiles::copyStore(b.context(), b.dans(QStringLiteral("Data/Tavronik.sqlite"))));
    }
    // The preferences file cannot be replaced any more (a folder took its
    // name), whoever runs the test.
    const QString preferences = b.defaults.filePath();
    QVERIFY(QFile::remove(preferences));
    // A file cannot be renamed over a folder, and this one is not empty, so it cannot be removed
    // as an empty one either. Unlike file permissions, this also stops root.
    QVERIFY(QDir().mkpath(QDir(preferences).filePath(QStringLiteral("occupé"))));

    ConsoleCapture console;
    if (operation == QLatin1String("migration")) {
        b.migrer(b.destination());
    } else if (operation == QLatin1String("liaison")) {
        b.emplacement->lierDossierExistant(b.destination());
    } else {
        b.alertes.choices = {1};
        b.emplacement->demanderRetourLocal();
    }
    // The last alert is read, since other questions can come first, such as the confirmation of
    // the return.
    const AlertRequest& alerte = b.alertes.alertsShown.last();
    QCOMPARE(alerte.title, QStringLiteral("Enregistrement impossible"));
    QVERIFY(alerte.text.startsWith(QStringLiteral("Le nouvel emplacement n'a pas pu être enregistré dans les "
                                                  "préférences de Tavronik. L'emplacement de vos données n'a pas "
                                                  "changé.\n\n")));
    QVERIFY(!b.titres().contains(QStringLiteral("Migration réussie")));
    QVERIFY(!b.titres().contains(QStringLiteral("Dossier lié avec succès")));
    QVERIFY(!b.titres().contains(QStringLiteral("Emplacement réinitialisé")));
    // The choice in force is the one the next start will read.
    QCOMPARE(b.defaults.data(datafolder::kCleSignetStockage), std::optional(signetActuel));
    QCOMPARE(b.defaults.data(datafolder::kCleSignetDocuments), std::optional(QByteArray("documents")));
    QCOMPARE(b.emplacement->dossierPersonnalise(), b.racine);
    QVERIFY(QDir(preferences).removeRecursively());
}

// Checks the two folder choosers without a real dialog: the requests are recorded, then answered
// by the test.
void EmplacementStockageTest::panneauxDesDossiers()
{
    Banc b;
    RecordingPanelPresenter panneaux;
    b.emplacement->chooseExistingFolder(nullptr);
    b.emplacement->chooseMigrationFolder(nullptr);
    // Neither call waits for an answer: both requests are pending here, and they are answered
    // below in the order they were made.
    QCOMPARE(panneaux.openRequests.size(), 2);
    QCOMPARE(panneaux.openRequests.at(0).title, QStringLiteral("Sélectionner un dossier Tavronik existant"));
    QCOMPARE(panneaux.openRequests.at(1).title,
             QStringLiteral("Sélectionner le nouveau dossier racine Tavronik pour la migration"));
    QCOMPARE(panneaux.openRequests.at(1).choose, OpenPanelRequest::Choose::Folders);
    QVERIFY(!panneaux.openRequests.at(1).windowModal);

    // Cancelled: nothing happens; chosen: the operation runs on the answer.
    QVERIFY(panneaux.answerOpen({}));
    QVERIFY(b.alertes.alertsShown.isEmpty());
    // Answers the migration request, which starts a copy, so the result is read only after the
    // event loop has run to its end.
    QVERIFY(panneaux.answerOpen({b.destination()}));
    QTRY_VERIFY_WITH_TIMEOUT(!b.emplacement->migrationEnCours(), 20000);
    QCOMPARE(b.titres(), QStringList{QStringLiteral("Migration réussie")});
}

TAVRONIK_TEST_MAIN_GUILESS(EmplacementStockageTest)
#include "tst_emplacementstockage.moc"

/*
 * Exercises FactureStore against real files in a temporary folder, checking that its invoice list,
 * factures.json and the copy kept in the user defaults agree, or differ in the expected way. Each
 * scenario sets up a Poste, opens a store on it, changes the list, then compares the list with the
 * bytes found in both places. A store loads while it is being constructed, so files, defaults and
 * console capture must be prepared before ouvrir() is called. Opening a second store on the same
 * Poste stands for a restart, and two Postes on one folder stand for two computers sharing it.
 */
#include "ConsoleCapture.h"
#include "RecordingAlertPresenter.h"
#include "TestMain.h"

#include "invoices/FactureStore.h"
#include "invoices/FichierFactures.h"
#include "invoices/NumerotationFacture.h"
#include "model/TavroPersistence.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Compared with the console output character for character, so a change to the store's wording
// must be made here too.
const QString kLigneIllisible = QStringLiteral("factures.json présent mais illisible : il ne sera pas écrasé.");

// Two invoices built here differ by their identity as well as by numero. Tests that need the same
// invoice again copy the object, since update and remove don't match on numero.
FactureSaisonniere facture(const QString& numero, const QString& giteID = QStringLiteral("G1"))
{
    FactureSaisonniere f;
    f.numero = numero;
    f.nomVoyageur = QStringLiteral("Voyageur ") + numero;
    f.dateArrivee = QDateTime(QDate(2025, 7, 1), QTime(15, 0), QTimeZone::utc());
    f.dateDepart = QDateTime(QDate(2025, 7, 8), QTime(10, 0), QTimeZone::utc());
    f.montant = 700;
    f.modePaiement = QStringLiteral("Virement");
    f.giteID = giteID;
    return f;
}

QStringList numeros(const QList<FactureSaisonniere>& factures)
{
    QStringList n;
    for (const FactureSaisonniere& f : factures)
        n.append(f.numero);
    return n;
}

// Expected bytes come from the encoder itself, so comparing against them checks what the store
// wrote and where, not the JSON layout.
QByteArray octets(const QList<FactureSaisonniere>& factures)
{
    return *fichierfactures::encoder(factures);
}

// A missing file, a folder and a file without read permission all give an empty array, the same as
// an empty file. A comparison of before and after therefore says nothing about existence, which
// needs its own check.
QByteArray contenu(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates and rewrites in place, so an existing file keeps its inode. The parent folder must
// already exist. A failing QVERIFY here returns from this helper, not from the test that called
// it.
void ecrire(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(octets), octets.size());
}

// One data folder (the folder of factures.json) and one computer's user
// defaults; a second computer sharing the folder has its own defaults.
struct Poste
{
    // The defaults file sits beside the Data folder, not in it: "ici" gives ici.json next to
    // Data/factures.json. Two Postes with different names thus share the invoices but not the
    // copy, and Data can be checked for being empty.
    explicit Poste(const QString& dossier, const QString& nom = QStringLiteral("poste"))
        : defaults(QDir(dossier).filePath(nom + QStringLiteral(".json"))),
          fichier(QDir(dossier).filePath(QStringLiteral("Data/factures.json")))
    {}
    // Can be called several times on one Poste to get independent stores over the same file and
    // defaults. The lambda captures the path by value, so it doesn't depend on this object's
    // fichier member.
    std::unique_ptr<FactureStore> ouvrir()
    {
        const QString chemin = fichier;
        return std::make_unique<FactureStore>(defaults, [chemin] { return std::optional<QString>(chemin); });
    }
    // An absent key gives an empty array, which can't be confused with a saved empty list, whose
    // bytes are "[]".
    QByteArray copie() const { return defaults.data(FactureStore::saveKey).value_or(QByteArray()); }

    UserDefaults defaults;
    QString fichier;
};

} // namespace

// Qt Test runs each private slot as a test, calls init before every one and before every data row,
// and takes the rows from the slot of the same name ending in _data.
class FactureStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void premierDemarrage();
    void ajoutEnTeteEtCopieIdentique();
    void chaqueChangementRechargeLeFichier();
    void miseAJourEtSuppression();
    void fichierIllisibleJamaisEcrase_data();
    void fichierIllisibleJamaisEcrase();
    void fichierRedevenuLisible();
    void ajoutsHorsFichierReportesAuRetour();
    void numerotationSurLesDeuxListes();
    void copieIllisibleMiseDeCote_data();
    void copieIllisibleMiseDeCote();
    void echecDEcritureRemonte_data();
    void echecDEcritureRemonte();
    void sansEmplacement();
    void fichierChangeAilleursEntreDeuxChargements_data();
    void fichierChangeAilleursEntreDeuxChargements();
    void compteParHebergement();
    void fichierDuStoreOuvert();

private:
    // Replaced in init, which destroys the previous QTemporaryDir and with it the folder of the
    // test before.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Gives each test and each data row an empty folder, so no defaults or invoices carry over. Data
// is created here because neither ecrire nor the store makes it: a missing Data folder is one of
// the write failures tested below.
void FactureStoreTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Data")));
}

// With neither file nor copy, construction yields an empty list and writes "[]" to both places, so
// a later start finds a readable file.
void FactureStoreTest::premierDemarrage()
{
    Poste poste(m_dir->path());
    auto store = poste.ouvrir();
    QVERIFY(store->factures().isEmpty());
    QVERIFY(store->canWriteFile());
    QCOMPARE(contenu(poste.fichier), QByteArray("[]"));
    QCOMPARE(poste.copie(), QByteArray("[]"));

    // A missing file is written again from the copy at the next construction.
    QVERIFY(store->add(facture(QStringLiteral("A"))));
    QFile::remove(poste.fichier);
    auto rouvert = poste.ouvrir();
    QCOMPARE(numeros(rouvert->factures()), QStringList{QStringLiteral("A")});
    QCOMPARE(contenu(poste.fichier), poste.copie());
}

// Both invoices go through a full save, so the file, the copy and the encoded list must be the
// same bytes, newest invoice first.
void FactureStoreTest::ajoutEnTeteEtCopieIdentique()
{
    Poste poste(m_dir->path());
    auto store = poste.ouvrir();
    // Attached after construction, so signals from the first load aren't counted. The count below
    // is a lower bound of one per add, as a change may signal more than once.
    QSignalSpy changements(store.get(), &FactureStore::facturesChanged);
    QVERIFY(store->add(facture(QStringLiteral("A"))));
    QVERIFY(store->add(facture(QStringLiteral("B"))));
    QCOMPARE(numeros(store->factures()), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    QCOMPARE(contenu(poste.fichier), octets(store->factures()));
    QCOMPARE(poste.copie(), contenu(poste.fichier));
    QVERIFY(changements.count() >= 2);
    // What another process reads back.
    auto relu = poste.ouvrir();
    QCOMPARE(relu->factures(), store->factures());
}

// The file goes from [ici-1] to [ailleurs-1, ici-1] to [ici-2, ailleurs-1, ici-1]. Both stores
// were opened on the empty list, so a save without a reload first would drop the other computer's
// invoice.
void FactureStoreTest::chaqueChangementRechargeLeFichier()
{
    Poste ici(m_dir->path(), QStringLiteral("ici"));
    Poste ailleurs(m_dir->path(), QStringLiteral("ailleurs"));
    auto storeIci = ici.ouvrir();
    auto storeAilleurs = ailleurs.ouvrir();
    QVERIFY(storeIci->add(facture(QStringLiteral("ici-1"))));
    QVERIFY(storeAilleurs->add(facture(QStringLiteral("ailleurs-1"))));
    // Reading the list does not reload; the next change does.
    QCOMPARE(numeros(storeIci->factures()), QStringList{QStringLiteral("ici-1")});
    QVERIFY(storeIci->add(facture(QStringLiteral("ici-2"))));
    QCOMPARE(numeros(storeIci->factures()),
             (QStringList{QStringLiteral("ici-2"), QStringLiteral("ailleurs-1"), QStringLiteral("ici-1")}));
    storeAilleurs->load();
    QCOMPARE(storeAilleurs->factures(), storeIci->factures());
}

void FactureStoreTest::miseAJourEtSuppression()
{
    Poste poste(m_dir->path());
    auto store = poste.ouvrir();
    const FactureSaisonniere a = facture(QStringLiteral("A"));
    const FactureSaisonniere b = facture(QStringLiteral("B"));
    QVERIFY(store->add(a));
    QVERIFY(store->add(b));

    FactureSaisonniere corrigee = a;
    corrigee.montant = 750;
    QVERIFY(store->update(corrigee));
    // A is at index 1 because B was added later and took the head; an update keeps the invoice's
    // position.
    QCOMPARE(store->factures().at(1).montant, 750.0);
    QCOMPARE(contenu(poste.fichier), octets(store->factures()));

    // An unknown id: nothing changed, nothing written.
    QFile::remove(poste.fichier);
    // The file was removed so that any write would show by recreating it. The list still holds two
    // invoices afterwards, as a missing file makes the store fall back on the copy.
    QVERIFY(store->update(facture(QStringLiteral("inconnue"))));
    QVERIFY(!QFile::exists(poste.fichier));
    QCOMPARE(store->factures().size(), 2);

    // Deleting an unknown id still saves the unchanged list.
    const QByteArray avant = poste.copie();
    QVERIFY(store->remove(facture(QStringLiteral("inconnue"))));
    QCOMPARE(contenu(poste.fichier), avant);

    // Shares b's id under another numero. Removing b must take both out, which shows that removal
    // matches on the id and doesn't stop at the first match.
    FactureSaisonniere doublon = b;
    doublon.numero = QStringLiteral("B bis");
    QVERIFY(store->setFactures({b, a, doublon}));
    QVERIFY(store->remove(b));
    QCOMPARE(numeros(store->factures()), QStringList{QStringLiteral("A")});
    QCOMPARE(poste.copie(), contenu(poste.fichier));
}

// Four ways for a file to be present yet unusable: broken JSON, sound JSON lacking a required
// field, a path that isn't a file, and a failed open.
void FactureStoreTest::fichierIllisibleJamaisEcrase_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("tronqué au milieu") << QStringLiteral("tronque");
    QTest::newRow("une facture sans numero") << QStringLiteral("sansNumero");
    QTest::newRow("un dossier à sa place") << QStringLiteral("dossier");
    QTest::newRow("sans droit de lecture") << QStringLiteral("droits");
}

void FactureStoreTest::fichierIllisibleJamaisEcrase()
{
    QFETCH(QString, cas);
    Poste poste(m_dir->path());
    // The file and the copy hold different invoices, so the numbers in the list tell which of the
    // two it was loaded from.
    const QByteArray valide = octets({facture(QStringLiteral("fichier-1")), facture(QStringLiteral("fichier-2"))});
    poste.defaults.setData(FactureStore::saveKey, octets({facture(QStringLiteral("copie-1"))}));
    if (cas == QLatin1String("tronque")) {
        ecrire(poste.fichier, valide.left(valide.size() / 2));
    } else if (cas == QLatin1String("sansNumero")) {
        // Renaming the key leaves valid JSON, so the refusal comes from the missing field and not
        // from parsing. The bytes are copied first because replace works in place.
        ecrire(poste.fichier, QByteArray(valide).replace("\"numero\"", "\"numéro\""));
    } else if (cas == QLatin1String("dossier")) {
        QVERIFY(QDir().mkpath(poste.fichier));
    } else {
        if (geteuid() == 0)
            QSKIP("root reads a file without read permission");
        ecrire(poste.fichier, valide);
        // Write permission is left on, so the file stays intact only if the store itself declines
        // to write; the system wouldn't stop it.
        QVERIFY(QFile::setPermissions(poste.fichier, QFileDevice::WriteOwner));
    }
    // Empty for the folder and for the file without read permission, since contenu can't open
    // them. For the folder, the isDir check further down is what shows it wasn't replaced.
    const QByteArray avant = contenu(poste.fichier);

    // Both recorders must exist before the store is opened, as the first console line already
    // comes from the load during construction.
    ConsoleCapture console;
    RecordingAlertPresenter alertes;
    auto store = poste.ouvrir();
    QCOMPARE(console.output, QStringList{kLigneIllisible});
    QVERIFY(!store->canWriteFile());
    QCOMPARE(numeros(store->factures()), QStringList{QStringLiteral("copie-1")});

    const FactureSaisonniere nouvelle = facture(QStringLiteral("nouvelle"));
    QVERIFY(store->add(nouvelle));
    FactureSaisonniere corrigee = nouvelle;
    corrigee.notes = QStringLiteral("corrigée");
    QVERIFY(store->update(corrigee));
    QVERIFY(store->add(facture(QStringLiteral("autre"))));
    QVERIFY(store->remove(corrigee));
    // From [copie-1], the adds give [autre, nouvelle, copie-1] and the removal takes nouvelle out.
    // Passing corrigee works although its notes differ from the first version, because the id is
    // the same.
    QCOMPARE(numeros(store->factures()), (QStringList{QStringLiteral("autre"), QStringLiteral("copie-1")}));
    // Every change printed the line again, wrote the copy and left the file.
    QCOMPARE(console.output.size(), 5);
    QCOMPARE(poste.copie(), octets(store->factures()));
    QCOMPARE(contenu(poste.fichier), avant);
    QCOMPARE(QFileInfo(poste.fichier).isDir(), cas == QLatin1String("dossier"));
    // The owner is told once, with the file's name, not at every change.
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().title, QStringLiteral("Fichier des factures illisible"));
    QVERIFY(alertes.alertsShown.first().text.contains(QStringLiteral("« ") + poste.fichier + QStringLiteral(" »")));
    QFile::setPermissions(poste.fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The same store object recovers without being reopened, since every change tries the file again
// first.
void FactureStoreTest::fichierRedevenuLisible()
{
    Poste poste(m_dir->path());
    ecrire(poste.fichier, "[{\"numero\":");
    poste.defaults.setData(FactureStore::saveKey, octets({facture(QStringLiteral("copie-1"))}));
    ConsoleCapture console;
    auto store = poste.ouvrir();
    QVERIFY(store->add(facture(QStringLiteral("ici"))));
    QCOMPARE(contenu(poste.fichier), QByteArray("[{\"numero\":"));

    // The truncated file replaced by a valid one from another computer: the
    // invoice added meanwhile is carried into it.
    ecrire(poste.fichier, octets({facture(QStringLiteral("autre-poste"))}));
    QVERIFY(store->add(facture(QStringLiteral("ici-2"))));
    QVERIFY(store->canWriteFile());
    // The reload gives [autre-poste], ici is carried in ahead of it, then ici-2 goes to the head.
    // copie-1 is absent: it was in the copy before the file became unreadable, so it isn't an
    // addition to carry over, and the file's word on it stands.
    QCOMPARE(numeros(store->factures()),
             (QStringList{QStringLiteral("ici-2"), QStringLiteral("ici"), QStringLiteral("autre-poste")}));
    QCOMPARE(contenu(poste.fichier), octets(store->factures()));
    QCOMPARE(poste.copie(), contenu(poste.fichier));
}

// Follows one invoice added while the file is unreadable, across two restarts, and checks that
// merging it back doesn't undo what the other computer did meanwhile.
void FactureStoreTest::ajoutsHorsFichierReportesAuRetour()
{
    Poste poste(m_dir->path());
    const FactureSaisonniere ancienne = facture(QStringLiteral("2026-001"));
    const FactureSaisonniere gardee = facture(QStringLiteral("2026-002"));
    {
        // The block destroys the store at its end, so the next one starts from what was saved, as
        // after a restart.
        auto store = poste.ouvrir();
        QVERIFY(store->setFactures({gardee, ancienne}));
    }
    // A sync tool holds a partial file: the invoice added now goes to the
    // copy only.
    const QByteArray valide = contenu(poste.fichier);
    ecrire(poste.fichier, valide.left(valide.size() / 2));
    const FactureSaisonniere pendant = facture(QStringLiteral("2026-003"));
    {
        ConsoleCapture console;
        auto store = poste.ouvrir();
        QVERIFY(store->add(pendant));
    }
    // The record of that invoice survives a restart.
    QVERIFY(UserDefaults(poste.defaults.filePath()).contains(FactureStore::cleAjoutsHorsFichier));
    // Meanwhile, on another computer: the first invoice removed, the second
    // corrected. The file reads again after a restart.
    FactureSaisonniere corrigee = gardee;
    corrigee.notes = QStringLiteral("corrigée ailleurs");
    ecrire(poste.fichier, octets({corrigee}));
    ConsoleCapture console;
    auto store = poste.ouvrir();
    QVERIFY(store->canWriteFile());
    // The copy at this point holds 003, 002 and 001. Only 003 is merged: 001 stays deleted, and
    // 002 keeps the correction from the file rather than the older text in the copy.
    QCOMPARE(store->factures(), (QList<FactureSaisonniere>{pendant, corrigee}));
    QCOMPARE(contenu(poste.fichier), octets(store->factures()));
    QCOMPARE(poste.copie(), contenu(poste.fichier));
    // The record must go once its invoices are in the file; left behind, it would bring 003 back
    // at the next load after its removal.
    QVERIFY(!poste.defaults.contains(FactureStore::cleAjoutsHorsFichier));
    // Merged once: removed here afterwards, it does not come back.
    QVERIFY(store->remove(pendant));
    store->load();
    QCOMPARE(store->factures(), QList<FactureSaisonniere>{corrigee});
}

// Numbering draws on facturesNumerotees rather than on the displayed list, because the list can
// shrink when the store falls back on an older copy.
void FactureStoreTest::numerotationSurLesDeuxListes()
{
    Poste poste(m_dir->path());
    Poste ailleurs(m_dir->path(), QStringLiteral("ailleurs"));
    const QDateTime emission(QDate(2026, 3, 2), QTime(10, 0));
    auto store = poste.ouvrir();
    QVERIFY(store->add(facture(QStringLiteral("2026-001"))));
    // Added on another computer and read here, not yet in this copy.
    QVERIFY(ailleurs.ouvrir()->add(facture(QStringLiteral("2026-002"))));
    // Loading brings 2026-002 into the list but leaves the copy as the last save made it, holding
    // 2026-001 alone. The second half of the test depends on that gap.
    store->load();
    QCOMPARE(numerotationfacture::prochainNumero(emission, store->facturesNumerotees()), QStringLiteral("2026-003"));
    // Then the file stops reading: the list is the copy's, which lacks it.
    const QByteArray valide = contenu(poste.fichier);
    ecrire(poste.fichier, valide.left(valide.size() / 2));
    ConsoleCapture console;
    store->load();
    QCOMPARE(numeros(store->factures()), QStringList{QStringLiteral("2026-001")});
    // The list now ends at 2026-001, so numbering from it alone could give out 2026-002 a second
    // time. The number read earlier still counts, and the next one stays 2026-003.
    QCOMPARE(numerotationfacture::prochainNumero(emission, store->facturesNumerotees()), QStringLiteral("2026-003"));
    QVERIFY(numerotationfacture::numeroDejaUtilise(QStringLiteral("2026-002"), store->facturesNumerotees(),
                                                   std::nullopt));
}

// The column is a QVariant so that a row can store text instead of bytes. In the last row the text
// "[]" would be a valid empty list, and it is the type that makes it unreadable.
void FactureStoreTest::copieIllisibleMiseDeCote_data()
{
    QTest::addColumn<QVariant>("copie");
    QTest::addColumn<bool>("avecFichier"); // an unreadable factures.json, else no store location
    const QByteArray tronquee = octets({facture(QStringLiteral("copie-1"))}).chopped(3);
    QTest::newRow("tronquée, fichier illisible") << QVariant(tronquee) << true;
    QTest::newRow("tronquée, sans emplacement") << QVariant(tronquee) << false;
    QTest::newRow("d'un autre type") << QVariant(QStringLiteral("[]")) << true;
}

void FactureStoreTest::copieIllisibleMiseDeCote()
{
    QFETCH(QVariant, copie);
    QFETCH(bool, avecFichier);
    Poste poste(m_dir->path());
    // An unreadable file forces the store onto the copy; without a location the copy is the only
    // source anyway. Both routes end with an unreadable copy and an empty list.
    if (avecFichier)
        ecrire(poste.fichier, "pas du JSON");
    poste.defaults.setValue(FactureStore::saveKey, copie);
    ConsoleCapture console;
    auto store =
        avecFichier ? poste.ouvrir() : std::make_unique<FactureStore>(poste.defaults, FactureStore::Emplacement());
    QVERIFY(store->factures().isEmpty());
    // Loading alone sets nothing aside. The old value is moved only when a save is about to
    // replace it, as the add below does.
    QVERIFY(!poste.defaults.contains(FactureStore::cleCopieIllisible));

    QVERIFY(store->add(facture(QStringLiteral("nouvelle"))));
    QCOMPARE(poste.defaults.value(FactureStore::cleCopieIllisible), copie);
    QCOMPARE(poste.copie(), octets(store->factures()));
    // A readable copy is replaced without being set aside again.
    QVERIFY(store->add(facture(QStringLiteral("suivante"))));
    // The second add replaces a copy that decodes well, so the value set aside is still the
    // original one and not the list holding nouvelle.
    QCOMPARE(poste.defaults.value(FactureStore::cleCopieIllisible), copie);
    QCOMPARE(numeros(store->factures()), (QStringList{QStringLiteral("suivante"), QStringLiteral("nouvelle")}));
    if (avecFichier)
        QCOMPARE(contenu(poste.fichier), QByteArray("pas du JSON"));
}

void FactureStoreTest::echecDEcritureRemonte_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("dossier en lecture seule") << QStringLiteral("lectureSeule");
    QTest::newRow("dossier disparu") << QStringLiteral("disparu");
    QTest::newRow("un fichier à la place du dossier") << QStringLiteral("fichier");
}

void FactureStoreTest::echecDEcritureRemonte()
{
    QFETCH(QString, cas);
    Poste poste(m_dir->path());
    auto store = poste.ouvrir();
    const FactureSaisonniere premiere = facture(QStringLiteral("A"));
    QVERIFY(store->add(premiere));
    const QString dossier = QFileInfo(poste.fichier).absolutePath();
    if (cas == QLatin1String("lectureSeule")) {
        if (geteuid() == 0)
            QSKIP("root writes into a read-only folder");
        // The folder can still be listed and entered, so factures.json stays readable and only
        // creating entries in the folder is refused.
        QVERIFY(QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else {
        QVERIFY(QDir(dossier).removeRecursively());
        // With a plain file at the folder's path, the folder can't simply be created again, unlike
        // in the case where it is merely gone.
        if (cas == QLatin1String("fichier"))
            ecrire(dossier, "un fichier");
    }
    // Taken after the folder was changed, so they describe the state just before the failing
    // calls. The file's bytes are empty in the two cases where the folder was removed.
    const QList<FactureSaisonniere> avant = store->factures();
    const QByteArray copieAvant = poste.copie();
    const QByteArray fichierAvant = contenu(poste.fichier);

    QSignalSpy changements(store.get(), &FactureStore::facturesChanged);
    QString erreur;
    // The file has to be written before the change counts: on failure the list and the copy both
    // stay as they were, so neither gets ahead of the file.
    QVERIFY(!store->add(facture(QStringLiteral("B")), &erreur));
    QVERIFY(!erreur.isEmpty()); // the reason the owner is shown
    QCOMPARE(store->factures(), avant);
    QCOMPARE(poste.copie(), copieAvant);
    QCOMPARE(contenu(poste.fichier), fichierAvant);
    QVERIFY(!changements.isEmpty()); // the pages are told of the list put back

    FactureSaisonniere corrigee = premiere;
    corrigee.montant = 1;
    QVERIFY(!store->update(corrigee));
    QVERIFY(!store->remove(premiere));
    // Had the failed update stayed in memory, A's amount would be 1 here instead of 700; had the
    // failed removal stayed, the list would be empty.
    QCOMPARE(store->factures(), avant);
    QCOMPARE(poste.copie(), copieAvant);

    // Gives write permission back so that QTemporaryDir can delete the folder's contents. It has
    // no effect where the folder is gone.
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// An empty Emplacement means no file at all: changes succeed on the copy alone, a second store
// reads them back from it, and nothing appears in Data.
void FactureStoreTest::sansEmplacement()
{
    Poste poste(m_dir->path());
    FactureStore store(poste.defaults, FactureStore::Emplacement());
    QVERIFY(!store.fileURL());
    QVERIFY(store.add(facture(QStringLiteral("A"))));
    QCOMPARE(poste.copie(), octets(store.factures()));
    QVERIFY(QDir(QFileInfo(poste.fichier).absolutePath()).isEmpty());
    FactureStore relu(poste.defaults, FactureStore::Emplacement());
    QCOMPARE(relu.factures(), store.factures());
}

// Each row leaves a different trace on the file: a new modification time, a new status change time
// only, another inode, or another size. A store that compared too few of these would miss one of
// the rows.
void FactureStoreTest::fichierChangeAilleursEntreDeuxChargements_data()
{
    QTest::addColumn<QString>("facon");
    QTest::newRow("réécrit sur place, même taille") << QStringLiteral("surPlace");
    QTest::newRow("même taille, date de modification remise") << QStringLiteral("dateRemise");
    QTest::newRow("remplacé par un autre fichier") << QStringLiteral("remplace");
    QTest::newRow("plus court") << QStringLiteral("raccourci");
}

void FactureStoreTest::fichierChangeAilleursEntreDeuxChargements()
{
    QFETCH(QString, facon);
    // Issued at one moment, so that both lists encode to the same size.
    const auto emise = [](const QString& numero) {
        FactureSaisonniere f = facture(numero);
        f.dateEmission = QDateTime(QDate(2025, 7, 8), QTime(11, 0), QTimeZone::utc());
        return f;
    };
    Poste poste(m_dir->path());
    auto store = poste.ouvrir();
    QVERIFY(store->setFactures({emise(QStringLiteral("A-1")), emise(QStringLiteral("A-2"))}));
    // Long enough for the file's times to be trusted, then loaded as a page
    // coming into view loads it, twice: unchanged, it is known by its looks.
    QTest::qWait(2100);
    store->load();
    store->load();
    QCOMPARE(numeros(store->factures()), (QStringList{QStringLiteral("A-1"), QStringLiteral("A-2")}));

    // Read before the rewrite, since it holds the times to be put back. The struct keyword is
    // needed because the function stat hides the type of the same name.
    struct stat avant
    {};
    QCOMPARE(::stat(QFile::encodeName(poste.fichier).constData(), &avant), 0);
    QList<FactureSaisonniere> autres{emise(QStringLiteral("B-1")), emise(QStringLiteral("B-2"))};
    if (facon == QLatin1String("raccourci"))
        autres = {emise(QStringLiteral("B-1"))};
    // Checks the setup rather than the store: if the sizes differed in the other rows, the change
    // could be noticed by size alone and those rows would prove nothing.
    QCOMPARE(octets(autres).size() == contenu(poste.fichier).size(), facon != QLatin1String("raccourci"));
    if (facon == QLatin1String("remplace")) {
        // Created while the old file still exists, so the two can't share an inode.
        const QString temporaire = poste.fichier + QStringLiteral(".tmp");
        ecrire(temporaire, octets(autres));
        QVERIFY(QFile::remove(poste.fichier));
        QVERIFY(QFile::rename(temporaire, poste.fichier));
    } else {
        ecrire(poste.fichier, octets(autres));
    }
    if (facon == QLatin1String("dateRemise")) {
        // As a copy that keeps the times does, to the nanosecond.
        const timespec temps[2] = {avant.st_atim, avant.st_mtim};
        // Size, inode and modification time now match what the store last saw. Setting the times
        // still updates the status change time, which a program can't set this way, and that is
        // what gives the rewrite away.
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(poste.fichier).constData(), temps, 0), 0);
    }

    QSignalSpy changements(store.get(), &FactureStore::facturesChanged);
    store->load();
    QCOMPARE(numeros(store->factures()), numeros(autres));
    // Exactly one signal for one load that found new content. The spy starts after the earlier
    // loads, so they don't count.
    QCOMPARE(changements.count(), 1);
}

void FactureStoreTest::compteParHebergement()
{
    Poste poste(m_dir->path());
    auto store = poste.ouvrir();
    QVERIFY(store->setFactures(
        {facture(QStringLiteral("1"), QStringLiteral("G1")), facture(QStringLiteral("2"), QStringLiteral("G2")),
         facture(QStringLiteral("3"), QStringLiteral("G1")), facture(QStringLiteral("4"), QStringLiteral(" G1")),
         facture(QStringLiteral("5"), QString())}));
    // Invoices 1 and 3 match. The one for " G1" doesn't, because identifiers are compared exactly,
    // without trimming spaces.
    QCOMPARE(store->nombreFacturesDuGite(QStringLiteral("G1")), 2);
    QCOMPARE(store->nombreFacturesDuGite(QStringLiteral("G2")), 1);
    QCOMPARE(store->nombreFacturesDuGite(QStringLiteral("G3")), 0);
    // An empty identifier counts the invoices that have none, here number 5; it isn't taken to
    // mean every lodging.
    QCOMPARE(store->nombreFacturesDuGite(QString()), 1);
}

void FactureStoreTest::fichierDuStoreOuvert()
{
    // Holds only while no shared TavroPersistence is installed, so a test that installs one must
    // uninstall it before it ends.
    QVERIFY(!FactureStore::fichierDuStoreOuvert());
    const QString base = QDir(m_dir->path()).filePath(QStringLiteral("Data/Tavronik.sqlite"));
    TavroPersistence::installShared(TavroPersistence::ouvrirFichier(base));
    QVERIFY(TavroPersistence::hasShared());
    // The location follows the open base: same folder, with the file name replaced by
    // factures.json.
    QCOMPARE(FactureStore::fichierDuStoreOuvert(), QDir(m_dir->path()).filePath(QStringLiteral("Data/factures.json")));

    // The shared store writes beside the store that is open.
    FactureStore& store = FactureStore::shared();
    QCOMPARE(&store, &FactureStore::shared());
    QVERIFY(store.add(facture(QStringLiteral("A"))));
    QCOMPARE(contenu(*FactureStore::fichierDuStoreOuvert()), octets(store.factures()));
    // Returns to the state checked at the start, so no shared base in this test's temporary folder
    // stays installed.
    TavroPersistence::installShared(nullptr);
}

// Provides main without a GUI application. The .moc include after it is needed because the
// Q_OBJECT class is defined in this .cpp and not in a header.
TAVRONIK_TEST_MAIN_GUILESS(FactureStoreTest)
#include "tst_facturestore.moc"

/*
 * Drives DescriptifHebergement against real files in a temporary folder, while recorders collect
 * the alerts, the file panels and what is opened or trashed. Each test makes a Banc, plants or
 * breaks files when it needs to, calls charger, then changes the mode or the text as the card
 * would. A chosen mode is written at once, but a typed text waits: modifierTexte leaves a save
 * pending, which a timer or terminerEnregistrementDiffere carries out. That is why the checks read
 * the files back from the disk and do not rely on the object alone.
 */
#include "EcrituresLimitees.h"
#include "LecturePdf.h"
#include "PdfChiffre.h"
#include "RecordingAlertPresenter.h"
#include "RecordingDesktopFiles.h"
#include "RecordingPanelPresenter.h"
#include "TestMain.h"

#include "accommodations/cards/DescriptifHebergement.h"
#include "documents/EtatDescriptifAnnexe.h"
#include "documents/EtatDescriptifFichiers.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/AtomicFile.h"
#include "platform/PrivateFolders.h"
#include "platform/pdf/DocumentPdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include <unistd.h>

using etatdescriptiffichiers::Mode;

namespace {

// One accommodation over a store installed as the shared one, its état
// descriptif edited as the card does.
struct Banc
{
    // The store has to be installed before the insertion, which goes through the shared instance.
    // charger is left to each test, so that files can be planted before the first read.
    Banc()
    {
        TavroPersistence::installShared(TavroPersistence::ouvrirFichier(dossier.filePath(QStringLiteral("T.sqlite"))));
        gite = TavroPersistence::shared().viewContext().insert<Settings>();
        gite->setGiteID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        gite->setGiteName(QStringLiteral("Les Tilleuls"));
        descriptif = std::make_unique<DescriptifHebergement>(*gite);
    }
    // The descriptif goes first: its destruction writes a pending text and still needs the gite
    // and the store. The store is dropped next, before the members, and with them the folder
    // holding its file, are destroyed.
    ~Banc()
    {
        descriptif.reset();
        TavroPersistence::installShared(nullptr);
    }

    QString fichier(const char* extension)
    {
        return *etatdescriptiffichiers::urlFichierDescriptif(gite, QLatin1String(extension));
    }
    // The text file as stored; null when there is none.
    QString texteStocke()
    {
        QByteArray octets;
        return readWholeFile(fichier("txt"), &octets) ? QString::fromUtf8(octets) : QString();
    }

    // Declared first, hence destroyed last: the folder outlives everything that works inside it.
    QTemporaryDir dossier;
    Settings* gite = nullptr;
    std::unique_ptr<DescriptifHebergement> descriptif;
    // Not handed to the descriptif, yet its alerts are read here, so the recorder has to be alive
    // while the card acts. As a member it already exists when the constructor's body runs.
    RecordingAlertPresenter alertes;
    RecordingDesktopFiles bureau;
};

// One drawn line is enough for a file the import accepts, and no sample file has to be kept beside
// the tests.
QByteArray unPdf()
{
    DocumentPdf doc;
    doc.dessinerTexte(QStringLiteral("Descriptif importé"), StyleTexte{}, QRectF(60, 60, 400, 40));
    return *doc.terminer();
}

} // namespace

// What the état descriptif card does with the files of its accommodation:
// loading, modes, the delayed save of the text and its flush, the template,
// the preview and the imported PDF.
class DescriptifTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modele();
    void chargement_data();
    void chargement();
    void choixDuMode();
    void enregistrementApresLaDerniereFrappe();
    void enregistrementEnAttenteJamaisPerdu_data();
    void enregistrementEnAttenteJamaisPerdu();
    void texteIllisibleMisDeCote_data();
    void texteIllisibleMisDeCote();
    void ecritureImpossible_data();
    void ecritureImpossible();
    void remettreLeModele_data();
    void remettreLeModele();
    void apercu_data();
    void apercu();
    void apercuDuModeleSansLigneSeule_data();
    void apercuDuModeleSansLigneSeule();
    void pdfImporte();
    void pdfChiffre_data();
    void pdfChiffre();
    void pdfQuiNePeutEtreRetire();
};

// Pins the template to the character. size() counts UTF-16 units, so an accented letter counts as
// one, whereas the UTF-8 file is longer. 48 lines mean 47 line breaks and none at the end, since
// last() is not empty.
void DescriptifTest::modele()
{
    const QString modele = modeleEtatDescriptif();
    QCOMPARE(modele.size(), 1534);
    const QStringList lignes = modele.split(QLatin1Char('\n'));
    QCOMPARE(lignes.size(), 48);
    QCOMPARE(lignes.first(), QStringLiteral("SITUATION DANS LA LOCALITÉ"));
    QCOMPARE(lignes.at(5), QString());
    QCOMPARE(lignes.at(21),
             QStringLiteral("Équipement : plaques (… feux), four, micro-ondes, réfrigérateur, congélateur, "
                            "lave-vaisselle, cafetière, bouilloire, grille-pain"));
    QCOMPARE(lignes.last(), QStringLiteral("Accessibilité aux personnes à mobilité réduite : …"));
}

void DescriptifTest::chargement_data()
{
    QTest::addColumn<QByteArray>("mode"); // empty: no file
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<int>("attendu");
    QTest::newRow("aucun fichier") << QByteArray() << false << int(Mode::aucun);
    QTest::newRow("texte") << QByteArray(R"({"mode":"texte"})") << false << int(Mode::texte);
    QTest::newRow("pdf présent") << QByteArray(R"({"mode":"pdf"})") << true << int(Mode::pdf);
    // The mode is matched with its case: "PDF" is not "pdf", so the mode falls back to aucun even
    // though the PDF is there.
    QTest::newRow("capitales") << QByteArray(R"({"mode": "PDF"})") << true << int(Mode::aucun);
    // Broken JSON is treated like a missing file: no mode, and the text is loaded all the same.
    QTest::newRow("illisible") << QByteArray("{mode") << false << int(Mode::aucun);
}

void DescriptifTest::chargement()
{
    QFETCH(QByteArray, mode);
    QFETCH(bool, pdf);
    QFETCH(int, attendu);
    Banc b;
    if (!mode.isEmpty())
        QVERIFY(writeFileAtomically(b.fichier("json"), mode));
    if (pdf)
        QVERIFY(writeFileAtomically(b.fichier("pdf"), unPdf()));
    // Planted in every row: the text is loaded whatever the mode, since changing the mode does not
    // discard it.
    QVERIFY(writeFileAtomically(b.fichier("txt"), "Four : oui"));
    b.descriptif->charger();
    QCOMPARE(int(b.descriptif->mode()), attendu);
    QCOMPARE(b.descriptif->texte(), QStringLiteral("Four : oui"));
    QCOMPARE(b.descriptif->pdfPresent(), pdf);
}

void DescriptifTest::choixDuMode()
{
    Banc b;
    b.descriptif->charger();
    QCOMPARE(b.descriptif->texte(), QString());
    // The written mode with no text starts from the template, written at once.
    b.descriptif->changerMode(Mode::texte);
    QCOMPARE(etatdescriptiffichiers::lireModeDescriptif(b.gite), Mode::texte);
    QCOMPARE(b.descriptif->texte(), modeleEtatDescriptif());
    QCOMPARE(b.texteStocke(), modeleEtatDescriptif());
    // The template does not go through the delayed save, so nothing is left waiting.
    QVERIFY(!b.descriptif->enregistrementEnAttente());

    // Other modes keep the text; coming back keeps what was typed.
    b.descriptif->modifierTexte(QStringLiteral("Mon texte"));
    b.descriptif->changerMode(Mode::pdf);
    QCOMPARE(etatdescriptiffichiers::lireModeDescriptif(b.gite), Mode::pdf);
    b.descriptif->changerMode(Mode::texte);
    // The text was still unsaved when the mode changed, so it has to survive in memory and not be
    // replaced by the template.
    QCOMPARE(b.descriptif->texte(), QStringLiteral("Mon texte"));
    b.descriptif->terminerEnregistrementDiffere();
    QCOMPARE(b.texteStocke(), QStringLiteral("Mon texte"));

    // A blank text counts as none.
    b.descriptif->modifierTexte(QStringLiteral(" \n\n\t"));
    // The mode leaves texte and returns, because the template is filled in on entering that mode.
    b.descriptif->changerMode(Mode::aucun);
    b.descriptif->changerMode(Mode::texte);
    QCOMPARE(b.texteStocke(), modeleEtatDescriptif());
    QVERIFY(!b.descriptif->enregistrementEnAttente());
}

void DescriptifTest::enregistrementApresLaDerniereFrappe()
{
    Banc b;
    b.descriptif->charger();
    // Typing continuously: nothing is written until 0.8 s after the last change.
    QElapsedTimer horloge;
    horloge.start();
    QString texte;
    qint64 derniereFrappe = 0;
    // Six changes 300 ms apart last 1.8 s, more than the delay of 0.8 s. If a change did not
    // restart the timer, the save begun by the first one would show up during the third wait,
    // between 600 and 900 ms.
    for (int i = 0; i < 6; ++i) {
        texte += QStringLiteral("é");
        // Read just before the change, so the measured delay includes the call itself and cannot
        // come out too short.
        derniereFrappe = horloge.elapsed();
        b.descriptif->modifierTexte(texte);
        QTest::qWait(300);
        QVERIFY(b.texteStocke().isNull());
    }
    QTRY_COMPARE_WITH_TIMEOUT(b.texteStocke(), texte, 3000);
    // Measured from the last change; a coarse timer may fire up to 5 % early.
    const qint64 apres = horloge.elapsed() - derniereFrappe;
    // For 800 ms the floor is 760 ms.
    QVERIFY2(apres >= DescriptifHebergement::kDelaiEnregistrementMs * 95 / 100, qPrintable(QString::number(apres)));
    QVERIFY(!b.descriptif->enregistrementEnAttente());
}

// The moments when a pending save could be lost: each must write it before going on.
void DescriptifTest::enregistrementEnAttenteJamaisPerdu_data()
{
    QTest::addColumn<QString>("moment");
    QTest::newRow("fin demandée") << QStringLiteral("terminer");
    QTest::newRow("rechargement") << QStringLiteral("charger");
    QTest::newRow("aperçu") << QStringLiteral("apercu");
    QTest::newRow("fin de la carte (quitter)") << QStringLiteral("detruire");
}

void DescriptifTest::enregistrementEnAttenteJamaisPerdu()
{
    QFETCH(QString, moment);
    Banc b;
    b.descriptif->charger();
    // Puts the template on the disk, so that the check below proves the typed words are not
    // written yet and that what follows writes them.
    b.descriptif->changerMode(Mode::texte);
    b.descriptif->modifierTexte(QStringLiteral("ÉQUIPEMENTS\nFour : oui"));
    QVERIFY(b.descriptif->enregistrementEnAttente());
    QCOMPARE(b.texteStocke(), modeleEtatDescriptif());
    if (moment == QLatin1String("terminer"))
        b.descriptif->terminerEnregistrementDiffere();
    else if (moment == QLatin1String("charger"))
        b.descriptif->charger();
    else if (moment == QLatin1String("apercu"))
        QVERIFY(b.descriptif->apercu());
    else
        b.descriptif.reset();
    // At once, not 0.8 s later.
    QCOMPARE(b.texteStocke(), QStringLiteral("ÉQUIPEMENTS\nFour : oui"));
    // A reload has to write before it reads; otherwise the template still on the disk would
    // replace the typed words.
    if (moment == QLatin1String("charger"))
        QCOMPARE(b.descriptif->texte(), QStringLiteral("ÉQUIPEMENTS\nFour : oui"));
    // In the last case the object is gone and has nothing to answer; its file was checked above.
    if (b.descriptif)
        QVERIFY(!b.descriptif->enregistrementEnAttente());
}

void DescriptifTest::texteIllisibleMisDeCote_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("ecriture"); // "modele": the mode chosen; "frappe": typed
    QTest::addColumn<bool>("misDeCote");
    // In UTF-8 the byte e9 opens a three-byte character, but a plain "l" follows, so the text
    // cannot be decoded. The C++ escape takes every hex digit that follows it: before a letter
    // from a to f, the literal would have to be split.
    const QByteArray latin1("CUISINE\nFour : \xe9lectrique");
    QTest::newRow("latin-1, le modèle") << latin1 << QStringLiteral("modele") << true;
    QTest::newRow("latin-1, une frappe") << latin1 << QStringLiteral("frappe") << true;
    // The byte c3 opens a two-byte letter whose second byte is missing, as when a file is cut
    // short.
    QTest::newRow("coupé dans une lettre, une frappe") << QByteArray("Caf\xc3") << QStringLiteral("frappe") << true;
    // The counter-example: a readable text is simply replaced, with no copy set aside.
    QTest::newRow("lisible, une frappe") << QByteArray("Four : oui") << QStringLiteral("frappe") << false;
}

// Two ways of writing over the same file are tried. The mode writes the template at once, because
// an unreadable text loads as an empty one; typing goes through the pending save. Both have to set
// the old bytes aside first.
void DescriptifTest::texteIllisibleMisDeCote()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, ecriture);
    QFETCH(bool, misDeCote);
    Banc b;
    // A text written elsewhere, in another encoding: the card cannot show it.
    QVERIFY(writeFileAtomically(b.fichier("txt"), octets));
    b.descriptif->charger();
    QString attendu;
    if (ecriture == QLatin1String("modele")) {
        QCOMPARE(b.descriptif->texte(), QString());
        b.descriptif->changerMode(Mode::texte);
        attendu = modeleEtatDescriptif();
    } else {
        attendu = QStringLiteral("Four : non");
        b.descriptif->modifierTexte(attendu);
        b.descriptif->terminerEnregistrementDiffere();
    }
    QCOMPARE(b.texteStocke(), attendu);
    // The owner's file is kept beside it, byte for byte, never overwritten.
    const QFileInfo texte(b.fichier("txt"));
    // The end of the name varies, hence the pattern. Exactly one copy is expected: a second one
    // would mean that a later write set aside a text of the card's own.
    const QStringList mis = texte.dir().entryList({texte.fileName() + QStringLiteral(".illisible-*")}, QDir::Files);
    QCOMPARE(mis.size(), misDeCote ? 1 : 0);
    if (misDeCote) {
        QByteArray garde;
        QVERIFY(readWholeFile(texte.dir().filePath(mis.first()), &garde));
        QCOMPARE(garde, octets);
    }
}

// The failure of a write, injected: a disk that takes no more bytes, or the
// folder of the files replaced by a file.
class EchecEcriture
{
public:
    // dossier is the parent of the "Descriptifs" folder. Each commencer needs its finir, or the
    // real folder keeps its temporary name.
    EchecEcriture(const QString& panne, const QString& dossier) : m_panne(panne), m_dossier(dossier) {}
    void commencer()
    {
        if (m_panne == QLatin1String("disque plein")) {
            // The limit lasts as long as this object; finir lifts it by destroying it.
            m_limite = std::make_unique<EcrituresLimitees>(4);
            return;
        }
        // The real folder is moved and not deleted, so the texts already saved are found again
        // afterwards. The empty file that takes its name makes each path through it fail.
        QVERIFY(QDir(m_dossier).rename(QStringLiteral("Descriptifs"), QStringLiteral("Descriptifs.vrai")));
        QFile bouchon(QDir(m_dossier).filePath(QStringLiteral("Descriptifs")));
        QVERIFY(bouchon.open(QIODevice::WriteOnly));
    }
    void finir()
    {
        // m_limite is set only for the full disk, so it tells which failure has to be undone.
        if (m_limite) {
            m_limite.reset();
            return;
        }
        // The plug has to go first: the folder cannot take back a name still in use.
        QVERIFY(QFile::remove(QDir(m_dossier).filePath(QStringLiteral("Descriptifs"))));
        QVERIFY(QDir(m_dossier).rename(QStringLiteral("Descriptifs.vrai"), QStringLiteral("Descriptifs")));
    }

private:
    QString m_panne;
    QString m_dossier;
    std::unique_ptr<EcrituresLimitees> m_limite;
};

void DescriptifTest::ecritureImpossible_data()
{
    QTest::addColumn<QString>("panne");
    QTest::addColumn<QString>("ecriture"); // "frappe": a typed text; "mode": a mode chosen
    QTest::addColumn<QString>("raison");
    // The full disk is imitated by a limit on file size, hence a message about the size allowed
    // and not about free space.
    const QString plein = QStringLiteral("Le fichier dépasse la taille permise sur ce disque.");
    const QString dossier = QStringLiteral("Un élément du chemin n'est pas un dossier.");
    QTest::newRow("disque plein, une frappe") << QStringLiteral("disque plein") << QStringLiteral("frappe") << plein;
    QTest::newRow("disque plein, le mode") << QStringLiteral("disque plein") << QStringLiteral("mode") << plein;
    QTest::newRow("dossier inutilisable, une frappe")
        << QStringLiteral("dossier") << QStringLiteral("frappe") << dossier;
    QTest::newRow("dossier inutilisable, le mode") << QStringLiteral("dossier") << QStringLiteral("mode") << dossier;
}

void DescriptifTest::ecritureImpossible()
{
    QFETCH(QString, panne);
    QFETCH(QString, ecriture);
    QFETCH(QString, raison);
    Banc b;
    b.descriptif->charger();
    b.descriptif->changerMode(Mode::texte);
    // Saved while the disk still works: these are the older words that a reload during the failure
    // must not bring back.
    b.descriptif->modifierTexte(QStringLiteral("Ancien texte"));
    b.descriptif->terminerEnregistrementDiffere();
    QVERIFY(b.alertes.alertsShown.isEmpty());

    // Two steps up from the text file: the first gives "Descriptifs", the second its parent, where
    // the renaming takes place.
    EchecEcriture echec(panne, QFileInfo(QFileInfo(b.fichier("txt")).absolutePath()).absolutePath());
    echec.commencer();
    const QString tape = QStringLiteral("CUISINE\nFour : oui, plaques à induction, lave-vaisselle");
    // Each n makes a real change: 1 drops the last letter and 0 gives the whole text; for the
    // mode, 1 gives aucun and 0 gives pdf. The calls run 1 then 0, so the expected end is the
    // whole text, or pdf.
    const auto changer = [&](int n) {
        if (ecriture == QLatin1String("mode"))
            b.descriptif->changerMode(n % 2 ? Mode::aucun : Mode::pdf);
        else
            b.descriptif->modifierTexte(tape.left(tape.size() - n));
    };
    changer(1);
    // A typed text fails when the timer fires, up to 0.8 s later; a mode is written at once and
    // has nothing to wait for.
    QTRY_VERIFY_WITH_TIMEOUT(!b.descriptif->enregistrementEnAttente(), 3000);
    // Told once, with the reason, in French.
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    QCOMPARE(b.alertes.alertsShown.first().title, QStringLiteral("Enregistrement impossible"));
    QVERIFY2(b.alertes.alertsShown.first().text.contains(raison), qPrintable(b.alertes.alertsShown.first().text));
    QCOMPARE(b.descriptif->echecEnregistrement(), raison);

    // Neither a reload nor a later change that fails too gives back the
    // older words or tells it again.
    b.descriptif->charger();
    changer(0);
    b.descriptif->terminerEnregistrementDiffere();
    b.descriptif->charger();
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    // What changer(0) left on show. The other value of the pair has to be as it was before the
    // failure.
    const Mode mode = ecriture == QLatin1String("mode") ? Mode::pdf : Mode::texte;
    const QString texte = ecriture == QLatin1String("mode") ? QStringLiteral("Ancien texte") : tape;
    if (ecriture == QLatin1String("mode"))
        QCOMPARE(b.descriptif->mode(), mode);
    else
        QCOMPARE(b.descriptif->texte(), texte);
    QCOMPARE(b.descriptif->echecEnregistrement(), raison);

    // Once the files can be written, the card leaving writes what it shows.
    echec.finir();
    // Nothing has changed since the failure, yet this call must try again: what could not be
    // written is still owed to the disk.
    b.descriptif->terminerEnregistrementDiffere();
    QCOMPARE(b.descriptif->echecEnregistrement(), QString());
    QCOMPARE(b.texteStocke(), texte);
    QCOMPARE(etatdescriptiffichiers::lireModeDescriptif(b.gite), mode);
    // Read again from the disk, where the earlier reloads had to keep what was in memory.
    b.descriptif->charger();
    QCOMPARE(b.descriptif->texte(), texte);
    QCOMPARE(b.descriptif->mode(), mode);
    QCOMPARE(b.alertes.alertsShown.size(), 1);
}

void DescriptifTest::remettreLeModele_data()
{
    QTest::addColumn<int>("choix");
    QTest::newRow("Remplacer") << 0;
    QTest::newRow("Annuler") << 1;
}

void DescriptifTest::remettreLeModele()
{
    QFETCH(int, choix);
    Banc b;
    b.descriptif->charger();
    b.descriptif->changerMode(Mode::texte);
    b.descriptif->modifierTexte(QStringLiteral("Texte à moi"));
    // The answer is the index of a button: 0 for "Remplacer", 1 for "Annuler".
    b.alertes.choices = {choix};
    QCOMPARE(b.descriptif->demanderRemettreModele(), choix == 0);
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    const AlertRequest& alerte = b.alertes.alertsShown.first();
    QCOMPARE(alerte.title, QStringLiteral("Remettre le modèle ?"));
    QCOMPARE(alerte.text, QStringLiteral("Le texte actuel du descriptif sera remplacé par le modèle vierge."));
    QCOMPARE(alerte.buttons.size(), 2);
    QCOMPARE(alerte.buttons.at(0).title, QStringLiteral("Remplacer"));
    QCOMPARE(alerte.buttons.at(1).title, QStringLiteral("Annuler"));
    if (choix == 0) {
        // Written at once, and the save still waiting from the typing is dropped.
        QCOMPARE(b.descriptif->texte(), modeleEtatDescriptif());
        QCOMPARE(b.texteStocke(), modeleEtatDescriptif());
        QVERIFY(!b.descriptif->enregistrementEnAttente());
        // Waits 200 ms past the delay: a save left over from the typing would by then have put
        // "Texte à moi" back over the template.
        QTest::qWait(DescriptifHebergement::kDelaiEnregistrementMs + 200);
        QCOMPARE(b.texteStocke(), modeleEtatDescriptif());
    } else {
        QCOMPARE(b.descriptif->texte(), QStringLiteral("Texte à moi"));
        // Refusing must not cancel the pending save either: it still runs on its own timer.
        QTRY_COMPARE_WITH_TIMEOUT(b.texteStocke(), QStringLiteral("Texte à moi"), 3000);
    }
}

void DescriptifTest::apercu_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("ouvert");
    QTest::newRow("texte") << int(Mode::texte) << QStringLiteral("ÉQUIPEMENTS\nFour : oui") << true;
    QTest::newRow("texte blanc") << int(Mode::texte) << QStringLiteral("\n \n") << false;
    QTest::newRow("aucun") << int(Mode::aucun) << QStringLiteral("Four : oui") << false;
    // The mode decides, not the text: in pdf mode a missing PDF is not replaced by a preview of
    // the text.
    QTest::newRow("pdf absent") << int(Mode::pdf) << QStringLiteral("Four : oui") << false;
}

void DescriptifTest::apercu()
{
    QFETCH(int, mode);
    QFETCH(QString, texte);
    QFETCH(bool, ouvert);
    Banc b;
    b.descriptif->charger();
    b.descriptif->changerMode(Mode(mode));
    // The text comes after the mode. Entering texte with a blank text would fill in the template,
    // and the blank row would then open a preview.
    b.descriptif->modifierTexte(texte);
    QCOMPARE(b.descriptif->apercu(), ouvert);
    if (!ouvert) {
        QVERIFY(b.bureau.opened.isEmpty());
        return;
    }
    const QString apercu =
        QDir(privatefolders::temporaryFolder()).filePath(QStringLiteral("Apercu_etat_descriptif.pdf"));
    // Compares the whole list, so a file opened twice fails too.
    QCOMPARE(b.bureau.opened, QStringList{apercu});
    QByteArray octets;
    QVERIFY(readWholeFile(apercu, &octets));
    QVERIFY(octets.startsWith("%PDF"));
}

void DescriptifTest::apercuDuModeleSansLigneSeule_data()
{
    // The template fills the first page more or less with the number of
    // identification rows above it.
    QTest::addColumn<int>("lignesIdentification");
    QTest::addColumn<int>("pages");
    // Without any row the template and its closing note just fit on one page; a single row is
    // enough to start a second.
    QTest::newRow("none") << 0 << 1;
    QTest::newRow("address") << 1 << 2;
    QTest::newRow("address, capacity") << 2 << 2;
    QTest::newRow("address, capacity, rating") << 3 << 2;
    QTest::newRow("four rows") << 4 << 2;
    QTest::newRow("five rows") << 5 << 2;
}

void DescriptifTest::apercuDuModeleSansLigneSeule()
{
    QFETCH(int, lignesIdentification);
    QFETCH(int, pages);
    Banc b;
    // The first n are run for a row of n, so this order has to match the names in the table:
    // address, then capacity, then rating.
    const QList<std::function<void()>> lignes{
        [&] { b.gite->setAddress(QStringLiteral("12 chemin des Vignes, 24200 Sarlat")); },
        [&] { b.gite->setMaxCapacity(6); },
        [&] { b.gite->setClassement(QStringLiteral("3 étoiles")); },
        [&] { b.gite->setRegistrationNumber(QStringLiteral("24520000123AB")); },
        [&] { b.gite->setOwnerName(QStringLiteral("Marie Dupont")); },
    };
    for (int i = 0; i < lignesIdentification; ++i)
        lignes.at(i)();
    b.descriptif->charger();
    b.descriptif->changerMode(Mode::texte);
    b.descriptif->modifierTexte(modeleEtatDescriptif());
    QVERIFY(b.descriptif->apercu());
    QByteArray pdf;
    QVERIFY(readWholeFile(
        QDir(privatefolders::temporaryFolder()).filePath(QStringLiteral("Apercu_etat_descriptif.pdf")), &pdf));

    const QList<lecturepdf::Mot> mots = lecturepdf::mots(pdf);
    QVERIFY(!mots.isEmpty());
    // Pages are counted from 0 in a word, hence the + 1.
    QCOMPARE(mots.last().page + 1, pages);
    // The closing note ends on this word, so nothing may be drawn after it.
    QCOMPARE(mots.last().texte, QStringLiteral("intégrante."));
    for (const lecturepdf::Mot& m : mots)
        QVERIFY2(QRectF(49, 49, 497, 744).contains(m.cadre), qPrintable(m.texte));
    // The closing note comes with at least two of the template's lines.
    QSet<int> lignesDerniere;
    // Words whose bottoms round to the same point count as one line, so the size of the set is the
    // number of lines on the last page.
    for (const lecturepdf::Mot& m : mots) {
        if (m.page == pages - 1)
            lignesDerniere.insert(qRound(m.cadre.bottom()));
    }
    // One line for the note and two for the template.
    QVERIFY2(lignesDerniere.size() >= 3, qPrintable(QString::number(lignesDerniere.size())));
}

void DescriptifTest::pdfImporte()
{
    Banc b;
    RecordingPanelPresenter panneaux;
    b.descriptif->charger();
    b.descriptif->changerMode(Mode::pdf);
    QVERIFY(!b.descriptif->pdfPresent());

    QObject contexte;
    // The panel is only requested here; the import happens when answerOpen delivers the choice. So
    // each step asks, answers, then checks.
    b.descriptif->choisirPDF(&contexte);
    QCOMPARE(panneaux.openRequests.size(), 1);
    // A reference into the recorded list, used up before the next choisirPDF adds to that list.
    const OpenPanelRequest& demande = panneaux.openRequests.first();
    QCOMPARE(demande.title, QStringLiteral("Choisir l'état descriptif (PDF)"));
    QCOMPARE(demande.allowedTypes.size(), 1);
    QCOMPARE(demande.allowedTypes.first().extensions, QStringList{QStringLiteral("pdf")});
    QVERIFY(!demande.multiple);
    QVERIFY(panneaux.answerOpen({})); // cancelled: nothing
    QVERIFY(b.alertes.alertsShown.isEmpty());

    // A file that is not a PDF: the alert, nothing else changes.
    const QString texte = b.dossier.filePath(QStringLiteral("notes.pdf"));
    QVERIFY(writeFileAtomically(texte, "des notes"));
    b.descriptif->choisirPDF(&contexte);
    QVERIFY(panneaux.answerOpen({texte}));
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    QCOMPARE(b.alertes.alertsShown.first().title, QStringLiteral("PDF illisible"));
    QCOMPARE(b.alertes.alertsShown.first().text, QStringLiteral("Ce fichier n'a pas pu être lu comme un PDF."));
    QVERIFY(!b.descriptif->pdfPresent());

    const QString pdf = b.dossier.filePath(QStringLiteral("descriptif.pdf"));
    QVERIFY(writeFileAtomically(pdf, unPdf()));
    b.descriptif->choisirPDF(&contexte);
    QVERIFY(panneaux.answerOpen({pdf}));
    QVERIFY(b.descriptif->pdfPresent());
    // Still the alert of the refused file: a successful import adds none.
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    QVERIFY(QFileInfo::exists(b.fichier("pdf")));
    // "Ouvrir" previews the imported file.
    QVERIFY(b.descriptif->apercu());
    QCOMPARE(b.bureau.opened.size(), 1);

    // Removed at once, the mode kept.
    b.descriptif->retirerPDF();
    QVERIFY(!b.descriptif->pdfPresent());
    // The PDF goes to the trash and is not deleted outright.
    QCOMPARE(b.bureau.trashed, QStringList{b.fichier("pdf")});
    QCOMPARE(b.descriptif->mode(), Mode::pdf);
    QCOMPARE(etatdescriptiffichiers::lireModeDescriptif(b.gite), Mode::pdf);
}

void DescriptifTest::pdfChiffre_data()
{
    QTest::addColumn<QByteArray>("utilisateur");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("texte");
    QTest::newRow("mot de passe à l'ouverture")
        << QByteArray("secret") << QStringLiteral("PDF protégé par un mot de passe")
        << QStringLiteral("Ce PDF est protégé par un mot de passe. Enregistrez-en une copie sans mot de passe, puis "
                          "choisissez cette copie.");
    // Only restricted by its owner: it opens anywhere, and is imported.
    QTest::newRow("restreint par le propriétaire") << QByteArray() << QString() << QString();
}

void DescriptifTest::pdfChiffre()
{
    QFETCH(QByteArray, utilisateur);
    QFETCH(QString, titre);
    QFETCH(QString, texte);
    Banc b;
    b.descriptif->charger();
    b.descriptif->changerMode(Mode::pdf);
    const QString pdf = b.dossier.filePath(QStringLiteral("protégé.pdf"));
    // Written with both an opening password and an owner's one. When the opening one is empty,
    // only the owner's restrictions remain.
    QVERIFY(writeFileAtomically(pdf, pdfchiffre::pdfChiffre(unPdf(), utilisateur.constData(), "proprietaire")));

    // An empty title marks the row that must be accepted; the result, the state and the copied
    // file all have to agree with it.
    QCOMPARE(b.descriptif->importerPDF(pdf), titre.isEmpty());
    QCOMPARE(b.descriptif->pdfPresent(), titre.isEmpty());
    QCOMPARE(QFileInfo::exists(b.fichier("pdf")), titre.isEmpty());
    if (titre.isEmpty()) {
        QVERIFY(b.alertes.alertsShown.isEmpty());
        return;
    }
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    QCOMPARE(b.alertes.alertsShown.first().title, titre);
    QCOMPARE(b.alertes.alertsShown.first().text, texte);
}

void DescriptifTest::pdfQuiNePeutEtreRetire()
{
    if (geteuid() == 0)
        QSKIP("root removes a file from a read-only folder");
    Banc b;
    QVERIFY(writeFileAtomically(b.fichier("json"), R"({"mode":"pdf"})"));
    QVERIFY(writeFileAtomically(b.fichier("pdf"), unPdf()));
    b.descriptif->charger();
    QVERIFY(b.descriptif->pdfPresent());
    // Neither the trash nor a deletion can take it.
    b.bureau.trashFailure = QStringLiteral("corbeille indisponible");
    const QString dossier = QFileInfo(b.fichier("pdf")).absolutePath();
    // Removing a file takes write access to its folder, not to the file itself, so a read-only
    // folder is enough to block the deletion.
    QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner));
    b.descriptif->retirerPDF();
    // Given back before the checks: a failed one leaves the test at once, and the temporary folder
    // could then not be emptied.
    QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Still annexed to every contract: the card does not say it is gone.
    QVERIFY(QFileInfo::exists(b.fichier("pdf")));
    // Asks the function that finds the PDF for the contract, so the card and the contract are seen
    // to agree.
    QVERIFY(etatdescriptifannexe::pdfDescriptif(b.gite));
    QVERIFY(b.descriptif->pdfPresent());
}

// These tests draw and lay out text in PDFs, and Qt's fonts need a GUI application.
TAVRONIK_TEST_MAIN_GUI(DescriptifTest)
#include "tst_descriptif.moc"

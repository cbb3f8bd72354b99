/*
 * Exercises what can be done with one issued invoice: saving its PDF, exporting it as HTML,
 * previewing, mailing and deleting it. Each test builds its own Banc, calls the actionsfacture
 * functions directly, then checks what was recorded: files opened in bureau, save panels in
 * panneaux, alerts in alertes, and the mail draft through a launcher the test installs. The output
 * files are really written, and lire reads them back. Building a Banc clears the standard defaults
 * and removes the default data folder, so it must come before any setting or file a test prepares.
 */
#include "BancPageFactures.h"
#include "ConsoleCapture.h"
#include "EcrituresLimitees.h"
#include "TestMain.h"

#include "invoices/ActionsFacture.h"
#include "model/DataFolder.h"
#include "platform/AtomicFile.h"
#include "platform/FolderBookmark.h"
#include "platform/MailDraft.h"
#include "platform/PrivateFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The outcome of the read is not reported, so callers compare the bytes with content they expect,
// such as the "%PDF" signature.
QByteArray lire(const QString& chemin)
{
    QByteArray octets;
    readWholeFile(chemin, &octets);
    return octets;
}

// One accommodation, "Le Moulin", and one invoice attached to it. Together they give the file name
// most tests expect: slug "Le-Moulin" and number "2026-004" make "Facture-Le-Moulin_2026-004".
struct Banc : BancPageFactures
{
    Banc()
    {
        // The accommodation comes first because the invoice takes its giteID.
        moulin = gite(QStringLiteral("Le Moulin"));
        f = emise(QStringLiteral("2026-004"), moulin->giteID(), QDate(2026, 7, 9));
    }

    // Asks the page again at each call, so a change made to the accommodation or to f must come
    // before it. The result tests false when the invoice leads to no accommodation.
    actionsfacture::Infos infos() { return page().infosBailleur(f); }

    Settings* moulin = nullptr;
    FactureSaisonniere f;
};

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows of the one it is named after: dossierDuPDF runs four times, echecsGardentLAncienFichier
// three.
class ActionsFactureTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dossierDuPDF_data();
    void dossierDuPDF();
    void enregistrerPDF();
    void echecsGardentLAncienFichier_data();
    void echecsGardentLAncienFichier();
    void exporterHTML();
    void apercu();
    void mail();
    void sansHebergement();
    void suppression();
};

void ActionsFactureTest::dossierDuPDF_data()
{
    QTest::addColumn<QString>("signet"); // "autre": a folder of the test; "absent": a folder gone; "": none
    QTest::addColumn<bool>("dansLAutre");
    QTest::newRow("no bookmark: the default data folder") << QString() << false;
    QTest::newRow("bookmark: the folder it leads to, resolved at the save") << QStringLiteral("autre") << true;
    QTest::newRow("bookmark to a disconnected volume: the default") << QStringLiteral("absent") << false;
    QTest::newRow("bookmark data that leads nowhere") << QStringLiteral("junk") << false;
}

void ActionsFactureTest::dossierDuPDF()
{
    QFETCH(QString, signet);
    QFETCH(bool, dansLAutre);
    // Built before the bookmark is set: its constructor clears the standard defaults and would
    // erase it.
    Banc b;
    QTemporaryDir autre;
    if (signet == QLatin1String("autre") || signet == QLatin1String("absent")) {
        const QString racine = autre.filePath(QStringLiteral("Partage"));
        QVERIFY(QDir().mkpath(racine));
        // The folder exists while the bookmark is made, and "absent" removes it only afterwards.
        // That row therefore has a bookmark really created from a folder, with only its target
        // gone.
        UserDefaults::standard().setData(datafolder::kCleSignetStockage, *folderbookmark::create(racine));
        if (signet == QLatin1String("absent"))
            QVERIFY(QDir(racine).removeRecursively());
    } else if (signet == QLatin1String("junk")) {
        UserDefaults::standard().setData(datafolder::kCleSignetStockage, QByteArray("relative/path"));
    }
    // Taken after the setup and before the calls under test. A missing value reads as empty on
    // both sides, so the row without a bookmark is compared in the same way.
    const QByteArray avant = UserDefaults::standard().data(datafolder::kCleSignetStockage).value_or(QByteArray());
    // The expected path is canonical because a temporary folder may sit behind a symbolic link.
    // canonicalFilePath() gives an empty string for a path that does not exist, so it is asked
    // only in the row where "Partage" is still there.
    const QString attendu = dansLAutre ? QFileInfo(autre.filePath(QStringLiteral("Partage"))).canonicalFilePath() +
                                             QStringLiteral("/Documents/Factures PDF")
                                       : BancPageFactures::dossierParDefaut();
    QCOMPARE(actionsfacture::dossierFacturesPDF(UserDefaults::standard()), attendu);
    // The test never creates "Documents/Factures PDF", neither under "Partage" nor in the default
    // place, so success also shows that the folder need not exist beforehand.
    const std::optional<QString> chemin = actionsfacture::enregistrerPDF(b.f, b.infos(), UserDefaults::standard());
    QCOMPARE(chemin, std::optional<QString>(attendu + QStringLiteral("/Facture-Le-Moulin_2026-004.pdf")));
    QVERIFY(lire(*chemin).startsWith("%PDF"));
    // The bookmark is only read.
    QCOMPARE(UserDefaults::standard().data(datafolder::kCleSignetStockage).value_or(QByteArray()), avant);
}

void ActionsFactureTest::enregistrerPDF()
{
    Banc b;
    // Slug empty: "Facture-" and the number straight after.
    b.moulin->setGiteName(QStringLiteral("¡¿…!"));
    // With no usable character in the name, the underscore goes along with the slug:
    // "Facture-2026-004.pdf", not "Facture-_2026-004.pdf".
    const std::optional<QString> chemin = actionsfacture::enregistrerPDF(b.f, b.infos(), UserDefaults::standard());
    QCOMPARE(chemin,
             std::optional<QString>(BancPageFactures::dossierParDefaut() + QStringLiteral("/Facture-2026-004.pdf")));
    QCOMPARE(b.bureau.opened, QStringList{*chemin});
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    QCOMPARE(b.alertes.alertsShown[0].title, QStringLiteral("Confirmation"));
    QCOMPARE(b.alertes.alertsShown[0].text, QStringLiteral("Facture enregistrée avec succès dans le dossier « Factures "
                                                           "PDF » de la section « Documents »."));
    // The second save replaces the file and confirms again.
    QVERIFY(writeFileAtomically(*chemin, "old"));
    QCOMPARE(actionsfacture::enregistrerPDF(b.f, b.infos(), UserDefaults::standard()), chemin);
    QVERIFY(lire(*chemin).startsWith("%PDF"));
    // The records accumulate over the test: one confirmation and one opening from the first save,
    // one more of each from the second.
    QCOMPARE(b.alertes.alertsShown.size(), 2);
    QCOMPARE(b.bureau.opened.size(), 2);
}

void ActionsFactureTest::echecsGardentLAncienFichier_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("titre");
    QTest::newRow("PDF") << QStringLiteral("pdf") << QStringLiteral("Enregistrement impossible");
    QTest::newRow("HTML") << QStringLiteral("html") << QStringLiteral("Export impossible");
    QTest::newRow("preview") << QStringLiteral("apercu") << QStringLiteral("Aperçu impossible");
}

void ActionsFactureTest::echecsGardentLAncienFichier()
{
    QFETCH(QString, action);
    QFETCH(QString, titre);
    Banc b;
    ConsoleCapture console;
    // Worked out before writes are limited, so that only the action itself runs under the limit.
    const actionsfacture::Infos infos = b.infos();
    QTemporaryDir ailleurs;
    // The PDF's place is fixed by the defaults, the HTML's by the answer given to the panel.
    // apercu takes no destination, so in its row this file is merely one that must stay untouched.
    const QString cible = action == QLatin1String("pdf")
                              ? BancPageFactures::dossierParDefaut() + QStringLiteral("/Facture-Le-Moulin_2026-004.pdf")
                              : ailleurs.filePath(QStringLiteral("facture.html"));
    // Needed for the PDF row, since the fixture has removed the default data folder.
    QVERIFY(QDir().mkpath(QFileInfo(cible).absolutePath()));
    QVERIFY(writeFileAtomically(cible, "ancienne version"));
    // Called before the limit begins, so that obtaining the private folder is not itself subject
    // to it.
    QVERIFY(!privatefolders::lastingFolder().isEmpty());
    {
        // Lives only for this block, so the checks that follow run once it is destroyed.
        EcrituresLimitees limite;
        if (action == QLatin1String("pdf"))
            QVERIFY(!actionsfacture::enregistrerPDF(b.f, infos, UserDefaults::standard()));
        else if (action == QLatin1String("apercu"))
            QVERIFY(!actionsfacture::apercu(b.f, infos));
        else {
            // The export only opens the panel here; the write happens when the panel is answered,
            // so the answer has to be given inside this block too.
            actionsfacture::exporterHTML(b.f, infos, nullptr);
            QVERIFY(b.panneaux.answerSave(cible));
        }
    }
    QCOMPARE(lire(cible), QByteArray("ancienne version"));
    QVERIFY(b.bureau.opened.isEmpty());
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    QCOMPARE(b.alertes.alertsShown[0].title, titre);
    // The system's reason is given.
    QVERIFY2(b.alertes.alertsShown[0].text.size() > 10, qPrintable(b.alertes.alertsShown[0].text));
    // Only the PDF save is expected to put a sentence of its own before the reason and to log a
    // line on the console.
    if (action == QLatin1String("pdf")) {
        QVERIFY(b.alertes.alertsShown[0].text.startsWith(
            QStringLiteral("La facture n'a pas pu être enregistrée dans le dossier Documents.\n\n")));
        QCOMPARE(console.output.size(), 1);
        QVERIFY(console.output[0].startsWith(QStringLiteral("Erreur lors de l'enregistrement automatique du PDF : ")));
    }
}

void ActionsFactureTest::exporterHTML()
{
    Banc b;
    QTemporaryDir dir;
    // Starts with a value the export would not give, so that finding it empty after the cancel
    // proves the callback was called, and called without a path.
    std::optional<QString> fini = QStringLiteral("pas appelé");
    const auto noter = [&](const std::optional<QString>& c) { fini = c; };
    actionsfacture::exporterHTML(b.f, b.infos(), nullptr, noter);
    QCOMPARE(b.panneaux.saveRequests.size(), 1);
    // A reference into the recorded list: use it only before the next export, which adds a request
    // and may move the elements.
    const SavePanelRequest& demande = b.panneaux.saveRequests[0];
    QCOMPARE(demande.title, QStringLiteral("Exporter la facture (HTML)"));
    QCOMPARE(demande.proposedName, QStringLiteral("Facture-Le-Moulin_2026-004.html"));
    // value(0) returns a default on an empty list, so a missing type fails the comparison instead
    // of reading out of range.
    QCOMPARE(demande.allowedTypes.value(0).extensions.value(0), QStringLiteral("html"));
    // Cancelled: nothing written, nothing opened.
    QVERIFY(b.panneaux.answerSave(std::nullopt));
    QVERIFY(!fini);
    QVERIFY(b.bureau.opened.isEmpty());

    // An existing file chosen: replaced by the export, then opened.
    const QString chemin = dir.filePath(QStringLiteral("choisi.html"));
    QVERIFY(writeFileAtomically(chemin, "autre chose"));
    actionsfacture::exporterHTML(b.f, b.infos(), nullptr, noter);
    QVERIFY(b.panneaux.answerSave(chemin));
    QCOMPARE(fini, std::optional<QString>(chemin));
    const QString html = QString::fromUtf8(lire(chemin));
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("2026-004")));
    QCOMPARE(b.bureau.opened, QStringList{chemin});
    // Unlike the PDF save, a successful export shows no confirmation.
    QVERIFY(b.alertes.alertsShown.isEmpty());
}

void ActionsFactureTest::apercu()
{
    Banc b;
    const std::optional<QString> premier = actionsfacture::apercu(b.f, b.infos());
    const std::optional<QString> second = actionsfacture::apercu(b.f, b.infos());
    QVERIFY(premier && second);
    // Two folders of their own, in the private folder kept across quits.
    const QFileInfo p1(*premier);
    const QFileInfo p2(*second);
    QCOMPARE(p1.fileName(), QStringLiteral("Facture-Le-Moulin_2026-004.pdf"));
    QCOMPARE(p2.fileName(), p1.fileName());
    QVERIFY(p1.absolutePath() != p2.absolutePath());
    // The layout is private folder, then a "Tavronik-" folder, then the PDF. p1.absolutePath() is
    // the middle one, and going up once more must give the private folder.
    QCOMPARE(QFileInfo(p1.absolutePath()).absolutePath(),
             QFileInfo(privatefolders::lastingFolder()).absoluteFilePath());
    QVERIFY(QFileInfo(p1.absolutePath()).fileName().startsWith(QStringLiteral("Tavronik-")));
    QVERIFY(lire(*premier).startsWith("%PDF"));
    QCOMPARE(b.bureau.opened, (QStringList{*premier, *second}));
    QVERIFY(b.alertes.alertsShown.isEmpty());
}

void ActionsFactureTest::mail()
{
    Banc b;
    std::optional<maildraft::Brouillon> recu;
    // The launcher is shared by the whole program and this one refers to a local variable, so it
    // has to be removed before the test returns.
    maildraft::definirLanceur([&](const maildraft::Brouillon& brouillon) {
        recu = brouillon;
        return true;
    });
    actionsfacture::envoyerParMail(b.f, b.infos(), UserDefaults::standard());
    // Removed before the first check, because a failing QVERIFY leaves the function at once.
    maildraft::definirLanceur({});
    QVERIFY(recu);
    // Without a mail application, the copy shown is the one "Factures PDF" keeps.
    QVERIFY(recu->copieAGarder);
    // The draft carries a function rather than a path: the copy to keep is known only by calling
    // it.
    const std::optional<QString> garde = recu->copieAGarder();
    QCOMPARE(garde, QDir(actionsfacture::dossierFacturesPDF(UserDefaults::standard()))
                        .filePath(QStringLiteral("Facture-Le-Moulin_2026-004.pdf")));
    // Two empty reads would compare equal as well; the "%PDF" check on the attachment at the end
    // rules that out.
    QCOMPARE(lire(*garde), lire(recu->piecesJointes[0]));
    QCOMPARE(recu->destinataire, QStringLiteral("jeanne@example.fr"));
    QVERIFY(recu->sujet.startsWith(QStringLiteral("Facture de location Le Moulin – ")));
    QCOMPARE(recu->piecesJointes.size(), 1);
    QCOMPARE(QFileInfo(recu->piecesJointes[0]).fileName(), QStringLiteral("Facture-Le-Moulin_2026-004.pdf"));
    QVERIFY(lire(recu->piecesJointes[0]).startsWith("%PDF"));
}

void ActionsFactureTest::sansHebergement()
{
    Banc b;
    bool lance = false;
    maildraft::definirLanceur([&](const maildraft::Brouillon&) { return lance = true; });
    // Two ways to have no accommodation: no identifier at all, and one that matches nothing in the
    // store.
    const QList<FactureSaisonniere> factures{
        BancPageFactures::emise(QStringLiteral("1"), QString(), QDate(2026, 1, 2)),
        BancPageFactures::emise(QStringLiteral("2"), QStringLiteral("disparu"), QDate(2026, 1, 2))};
    for (const FactureSaisonniere& f : factures) {
        const actionsfacture::Infos infos = b.page().infosBailleur(f);
        QVERIFY(!infos);
        QVERIFY(!actionsfacture::enregistrerPDF(f, infos, UserDefaults::standard()));
        actionsfacture::exporterHTML(f, infos, nullptr);
        actionsfacture::envoyerParMail(f, infos, UserDefaults::standard());
        QVERIFY(!actionsfacture::apercu(f, infos));
    }
    maildraft::definirLanceur({});
    QVERIFY(!lance);
    QVERIFY(b.panneaux.saveRequests.isEmpty());
    QVERIFY(b.bureau.opened.isEmpty());
    // Meaningful because the fixture removed the default data folder: a refused save must not even
    // create the destination.
    QVERIFY(!QFileInfo::exists(BancPageFactures::dossierParDefaut()));
    // Four actions for each of the two invoices, one alert each time: 4 × 2 = 8.
    QCOMPARE(b.alertes.alertsShown.size(), 8);
    for (const AlertRequest& a : std::as_const(b.alertes.alertsShown)) {
        QCOMPARE(a.title, QStringLiteral("Hébergement manquant"));
        QCOMPARE(a.text, QStringLiteral("Cette facture n'est rattachée à aucun hébergement. Modifiez-la et "
                                        "sélectionnez son hébergement pour générer le PDF."));
    }
}

void ActionsFactureTest::suppression()
{
    Banc b;
    const FactureSaisonniere autre =
        BancPageFactures::emise(QStringLiteral("2026-005"), b.moulin->giteID(), QDate(2026, 7, 10));
    // ajouter keeps the order given, so the store holds 2026-004 then 2026-005.
    b.ajouter({b.f, autre});
    const std::optional<QString> pdf = actionsfacture::enregistrerPDF(b.f, b.infos(), UserDefaults::standard());
    QVERIFY(pdf);
    // Saving the PDF has shown its confirmation; clearing it makes the deletion question the first
    // alert recorded.
    b.alertes.alertsShown.clear();
    // "Annuler" (and Escape): kept.
    b.alertes.choices = {0};
    QVERIFY(!actionsfacture::demanderSuppression(*b.factures, b.f));
    QCOMPARE(b.factures->factures().size(), 2);
    const AlertRequest& question = b.alertes.alertsShown[0];
    QCOMPARE(question.title, QStringLiteral("Supprimer cette facture ?"));
    QCOMPARE(question.text, QStringLiteral("La facture N° 2026-004 sera définitivement supprimée."));
    QCOMPARE(question.buttons.size(), 2);
    QCOMPARE(question.buttons[alerts::indexBoutonEchap(question)].title, QStringLiteral("Annuler"));
    QCOMPARE(question.buttons[1].role, AlertRequest::Role::Destructive);
    // "Supprimer": gone from the store, its PDF stays.
    b.alertes.choices = {1};
    QVERIFY(actionsfacture::demanderSuppression(*b.factures, b.f));
    // The whole list is compared, which shows that the right invoice went and the other is
    // unchanged.
    QVERIFY(b.factures->factures() == QList<FactureSaisonniere>{autre});
    QVERIFY(QFileInfo::exists(*pdf));
    // A store that cannot write says so and keeps the invoice.
    b.retirerDossier();
    b.alertes.choices = {1};
    // The answer is again "Supprimer", so the false comes from the failed write and not from a
    // refusal.
    QVERIFY(!actionsfacture::demanderSuppression(*b.factures, autre));
    QVERIFY(b.factures->factures() == QList<FactureSaisonniere>{autre});
    // The last alert is taken because the question was shown, and recorded, before the failure.
    QCOMPARE(b.alertes.alertsShown.last().title, QStringLiteral("Suppression impossible"));
}

// The test class is declared with Q_OBJECT in a .cpp file, so the moc output has to be included
// here, after the class.
TAVRONIK_TEST_MAIN_GUI(ActionsFactureTest)
#include "tst_actionsfacture.moc"

/*
 * Checks the actions offered on a stay: which menu entries appear, how the contract and the annex
 * leave by mail, and how a frozen contract is reset. The mail tests replace the PDF drawing and
 * the mail launcher with recorders, so a send runs through the guest's address, the freezing of
 * the conditions, the drawing, the attachment's file and the draft without a real mail
 * application. Alerts are recorded too, and answered from a queue where a choice is needed. The
 * recorders must be in place before the action runs, and user defaults are shared through the
 * process, so a test that sets up a data folder also removes its key.
 */
#include "BancReservations.h"
#include "RecordingAlertPresenter.h"
#include "RecordingDesktopFiles.h"
#include "TestMain.h"

#include "calendar/ArriveesICS.h"
#include "documents/ConditionsContrat.h"
#include "documents/EtatDescriptifFichiers.h"
#include "documents/GenerationContrat.h"
#include "documents/TextesContrat.h"
#include "model/DataFolder.h"
#include "platform/AtomicFile.h"
#include "platform/FolderBookmark.h"
#include "platform/PrivateFolders.h"
#include "platform/UserDefaults.h"
#include "rules/RegleSejour.h"
#include "stays/ActionsReservation.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using actionsreservation::Action;

namespace {

// Reduces the menu to its actions, separators included, so that one comparison checks both content
// and order.
QList<Action> actions(const QList<actionsreservation::ElementMenu>& elements)
{
    QList<Action> result;
    for (const auto& e : elements)
        result.append(e.action);
    return result;
}

// The contract's drawing answered by the test, and the drafts recorded.
struct ServicesFactices
{
    // Both hooks capture this object, so it must stay alive for as long as an action may call
    // them. A test declares it before the first send.
    ServicesFactices()
    {
        generationcontrat::setDessinForTesting(
            [this](const Reservation& r, const Settings* g) -> std::optional<QByteArray> {
                ++dessins;
                // Read at the moment of drawing: it tells whether the freeze came before the PDF,
                // which the final state of the stay could not show.
                figeAuDessin = r.contractGeneratedAt().isValid();
                giteDuPdf = g;
                // The member is read at each call, so a test can change pdf between two sends, or
                // set it to nullopt to play a drawing that yields nothing.
                return pdf;
            });
        maildraft::definirLanceur([this](const maildraft::Brouillon& b) {
            // The draft is copied and the launch reported as successful, so the action goes on as
            // if a mail application had opened.
            brouillons.append(b);
            return true;
        });
    }
    ~ServicesFactices()
    {
        // Both hooks are overwritten, so that neither lambda is left holding a pointer to this
        // destroyed object.
        generationcontrat::setDessinForTesting({});
        maildraft::definirLanceur({});
    }

    int dessins = 0;
    // Whether the stay's conditions were frozen when the contract was drawn.
    bool figeAuDessin = false;
    // Not owned, and compared by address only; null also when the stay was drawn without an
    // accommodation.
    const Settings* giteDuPdf = nullptr;
    std::optional<QByteArray> pdf = QByteArray("%PDF-1.4 contrat");
    QList<maildraft::Brouillon> brouillons;
};

// A direct stay of 14 July 2026 for Élise O'Brien, who has an address.
Reservation* sejourDirectDElise(BancReservations& b, Settings* g)
{
    // The accent and the apostrophe in the name are there for the attachment's file name, which
    // becomes Contrat_Elise_O_Brien.pdf.
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    r->setSource(QStringLiteral("Direct"));
    r->setClient(b.client(QStringLiteral("Élise"), QStringLiteral("O'Brien"), QStringLiteral("elise@example.com")));
    b.enregistrer();
    return r;
}

} // namespace

class ActionsReservationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuOfADirectStay();
    void menuOfOtherSources_data();
    void menuOfOtherSources();
    void guestNameForTheMail_data();
    void guestNameForTheMail();
    void contractFileName_data();
    void contractFileName();
    void contractDraftTexts();
    void contractMailWithoutGuestAddress();
    void contractMailWritesAPrivateFileAndOpensTheDraft();
    void contractMailWithoutMailApplicationShowsTheKeptContract();
    void contractMailAddressThatIsNotPlain();
    void contractMailWithoutPdfDoesNothing();
    void contractMailCannotWriteTheFile();
    void annexMailFailureAlert();
    void regenerationClearsThenRemovesTheAnnex();
    void failedRegenerationRollsBack();
};

// The same stay is looked at before and after its contract is generated. The menu grows from eight
// entries to nine, regenerer coming between envoyerDescriptif and creerFacture.
void ActionsReservationTest::menuOfADirectStay()
{
    BancReservations b;
    Reservation* r = b.sejour(nullptr, QDate(2026, 7, 1));
    r->setSource(QStringLiteral("Direct"));
    const QList<Action> sansContrat{Action::modifier,       Action::separateur,        Action::genererContrat,
                                    Action::envoyerContrat, Action::envoyerDescriptif, Action::creerFacture,
                                    Action::separateur,     Action::supprimer};
    QCOMPARE(actions(actionsreservation::elementsMenu(*r)), sansContrat);

    // A valid generation date alone brings the regenerer entry; no terms or annex are set here.
    r->setContractGeneratedAt(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    const QList<actionsreservation::ElementMenu> elements = actionsreservation::elementsMenu(*r);
    const QList<Action> avecContrat{Action::modifier,       Action::separateur,        Action::genererContrat,
                                    Action::envoyerContrat, Action::envoyerDescriptif, Action::regenerer,
                                    Action::creerFacture,   Action::separateur,        Action::supprimer};
    QCOMPARE(actions(elements), avecContrat);
    QStringList titres;
    QStringList symboles;
    for (const auto& e : elements) {
        titres.append(e.titre);
        symboles.append(e.symbole);
    }
    // Separators have an empty title and an empty symbol, so both lists keep the same positions as
    // the actions.
    QCOMPARE(titres, (QStringList{QStringLiteral("Modifier"), QString(), QStringLiteral("Générer le contrat PDF"),
                                  QStringLiteral("Envoyer le contrat par mail"),
                                  QStringLiteral("Envoyer l'état descriptif par mail"),
                                  QStringLiteral("Régénérer avec les conditions et le descriptif actuels"),
                                  QStringLiteral("Créer une facture"), QString(), QStringLiteral("Supprimer")}));
    QCOMPARE(symboles, (QStringList{QStringLiteral("pencil"), QString(), QStringLiteral("doc.text"),
                                    QStringLiteral("envelope.badge"), QStringLiteral("house.and.flag"),
                                    QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("doc.text.fill"),
                                    QString(), QStringLiteral("trash")}));
    // The last entry is supprimer, as the list above has established.
    QVERIFY(elements.last().destructif);
}

// The source is compared exactly: "direct" in lower case and " Direct" with a leading space are
// treated like Airbnb, and so is a null source.
void ActionsReservationTest::menuOfOtherSources_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("Airbnb") << QStringLiteral("Airbnb");
    QTest::newRow("lower case") << QStringLiteral("direct");
    QTest::newRow("leading space") << QStringLiteral(" Direct");
    QTest::newRow("none") << QString();
}

void ActionsReservationTest::menuOfOtherSources()
{
    QFETCH(QString, source);
    BancReservations b;
    Reservation* r = b.sejour(nullptr, QDate(2026, 7, 1));
    r->setSource(source);
    // The contract date is set on purpose: with another source even a generated contract brings no
    // contract entry back, and three entries remain.
    r->setContractGeneratedAt(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    QCOMPARE(actions(actionsreservation::elementsMenu(*r)),
             (QList<Action>{Action::modifier, Action::separateur, Action::supprimer}));
}

// lie tells whether a guest record is linked to the stay; voyageur is the name typed on the stay
// itself, used when the linked guest has no usable name.
void ActionsReservationTest::guestNameForTheMail_data()
{
    QTest::addColumn<bool>("lie");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("voyageur");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("linked guest") << true << QStringLiteral("Élise") << QStringLiteral("O'Brien")
                                  << QStringLiteral("E. O'Brien") << QStringLiteral("Élise O'Brien");
    QTest::newRow("first name only") << true << QStringLiteral("Élise") << QString() << QStringLiteral("x")
                                     << QStringLiteral("Élise");
    // Trimming touches only the ends of the joined name: "Jean " + " " + "Dupont" keeps its two
    // inner spaces.
    QTest::newRow("trailing space in the first name")
        << true << QStringLiteral("Jean ") << QStringLiteral("Dupont") << QString() << QStringLiteral("Jean  Dupont");
    // Joined, the text is "\tAnna Roy\n": the tab at the start goes, the line break at the end
    // stays.
    QTest::newRow("tabs trimmed, line breaks kept")
        << true << QStringLiteral("\tAnna") << QStringLiteral("Roy\n") << QString() << QStringLiteral("Anna Roy\n");
    // A first name that is null and a last name of one space leave nothing after trimming, so the
    // stay's name is used, with its own outer spaces kept.
    QTest::newRow("blank guest: the stay's name")
        << true << QString() << QStringLiteral(" ") << QStringLiteral(" Paul ") << QStringLiteral(" Paul ");
    // The stay's name is empty but not null, and is returned as it is instead of being replaced by
    // "Client".
    QTest::newRow("blank guest, empty stay name")
        << true << QString() << QString() << QStringLiteral("") << QStringLiteral("");
    // With no linked guest and a null name on the stay, the fallback word is used.
    QTest::newRow("no guest, no name") << false << QString() << QString() << QString() << QStringLiteral("Client");
}

void ActionsReservationTest::guestNameForTheMail()
{
    QFETCH(bool, lie);
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(QString, voyageur);
    QFETCH(QString, attendu);
    BancReservations b;
    Reservation* r = b.sejour(nullptr, QDate(2026, 7, 1));
    r->setGuestName(voyageur);
    if (lie)
        r->setClient(b.client(prenom, nom, QString()));
    QCOMPARE(reglesejour::nomAffichageClient(*r), attendu);
}

void ActionsReservationTest::contractFileName_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("fichier");
    // The accent is dropped and the letter kept, while the apostrophe and the space each become an
    // underscore.
    QTest::newRow("accents and apostrophe")
        << QStringLiteral("Élise O'Brien") << QStringLiteral("Contrat_Elise_O_Brien.pdf");
    // Each replaced character gives its own underscore, so two spaces give two.
    QTest::newRow("runs are not merged") << QStringLiteral("Jean  Dupont")
                                         << QStringLiteral("Contrat_Jean__Dupont.pdf");
    QTest::newRow("empty") << QString() << QStringLiteral("Contrat_.pdf");
    // Dots and slashes are replaced as well, so a name cannot lead out of the folder: "../"
    // becomes three underscores, which follow the one already in the prefix.
    QTest::newRow("path characters") << QStringLiteral("../x/é") << QStringLiteral("Contrat____x_e.pdf");
    // These letters do not decompose into a base letter and an accent, so there is nothing to
    // strip.
    QTest::newRow("ß and œ stay") << QStringLiteral("Strauß Œuvre") << QStringLiteral("Contrat_Strauß_Œuvre.pdf");
    // The prefix takes 8 bytes and the extension 4, which leaves 243 of the 255 for the name. The
    // accents are removed before the cut, so each remaining letter counts for one byte.
    QTest::newRow("capped at 255 bytes") << QStringLiteral("é").repeated(5000)
                                         << QStringLiteral("Contrat_") + QStringLiteral("e").repeated(243) +
                                                QStringLiteral(".pdf");
}

void ActionsReservationTest::contractFileName()
{
    QFETCH(QString, nom);
    QFETCH(QString, fichier);
    QCOMPARE(actionsreservation::nomFichierContrat(nom), fichier);
}

void ActionsReservationTest::contractDraftTexts()
{
    BancReservations b;
    Settings* g = b.gite(QStringLiteral("Gîte des Pins"));
    // Seven nights from 14 July give the departure of 21 July expected in the text.
    Reservation* r = b.sejour(g, QDate(2026, 7, 14), 7);
    r->setClient(b.client(QStringLiteral("Élise"), QStringLiteral("O'Brien"), QStringLiteral("elise@example.com")));
    r->setTotalPrice(980);
    const maildraft::Brouillon d =
        actionsreservation::brouillonContrat(*r, g, QStringLiteral("elise@example.com"), QStringLiteral("/tmp/c.pdf"));
    QCOMPARE(d.sujet, QStringLiteral("Contrat de location – Gîte des Pins – Élise O'Brien"));
    // The whole body is compared, including the no-break space between the amount and the euro
    // sign.
    QCOMPARE(d.corps,
             QStringLiteral("Bonjour Élise O'Brien,\n\nSuite à votre réservation, veuillez trouver ci-joint votre "
                            "contrat de location pour le séjour suivant :\n\n- Logement : Gîte des Pins\n- Arrivée : "
                            "14 juillet 2026\n- Départ : 21 juillet 2026\n- Montant total : 980,00\u00A0€\n\nMerci "
                            "de nous retourner le contrat signé (précédé de la mention « lu et approuvé ») avec votre "
                            "règlement.\nJe vous enverrai en suivant un lien de paiement pour finaliser votre "
                            "réservation.\n\nN'hésitez pas à nous contacter pour toutes questions.\nBien "
                            "cordialement"));
    QCOMPARE(d.piecesJointes, QStringList{QStringLiteral("/tmp/c.pdf")});

    // No accommodation record, no arrival, an empty name.
    r->setStartDate(QDateTime());
    r->client()->setFirstName(QString());
    r->client()->setLastName(QString());
    // Empty rather than null, so that the name stays empty instead of becoming "Client"; the
    // greeting then reads "Bonjour ,".
    r->setGuestName(QStringLiteral(""));
    const maildraft::Brouillon sans = actionsreservation::brouillonContrat(*r, nullptr, QString(), QString());
    // Without an accommodation, the subject and the body use the general word "L'hébergement".
    QCOMPARE(sans.sujet, QStringLiteral("Contrat de location – L'hébergement – "));
    QVERIFY(sans.corps.startsWith(QStringLiteral("Bonjour ,\n\n")));
    // The missing arrival is shown as a dash, while the departure, stored separately, is still
    // written.
    QVERIFY(sans.corps.contains(QStringLiteral("- Logement : L'hébergement\n- Arrivée : —\n- Départ : 21 juillet")));
}

void ActionsReservationTest::contractMailWithoutGuestAddress()
{
    BancReservations b;
    RecordingAlertPresenter alertes;
    ServicesFactices services;
    Settings* g = b.gite(QStringLiteral("Gîte"));
    // The stay's own e-mail does not count: only the linked guest's.
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    r->setEmail(QStringLiteral("saisi@example.com"));
    b.enregistrer();
    // First case: no guest is linked at all. The second, below, links a guest whose address is
    // null; both must end in the same alert.
    QVERIFY(!actionsreservation::envoyerContratParMail(*r, g));
    r->setClient(b.client(QStringLiteral("A"), QStringLiteral("B"), QString()));
    b.enregistrer();
    QVERIFY(!actionsreservation::envoyerContratParMail(*r, g));

    QCOMPARE(alertes.alertsShown.size(), 2);
    for (const AlertRequest& a : alertes.alertsShown) {
        QCOMPARE(a.title, QStringLiteral("Aucun email disponible"));
        QCOMPARE(a.text, QStringLiteral("Cette réservation n’a pas d’adresse email associée."));
        QCOMPARE(a.buttons.size(), 1);
        QCOMPARE(a.buttons[0].title, QStringLiteral("OK"));
    }
    // The refusal comes before the freeze and the drawing, so the stay keeps no trace of the
    // attempt: no terms, no generation date and no draft.
    QCOMPARE(services.dessins, 0);
    QVERIFY(services.brouillons.isEmpty());
    QVERIFY(r->contractTerms().isNull());
    QVERIFY(!r->contractGeneratedAt().isValid());
}

void ActionsReservationTest::contractMailWritesAPrivateFileAndOpensTheDraft()
{
    BancReservations b;
    RecordingAlertPresenter alertes;
    ServicesFactices services;
    Settings* g = b.gite(QStringLiteral("Gîte des Pins"));
    Reservation* r = sejourDirectDElise(b, g);

    QVERIFY(actionsreservation::envoyerContratParMail(*r, g));
    QVERIFY(alertes.alertsShown.isEmpty());
    QCOMPARE(services.dessins, 1);
    // The conditions were already frozen when the PDF was drawn, so the document and the stored
    // terms agree.
    QVERIFY(services.figeAuDessin);
    QCOMPARE(services.giteDuPdf, g);
    QCOMPARE(services.brouillons.size(), 1);
    // A reference into the recorded list. The second send below appends to that list and may move
    // its contents, so d must not be read after it.
    const maildraft::Brouillon& d = services.brouillons[0];
    QCOMPARE(d.destinataire, QStringLiteral("elise@example.com"));
    QCOMPARE(d.piecesJointes.size(), 1);
    const QFileInfo fichier(d.piecesJointes[0]);
    QCOMPARE(fichier.fileName(), QStringLiteral("Contrat_Elise_O_Brien.pdf"));
    // The mail application reads the attachment when the message is sent,
    // maybe after Tavronik has quit: never in the folder removed at exit.
    QCOMPARE(fichier.absolutePath(), QFileInfo(privatefolders::lastingFolder()).absoluteFilePath());
    QVERIFY(!fichier.absoluteFilePath().startsWith(privatefolders::temporaryFolder()));
    // Keeps only the rights of the group and of others; the result must be empty, which leaves the
    // folder to its owner.
    QCOMPARE(QFileInfo(fichier.absolutePath()).permissions() &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther | QFile::ExeGroup |
                  QFile::ExeOther),
             QFile::Permissions());
    QFile f(fichier.absoluteFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("%PDF-1.4 contrat"));
    // After a regeneration the menu would offer "Régénérer": the freeze happened.
    QVERIFY(r->contractGeneratedAt().isValid());
    // No copy the owner keeps without a data folder: the alert would say
    // where the attachment is.
    QVERIFY(!d.copieAGarder);

    // A second e-mail replaces the file.
    services.pdf = QByteArray("%PDF-1.4 v2");
    // The guest has not changed, so the attachment gets the same name and the new bytes take the
    // place of the old ones.
    QVERIFY(actionsreservation::envoyerContratParMail(*r, g));
    // Reopened by its path, because a handle opened before the replacement may still show the
    // earlier contents.
    f.close();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("%PDF-1.4 v2"));
}

void ActionsReservationTest::contractMailWithoutMailApplicationShowsTheKeptContract()
{
    BancReservations b;
    RecordingAlertPresenter alertes;
    RecordingDesktopFiles bureau;
    ServicesFactices services;
    QTemporaryDir racine;
    // With a data folder set, the send also keeps a copy of the contract below it. The optional is
    // dereferenced directly, so the bookmark must have been created.
    UserDefaults::standard().setData(datafolder::kCleSignetStockage, *folderbookmark::create(racine.path()));
    Settings* g = b.gite(QStringLiteral("Gîte des Pins"));
    Reservation* r = sejourDirectDElise(b, g);
    QVERIFY(actionsreservation::envoyerContratParMail(*r, g));
    QCOMPARE(services.brouillons.size(), 1);
    // xdg-email then says that no mail application is set up.
    maildraft::signalerSansMessagerie(services.brouillons[0]);
    // Removed before the checks, since a failed check returns at once and would leave the key
    // pointing at a temporary folder that is then deleted.
    UserDefaults::standard().remove(datafolder::kCleSignetStockage);
    // The kept copy is named by generationcontrat, from the tenant, the accommodation and the
    // arrival date, not by the function that names the attachment.
    const QString garde =
        QDir(racine.path())
            .filePath(QStringLiteral("Documents/Contrats/") +
                      generationcontrat::nomFichierContrat(textescontrat::nomLocataire(*r), g, r->startDate()));
    // Exactly one file is revealed, the kept copy, and the alert must quote that same path.
    QCOMPARE(bureau.revealed, QStringList{garde});
    QFile f(garde);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("%PDF-1.4 contrat"));
    QCOMPARE(alertes.alertsShown.size(), 1);
    QVERIFY(alertes.alertsShown[0].text.contains(
        QStringLiteral("« %1 » et montrée dans le gestionnaire de fichiers").arg(garde)));
}

void ActionsReservationTest::contractMailAddressThatIsNotPlain()
{
    BancReservations b;
    ServicesFactices services;
    Reservation* r = b.sejour(nullptr, QDate(2026, 7, 14));
    const QString adresse = QStringLiteral("a@example.com, b@example.com");
    r->setClient(b.client(QStringLiteral("A"), QStringLiteral("B"), adresse));
    b.enregistrer();
    // Two addresses in one field do not stop the send: the action succeeds and the draft is
    // opened.
    QVERIFY(actionsreservation::envoyerContratParMail(*r, nullptr));
    QCOMPARE(services.brouillons.size(), 1);
    // The draft carries the text as typed; xdg-email only ever gets a plain one.
    const QStringList arguments = maildraft::argumentsXdgEmail(services.brouillons[0]);
    // Neither the whole text nor its second address may reach the command line.
    QVERIFY(!arguments.contains(adresse));
    QVERIFY(!arguments.join(QLatin1Char(' ')).contains(QStringLiteral("b@example.com")));
    // The question mark directly after "mailto:" means that the recipient is left empty for the
    // user to fill in.
    QVERIFY(maildraft::texteMailto(services.brouillons[0]).startsWith(QStringLiteral("mailto:?subject=")));
}

void ActionsReservationTest::contractMailWithoutPdfDoesNothing()
{
    BancReservations b;
    RecordingAlertPresenter alertes;
    ServicesFactices services;
    services.pdf = std::nullopt;
    Reservation* r = b.sejour(nullptr, QDate(2026, 7, 14));
    r->setClient(b.client(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a@example.com")));
    b.enregistrer();
    // The drawing was tried once and gave nothing, so no draft is opened, and the action itself
    // shows no alert.
    QVERIFY(!actionsreservation::envoyerContratParMail(*r, nullptr));
    QCOMPARE(services.dessins, 1);
    // The freeze comes before the drawing and is not undone when no PDF results.
    QVERIFY(r->contractGeneratedAt().isValid());
    QVERIFY(services.brouillons.isEmpty());
    QVERIFY(alertes.alertsShown.isEmpty());
}

void ActionsReservationTest::contractMailCannotWriteTheFile()
{
    BancReservations b;
    RecordingAlertPresenter alertes;
    ServicesFactices services;
    Reservation* r = b.sejour(nullptr, QDate(2026, 7, 14));
    r->setClient(b.client(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a@example.com")));
    b.enregistrer();
    // Checked because an empty folder name would make the path below relative to the working
    // directory.
    const QString dossier = privatefolders::lastingFolder();
    QVERIFY(!dossier.isEmpty());
    // A folder where the file should go: it cannot be written (even as root).
    const QString cible = QDir(dossier).filePath(QStringLiteral("Contrat_A_B.pdf"));
    // A regular file of that name, left by an earlier send, would make mkpath fail.
    QFile::remove(cible);
    QVERIFY(QDir().mkpath(cible));
    // The result is kept and checked only after the obstacle is removed: a failed check returns at
    // once, and the leftover folder would block later contracts for a guest of that name.
    const bool ouvert = actionsreservation::envoyerContratParMail(*r, nullptr);
    QDir(cible).removeRecursively();
    QVERIFY(!ouvert);
    QVERIFY(services.brouillons.isEmpty());
    QCOMPARE(alertes.alertsShown.size(), 1);
    // Unlike a drawing that yields nothing, a file that cannot be written is reported to the user.
    QCOMPARE(alertes.alertsShown[0].title, QStringLiteral("Export impossible"));
    QVERIFY(!alertes.alertsShown[0].text.isEmpty());
}

void ActionsReservationTest::annexMailFailureAlert()
{
    BancReservations b;
    RecordingAlertPresenter alertes;
    ServicesFactices services;
    Settings* belge = b.gite(QStringLiteral("Maison"));
    // The country is stored in the user defaults under the accommodation's identifier. The second
    // accommodation gets no such key and is treated as French.
    UserDefaults::standard().setString(QStringLiteral("pays_") + belge->giteID(), QStringLiteral("belgique"));
    Settings* francais = b.gite(QStringLiteral("Gîte"), 1);
    Reservation* r = b.sejour(belge, QDate(2026, 7, 14));
    b.enregistrer();

    // An imported annex: the one sent.
    const std::optional<QString> importe = etatdescriptiffichiers::urlFichierDescriptif(belge, QStringLiteral("pdf"));
    // The path is dereferenced on the next line, so it must exist; the annex is written there
    // before the mode that sends it is switched on.
    QVERIFY(importe);
    QVERIFY(writeFileAtomically(*importe, QByteArrayLiteral("%PDF-1.4 annexe")));
    QVERIFY(etatdescriptiffichiers::enregistrerModeDescriptif(etatdescriptiffichiers::Mode::pdf, belge));
    actionsreservation::envoyerEtatDescriptif(*r, belge);
    QVERIFY(alertes.alertsShown.isEmpty());
    QCOMPARE(services.brouillons.size(), 1);

    // With this mode nothing can be sent for the same accommodation, so the next call must end in
    // the alert.
    QVERIFY(etatdescriptiffichiers::enregistrerModeDescriptif(etatdescriptiffichiers::Mode::aucun, belge));
    const QString debut = QStringLiteral("Rédigez ou joignez l'état descriptif de cet hébergement dans la page "
                                         "Hébergements, carte « État descriptif ».\n\n");
    const QString autrePays = QStringLiteral(
        "Un état descriptif du logement, remis au client avant la réservation et annexé au contrat, précise ce qui "
        "est loué et évite les litiges. Vérifiez les obligations propres à votre pays ou à votre région.");
    const QString france = QStringLiteral("En France, un état descriptif doit être remis au client avant la "
                                          "signature et annexé au contrat de location saisonnière.");
    actionsreservation::envoyerEtatDescriptif(*r, belge);
    actionsreservation::envoyerEtatDescriptif(*r, francais);
    // A null accommodation is accepted and gets the French wording.
    actionsreservation::envoyerEtatDescriptif(*r, nullptr);
    // The successful send above recorded no alert, so indexes 0, 1 and 2 match the three calls in
    // order.
    QCOMPARE(alertes.alertsShown.size(), 3);
    QCOMPARE(alertes.alertsShown[0].title, QStringLiteral("Aucun état descriptif"));
    QCOMPARE(alertes.alertsShown[0].text, debut + autrePays);
    QCOMPARE(alertes.alertsShown[1].text, debut + france);
    QCOMPARE(alertes.alertsShown[2].text, debut + france);
    QCOMPARE(alertes.alertsShown[2].buttons.size(), 1);
}

void ActionsReservationTest::regenerationClearsThenRemovesTheAnnex()
{
    BancReservations b;
    RecordingAlertPresenter alertes;
    Reservation* r = b.sejour(nullptr, QDate(2026, 7, 14));
    r->setContractTerms(QStringLiteral("• Figées"));
    r->setContractCancellationPolicy(QStringLiteral("Annulation"));
    r->setContractGeneratedAt(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    b.enregistrer();
    const QString annexe = b.annexeFigee(*r);

    // The queued number is the index of the button pressed: 0 is Annuler and 1 is Régénérer, as
    // the button titles checked below show.
    alertes.choices = {0};
    // A refusal returns false and leaves both the frozen contract and its annex in place.
    QVERIFY(!actionsreservation::demanderRegeneration(*r));
    QVERIFY(r->contractGeneratedAt().isValid());
    QVERIFY(QFile::exists(annexe));

    alertes.choices = {1};
    QVERIFY(actionsreservation::demanderRegeneration(*r));
    // One question per call and nothing more, so the accepted reset raised no error alert.
    QCOMPARE(alertes.alertsShown.size(), 2);
    QCOMPARE(alertes.alertsShown[1].title, QStringLiteral("Régénérer avec les conditions et le descriptif actuels ?"));
    QVERIFY(alertes.alertsShown[1].text.startsWith(
        QStringLiteral("Lors de la première émission du contrat, les conditions générales,")));
    QVERIFY(alertes.alertsShown[1].text.endsWith(
        QStringLiteral("ne doit pas être réédité avec d'autres conditions ou une autre annexe.")));
    QCOMPARE(alertes.alertsShown[1].buttons[0].title, QStringLiteral("Annuler"));
    QCOMPARE(alertes.alertsShown[1].buttons[1].title, QStringLiteral("Régénérer"));
    QCOMPARE(alertes.alertsShown[1].buttons[1].role, AlertRequest::Role::Destructive);
    // No pending change means that the cleared fields were saved, not merely set in memory. The
    // annex file goes as well, so the next contract starts from the current texts.
    QVERIFY(!b.context().hasChanges());
    QVERIFY(r->contractTerms().isNull());
    QVERIFY(r->contractCancellationPolicy().isNull());
    QVERIFY(!r->contractGeneratedAt().isValid());
    QVERIFY(!QFile::exists(annexe));
    // The stored values too.
    b.context().rollback();
    QVERIFY(!r->contractGeneratedAt().isValid());
}

void ActionsReservationTest::failedRegenerationRollsBack()
{
    BancReservations b;
    RecordingAlertPresenter alertes;
    Reservation* r = b.sejour(nullptr, QDate(2026, 7, 14));
    r->setContractTerms(QStringLiteral("• Figées"));
    r->setContractGeneratedAt(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    b.enregistrer();
    const QString annexe = b.annexeFigee(*r);
    // Makes the database refuse updates of stays. It comes after the stay has been saved, because
    // that save has to succeed.
    testsupport::refuserEcriture(b.chemin(), QStringLiteral("UPDATE ON Reservation"));

    // Called directly, without the question asked by demanderRegeneration, so the only alert
    // counted below is the one about the failed save.
    QVERIFY(!conditionscontrat::reinitialiserContrat(*r));
    QVERIFY(!b.context().hasChanges());
    // The fields were cleared before the save was refused; their return shows that the change was
    // rolled back.
    QCOMPARE(r->contractTerms(), QStringLiteral("• Figées"));
    QVERIFY(r->contractGeneratedAt().isValid());
    // A deleted file could not be brought back by a rollback, so the annex must still be there
    // when the save fails.
    QVERIFY(QFile::exists(annexe));
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown[0].title, QStringLiteral("Enregistrement impossible"));
    // The alert passes on the cause given for the refusal, beyond its general title.
    QVERIFY(alertes.alertsShown[0].text.contains(QStringLiteral("disque plein")));
}

TAVRONIK_TEST_MAIN_GUILESS(ActionsReservationTest)
#include "tst_actionsreservation.moc"

/*
 * Checks the logic behind the settings page: booking sources, custom payment modes, demo data and
 * the shared general conditions. A test that needs storage builds its own BancReglages, fills its
 * context or defaults, calls the code, then reads the result back from the context, the defaults
 * and the disk. Stays are saved before the action, so that a later hasChanges() speaks only of
 * what the action left behind. RecordingAlertPresenter is in place before the call whose alerts
 * are counted, and testsupport::refuserEcriture makes a chosen write fail.
 */
#include "BancReglages.h"
#include "RawSql.h"
#include "RecordingAlertPresenter.h"
#include "TestMain.h"

#include "documents/ConditionsContrat.h"
#include "documents/EtatDescriptifFichiers.h"
#include "model/DonneesDemo.h"
#include "model/ModesReglement.h"
#include "model/SourcesReservation.h"
#include "platform/UserDefaults.h"
#include "settings/CarteDonneesDemo.h"
#include "settings/ConditionsCommunes.h"
#include "settings/GestionSources.h"
#include "settings/ListeModesReglement.h"

#include <QFile>
#include <QSignalSpy>

using customsource::CustomSource;

namespace {

// Reloads the stored list on each call, so a test compares what was really written and not the
// rows that a GestionSources holds.
QStringList nomsListe()
{
    QStringList noms;
    for (const CustomSource& s : sourcesreservation::chargerSources())
        noms.append(s.name);
    return noms;
}

// Reads through the context, so unsaved edits could show here too; tests pair it with hasChanges()
// to tell a stored value from a pending one. The expected lists follow the order in which the
// stays were created.
QStringList sourcesDesSejours(ObjectContext& context)
{
    QStringList result;
    for (const Reservation* r : context.fetch<Reservation>())
        result.append(r->source());
    return result;
}

// Exact, case-sensitive lookup. The pointer leads into the caller's list, so that list must be a
// named variable that outlives it; a temporary would leave it dangling. Returns null when no name
// matches.
const CustomSource* source(const QList<CustomSource>& list, const QString& nom)
{
    for (const CustomSource& s : list) {
        if (s.name == nom)
            return &s;
    }
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name. The two names must stay in step, or the test loses its rows.
class SettingsModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renameRefused_data();
    void renameRefused();
    void renameGivesTheNameToTheStaysThenTheList();
    void failedSaveOfARenameChangesNothing();
    void useCountIsExact();
    void deletionChecksTheUseAgain();
    void rowTexts();

    void paymentModes();

    void demoSummary_data();
    void demoSummary();
    void demoRemovalRemovesTheFrozenAnnexesAfterTheSave();
    void failedDemoRemovalKeepsEverything();

    void conditionsAreSharedByThePages();
    void conditionsStartFromTheStoredText();
    void conditionsWrittenWhenAPageCloses_data();
    void conditionsWrittenWhenAPageCloses();
    void accommodationsWithTheirOwnConditions();
};

// The old name must match exactly, so "airbnb" is unknown although "Airbnb" exists. The new name
// is compared trimmed and without regard to case, so " greengo " collides with GreenGo.
void SettingsModelTest::renameRefused_data()
{
    QTest::addColumn<QString>("ancien");
    QTest::addColumn<QString>("nouveau");
    QTest::newRow("Direct") << "Direct"
                            << "Sur place";
    QTest::newRow("blank new name") << "Airbnb"
                                    << " \n\t";
    QTest::newRow("unknown old name") << "airbnb"
                                      << "Abritel";
    QTest::newRow("another source's name, other case") << "Airbnb"
                                                       << " greengo ";
}

void SettingsModelTest::renameRefused()
{
    QFETCH(QString, ancien);
    QFETCH(QString, nouveau);
    BancReglages b;
    b.sejour(QStringLiteral("Airbnb"));
    b.sejour(QStringLiteral("Direct"));
    QVERIFY(b.context().save());
    // Taken after the save and before the attempt: a refusal must leave the list, the stays and
    // the context as they were.
    const QStringList avant = nomsListe();
    RecordingAlertPresenter alertes;

    GestionSources gestion(b.context());
    QVERIFY(!gestion.renommerSourceEtReservations(ancien, nouveau));
    QCOMPARE(nomsListe(), avant);
    QCOMPARE(sourcesDesSejours(b.context()), (QStringList{QStringLiteral("Airbnb"), QStringLiteral("Direct")}));
    QVERIFY(!b.context().hasChanges());
    // A refused name is reported by the return value alone; an alert is raised when the save
    // itself fails, as failedSaveOfARenameChangesNothing shows.
    QVERIFY(alertes.alertsShown.isEmpty());
}

void SettingsModelTest::renameGivesTheNameToTheStaysThenTheList()
{
    BancReglages b;
    // Colour and tax collection are set under the old name to prove that the rename carries them
    // over rather than creating a fresh source.
    sourcesreservation::definirCouleurSource(QStringLiteral("Airbnb"), QStringLiteral("teal"));
    sourcesreservation::definirCollecte(QStringLiteral("Airbnb"), true);
    b.sejour(QStringLiteral("Airbnb"));
    // A cancelled stay must be renamed like the others, otherwise it would keep a source that is
    // no longer in the list.
    b.sejour(QStringLiteral("Airbnb"), QStringLiteral("Annulée"));
    b.sejour(QStringLiteral("airbnb"));
    b.sejour(QStringLiteral("GreenGo"));
    QVERIFY(b.context().save());
    // Connected after the setup save, so the count starts with the rename. The lambda refers to a
    // local variable; the connection ends with b, which lives no longer than this slot.
    int sauvegardes = 0;
    connect(&b.context(), &ObjectContext::didSave, this, [&] { ++sauvegardes; });

    GestionSources gestion(b.context());
    // Spaces and line breaks around the new name are dropped, while its inner space stays: "  Air
    // BnB\n" becomes "Air BnB".
    QVERIFY(gestion.renommerSourceEtReservations(QStringLiteral("Airbnb"), QStringLiteral("  Air BnB\n")));
    // One transaction for every stay, none for the stay whose source differs in case.
    QCOMPARE(sauvegardes, 1);
    QVERIFY(!b.context().hasChanges());
    QCOMPARE(sourcesDesSejours(b.context()), (QStringList{QStringLiteral("Air BnB"), QStringLiteral("Air BnB"),
                                                          QStringLiteral("airbnb"), QStringLiteral("GreenGo")}));
    const QList<CustomSource> liste = sourcesreservation::chargerSources();
    // The renamed source keeps its place, second after Direct.
    QCOMPARE(nomsListe(), (QStringList{QStringLiteral("Direct"), QStringLiteral("Air BnB"), QStringLiteral("GreenGo"),
                                       QStringLiteral("Wonderbox")}));
    // Not null here: the comparison of names just above ends the test if "Air BnB" is missing.
    const CustomSource* renommee = source(liste, QStringLiteral("Air BnB"));
    QCOMPARE(renommee->colorKey, QStringLiteral("teal"));
    QVERIFY(renommee->collecteTaxeSejour);
    // The rows follow at once.
    QCOMPARE(gestion.sources().at(1).name, QStringLiteral("Air BnB"));
    QCOMPARE(gestion.nombreReservationsSource(QStringLiteral("Air BnB")), 2);
}

void SettingsModelTest::failedSaveOfARenameChangesNothing()
{
    BancReglages b;
    b.sejour(QStringLiteral("Airbnb"));
    b.sejour(QStringLiteral("Airbnb"));
    QVERIFY(b.context().save());
    const QStringList avant = nomsListe();
    // Set up once the stays are stored, so the refusal falls on the rename's update of the stays.
    testsupport::refuserEcriture(b.chemin(), QStringLiteral("UPDATE ON Reservation"));
    RecordingAlertPresenter alertes;

    GestionSources gestion(b.context());
    QVERIFY(!gestion.renommerSourceEtReservations(QStringLiteral("Airbnb"), QStringLiteral("Abritel")));
    // The list must still hold the old name: had it been written before the stays were saved, list
    // and stays would now disagree.
    QCOMPARE(nomsListe(), avant);
    QCOMPARE(gestion.sources().at(1).name, QStringLiteral("Airbnb"));
    QCOMPARE(sourcesDesSejours(b.context()), (QStringList{QStringLiteral("Airbnb"), QStringLiteral("Airbnb")}));
    // The new names given to the stays must be dropped from the context as well, or the next
    // unrelated save would write them.
    QVERIFY(!b.context().hasChanges());
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.at(0).title, QStringLiteral("Enregistrement impossible"));
    QVERIFY(alertes.alertsShown.at(0).text.contains(QStringLiteral("disque plein")));
}

void SettingsModelTest::useCountIsExact()
{
    BancReglages b;
    // The same word in two Unicode forms: one code point for é, or e followed by a combining
    // accent. They look alike but differ as raw strings, and must count as one source.
    const QString compose = QStringLiteral("Caf\u00e9");
    const QString decompose = QStringLiteral("Cafe\u0301");
    b.sejour(compose);
    b.sejour(decompose, QStringLiteral("Annulée"));
    // Differs from the first two by case alone, and the next stay by its accent alone; neither may
    // join their count. The stay with no source must not disturb any count.
    b.sejour(QStringLiteral("café"));
    b.sejour(QStringLiteral("Cafe"));
    b.sejour(QString());
    QVERIFY(b.context().save());

    GestionSources gestion(b.context());
    QCOMPARE(gestion.nombreReservationsSource(compose), 2);
    QCOMPARE(gestion.nombreReservationsSource(decompose), 2);
    QCOMPARE(gestion.nombreReservationsSource(QStringLiteral("Cafe")), 1);
    QCOMPARE(gestion.nombreReservationsSource(QStringLiteral("Airbnb")), 0);
    // One table for all rows, instead of one count per source. The lookup must go through
    // utilisationsDe, which finds the decomposed spelling too and gives 0 for a source without
    // stays.
    const QHash<QString, int> toutes = gestion.utilisations();
    QCOMPARE(GestionSources::utilisationsDe(toutes, decompose), 2);
    QCOMPARE(GestionSources::utilisationsDe(toutes, QStringLiteral("café")), 1);
    QCOMPARE(GestionSources::utilisationsDe(toutes, QStringLiteral("Airbnb")), 0);
}

void SettingsModelTest::deletionChecksTheUseAgain()
{
    BancReglages b;
    GestionSources gestion(b.context());
    QVERIFY(gestion.peutSupprimer(QStringLiteral("Wonderbox")));
    // Direct can never be deleted, even with no stay using it, and supprimer refuses it on its own
    // without relying on a prior peutSupprimer.
    QVERIFY(!gestion.peutSupprimer(QStringLiteral("Direct")));
    QVERIFY(!gestion.supprimer(QStringLiteral("Direct")));

    // A stay took the source after the card offered its deletion.
    b.sejour(QStringLiteral("Wonderbox"), QStringLiteral("Annulée"));
    QVERIFY(b.context().save());
    // The earlier yes from peutSupprimer no longer holds: supprimer counts again, and a cancelled
    // stay is enough to block it.
    QVERIFY(!gestion.supprimer(QStringLiteral("Wonderbox")));
    QVERIFY(nomsListe().contains(QStringLiteral("Wonderbox")));

    QVERIFY(gestion.supprimer(QStringLiteral("GreenGo")));
    QCOMPARE(nomsListe(),
             (QStringList{QStringLiteral("Direct"), QStringLiteral("Airbnb"), QStringLiteral("Wonderbox")}));
    // The rows held by the object shrink along with the stored list, from four to three, with no
    // reload by the caller.
    QCOMPARE(gestion.sources().size(), 3);
}

void SettingsModelTest::rowTexts()
{
    // French takes the singular for 0 as well as 1; the plural starts at 2.
    QCOMPARE(GestionSources::texteUtilisations(0), QStringLiteral("0 réservation"));
    QCOMPARE(GestionSources::texteUtilisations(1), QStringLiteral("1 réservation"));
    QCOMPARE(GestionSources::texteUtilisations(2), QStringLiteral("2 réservations"));
    QCOMPARE(GestionSources::messageSuppression(QStringLiteral("Abritel")),
             QStringLiteral("« Abritel » sera retirée de la liste des sources."));
    QCOMPARE(GestionSources::infoBulleVersement(true),
             QStringLiteral("La source directe ne peut pas fonctionner par versement."));
    QCOMPARE(GestionSources::infoBulleCollecte(false),
             QStringLiteral("La plateforme collecte la taxe de séjour et la reverse à la commune."));

    BancReglages b;
    GestionSources gestion(b.context());
    // Unlike a rename, this setter finds the source whatever the case: "GREENGO" reaches the
    // GreenGo row, at index 2 after Direct and Airbnb.
    gestion.definirVersement(QStringLiteral("GREENGO"), false);
    gestion.definirCouleur(QStringLiteral("GreenGo"), QStringLiteral("brown"));
    QVERIFY(!gestion.sources().at(2).versementPlateforme);
    QCOMPARE(gestion.sources().at(2).colorKey, QStringLiteral("brown"));
}

void SettingsModelTest::paymentModes()
{
    BancReglages b;
    ListeModesReglement liste(b.defaults());
    QCOMPARE(ListeModesReglement::introduction(),
             QStringLiteral("Proposés par défaut : Carte bancaire, Virement, Espèces, Chèque, PayPal. Ajoutez ici les "
                            "vôtres, ou choisissez « Autre… » dans le menu d'une réservation. Supprimer un mode ne "
                            "modifie pas les réservations qui l'utilisent déjà."));
    QVERIFY(liste.personnalises.isEmpty());

    // Blank input cannot be added, yet ajouter still empties the field, and it leaves the key out
    // of the defaults rather than storing an empty list.
    liste.nouveau = QStringLiteral(" \t ");
    QVERIFY(!liste.peutAjouter());
    liste.ajouter();
    QVERIFY(liste.nouveau.isEmpty());
    QVERIFY(!b.defaults().contains(modesreglement::kCleModesPerso));

    // peutAjouter does not look for duplicates, so it accepts "VIREMENT". ajouter then matches it
    // to the default Virement whatever the case, empties the field and adds nothing.
    liste.nouveau = QStringLiteral("VIREMENT");
    QVERIFY(liste.peutAjouter());
    liste.ajouter();
    QVERIFY(liste.nouveau.isEmpty());
    QVERIFY(liste.personnalises.isEmpty());

    liste.nouveau = QStringLiteral("  Chèques-vacances  ");
    liste.ajouter();
    liste.nouveau = QStringLiteral("Lydia");
    liste.ajouter();
    QCOMPARE(liste.personnalises, (QStringList{QStringLiteral("Chèques-vacances"), QStringLiteral("Lydia")}));

    // A mode added elsewhere shows at the next reload.
    modesreglement::ajouterModeReglement(QStringLiteral("Bitcoin"), b.defaults());
    // personnalises is a copy made at the last load, so the mode written straight to the defaults
    // stays unseen until recharger.
    QCOMPARE(liste.personnalises.size(), 2);
    liste.recharger();
    QCOMPARE(liste.personnalises.size(), 3);

    liste.retirer(QStringLiteral("Chèques-vacances"));
    // Lydia and Bitcoin keep their order of addition. The defaults hold the modes as one text, one
    // per line, which is why the stored value is "Lydia\nBitcoin".
    QCOMPARE(liste.personnalises, (QStringList{QStringLiteral("Lydia"), QStringLiteral("Bitcoin")}));
    QCOMPARE(b.defaults().string(modesreglement::kCleModesPerso), QStringLiteral("Lydia\nBitcoin"));
}

void SettingsModelTest::demoSummary_data()
{
    QTest::addColumn<int>("clients");
    QTest::addColumn<int>("reservations");
    QTest::addColumn<QString>("texte");
    // Each noun agrees with its own number, so one text can mix forms: 1 and 0 give "1 client et 0
    // réservation".
    QTest::newRow("all") << 4 << 3 << "4 clients et 3 réservations de démonstration";
    QTest::newRow("one guest left") << 1 << 0 << "1 client et 0 réservation de démonstration";
    QTest::newRow("plural from 2") << 2 << 2 << "2 clients et 2 réservations de démonstration";
}

void SettingsModelTest::demoSummary()
{
    QFETCH(int, clients);
    QFETCH(int, reservations);
    QFETCH(QString, texte);
    QCOMPARE(cartedonneesdemo::demoSummary({clients, reservations}), texte);
}

void SettingsModelTest::demoRemovalRemovesTheFrozenAnnexesAfterTheSave()
{
    BancReglages b;
    GiteBootstrap::run(b.context());
    donneesdemo::injecterDonneesDemo(b.context(), b.defaults());
    // Cleared so that the true value read at the end can only come from supprimer.
    b.defaults().remove(donneesdemo::kCleDejaInseree);
    // The owner's own guest and stay stay, a guest whose address differs in case goes.
    Client* proprietaire = b.context().insert<Client>();
    proprietaire->setEmail(QStringLiteral("moi@example.org"));
    b.sejour(QStringLiteral("Direct"))->setClient(proprietaire);
    Client* demoMajuscules = b.context().fetch<Client>().first();
    // Demo guests are recognised by address without regard to case: the count below must still be
    // 4 after this change.
    demoMajuscules->setEmail(demoMajuscules->email().toUpper());
    QVERIFY(b.context().save());
    QCOMPARE(cartedonneesdemo::compter(b.context()).clients, 4);
    QCOMPARE(cartedonneesdemo::compter(b.context()).reservations, 3);
    QVERIFY(cartedonneesdemo::messageConfirmation(cartedonneesdemo::compter(b.context()))
                .startsWith(QStringLiteral("Cette action supprime définitivement : 4 clients et 3 réservations de "
                                           "démonstration, ainsi que les réservations rattachées à ces clients.")));

    // Puts a file at the frozen annex path of every stay, three from the demo and one from the
    // owner, so that the removal has something to delete and something to spare.
    QStringList annexes;
    for (Reservation* r : b.context().fetch<Reservation>()) {
        const std::optional<QString> chemin = etatdescriptiffichiers::urlFige(*r);
        QVERIFY(chemin);
        QFile f(*chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
        annexes.append(*chemin);
    }
    // Accommodations are outside the removal, so their number is compared before and after.
    const int gites = int(b.context().count<Settings>());

    RecordingAlertPresenter alertes;
    QVERIFY(cartedonneesdemo::supprimer(b.context(), b.defaults()));
    QVERIFY(alertes.alertsShown.isEmpty());
    QVERIFY(cartedonneesdemo::compter(b.context()).estVide());
    QCOMPARE(b.context().count<Client>(), 1);
    QCOMPARE(b.context().count<Reservation>(), 1);
    QCOMPARE(b.context().count<Settings>(), gites);
    QVERIFY(b.defaults().boolean(donneesdemo::kCleDejaInseree));
    // The annexes of the three removed stays go; the owner's stay keeps its own.
    QCOMPARE(annexes.size(), 4);
    int restantes = 0;
    for (const QString& chemin : std::as_const(annexes))
        restantes += QFile::exists(chemin) ? 1 : 0;
    QCOMPARE(restantes, 1);
    // One file left is not enough: it must be the one of the only stay left, the owner's.
    QVERIFY(QFile::exists(*etatdescriptiffichiers::urlFige(*b.context().fetch<Reservation>().first())));
}

void SettingsModelTest::failedDemoRemovalKeepsEverything()
{
    BancReglages b;
    GiteBootstrap::run(b.context());
    donneesdemo::injecterDonneesDemo(b.context(), b.defaults());
    b.defaults().remove(donneesdemo::kCleDejaInseree);
    const QString annexe = *etatdescriptiffichiers::urlFige(*b.context().fetch<Reservation>().first());
    {
        // An empty file will do, since only its existence is tested. The block closes it before
        // the removal runs.
        QFile f(annexe);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Refusing the deletion of guests makes the whole save fail, so the stays deleted with them
    // must come back too.
    testsupport::refuserEcriture(b.chemin(), QStringLiteral("DELETE ON Client"));

    RecordingAlertPresenter alertes;
    QVERIFY(!cartedonneesdemo::supprimer(b.context(), b.defaults()));
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.at(0).title, QStringLiteral("Suppression impossible"));
    QVERIFY(alertes.alertsShown.at(0).text.contains(QStringLiteral("disque plein")));
    QVERIFY(!b.context().hasChanges());
    QCOMPARE(cartedonneesdemo::compter(b.context()).clients, 4);
    QCOMPARE(cartedonneesdemo::compter(b.context()).reservations, 3);
    // A file deletion cannot be rolled back with the save, so annexes may go only after the save
    // succeeds. The flag follows the same rule and stays absent.
    QVERIFY(QFile::exists(annexe));
    QVERIFY(!b.defaults().contains(donneesdemo::kCleDejaInseree));
}

void SettingsModelTest::conditionsAreSharedByThePages()
{
    BancReglages b;
    std::shared_ptr<ConditionsCommunes> fenetre = ConditionsCommunes::partagees(b.defaults());
    std::shared_ptr<ConditionsCommunes> page = ConditionsCommunes::partagees(b.defaults());
    // Same address, not merely equal text: both holders edit one object, so neither can overwrite
    // the other with an older copy.
    QCOMPARE(fenetre.get(), page.get());
    QCOMPARE(page->texte(), conditionscontrat::conditionsGeneralesIntegrees());

    QStringList recus;
    connect(page.get(), &ConditionsCommunes::texteChange, this, [&](const QString& t) { recus.append(t); });
    // Each edit is stored at once and as typed, outer line breaks included, and is announced once
    // to whoever shows the text.
    fenetre->saveCustomConditions(QStringLiteral("\n• Pas de fête.\n"));
    QCOMPARE(b.defaults().string(ConditionsCommunes::kCle), QStringLiteral("\n• Pas de fête.\n"));
    QCOMPARE(recus, QStringList{QStringLiteral("\n• Pas de fête.\n")});

    // The window closes: what it writes is what the page shows, edits included.
    fenetre->enregistrer();
    // Dropping one holder leaves the object alive, because page still shares it; its text and its
    // later edits must go on working.
    fenetre.reset();
    QCOMPARE(page->texte(), QStringLiteral("\n• Pas de fête.\n"));
    page->saveCustomConditions(QStringLiteral("• Pas de fête.\n• Pas d'animaux."));
    page->enregistrer();
    QCOMPARE(b.defaults().string(ConditionsCommunes::kCle), QStringLiteral("• Pas de fête.\n• Pas d'animaux."));
}

void SettingsModelTest::conditionsStartFromTheStoredText()
{
    BancReglages b;
    b.defaults().setString(ConditionsCommunes::kCle, QStringLiteral("\n\n• Calme après 22 h.  \n"));
    // Blank space around the stored text is removed on loading. The pointer is a temporary that
    // dies with this statement, so the next call builds a new object from the defaults.
    QCOMPARE(ConditionsCommunes::partagees(b.defaults())->texte(), QStringLiteral("• Calme après 22 h."));
    {
        std::shared_ptr<ConditionsCommunes> page = ConditionsCommunes::partagees(b.defaults());
        page->saveCustomConditions(QString());
        // An emptied text is stored as empty, not replaced by the built-in one while the page is
        // open; the replacement happens at the next load.
        QCOMPARE(b.defaults().string(ConditionsCommunes::kCle), QString());
    }
    // Once every page is gone, the next one starts again from what is stored.
    QCOMPARE(ConditionsCommunes::partagees(b.defaults())->texte(), conditionscontrat::conditionsGeneralesIntegrees());
}

void SettingsModelTest::conditionsWrittenWhenAPageCloses_data()
{
    // QVariant rather than QString, so that a row can stand for no stored value or for a value of
    // another type.
    QTest::addColumn<QVariant>("stocke");
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<int>("annonces");
    const QString integrees = conditionscontrat::conditionsGeneralesIntegrees();
    QTest::newRow("nothing stored") << QVariant() << integrees << 1;
    QTest::newRow("blank") << QVariant(QStringLiteral("  \n")) << integrees << 1;
    QTest::newRow("built-in text stored") << QVariant(integrees) << integrees << 0;
    QTest::newRow("own text stored") << QVariant(QStringLiteral("• Calme.")) << QStringLiteral("• Calme.") << 0;
    // Loading trims "\n• Calme.\n" to "• Calme.", so closing writes a different text and one
    // change is announced, although nobody edited anything.
    QTest::newRow("own text between blank lines")
        << QVariant(QStringLiteral("\n• Calme.\n")) << QStringLiteral("• Calme.") << 1;
    // Bytes are not taken for a text: the page falls back to the built-in conditions and closing
    // replaces the odd value.
    QTest::newRow("not a text") << QVariant(QByteArray("x")) << integrees << 1;
}

// A page that closes stores the text it shows, and announces a change of the
// defaults only when that text was not the one stored.
void SettingsModelTest::conditionsWrittenWhenAPageCloses()
{
    QFETCH(QVariant, stocke);
    QFETCH(QString, ecrit);
    QFETCH(int, annonces);
    BancReglages b;
    // An invalid variant stands for nothing stored, so the key is left absent.
    if (stocke.isValid())
        b.defaults().setValue(ConditionsCommunes::kCle, stocke);
    std::shared_ptr<ConditionsCommunes> page = ConditionsCommunes::partagees(b.defaults());
    // Created after the setup write and the loading, so it counts only what enregistrer announces.
    QSignalSpy changements(&b.defaults(), &UserDefaults::changed);
    page->enregistrer();
    QCOMPARE(b.defaults().string(ConditionsCommunes::kCle), ecrit);
    QCOMPARE(changements.count(), annonces);
}

void SettingsModelTest::accommodationsWithTheirOwnConditions()
{
    BancReglages b;
    using conditionscommunes::gitesWithOwnConditions;
    using conditionscommunes::note;
    b.gite(QStringLiteral("Le Gîte"));
    // Conditions made of blank space count as none, so this accommodation still follows the common
    // text and is not listed.
    b.gite(QStringLiteral("Blanc"), QStringLiteral(" \n "));
    QVERIFY(gitesWithOwnConditions(b.context().fetch<Settings>()).isEmpty());
    QVERIFY(note({}).isEmpty());

    // A single name takes the singular wording; from two names on, the sentence turns plural, as
    // the last check shows.
    b.gite(QStringLiteral("studio"), QStringLiteral("• Non-fumeur"));
    QCOMPARE(note(gitesWithOwnConditions(b.context().fetch<Settings>())),
             QStringLiteral("Ce texte ne s'applique pas à studio : cet hébergement a ses propres conditions, "
                            "modifiables depuis Hébergements."));

    b.gite(QStringLiteral("Zèbre"), QStringLiteral("• A"));
    b.gite(QString(), QStringLiteral("• B"));
    const QStringList noms = gitesWithOwnConditions(b.context().fetch<Settings>());
    // An accommodation without a name gets a label, so the note never shows a gap. The order is
    // neither that of creation nor a case-blind alphabet: Zèbre comes before studio.
    QCOMPARE(noms,
             (QStringList{QStringLiteral("Hébergement sans nom"), QStringLiteral("Zèbre"), QStringLiteral("studio")}));
    QCOMPARE(note(noms), QStringLiteral("Ce texte ne s'applique pas à Hébergement sans nom, Zèbre, studio : ces "
                                        "hébergements ont leurs propres conditions, modifiables depuis Hébergements."));
}

// The Q_OBJECT class is declared in a .cpp, so the moc output included below must stay, after the
// class, for the test to build.
TAVRONIK_TEST_MAIN_GUILESS(SettingsModelTest)
#include "tst_settingsmodel.moc"

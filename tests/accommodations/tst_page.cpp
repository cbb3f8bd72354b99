/*
 * Drives the accommodations page without widgets, against a store file in a temporary folder and
 * the standard user defaults. A bench object installs that store as the shared one, builds the
 * selection and the page over it, and takes them down in reverse order. The tests insert
 * accommodations and stays straight into the store's context, call the page, then read back the
 * context, the defaults, the Descriptifs folder and the trash. Two rules run through the cases: a
 * null identifier is not the same as an empty one, and clean-up outside the store follows a
 * deletion that was saved.
 */
#include "ConsoleCapture.h"
#include "SqlBrut.h"
#include "TestMain.h"
#include "TestStore.h"

#include "accommodations/NewGiteForm.h"
#include "accommodations/PageHebergements.h"
#include "documents/EtatDescriptifFichiers.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

// A page over a store installed as the shared one (the état descriptif
// folder lies beside it), with the standard user defaults emptied.
struct Banc
{
    // The order counts. The defaults are emptied before the selection and the page are built, so
    // neither starts from a value left by an earlier test. The store is installed before the page
    // because context() goes through the shared store.
    Banc()
    {
        testsupport::clearStandardDefaults();
        TavroPersistence::installShared(TavroPersistence::ouvrirFichier(dossier.filePath(QStringLiteral("T.sqlite"))));
        selection = new GiteSelection(defaults(), GiteSelection::kTous);
        page = std::make_unique<PageHebergements>(context(), *selection, defaults());
    }
    // Takes things down in the reverse order of the constructor: the page was built from the
    // selection and the store's context, so it goes first, and the shared store goes last. The
    // temporary folder is a member and is removed after this body, once the store is no longer
    // installed.
    ~Banc()
    {
        page.reset();
        delete selection;
        TavroPersistence::installShared(nullptr);
    }

    // The process-wide defaults, the same object the page and the selection receive. Values
    // outlive a bench, which is why the constructor empties them.
    static UserDefaults& defaults() { return UserDefaults::standard(); }
    // Looked up through the shared store at each call, so it is usable only between the two
    // installShared() calls of this bench.
    ObjectContext& context() { return TavroPersistence::shared().viewContext(); }
    QString storePath() { return TavroPersistence::shared().storeURL(); }

    // Inserts without saving: the page already sees the object, but a test that needs a row in the
    // file must call enregistrer() first. Names and orders are stored as given, duplicates and
    // blanks included.
    Settings* gite(const QString& nom, int ordre, const QString& id = QString())
    {
        Settings* s = context().insert<Settings>();
        // The test is isNull(), not isEmpty(): an omitted identifier gives a fresh upper-case UUID
        // without braces, while an empty but non-null text would be stored as it is. For an
        // accommodation without identifier, the tests reset the field to a null string afterwards.
        s->setGiteID(id.isNull() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() : id);
        s->setGiteName(nom);
        s->setSortOrder(ordre);
        return s;
    }
    // Takes over the identifier that the accommodation has at this moment. Changing the giteID
    // later does not move the stay, so set it before calling this.
    Reservation* sejour(const Settings* g, const QString& statut = QStringLiteral("Confirmée"))
    {
        Reservation* r = context().insert<Reservation>();
        r->setGiteID(g->giteID());
        r->setStatus(statut);
        return r;
    }

    // Holds the store file and, beside it, the Descriptifs folder. Its destructor deletes both
    // from disk, so paths taken from it are void once the bench is gone.
    QTemporaryDir dossier;
    // Owned by the bench through a plain pointer: the destructor deletes it by hand, after the
    // page.
    GiteSelection* selection = nullptr;
    std::unique_ptr<PageHebergements> page;
};

// Names only, without paths, of the files lying in the user's trash as laid out on freedesktop
// systems. A missing folder gives an empty list, not an error.
QStringList fichiersCorbeille()
{
    const QDir corbeille(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Trash/files"));
    return corbeille.entryList(QDir::Files);
}

// Creates a one-byte file, or cuts an existing one down to that byte; the tests look at its
// presence, not its content. The folder must exist, since QFile creates none. A failed QVERIFY
// here marks the test as failed but returns only from this helper.
void ecrire(const QString& chemin)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

// The accommodations page without its widgets: the accommodation shown, the
// stay counts, the save rule, creation and deletion.
class PageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs these slots in the order of declaration, and a slot ending in _data feeds its
    // rows to the test of the same name. Tests that touch the store build their own bench, so none
    // relies on what another one left.
    void premiereUtilisationMontreLaPremiere();
    void identifiantOublieRemplace();
    void hebergementSansIdentifiant();
    void comptesDesSejours();

    void enregistrerSansChangementNeSauvePas();
    void echecEnregistrementGardeLesModifications();

    void regleDuNom_data();
    void regleDuNom();
    void nomsExistantsCommeAffiches();
    void nouvelHebergement();
    void ordreDuNouvelHebergement_data();
    void ordreDuNouvelHebergement();

    void refusDeSuppression();
    void confirmationCompteLesFactures_data();
    void confirmationCompteLesFactures();
    void suppressionNettoieDansLOrdre();
    void suppressionSansIdentifiant();
    void suppressionDeLaSelectionActive();
    void echecDeSuppression();
    void cleDeFichier_data();
    void cleDeFichier();
    void cleRefuseeNeTouchePasAuxFichiers();
};

// Covers a first start, with no remembered identifier. The accommodations are inserted as 2 then
// 1, so the expected "Un" can come only from the sort order, not from the order of insertion.
// Nothing is saved: the page works on pending objects too.
void PageTest::premiereUtilisationMontreLaPremiere()
{
    Banc b;
    QCOMPARE(b.page->giteAffiche(), nullptr);
    b.page->verifierHebergementAffiche(); // an empty list changes nothing
    QVERIFY(!Banc::defaults().contains(PageHebergements::kCleDernierGite));
    Settings* deux = b.gite(QStringLiteral("Deux"), 2);
    Settings* un = b.gite(QStringLiteral("Un"), 1);
    QCOMPARE(b.page->giteAffiche(), un);
    // With a list to choose from, the check now stores the identifier of the accommodation shown.
    // Until then giteAffiche() had merely fallen back to the first one.
    b.page->verifierHebergementAffiche();
    QCOMPARE(b.page->selectedGiteID(), un->giteID());
    b.page->choisir(*deux);
    QCOMPARE(b.page->giteAffiche(), deux);
    QVERIFY(b.page->estAffiche(*deux));
    QVERIFY(!b.page->estAffiche(*un));
}

// A remembered identifier that matches nothing falls back to the first accommodation. Reading
// giteAffiche() leaves the stale value in the defaults; it takes verifierHebergementAffiche() to
// overwrite it, which is why the identifier is compared before and after that call.
void PageTest::identifiantOublieRemplace()
{
    Banc b;
    Settings* un = b.gite(QStringLiteral("Un"), 0);
    b.gite(QStringLiteral("Deux"), 1);
    b.page->setSelectedGiteID(QStringLiteral("ID-D-UN-HEBERGEMENT-SUPPRIME"));
    QCOMPARE(b.page->giteAffiche(), un);
    QCOMPARE(b.page->selectedGiteID(), QStringLiteral("ID-D-UN-HEBERGEMENT-SUPPRIME"));
    b.page->verifierHebergementAffiche();
    QCOMPARE(b.page->selectedGiteID(), un->giteID());
}

// Choosing an accommodation without identifier can only remember an empty text, which finds
// nothing later. What is shown then depends on the sort order alone.
void PageTest::hebergementSansIdentifiant()
{
    Banc b;
    Settings* sans = b.gite(QStringLiteral("Sans"), 0);
    sans->setGiteID(QString());
    Settings* autre = b.gite(QStringLiteral("Autre"), 1);
    b.page->choisir(*sans);
    QCOMPARE(Banc::defaults().string(PageHebergements::kCleDernierGite), QStringLiteral(""));
    // Never found by its identifier: shown because it comes first.
    QCOMPARE(b.page->giteAffiche(), sans);
    // Order -1 now sorts before 0, so the page moves to the other accommodation although the last
    // explicit choice was "Sans".
    autre->setSortOrder(-1);
    QCOMPARE(b.page->giteAffiche(), autre);
}

// Stays count whatever their status: one cancelled, one pending and one finished give 3.
void PageTest::comptesDesSejours()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    Settings* sans = b.gite(QStringLiteral("Sans"), 1);
    sans->setGiteID(QString());
    b.sejour(g, QStringLiteral("Annulée"));
    b.sejour(g, QStringLiteral("En attente"));
    b.sejour(g, QStringLiteral("Terminée"));
    // Two stays lack a usable identifier, in different ways: this one keeps a null giteID, the
    // next gets an empty text. The null one matches the accommodation whose identifier is null,
    // the empty one matches neither, hence 1 and not 2 below.
    Reservation* orphelin = b.context().insert<Reservation>();
    Q_UNUSED(orphelin);
    Reservation* vide = b.context().insert<Reservation>();
    vide->setGiteID(QStringLiteral(""));
    const PageHebergements::ComptesSejours comptes = b.page->comptesSejours();
    QCOMPARE(comptes.pour(*g), 3);
    // Only the stay without identifier belongs to the accommodation without one.
    QCOMPARE(comptes.pour(*sans), 1);
}

// With nothing pending, enregistrer() reports success without saving, so didSave stays silent and
// observers are not woken for nothing. Once an accommodation has been inserted, the same call
// saves exactly once. Neither success produces a message.
void PageTest::enregistrerSansChangementNeSauvePas()
{
    Banc b;
    QSignalSpy sauve(&b.context(), &ObjectContext::didSave);
    QSignalSpy message(b.page.get(), &PageHebergements::messageChanged);
    QVERIFY(b.page->enregistrer());
    QCOMPARE(sauve.count(), 0);
    b.gite(QStringLiteral("Le Gîte"), 0);
    QVERIFY(b.page->enregistrer());
    QCOMPARE(sauve.count(), 1);
    QVERIFY(!b.context().hasChanges());
    QCOMPARE(message.count(), 0);
}

// A refused save must cost the user nothing: the call returns false, the page shows a message with
// the cause, one line goes to the console, and the edit stays pending for a later attempt.
void PageTest::echecEnregistrementGardeLesModifications()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), 0);
    // Saved before the writes are blocked, so that the fee changed below is an update of an
    // existing row. That is also why dropping the UPDATE trigger alone is enough to let the save
    // through again.
    QVERIFY(b.page->enregistrer());
    QVERIFY(refuserEcritures(b.storePath(), QStringLiteral("Settings")));
    // Starts capturing just before the failing save, so the count of one line further down covers
    // that save and not the set-up.
    ConsoleCapture console;
    g->setCleaningFee(45);
    QVERIFY(!b.page->enregistrer());
    QVERIFY(b.page->message());
    QVERIFY(b.page->message()->startsWith(PageHebergements::kMessageEchecEnregistrement));
    QVERIFY(b.page->message()->contains(QStringLiteral("disque plein")));
    QCOMPARE(console.output.size(), 1);
    QVERIFY(console.output.first().startsWith(QStringLiteral("Tavronik : enregistrement impossible : ")));
    // Not rolled back: the edit stays, and the next good save writes it.
    QCOMPARE(g->cleaningFee(), 45.0);
    QVERIFY(b.context().hasChanges());
    // The message is cleared by hand here; the empty state is checked before the retry, so the
    // retry gets no credit for it.
    b.page->effacerMessage();
    QVERIFY(!b.page->message());
    QVERIFY(sqlBrut(b.storePath(), {QStringLiteral("DROP TRIGGER refus_Settings_UPDATE")}));
    QVERIFY(b.page->enregistrer());
    QVERIFY(!b.context().hasChanges());
}

// Two outcomes per name: taken, and allowed to be created. They are not opposites, since an empty
// or blank name is neither taken nor creatable.
void PageTest::regleDuNom_data()
{
    QTest::addColumn<QStringList>("existants");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("pris");
    QTest::addColumn<bool>("creable");
    // Outer spaces and case are ignored, so "  studio du lac " collides with "Studio du Lac".
    QTest::newRow("casse et espaces") << QStringList{QStringLiteral("Studio du Lac")}
                                      << QStringLiteral("  studio du lac ") << true << false;
    // Accents do count: "Gîte" is a different name from "Gite". The next row shows that an
    // accented capital still equals its small letter.
    QTest::newRow("accents différents") << QStringList{QStringLiteral("Gite")} << QStringLiteral("Gîte") << false
                                        << true;
    QTest::newRow("majuscule accentuée") << QStringList{QStringLiteral("Écurie")} << QStringLiteral("écurie") << true
                                         << false;
    QTest::newRow("vide") << QStringList{} << QString() << false << false;
    QTest::newRow("blanc") << QStringList{} << QStringLiteral(" \n ") << false << false;
    QTest::newRow("nom libre") << QStringList{QStringLiteral("Le Gîte")} << QStringLiteral("La Grange") << false
                               << true;
}

// The form must agree with itself: creer() gives a value exactly when peutCreer() is true. The
// name it returns is trimmed, as the comparison with existing names is; without that, two names
// differing by a space could both be created.
void PageTest::regleDuNom()
{
    QFETCH(QStringList, existants);
    QFETCH(QString, nom);
    QFETCH(bool, pris);
    QFETCH(bool, creable);
    NewGiteForm form(existants);
    QCOMPARE(form.colorKey, QStringLiteral("orange"));
    form.name = nom;
    QCOMPARE(form.nomDejaPris(), pris);
    QCOMPARE(form.peutCreer(), creable);
    QCOMPARE(form.creer().has_value(), creable);
    if (creable)
        QCOMPARE(form.creer()->first, nom.trimmed());
}

// The list holds names as the user sees them: trimmed, in sort order, and with the placeholder for
// a blank one. The blank name has order 0 and so comes first.
void PageTest::nomsExistantsCommeAffiches()
{
    Banc b;
    b.gite(QStringLiteral("  Le Gîte "), 1);
    b.gite(QStringLiteral(" "), 0);
    QCOMPARE(b.page->nomsExistants(), (QStringList{QStringLiteral("Hébergement sans nom"), QStringLiteral("Le Gîte")}));
    NewGiteForm form(b.page->nomsExistants());
    // The placeholder counts as a taken name, or a new accommodation could look just like the
    // unnamed one.
    form.name = QStringLiteral("Hébergement sans nom");
    QVERIFY(form.nomDejaPris());
}

// ajouterHebergement() does the whole job in one call: it inserts, fills in the starting values,
// saves once and makes the new accommodation the one shown.
void PageTest::nouvelHebergement()
{
    Banc b;
    b.gite(QStringLiteral("Le Gîte"), 0);
    QVERIFY(b.page->enregistrer());
    // Created after the first save, so the count of 1 belongs to the addition alone.
    QSignalSpy sauve(&b.context(), &ObjectContext::didSave);
    Settings* g = b.page->ajouterHebergement(QStringLiteral("Studio du lac"), QStringLiteral("teal"));
    QCOMPARE(sauve.count(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                .match(g->giteID())
                .hasMatch());
    QCOMPARE(g->giteName(), QStringLiteral("Studio du lac"));
    QCOMPARE(g->maxCapacity(), 2);
    QCOMPARE(g->sortOrder(), 1);
    QCOMPARE(g->colorKey(), QStringLiteral("teal"));
    QCOMPARE(g->depositReturnDays(), 15);
    // Every other attribute keeps the store's default.
    QCOMPARE(g->cleaningFee(), 0.0);
    QVERIFY(g->taxeSejourMode().isNull());
    QCOMPARE(b.page->selectedGiteID(), g->giteID());
    QCOMPARE(b.page->giteAffiche(), g);
}

// The new order is the highest existing one plus 1, with 0 as the starting point: an empty list
// gives 1, and 0, 3, 1 give 3 + 1 = 4. At 32767, the largest signed 16-bit value, it stays there
// instead of overflowing.
void PageTest::ordreDuNouvelHebergement_data()
{
    QTest::addColumn<QList<int>>("ordres");
    QTest::addColumn<int>("attendu");
    QTest::newRow("liste vide") << QList<int>{} << 1;
    QTest::newRow("0, 3 et 1") << QList<int>{0, 3, 1} << 4;
    QTest::newRow("à la limite des 16 bits") << QList<int>{2, 32767} << 32767;
}

void PageTest::ordreDuNouvelHebergement()
{
    QFETCH(QList<int>, ordres);
    QFETCH(int, attendu);
    Banc b;
    for (int i = 0; i < ordres.size(); ++i)
        b.gite(QStringLiteral("G%1").arg(i), ordres[i]);
    Settings* g = b.page->ajouterHebergement(QStringLiteral("Nouveau"), QStringLiteral("orange"));
    QCOMPARE(g->sortOrder(), attendu);
    // The newest comes last, also when it shares the last order.
    QCOMPARE(b.page->settingsList().last(), g);
}

// Deletion is refused in two cases: for the last accommodation, and for one that still has stays.
// demanderSuppression() turns a refusal into a message and leaves giteASupprimer() null;
// refusSuppression() just returns the text.
void PageTest::refusDeSuppression()
{
    Banc b;
    Settings* seul = b.gite(QStringLiteral("Le Gîte"), 0);
    b.page->demanderSuppression(seul);
    QCOMPARE(*b.page->message(), QStringLiteral("Il faut conserver au moins un hébergement."));
    QCOMPARE(b.page->giteASupprimer(), nullptr);

    // A second accommodation lifts the first rule, so the refusal that follows can come only from
    // the stay. A cancelled stay blocks the deletion too.
    Settings* autre = b.gite(QStringLiteral("  "), 1);
    b.sejour(seul, QStringLiteral("Annulée"));
    QCOMPARE(*b.page->refusSuppression(*seul),
             QStringLiteral("« Le Gîte » contient 1 réservation. Supprimez ou déplacez d'abord ces réservations avant "
                            "de supprimer l'hébergement."));
    b.sejour(autre);
    b.sejour(autre);
    b.sejour(autre, QStringLiteral("Terminée"));
    QCOMPARE(*b.page->refusSuppression(*autre),
             QStringLiteral("« Hébergement sans nom » contient 3 réservations. Supprimez ou déplacez d'abord ces "
                            "réservations avant de supprimer l'hébergement."));

    Settings* libre = b.gite(QStringLiteral("Libre"), 2);
    // Clears the refusal left by the first request, so that the missing message below shows that
    // this request was accepted. Accepting only marks the accommodation: the deletion waits for
    // the confirmation.
    b.page->effacerMessage();
    b.page->demanderSuppression(libre);
    QVERIFY(!b.page->message());
    QCOMPARE(b.page->giteASupprimer(), libre);
    QCOMPARE(PageHebergements::texteConfirmationSuppression(*libre, 0),
             QStringLiteral("« Libre » sera supprimé définitivement. Cette action est irréversible."));
}

// The column "suite" is what follows the fixed sentence: nothing for 0 invoices, then a singular
// and a plural form, where the verb and the pronoun change along with the noun.
void PageTest::confirmationCompteLesFactures_data()
{
    QTest::addColumn<int>("factures");
    QTest::addColumn<QString>("suite");
    QTest::newRow("aucune") << 0 << QString();
    QTest::newRow("une") << 1
                         << QStringLiteral("\n\n1 facture fait référence à cet hébergement : elle sera conservée, "
                                           "sans hébergement associé.");
    QTest::newRow("trois") << 3
                           << QStringLiteral("\n\n3 factures font référence à cet hébergement : elles seront "
                                             "conservées, sans hébergement associé.");
}

// The number of invoices is passed in by the caller, so no invoice has to be stored here.
void PageTest::confirmationCompteLesFactures()
{
    QFETCH(int, factures);
    QFETCH(QString, suite);
    Banc b;
    Settings* gite = b.gite(QStringLiteral("Le Moulin"), 0);
    const QString texte = PageHebergements::texteConfirmationSuppression(*gite, factures);
    QCOMPARE(texte,
             QStringLiteral("« Le Moulin » sera supprimé définitivement. Cette action est irréversible.") + suite);
}

// A successful deletion reaches into four places: the store, the per-accommodation defaults, the
// description files and the remembered identifier. A second accommodation gets the same keys and
// files, to show that the clean-up stops at the deleted one.
void PageTest::suppressionNettoieDansLOrdre()
{
    Banc b;
    Settings* garde = b.gite(QStringLiteral("Gardé"), 0);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Spaces around the identifier: every reader trims it, so must the clean-up.
    Settings* g = b.gite(QStringLiteral("Parti"), 1, QStringLiteral("  ") + id + QStringLiteral(" "));
    QVERIFY(b.page->enregistrer());
    UserDefaults& d = Banc::defaults();
    // The seven prefixes that the clean-up must cover. A setting stored per accommodation under a
    // further prefix goes unchecked until it is listed here.
    const QStringList prefixes{
        QStringLiteral("pays_"),         QStringLiteral("tva_assujetti_"),     QStringLiteral("tva_rate_"),
        QStringLiteral("tva_mention_"),  QStringLiteral("taxe_beneficiaire_"), QStringLiteral("taxe_mineurs_"),
        QStringLiteral("taxe_chambres_")};
    for (const QString& p : prefixes) {
        d.setString(p + id, QStringLiteral("x"));
        d.setString(p + garde->giteID(), QStringLiteral("y"));
    }
    // A key shared by all accommodations, without an identifier at its end: it has to survive.
    d.setString(QStringLiteral("vatNumber"), QStringLiteral("FR123"));
    const QString descriptifs = *etatdescriptiffichiers::dossierDescriptifs();
    for (const char* ext : {"json", "txt", "pdf"}) {
        ecrire(descriptifs + QLatin1Char('/') + id + QLatin1Char('.') + QLatin1String(ext));
        ecrire(descriptifs + QLatin1Char('/') + garde->giteID() + QLatin1Char('.') + QLatin1String(ext));
    }
    // Makes the doomed accommodation the one shown, so the page has to move to the remaining one
    // afterwards.
    b.page->setSelectedGiteID(g->giteID());

    QVERIFY(b.page->supprimerHebergement(g));
    // A deleted object is detached from its context, yet the pointer can still be asked for it.
    QVERIFY(!g->context());
    QCOMPARE(b.context().count<Settings>(), 1);
    for (const QString& p : prefixes) {
        QVERIFY2(!d.contains(p + id), qPrintable(p));
        QCOMPARE(d.string(p + garde->giteID()), QStringLiteral("y"));
    }
    QCOMPARE(d.string(QStringLiteral("vatNumber")), QStringLiteral("FR123"));
    const QStringList corbeille = fichiersCorbeille();
    // The files are moved, not erased: each must be gone from the folder and present in the trash
    // under its own name. The fresh UUID keeps these names apart from what the trash already held.
    for (const char* ext : {"json", "txt", "pdf"}) {
        const QString nom = id + QLatin1Char('.') + QLatin1String(ext);
        QVERIFY2(!QFile::exists(descriptifs + QLatin1Char('/') + nom), qPrintable(nom));
        QVERIFY2(corbeille.contains(nom), qPrintable(nom));
        QVERIFY(
            QFile::exists(descriptifs + QLatin1Char('/') + garde->giteID() + QLatin1Char('.') + QLatin1String(ext)));
    }
    QCOMPARE(b.page->selectedGiteID(), garde->giteID());
    QCOMPARE(b.page->giteAffiche(), garde);
    QCOMPARE(b.selection->selectedID(), GiteSelection::kTous);
}

// Without an identifier, keys and files end in "default" instead. Deleting such an accommodation
// must clear those as well, or the next one without identifier would inherit its country and
// rates.
void PageTest::suppressionSansIdentifiant()
{
    Banc b;
    Settings* garde = b.gite(QStringLiteral("Gardé"), 0);
    Settings* sans = b.gite(QStringLiteral("Sans"), 1);
    sans->setGiteID(QString());
    QVERIFY(b.page->enregistrer());
    UserDefaults& d = Banc::defaults();
    d.setString(QStringLiteral("pays_default"), QStringLiteral("suisse"));
    d.setDouble(QStringLiteral("tva_rate_default"), 8.1);
    d.setInteger(QStringLiteral("taxe_chambres_default"), 3);
    const QString descriptifs = *etatdescriptiffichiers::dossierDescriptifs();
    ecrire(descriptifs + QStringLiteral("/default.txt"));
    QVERIFY(b.page->supprimerHebergement(sans));
    QVERIFY(!d.contains(QStringLiteral("pays_default")));
    QVERIFY(!d.contains(QStringLiteral("tva_rate_default")));
    QVERIFY(!d.contains(QStringLiteral("taxe_chambres_default")));
    QVERIFY(!QFile::exists(descriptifs + QStringLiteral("/default.txt")));
    QVERIFY(fichiersCorbeille().contains(QStringLiteral("default.txt")));
    QCOMPARE(b.page->selectedGiteID(), garde->giteID());
}

// Three accommodations, because two are deleted in turn. Deleting one outside the active selection
// leaves it alone; deleting the selected one resets it to kTous, both in memory and in the
// defaults, so that a restart does not look for a missing identifier.
void PageTest::suppressionDeLaSelectionActive()
{
    Banc b;
    Settings* un = b.gite(QStringLiteral("Un"), 0);
    Settings* deux = b.gite(QStringLiteral("Deux"), 1);
    Settings* trois = b.gite(QStringLiteral("Trois"), 2);
    QVERIFY(b.page->enregistrer());
    b.selection->setSelectedID(un->giteID());
    QVERIFY(b.page->supprimerHebergement(deux));
    QCOMPARE(b.selection->selectedID(), un->giteID());
    QCOMPARE(Banc::defaults().string(GiteSelection::kCleDefaults), un->giteID());
    b.selection->setSelectedID(trois->giteID());
    QVERIFY(b.page->supprimerHebergement(trois));
    QCOMPARE(b.selection->selectedID(), GiteSelection::kTous);
    QCOMPARE(Banc::defaults().string(GiteSelection::kCleDefaults), GiteSelection::kTous);
}

// Unlike a failed edit, a failed deletion is rolled back: left pending, it would go through with
// the next save without a new confirmation. The defaults and the selection are compared too, since
// they have no rollback and must be touched after the save has succeeded.
void PageTest::echecDeSuppression()
{
    Banc b;
    Settings* un = b.gite(QStringLiteral("Un"), 0);
    Settings* deux = b.gite(QStringLiteral("Deux"), 1);
    QVERIFY(b.page->enregistrer());
    UserDefaults& d = Banc::defaults();
    d.setString(QStringLiteral("pays_") + deux->giteID(), QStringLiteral("belgique"));
    b.selection->setSelectedID(deux->giteID());
    b.page->setSelectedGiteID(deux->giteID());
    // Blocked last, once the set-up has been saved.
    QVERIFY(refuserEcritures(b.storePath(), QStringLiteral("Settings")));
    QVERIFY(!b.page->supprimerHebergement(deux));
    QVERIFY(b.page->message()->startsWith(QStringLiteral("La suppression a échoué : ")));
    QVERIFY(b.page->message()->contains(QStringLiteral("disque plein")));
    // Rolled back, and nothing outside the store touched.
    QVERIFY(deux->context());
    QVERIFY(!b.context().hasChanges());
    QCOMPARE(b.context().count<Settings>(), 2);
    QCOMPARE(d.string(QStringLiteral("pays_") + deux->giteID()), QStringLiteral("belgique"));
    QCOMPARE(b.selection->selectedID(), deux->giteID());
    QCOMPARE(b.page->giteAffiche(), deux);
    Q_UNUSED(un);
}

// A valid file key is a bare UUID, in capitals or small letters, or exactly "default" in small
// letters. Braces, slashes, dots, an empty text or a letter beyond F are refused, because the key
// becomes part of a file name.
void PageTest::cleDeFichier_data()
{
    QTest::addColumn<QString>("cle");
    QTest::addColumn<bool>("valide");
    QTest::newRow("majuscules") << QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E") << true;
    QTest::newRow("minuscules") << QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e") << true;
    QTest::newRow("default") << QStringLiteral("default") << true;
    QTest::newRow("accolades") << QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}") << false;
    QTest::newRow("remontée") << QStringLiteral("../../.config/Tavronik/preferences") << false;
    QTest::newRow("barre") << QStringLiteral("0F8FAD5B-D9CB-469F-A165/70867728950") << false;
    QTest::newRow("vide") << QString() << false;
    QTest::newRow("Default") << QStringLiteral("Default") << false;
    QTest::newRow("caractère non hexadécimal") << QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950G") << false;
}

void PageTest::cleDeFichier()
{
    QFETCH(QString, cle);
    QFETCH(bool, valide);
    QCOMPARE(etatdescriptiffichiers::cleFichierValide(cle), valide);
}

// An identifier that is no valid file key does not stop the deletion, which still returns true; it
// just skips the step on files.
void PageTest::cleRefuseeNeTouchePasAuxFichiers()
{
    Banc b;
    Settings* un = b.gite(QStringLiteral("Un"), 0);
    Settings* mal = b.gite(QStringLiteral("Mal nommé"), 1, QStringLiteral("../T"));
    QVERIFY(b.page->enregistrer());
    Banc::defaults().setString(QStringLiteral("pays_../T"), QStringLiteral("suisse"));
    const QString descriptifs = *etatdescriptiffichiers::dossierDescriptifs();
    // "../T.json" from the Descriptifs folder would be a file beside the store.
    ecrire(descriptifs + QStringLiteral("/../T.json"));
    QVERIFY(b.page->supprimerHebergement(mal));
    QVERIFY(QFile::exists(descriptifs + QStringLiteral("/../T.json")));
    // The keys of the user defaults name no file: they go.
    QVERIFY(!Banc::defaults().contains(QStringLiteral("pays_../T")));
    Q_UNUSED(un);
}

TAVRONIK_TEST_MAIN_GUILESS(PageTest)
#include "tst_page.moc"

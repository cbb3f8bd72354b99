/*
 * Tests the guest directory and the guest form against a store created afresh in each test. The
 * directory side covers section letters, sorting, search, the alphabetical index, the header label
 * and deletion; the form side covers validation, trimming, payment methods and saving. Guests are
 * added to the store's context, stay pending until it is saved, and are read back through it,
 * after a reopen where persistence matters. For the failure cases the store is told to refuse one
 * kind of write, and the tests check that the context is rolled back and an alert recorded.
 */
#include "FixturesSejours.h"
#include "RawSql.h"
#include "RecordingAlertPresenter.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/Client.h"
#include "model/GiteSelection.h"
#include "model/LibelleHebergementActif.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "stays/ClientForm.h"
#include "stays/EtatIndexAlphabetique.h"
#include "stays/IdentiteClient.h"
#include "stays/RepertoireClients.h"

using fixtures::ajouterClient;

namespace {

QStringList cles(const QList<repertoireclients::SectionClients>& sections)
{
    QStringList result;
    for (const repertoireclients::SectionClients& s : sections)
        result.append(s.key);
    return result;
}

// Shows an absent last name as a marker, so that a failed comparison tells a null text from an
// empty one.
QStringList noms(const QList<Client*>& clients)
{
    QStringList result;
    for (const Client* c : clients)
        result.append(c->lastName().isNull() ? QStringLiteral("<absent>") : c->lastName());
    return result;
}

} // namespace

class RepertoireTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sectionLetter_data();
    void sectionLetter();
    void sectionsAscendByCodePointWithOthersLast();
    void guestsOfALetterFollowTheFrenchCollation();
    void equalNamesKeepTheGivenOrder();
    void blankLastNameIsSortedByItself();
    void storeOrderIsByLastName();
    void search_data();
    void search();
    void emptySearchKeepsEveryoneInOrder();
    void indexHitTest();
    void indexSelectsOncePerLetter();
    void deletionMessage();
    void deletionKeepsTheStaysUnlinked();
    void cancelledDeletionDeletesNothing();
    void failedDeletionRollsBackAndAlerts();
    void headerLabel();
    void fullNameAndInitial_data();
    void fullNameAndInitial();
    void stayBadge();
    void formValidity_data();
    void formValidity();
    void newGuestWithFirstNameOnly();
    void savingTrimsNamesPhoneAndEmailOnly();
    void absentPaymentMethodBecomesCarteBancaire();
    void unlistedPaymentMethodIsKept();
    void editingLeavesPaymentDateAndStaysAlone();
    void failedSaveOfNewGuestLeavesNoRecord();
    void failedSaveOfEditRestoresTheGuest();
};

void RepertoireTest::sectionLetter_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("lettre");
    // A last name that is not empty decides the letter, and the first name is then ignored.
    QTest::newRow("last name") << "Jean"
                               << "Dupont"
                               << "D";
    QTest::newRow("lower case") << ""
                                << "dupont"
                                << "D";
    // É is a section of its own, not part of E.
    QTest::newRow("accented capital of its own") << ""
                                                 << "éclair"
                                                 << "É";
    // The letter e followed by a separate accent must land in the same section as a precomposed é,
    // so the text is composed before its first character is taken.
    QTest::newRow("combining accent composes") << "" << QStringLiteral("e\u0301mile") << "É";
    QTest::newRow("leading spaces trimmed") << ""
                                            << "   martin"
                                            << "M";
    QTest::newRow("leading tab and line break") << ""
                                                << "\t\nLéa"
                                                << "L";
    // QString() is a null text and "" an empty one; both make the first name take over, here and
    // in the next row.
    QTest::newRow("no last name: first name") << "zoé" << QString() << "Z";
    QTest::newRow("empty last name: first name") << "Ömer"
                                                 << ""
                                                 << "Ö";
    // Three spaces are not an empty name, so the first name is not consulted. Trimming then leaves
    // nothing, and the guest goes under "#".
    QTest::newRow("blank last name wins over the first name") << "Anne"
                                                              << "   "
                                                              << "#";
    QTest::newRow("neither name") << QString() << QString() << "#";
    QTest::newRow("digit") << ""
                           << "2Pac"
                           << "#";
    QTest::newRow("punctuation") << ""
                                 << "-Dupont"
                                 << "#";
    // A character outside the letters goes under "#", even one made of two UTF-16 units.
    QTest::newRow("emoji") << "" << QStringLiteral("\U0001F600 Joie") << "#";
    // Upper-casing can lengthen the text, so a section key is a string and may hold more than one
    // character.
    QTest::newRow("two-letter capital") << ""
                                        << "ßtraße"
                                        << "SS";
    QTest::newRow("greek") << ""
                           << "ωmega"
                           << "Ω";
    QTest::newRow("han") << ""
                         << "王"
                         << "王";
    // U+10428 takes two UTF-16 units. The whole code point must be read and upper-cased, to
    // U+10400; a single QChar would be half of a pair.
    QTest::newRow("letter beyond the BMP") << "" << QStringLiteral("\U00010428x") << QStringLiteral("\U00010400");
}

void RepertoireTest::sectionLetter()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(QString, lettre);
    TestStore store;
    Client* c = ajouterClient(store, prenom, nom);
    QCOMPARE(repertoireclients::lettreSection(*c), lettre);
}

void RepertoireTest::sectionsAscendByCodePointWithOthersLast()
{
    TestStore store;
    // Given out of order on purpose, with one guest for "#" first. By code point "#" comes before
    // "A", so its place at the end needs a rule of its own.
    const QList<Client*> clients = {
        ajouterClient(store, "", "2Pac"),
        ajouterClient(store, "", "Zola"),
        ajouterClient(store, "", "Émile"),
        ajouterClient(store, "", "abel"),
        ajouterClient(store, "", "Ørsted"),
        ajouterClient(store, "", "Éric"),
        ajouterClient(store, "", "Bernard"),
        ajouterClient(store, "", QStringLiteral("\U00010428x")),
        ajouterClient(store, "", QStringLiteral("\uFB00x")),
    };
    const QList<repertoireclients::SectionClients> sections = repertoireclients::sectionsClients(clients);
    // "ﬀ" upper-cases to "FF"; the Deseret letter (above U+FFFF) comes after
    // every letter of the BMP, although UTF-16 would put it before "Ø".
    QCOMPARE(cles(sections), (QStringList{"A", "B", "FF", "Z", "É", "Ø", QStringLiteral("\U00010400"), "#"}));
    // Both guests share the fifth section; within it the order is that of the names, "m" before
    // "r".
    QCOMPARE(noms(sections[4].clients), (QStringList{"Émile", "Éric"}));
}

void RepertoireTest::guestsOfALetterFollowTheFrenchCollation()
{
    TestStore store;
    const QList<Client*> clients = {ajouterClient(store, "", "Lévy"), ajouterClient(store, "", "Lemoine"),
                                    ajouterClient(store, "", "leblanc"), ajouterClient(store, "", "Lefèvre"),
                                    ajouterClient(store, "", "Leduc")};
    const QList<repertoireclients::SectionClients> sections = repertoireclients::sectionsClients(clients);
    QCOMPARE(sections.size(), 1);
    // Case and accents do not decide while the base letters differ: b, d, f, m and v settle the
    // order, and "leblanc" comes first despite its small letter.
    QCOMPARE(noms(sections[0].clients), (QStringList{"leblanc", "Leduc", "Lefèvre", "Lemoine", "Lévy"}));
    // Accents count: "e" before "é" before "f".
    QVERIFY(repertoireclients::ordreNomClient(*ajouterClient(store, "", "Leve"), *ajouterClient(store, "", "Lévé")));
    QVERIFY(repertoireclients::ordreNomClient(*ajouterClient(store, "", "Lévé"), *ajouterClient(store, "", "Levf")));
}

void RepertoireTest::equalNamesKeepTheGivenOrder()
{
    TestStore store;
    Client* haut = ajouterClient(store, "Bruno", "MARTIN");
    Client* bas = ajouterClient(store, "Alice", "martin");
    // Neither comes before the other, so the sort sees two equal names; the first names Bruno and
    // Alice are no tie-breaker.
    QVERIFY(!repertoireclients::ordreNomClient(*haut, *bas));
    QVERIFY(!repertoireclients::ordreNomClient(*bas, *haut));
    // Equal guests keep the order they came in, which only a stable sort ensures. Both input
    // orders are tried, so that a lucky result cannot pass.
    QCOMPARE(repertoireclients::sectionsClients({haut, bas}).first().clients, (QList<Client*>{haut, bas}));
    QCOMPARE(repertoireclients::sectionsClients({bas, haut}).first().clients, (QList<Client*>{bas, haut}));
}

void RepertoireTest::blankLastNameIsSortedByItself()
{
    TestStore store;
    Client* blanc = ajouterClient(store, "Zoé", "  ");
    Client* chiffre = ajouterClient(store, "Anne", "1er");
    // The sort key keeps its spaces, unlike the section letter, which is taken from the trimmed
    // name.
    QCOMPARE(repertoireclients::nomTri(*blanc), QStringLiteral("  "));
    const QList<repertoireclients::SectionClients> sections = repertoireclients::sectionsClients({chiffre, blanc});
    QCOMPARE(cles(sections), QStringList{"#"});
    // Spaces sort before digits, whatever the first name.
    QCOMPARE(sections[0].clients, (QList<Client*>{blanc, chiffre}));
}

void RepertoireTest::storeOrderIsByLastName()
{
    TestStore store;
    ajouterClient(store, "", "Martin");
    ajouterClient(store, "Zed", QString());
    ajouterClient(store, "", "Bernard");
    // An absent last name comes first, and "Zed" is not used in its place. The guests have not
    // been saved at this point, so the listing has to include pending records too.
    QCOMPARE(noms(repertoireclients::tousLesClients(store.context())), (QStringList{"<absent>", "Bernard", "Martin"}));
}

void RepertoireTest::search_data()
{
    QTest::addColumn<QString>("recherche");
    QTest::addColumn<QStringList>("trouves");
    // Case is ignored in both directions: capitals find small letters here, and "jean" finds
    // "Jean" in the next row.
    QTest::newRow("capitals find lower case") << "DUP" << QStringList{"Dupont"};
    QTest::newRow("first name") << "jean" << QStringList{"Dupont"};
    QTest::newRow("e-mail") << "@" << QStringList{"Dupont", "Élan"};
    QTest::newRow("phone") << "06 12" << QStringList{"Martin"};
    // Dupont matches through "Jean" and the e-mail. Élan has only accented letters and Martin has
    // no e at all, so a plain e finds one guest.
    QTest::newRow("accents count") << "e" << QStringList{"Dupont"};
    QTest::newRow("accented finds accented") << "É" << QStringList{"Élan"};
    // Only Martin's phone number contains a space. The search text is used as typed, even when it
    // is blank but not empty.
    QTest::newRow("a single space") << " " << QStringList{"Martin"};
    // Each field is searched separately. "Jean" and "Dupont" joined by a space would contain this
    // text, but no single field does.
    QTest::newRow("not trimmed") << "jean " << QStringList{};
    QTest::newRow("nobody") << "zzz" << QStringList{};
}

void RepertoireTest::search()
{
    QFETCH(QString, recherche);
    QFETCH(QStringList, trouves);
    TestStore store;
    const QList<Client*> clients = {
        ajouterClient(store, "Jean", "Dupont", "jean@exemple.fr", "0102030405"),
        // Its four fields hold "é" and never "e".
        ajouterClient(store, "Ély", "Élan", "élan@élysé.fr"),
        ajouterClient(store, QString(), "Martin", QString(), "06 12 34"),
    };
    QCOMPARE(noms(repertoireclients::clientsFiltres(clients, recherche)), trouves);
}

void RepertoireTest::emptySearchKeepsEveryoneInOrder()
{
    TestStore store;
    const QList<Client*> clients = {ajouterClient(store, "", "Zola"), ajouterClient(store, "", "Abel")};
    // A null and an empty search both mean no filter, and the given order survives: Zola stays
    // before Abel.
    QCOMPARE(repertoireclients::clientsFiltres(clients, QString()), clients);
    QCOMPARE(repertoireclients::clientsFiltres(clients, QStringLiteral("")), clients);
    QVERIFY(repertoireclients::correspondRecherche(*clients[0], QString()));
}

void RepertoireTest::indexHitTest()
{
    EtatIndexAlphabetique index;
    index.setLetters({"A", "B", "C", "D", "E"});
    // Each letter is 16 high, so the five cover 0 to 80, and 20 / 16 = 1.25 truncates to index 1.
    QCOMPARE(index.position(20), std::optional<int>(1));
    QCOMPARE(index.position(0), std::optional<int>(0));
    QCOMPARE(index.position(15.9), std::optional<int>(0));
    // The boundary belongs to the letter below it: 15.9 is still index 0, and 16 is index 1.
    QCOMPARE(index.position(16), std::optional<int>(1));
    QCOMPARE(index.position(79.9), std::optional<int>(4));
    // 90 / 16 truncates to 5, one past the last letter, so there is no position rather than the
    // nearest one.
    QCOMPARE(index.position(90), std::nullopt);
    // Truncation toward zero: just above the top edge is still the first letter.
    QCOMPARE(index.position(-10), std::optional<int>(0));
    // A full letter height above the edge gives −1, which is outside; −10 / 16 still truncated to
    // 0.
    QCOMPARE(index.position(-16), std::nullopt);
}

void RepertoireTest::indexSelectsOncePerLetter()
{
    EtatIndexAlphabetique index;
    index.setLetters({"A", "B", "C", "D", "E"});
    // A movement returns a letter only when it differs from the one held, so that dragging within
    // a letter does not select it again and again.
    QCOMPARE(index.deplacement(20), std::optional<QString>("B"));
    QCOMPARE(index.pressedLetter(), std::optional<QString>("B"));
    QCOMPARE(index.deplacement(25), std::nullopt);
    QCOMPARE(index.deplacement(31), std::nullopt);
    // Leaving the strip returns nothing but keeps B pressed, so coming back onto B would not count
    // as a new letter.
    QCOMPARE(index.deplacement(90), std::nullopt);
    QCOMPARE(index.pressedLetter(), std::optional<QString>("B"));
    QCOMPARE(index.deplacement(40), std::optional<QString>("C"));
    QCOMPARE(index.deplacement(20), std::optional<QString>("B"));
    // Ending the gesture forgets the pressed letter. Without that, a second press on B would be
    // taken for the same one and select nothing.
    index.fin();
    QCOMPARE(index.pressedLetter(), std::nullopt);
    // After the release the same letter is selected again.
    QCOMPARE(index.deplacement(20), std::optional<QString>("B"));
}

void RepertoireTest::deletionMessage()
{
    TestStore store;
    Client* c = ajouterClient(store, "Jean", "Dupont");
    QCOMPARE(repertoireclients::messageSuppression(c), QStringLiteral("Cette action est irréversible."));
    // A null guest is accepted and gives the short message, the same as a guest without stays.
    QCOMPARE(repertoireclients::messageSuppression(nullptr), QStringLiteral("Cette action est irréversible."));
    // Three one-night stays, starting on 1, 2 and 3 March. The count in the message comes from the
    // guest's linked stays, which are seen before any save.
    for (int i = 0; i < 3; ++i)
        store.addStay(QStringLiteral("G"), QDate(2025, 3, 1 + i), QDate(2025, 3, 2 + i))->setClient(c);
    QCOMPARE(repertoireclients::messageSuppression(c),
             QStringLiteral("Cette action est irréversible. Les 3 réservation(s) de ce client sont conservées, mais ne "
                            "seront plus rattachées à une fiche client."));
}

void RepertoireTest::deletionKeepsTheStaysUnlinked()
{
    TestStore store;
    // The presenter is not passed to any call. It receives the alerts by existing while the test
    // runs, so it has to be created before the deletion is requested.
    RecordingAlertPresenter alertes;
    Client* c = ajouterClient(store, "Jean", "Dupont");
    Client* autre = ajouterClient(store, "Anne", "Martin");
    QList<Reservation*> sejours;
    for (int i = 0; i < 3; ++i) {
        Reservation* r = store.addStay(QStringLiteral("G"), QDate(2025, 3, 1 + i), QDate(2025, 3, 2 + i));
        // The stay holds the guest's name as its own text, which is why the name can outlive the
        // guest's record.
        r->setGuestName(QStringLiteral("Jean Dupont"));
        r->setClient(c);
        sejours.append(r);
    }
    QVERIFY(store.context().save());

    // The scripted answer is the index of the button to press: 1 is "Supprimer" in the button
    // order checked below.
    alertes.choices = {1};
    QVERIFY(repertoireclients::demanderSuppression(store.context(), *c));
    QCOMPARE(alertes.alertsShown.size(), 1);
    const AlertRequest& demande = alertes.alertsShown.first();
    QCOMPARE(demande.title, QStringLiteral("Supprimer ce client ?"));
    QVERIFY(demande.text.contains(QStringLiteral("Les 3 réservation(s)")));
    QCOMPARE(demande.buttons.size(), 2);
    QCOMPARE(demande.buttons[0].title, QStringLiteral("Annuler"));
    QCOMPARE(demande.buttons[0].role, AlertRequest::Role::Cancel);
    QCOMPARE(demande.buttons[1].title, QStringLiteral("Supprimer"));
    QCOMPARE(demande.buttons[1].role, AlertRequest::Role::Destructive);

    // The store is opened again to check what was really written. The context and the records are
    // fetched anew afterwards, and the earlier pointers are no longer used.
    store.reopen();
    ObjectContext& ctx = store.context();
    QCOMPARE(ctx.count<Client>(), 1);
    Q_UNUSED(autre);
    const QList<Reservation*> restants = ctx.fetch<Reservation>();
    QCOMPARE(restants.size(), 3);
    for (const Reservation* r : restants) {
        // The link to the guest is cleared, whereas the stay and its name remain.
        QVERIFY(!r->client());
        QCOMPARE(r->guestName(), QStringLiteral("Jean Dupont"));
    }
}

void RepertoireTest::cancelledDeletionDeletesNothing()
{
    TestStore store;
    RecordingAlertPresenter alertes;
    Client* c = ajouterClient(store, "Jean", "Dupont");
    QVERIFY(store.context().save());
    // 0 is the index of "Annuler".
    alertes.choices = {0};
    QVERIFY(!repertoireclients::demanderSuppression(store.context(), *c));
    // Dismissed without a choice: nothing either.
    alertes.choices = {-1};
    QVERIFY(!repertoireclients::demanderSuppression(store.context(), *c));
    QCOMPARE(store.context().count<Client>(), 1);
    // A refusal must leave nothing pending either, or the next save could carry the deletion out.
    QVERIFY(!store.context().hasChanges());
}

void RepertoireTest::failedDeletionRollsBackAndAlerts()
{
    TestStore store;
    RecordingAlertPresenter alertes;
    Client* c = ajouterClient(store, "Jean", "Dupont");
    QVERIFY(store.context().save());
    // The refusal is set up after the save and concerns deletions only, so the guest is already
    // stored when the deletion fails.
    testsupport::refuserEcriture(store.path(), QStringLiteral("DELETE ON Client"));
    // An unsaved change elsewhere goes with the rollback.
    Client* brouillon = ajouterClient(store, "Anne", "Brouillon");
    Q_UNUSED(brouillon);
    // This call deletes without asking first, so the single alert recorded is the one about the
    // failure.
    QVERIFY(!repertoireclients::supprimerClient(store.context(), *c));
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown[0].title, QStringLiteral("Suppression impossible"));
    QVERIFY(alertes.alertsShown[0].text.contains(QStringLiteral("disque plein")));
    // The rollback brings back the same object, so the pointer c is still good, and it removes the
    // draft guest that was never saved.
    QCOMPARE(store.context().fetch<Client>(), QList<Client*>{c});
    QVERIFY(!store.context().hasChanges());
}

void RepertoireTest::headerLabel()
{
    TestStore store;
    QList<Settings*> gites = {store.addGite(QStringLiteral("Le Gîte du Lac"))};
    const QString tous = QStringLiteral("TOUS LES HÉBERGEMENTS");
    // With a single lodging its name stands in for "all", in capitals, although the selection is
    // the one for all lodgings.
    QCOMPARE(libellehebergementactif::libelleHebergementActif(gites, GiteSelection::kTous),
             QStringLiteral("LE GÎTE DU LAC"));
    QCOMPARE(libellehebergementactif::libelleHebergementActif({}, GiteSelection::kTous), tous);
    gites.append(store.addGite(QStringLiteral(" Le Studio "), 1));
    QCOMPARE(libellehebergementactif::libelleHebergementActif(gites, GiteSelection::kTous), tous);
    // Neither trimmed nor replaced.
    QCOMPARE(libellehebergementactif::libelleHebergementActif(gites, gites[1]->giteID()),
             QStringLiteral(" LE STUDIO "));
    // An identifier that matches no lodging falls back to the label for all of them, as after a
    // lodging has been removed.
    QCOMPARE(libellehebergementactif::libelleHebergementActif(gites, QStringLiteral("inconnu")), tous);
    gites[1]->setGiteName(QStringLiteral(""));
    // An empty name is shown as it is, while the null name set next gives the general label: only
    // an absent name is replaced.
    QCOMPARE(libellehebergementactif::libelleHebergementActif(gites, gites[1]->giteID()), QString());
    gites[1]->setGiteName(QString());
    QCOMPARE(libellehebergementactif::libelleHebergementActif(gites, gites[1]->giteID()), tous);
    // A record without identifier never matches.
    gites[0]->setGiteID(QString());
    // The lodging and the selection both have a null identifier here, and equality alone would
    // match them.
    QCOMPARE(libellehebergementactif::libelleHebergementActif(gites, QString()), tous);
}

void RepertoireTest::fullNameAndInitial_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("complet");
    QTest::addColumn<QString>("affiche");
    QTest::addColumn<QString>("initiale");
    QTest::newRow("both") << "jean"
                          << "Dupont"
                          << "jean Dupont"
                          << "jean Dupont"
                          << "J";
    // The separating space appears only when both names are present, so one name alone has no
    // space around it.
    QTest::newRow("last name only") << QString() << "dupont"
                                    << "dupont"
                                    << "dupont"
                                    << "D";
    QTest::newRow("empty first name") << ""
                                      << "Martin"
                                      << "Martin"
                                      << "Martin"
                                      << "M";
    QTest::newRow("first name only") << "élodie"
                                     << ""
                                     << "élodie"
                                     << "élodie"
                                     << "É";
    // The display name gets a fallback text, but the full name and the initial stay empty; the
    // initial is not taken from the fallback.
    QTest::newRow("neither") << QString() << ""
                             << ""
                             << "Client sans nom"
                             << "";
    // Nothing is trimmed here, so the initial of " Anne" is a space.
    QTest::newRow("untrimmed") << " Anne"
                               << "Lee "
                               << " Anne Lee "
                               << " Anne Lee "
                               << " ";
    // The initial is one character as a reader sees it, possibly several code points: E keeps its
    // separate accent. The section letter differs, as it is composed into É.
    QTest::newRow("combining accent is one character")
        << QStringLiteral("e\u0301va") << "" << QStringLiteral("e\u0301va") << QStringLiteral("e\u0301va")
        << QStringLiteral("E\u0301");
}

void RepertoireTest::fullNameAndInitial()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(QString, complet);
    QFETCH(QString, affiche);
    QFETCH(QString, initiale);
    TestStore store;
    Client* c = ajouterClient(store, prenom, nom);
    QCOMPARE(identiteclient::nomComplet(*c), complet);
    QCOMPARE(identiteclient::nomAffiche(*c), affiche);
    QCOMPARE(identiteclient::initialeClient(*c), initiale);
}

void RepertoireTest::stayBadge()
{
    TestStore store;
    Client* c = ajouterClient(store, "Jean", "Dupont");
    // The count follows the link set on the stay's side, at once and without a save.
    QCOMPARE(identiteclient::nombreReservations(*c), 0);
    store.addStay(QStringLiteral("G"), QDate(2025, 3, 1), QDate(2025, 3, 3))->setClient(c);
    QCOMPARE(identiteclient::nombreReservations(*c), 1);
    QCOMPARE(identiteclient::texteBadge(1), QStringLiteral("1 rés."));
}

void RepertoireTest::formValidity_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("valide");
    QTest::newRow("first name") << "Jean"
                                << "" << true;
    QTest::newRow("last name") << ""
                               << "Dupont" << true;
    // Whitespace counts as no name, so one of the two names must have something left once trimmed.
    QTest::newRow("spaces only") << "   "
                                 << " \t" << false;
    QTest::newRow("line breaks only") << "\n"
                                      << "\r\n"
                                      << false;
    QTest::newRow("nothing") << ""
                             << "" << false;
}

void RepertoireTest::formValidity()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(bool, valide);
    TestStore store;
    ClientForm form;
    form.firstName = prenom;
    form.lastName = nom;
    QCOMPARE(form.formulaireValide(), valide);
    // Saving applies the same check itself: an invalid form returns false and creates no record.
    QCOMPARE(form.enregistrerClient(store.context()), valide);
    QCOMPARE(store.context().count<Client>(), valide ? 1 : 0);
}

void RepertoireTest::newGuestWithFirstNameOnly()
{
    TestStore store;
    ClientForm form;
    QCOMPARE(form.titre(), QStringLiteral("Nouveau client"));
    // A new form already proposes a payment method, before anything is loaded.
    QCOMPARE(form.paymentMethod, QStringLiteral("Carte bancaire"));
    // With no guest to load, this must leave the proposed payment method in place, since it is the
    // one stored in the end.
    form.chargerClient();
    form.firstName = QStringLiteral("Jean");
    QVERIFY(form.enregistrerClient(store.context()));
    store.reopen();
    const QList<Client*> clients = store.context().fetch<Client>();
    QCOMPARE(clients.size(), 1);
    const Client* c = clients.first();
    QCOMPARE(c->firstName(), QStringLiteral("Jean"));
    // Blank fields are stored as empty texts, not as absent values.
    QVERIFY(!c->lastName().isNull() && c->lastName().isEmpty());
    QVERIFY(!c->phone().isNull() && !c->email().isNull() && !c->address().isNull() && !c->notes().isNull());
    QCOMPARE(c->paymentMethod(), QStringLiteral("Carte bancaire"));
}

void RepertoireTest::savingTrimsNamesPhoneAndEmailOnly()
{
    TestStore store;
    ClientForm form;
    form.firstName = QStringLiteral("  Jean\n");
    form.lastName = QStringLiteral("\tDupont ");
    form.phone = QStringLiteral(" 06 12 ");
    form.email = QStringLiteral(" jean@exemple.fr\n");
    // Address and notes are free text whose line breaks and indentation may matter, so they are
    // stored exactly as typed.
    form.address = QStringLiteral(" 1 rue du Lac \n");
    form.notes = QStringLiteral("\n Arrive tard \n");
    QVERIFY(form.enregistrerClient(store.context()));
    const Client* c = store.context().fetch<Client>().first();
    QCOMPARE(c->firstName(), QStringLiteral("Jean"));
    QCOMPARE(c->lastName(), QStringLiteral("Dupont"));
    QCOMPARE(c->phone(), QStringLiteral("06 12"));
    QCOMPARE(c->email(), QStringLiteral("jean@exemple.fr"));
    QCOMPARE(c->address(), QStringLiteral(" 1 rue du Lac \n"));
    QCOMPARE(c->notes(), QStringLiteral("\n Arrive tard \n"));
}

void RepertoireTest::absentPaymentMethodBecomesCarteBancaire()
{
    TestStore store;
    Client* c = ajouterClient(store, "Jean", "Dupont");
    QVERIFY(store.context().save());
    ClientForm form(c);
    QCOMPARE(form.titre(), QStringLiteral("Modifier le client"));
    form.chargerClient();
    // The guest has no payment method, so the form loads the default one. Saving then writes it to
    // the record, even if the user has changed nothing.
    QCOMPARE(form.paymentMethod, QStringLiteral("Carte bancaire"));
    QCOMPARE(form.optionsAffichees(), ClientForm::paymentOptions());
    QCOMPARE(form.address, QStringLiteral(""));
    QVERIFY(form.enregistrerClient(store.context()));
    QCOMPARE(c->paymentMethod(), QStringLiteral("Carte bancaire"));
}

void RepertoireTest::unlistedPaymentMethodIsKept()
{
    TestStore store;
    Client* c = ajouterClient(store, "Jean", "Dupont");
    c->setPaymentMethod(QStringLiteral("PayPal"));
    QVERIFY(store.context().save());
    ClientForm form(c);
    form.chargerClient();
    QCOMPARE(ClientForm::paymentOptions(), (QStringList{"Carte bancaire", "Virement", "Chèque", "Espèces", "Autre"}));
    // A stored method outside the fixed list is added at the end, so that it can be displayed and
    // survives the save when another field is edited.
    QCOMPARE(form.optionsAffichees(), ClientForm::paymentOptions() + QStringList{"PayPal"});
    form.lastName = QStringLiteral("Durand");
    QVERIFY(form.enregistrerClient(store.context()));
    QCOMPARE(c->paymentMethod(), QStringLiteral("PayPal"));
    form.paymentMethod = QStringLiteral("Virement");
    // The extra option depends on the form's current choice, not on the record: once a listed
    // method is chosen, it is gone from the options.
    QCOMPARE(form.optionsAffichees(), ClientForm::paymentOptions());
    QVERIFY(form.enregistrerClient(store.context()));
    QCOMPARE(c->paymentMethod(), QStringLiteral("Virement"));
}

void RepertoireTest::editingLeavesPaymentDateAndStaysAlone()
{
    TestStore store;
    Client* c = ajouterClient(store, "Jean", "Dupont");
    const QDateTime paye(QDate(2025, 2, 1), QTime(10, 0));
    c->setDateReglement(paye);
    Reservation* r = store.addStay(QStringLiteral("G"), QDate(2025, 3, 1), QDate(2025, 3, 3));
    r->setClient(c);
    QVERIFY(store.context().save());
    ClientForm form(c);
    form.chargerClient();
    form.firstName = QStringLiteral("Jeanne");
    QVERIFY(form.enregistrerClient(store.context()));
    // The form has no field for the payment date. Saving must write into the existing record
    // without replacing it, or the date and the linked stays would be lost.
    QCOMPARE(c->dateReglement(), paye);
    QCOMPARE(c->reservations(), QList<Reservation*>{r});
    QCOMPARE(c->firstName(), QStringLiteral("Jeanne"));
}

void RepertoireTest::failedSaveOfNewGuestLeavesNoRecord()
{
    TestStore store;
    RecordingAlertPresenter alertes;
    // Refuses insertions, the write that a new guest causes; the edit test further down refuses
    // updates instead.
    testsupport::refuserEcriture(store.path(), QStringLiteral("INSERT ON Client"));
    ClientForm form;
    form.firstName = QStringLiteral("Jean");
    QVERIFY(!form.enregistrerClient(store.context()));
    // The guest created for the save is removed again. Left pending, it would be inserted by the
    // next successful save.
    QCOMPARE(store.context().count<Client>(), 0);
    QVERIFY(!store.context().hasChanges());
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown[0].title, QStringLiteral("Enregistrement impossible"));
    QVERIFY(alertes.alertsShown[0].text.contains(QStringLiteral("disque plein")));
    QCOMPARE(alertes.alertsShown[0].buttons.size(), 1);
    // The typed text stays in the form, which is still attached to no guest, so the user can try
    // again and it will count as a new guest.
    QCOMPARE(form.firstName, QStringLiteral("Jean"));
    QVERIFY(!form.client());
}

void RepertoireTest::failedSaveOfEditRestoresTheGuest()
{
    TestStore store;
    RecordingAlertPresenter alertes;
    Client* c = ajouterClient(store, "Jean", "Dupont");
    // This save is an insertion, made before updates are refused. It also gives the rollback a
    // stored state to return to.
    QVERIFY(store.context().save());
    testsupport::refuserEcriture(store.path(), QStringLiteral("UPDATE ON Client"));
    ClientForm form(c);
    form.chargerClient();
    form.lastName = QStringLiteral("Durand");
    QVERIFY(!form.enregistrerClient(store.context()));
    // The failed save had already changed the guest to "Durand"; the rollback restores the stored
    // name, while the form keeps what was typed.
    QCOMPARE(c->lastName(), QStringLiteral("Dupont"));
    QCOMPARE(form.lastName, QStringLiteral("Durand"));
    QCOMPARE(alertes.alertsShown.size(), 1);
}

// Nothing here shows a widget, so the tests run without a graphical application.
TAVRONIK_TEST_MAIN_GUILESS(RepertoireTest)
#include "tst_repertoire.moc"

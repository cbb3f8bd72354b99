/*
 * Runs the steps of saving a stay against a test store, with a presenter that records the alerts
 * and answers them. After the question about overlapping dates, a save goes through sejourAEcrire
 * for the stay, lierClient for its guest and ecrire for the write, in that order. The Voyageur
 * carries the guest's details and the chosen Client from one step to the next and from one save to
 * the next. The tests check the store, that shared choice and the alerts, including after a write
 * that the store refuses.
 */
#include "RawSql.h"
#include "RecordingAlertPresenter.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "stays/form/SauvegardeSejour.h"

// The steps of a save that reach the store and the owner, each on its own.
class SauvegardeSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overlapQuestion_data();
    void overlapQuestion();
    void stayToWrite();
    void guestOfTheAddressIsChosen();
    void guestMadeOnceAcrossSaves();
    void guestOfAFailedWriteIsNotKept();
};

void SauvegardeSejourTest::overlapQuestion_data()
{
    QTest::addColumn<bool>("conflit");
    QTest::addColumn<bool>("avecGite");
    // Index of the button the presenter answers with: 1 is "Enregistrer quand même", 0 the button
    // that goes back to the dates.
    QTest::addColumn<int>("choix");
    QTest::addColumn<bool>("confirme");

    // The answer 0 would stop the save, yet it goes on: without an overlap the question is not
    // asked.
    QTest::newRow("no overlap") << false << true << 0 << true;
    QTest::newRow("dates changed") << true << true << 0 << false;
    QTest::newRow("saved anyway") << true << true << 1 << true;
    // With no accommodation to name, the alert must say « cet hébergement » instead.
    QTest::newRow("no accommodation, saved anyway") << true << false << 1 << true;
}

void SauvegardeSejourTest::overlapQuestion()
{
    QFETCH(bool, conflit);
    QFETCH(bool, avecGite);
    QFETCH(int, choix);
    QFETCH(bool, confirme);
    TestStore store;
    RecordingAlertPresenter alertes;
    alertes.choices = {choix};
    Settings* gite = store.addGite(QStringLiteral("Les Tilleuls"));
    QList<Reservation*> conflits;
    if (conflit) {
        Reservation* autre = store.addStay(gite->giteID(), QDate(2026, 5, 1), QDate(2026, 5, 8));
        autre->setGuestName(QStringLiteral("Paul Durand"));
        conflits.append(autre);
    }
    const SauvegardeSejour sauvegarde(store.context());
    QCOMPARE(sauvegarde.confirmerChevauchement(conflits, avecGite ? gite : nullptr), confirme);
    QCOMPARE(alertes.alertsShown.size(), conflit ? 1 : 0);
    // No alert was recorded in this case, so first() below would have nothing to return.
    if (!conflit)
        return;
    const AlertRequest& a = alertes.alertsShown.first();
    QCOMPARE(a.title, QStringLiteral("Ces dates sont déjà réservées"));
    QVERIFY(a.text.startsWith(avecGite ? QStringLiteral("« Les Tilleuls » est déjà occupé")
                                       : QStringLiteral("« cet hébergement » est déjà occupé")));
    QVERIFY(a.text.contains(QStringLiteral("Paul Durand")));
    QCOMPARE(a.buttons.size(), 2);
    QCOMPARE(a.buttons[1].title, QStringLiteral("Enregistrer quand même"));
}

void SauvegardeSejourTest::stayToWrite()
{
    TestStore store;
    RecordingAlertPresenter alertes;
    const SauvegardeSejour sauvegarde(store.context());
    // A null stay asks for a new one. It is inserted in the context at once, which is why the
    // count is already 1 before the save.
    Reservation* nouveau = sauvegarde.sejourAEcrire(nullptr);
    QVERIFY(nouveau);
    QCOMPARE(store.context().count<Reservation>(), 1);
    QCOMPARE(sauvegarde.sejourAEcrire(nouveau), nouveau);
    QVERIFY(store.context().save());

    // Deleted from another page meanwhile: refused, nothing made in its place.
    store.context().deleteObject(nouveau);
    QVERIFY(store.context().save());
    // The form may still hold a stay that is gone. The answer is null with an alert, and the count
    // of 0 shows that no new stay replaces it.
    QCOMPARE(sauvegarde.sejourAEcrire(nouveau), nullptr);
    QCOMPARE(store.context().count<Reservation>(), 0);
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().title, QStringLiteral("Enregistrement impossible"));
    QCOMPARE(alertes.alertsShown.first().text, QStringLiteral("Cette réservation a été supprimée entre-temps."));
}

void SauvegardeSejourTest::guestOfTheAddressIsChosen()
{
    TestStore store;
    RecordingAlertPresenter alertes;
    Client* connu = store.context().insert<Client>();
    connu->setEmail(QStringLiteral("anne@exemple.fr"));
    // Saved and then deleted, to play a guest picked in the form and removed before the save.
    Client* supprime = store.context().insert<Client>();
    QVERIFY(store.context().save());
    store.context().deleteObject(supprime);
    QVERIFY(store.context().save());

    SauvegardeSejour sauvegarde(store.context());
    clientsejour::Voyageur v;
    v.selectedClient = supprime; // deleted from the directory meanwhile
    v.guestName = QStringLiteral("Anne Martin");
    // The stored address is in lower case without spaces: the search must ignore both differences.
    v.email = QStringLiteral(" ANNE@exemple.fr ");
    v.adresseClient = QStringLiteral("  3 rue des Lilas  ");
    Reservation* sejour = sauvegarde.sejourAEcrire(nullptr);
    // True reports that the choice in v was changed. It is false when the choice already holds, as
    // in the second call below, and when a guest is created, as in the next test.
    QVERIFY(sauvegarde.lierClient(v, *sejour));
    QCOMPARE(v.selectedClient, connu);
    QCOMPARE(sejour->client(), connu);
    // The postal address typed for the stay is copied to the guest found, without its outer
    // spaces.
    QCOMPARE(connu->address(), QStringLiteral("3 rue des Lilas"));
    QVERIFY(sauvegarde.ecrire(v));
    // Chosen now: the next save links it again without looking it up.
    QVERIFY(!sauvegarde.lierClient(v, *sejour));
    // Only connu is left: the deleted guest did not come back and no new one was made beside it.
    QCOMPARE(store.context().count<Client>(), 1);
    QVERIFY(alertes.alertsShown.isEmpty());
}

void SauvegardeSejourTest::guestMadeOnceAcrossSaves()
{
    TestStore store;
    RecordingAlertPresenter alertes;
    SauvegardeSejour sauvegarde(store.context());
    clientsejour::Voyageur v;
    v.guestName = QStringLiteral("Jean Dupont");
    Reservation* sejour = sauvegarde.sejourAEcrire(nullptr);
    QVERIFY(!sauvegarde.lierClient(v, *sejour));
    QVERIFY(sauvegarde.ecrire(v));
    Client* cree = sejour->client();
    QVERIFY(cree);
    // A guest made by the save is linked to the stay but does not become a choice from the
    // directory, so selectedClient stays null. The next save has to recognise that guest by other
    // means.
    QVERIFY(!v.selectedClient);

    // Correcting the name must rename the guest already made: Dupont becomes Dupond and the count
    // stays at 1, where a second creation would give 2.
    v.guestName = QStringLiteral("Jean Dupond");
    QVERIFY(!sauvegarde.lierClient(v, *sejour));
    QVERIFY(sauvegarde.ecrire(v));
    QCOMPARE(store.context().count<Client>(), 1);
    QCOMPARE(sejour->client(), cree);
    QCOMPARE(cree->lastName(), QStringLiteral("Dupond"));
}

void SauvegardeSejourTest::guestOfAFailedWriteIsNotKept()
{
    TestStore store;
    RecordingAlertPresenter alertes;
    SauvegardeSejour sauvegarde(store.context());
    clientsejour::Voyageur v;
    v.guestName = QStringLiteral("Jean Dupont");
    // Puts a trigger in the store that refuses inserts in Client, so that the failure comes from
    // the write itself. The trigger's name is built from this text, with underscores for the
    // spaces, and the DROP below relies on it.
    testsupport::refuserEcriture(store.path(), QStringLiteral("INSERT ON Client"));
    Reservation* sejour = sauvegarde.sejourAEcrire(nullptr);
    sauvegarde.lierClient(v, *sejour);
    QVERIFY(!sauvegarde.ecrire(v));
    // The failed write leaves nothing pending, so the stay inserted for it is gone along with the
    // guest. That is why sejour is asked for again before the second attempt.
    QVERIFY(!store.context().hasChanges());
    QCOMPARE(store.context().count<Client>(), 0);
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown.first().title, QStringLiteral("Enregistrement impossible"));
    QVERIFY(alertes.alertsShown.first().text.contains(QStringLiteral("disque plein")));

    // The guest rolled back is not the one the next save updates: it makes one.
    testsupport::rawSql(store.path(), {QStringLiteral("DROP TRIGGER refuse_INSERT_ON_Client")});
    sejour = sauvegarde.sejourAEcrire(nullptr);
    sauvegarde.lierClient(v, *sejour);
    QVERIFY(sauvegarde.ecrire(v));
    QCOMPARE(store.context().count<Client>(), 1);
    QVERIFY(sejour->client());
    // The guest linked must be one the context holds, not a leftover of the save rolled back.
    QCOMPARE(sejour->client()->context(), &store.context());
}

TAVRONIK_TEST_MAIN_GUILESS(SauvegardeSejourTest)
#include "tst_sauvegardesejour.moc"

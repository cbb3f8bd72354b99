/*
 * Builds a guest's display name, finds a guest by e-mail address, and links a stay to a guest who
 * was either chosen or newly typed. The tests call the clientsejour functions directly on a fresh
 * TestStore, with no form open. The name and search tests compare returned values, while the
 * linking tests check the guest's fields, the stay's link and the number of guests left in the
 * store. That count shows whether a guest was reused or added.
 */
#include "FixturesSejours.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "platform/ObjectContext.h"
#include "stays/form/ClientSejour.h"

using fixtures::ajouterClient;

// The guest of the reservation form: its names, the directory entry found by
// e-mail and the guest a save links the stay to.
class ClientSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init() and cleanup() around each data row too, so defaults written by one row do
    // not reach the next, even if that row fails.
    void init() { testsupport::clearStandardDefaults(); }
    void cleanup() { testsupport::clearStandardDefaults(); }
    void nomComplet_data();
    void nomComplet();
    void texteChoixRepertoire();
    void clientDeLAdresse_data();
    void clientDeLAdresse();
    void lierChoisi_data();
    void lierChoisi();
    void lierNouveau_data();
    void lierNouveau();
};

void ClientSejourTest::nomComplet_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("complet");
    QTest::newRow("both") << QStringLiteral("Anne") << QStringLiteral("Bernard") << QStringLiteral("Anne Bernard");
    QTest::newRow("last name only") << QString() << QStringLiteral("Zola") << QStringLiteral("Zola");
    QTest::newRow("first name only") << QStringLiteral("Jean") << QString() << QStringLiteral("Jean");
    // The parts are joined by one space and not trimmed: " Jean" and "Le Gall " keep their outer
    // spaces. With one part missing, no joining space is added.
    QTest::newRow("spaces kept") << QStringLiteral(" Jean") << QStringLiteral("Le Gall ")
                                 << QStringLiteral(" Jean Le Gall ");
    QTest::newRow("no name") << QString() << QString() << QStringLiteral("");
}

void ClientSejourTest::nomComplet()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    QFETCH(QString, complet);
    TestStore store;
    const Client* c = ajouterClient(store, prenom, nom);
    const QString texte = clientsejour::nomComplet(c);
    QCOMPARE(texte, complet);
    // A guest's name is always a text, empty at worst.
    QVERIFY(!texte.isNull());
    // No guest gives a null text, a guest without a name an empty one. QCOMPARE treats the two as
    // equal, hence the separate isNull() checks.
    QVERIFY(clientsejour::nomComplet(nullptr).isNull());
}

void ClientSejourTest::texteChoixRepertoire()
{
    TestStore store;
    const Client* c = ajouterClient(store, QStringLiteral("Élodie"), QStringLiteral("Martin"));
    QCOMPARE(clientsejour::texteChoixRepertoire(c), QStringLiteral("Élodie Martin"));
    QCOMPARE(clientsejour::texteChoixRepertoire(nullptr), QStringLiteral("— Sélectionner dans le répertoire —"));
    // A nameless guest is still a choice, so the text is empty and the prompt does not come back.
    const Client* sansNom = ajouterClient(store, QString(), QString());
    QCOMPARE(clientsejour::texteChoixRepertoire(sansNom), QStringLiteral(""));
}

void ClientSejourTest::clientDeLAdresse_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<int>("trouve"); // index among the guests below, -1 for none
    QTest::newRow("as stored") << QStringLiteral("anne@exemple.fr") << 0;
    QTest::newRow("letter case ignored") << QStringLiteral("ANNE@Exemple.FR") << 0;
    QTest::newRow("trimmed") << QStringLiteral("  luc@exemple.fr ") << 1;
    QTest::newRow("unknown") << QStringLiteral("paul@exemple.fr") << -1;
    QTest::newRow("empty") << QString() << -1;
    // Once trimmed, this is an empty address. It must not match the third guest, whose address is
    // empty as well.
    QTest::newRow("blank, though a guest has no address") << QStringLiteral("   ") << -1;
}

void ClientSejourTest::clientDeLAdresse()
{
    QFETCH(QString, saisie);
    QFETCH(int, trouve);
    TestStore store;
    // The order matters, as the table refers to these guests by index. Luc is stored with a
    // capital and searched in lower case, so case is ignored on the stored side too. Nothing is
    // saved here, so the search must also find guests that are merely inserted.
    const QList<Client*> clients{
        ajouterClient(store, QStringLiteral("Anne"), QStringLiteral("Bernard"), QStringLiteral("anne@exemple.fr")),
        ajouterClient(store, QStringLiteral("Luc"), QStringLiteral("Petit"), QStringLiteral("Luc@exemple.fr")),
        ajouterClient(store, QStringLiteral("Sans"), QStringLiteral("Adresse")),
    };
    QCOMPARE(clientsejour::clientDeLAdresse(store.context(), saisie), trouve < 0 ? nullptr : clients[trouve]);
}

void ClientSejourTest::lierChoisi_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("apres");
    QTest::newRow("typed") << QString() << QStringLiteral("3 place du Marché") << QStringLiteral("3 place du Marché");
    QTest::newRow("trimmed") << QStringLiteral("ancienne") << QStringLiteral("  12 rue Haute ")
                             << QStringLiteral("12 rue Haute");
    // A blank entry erases the old address and leaves a null text, not an empty one.
    QTest::newRow("blank clears it") << QStringLiteral("ancienne") << QStringLiteral("  ") << QString();
    QTest::newRow("unchanged") << QStringLiteral("12 rue Haute") << QStringLiteral("12 rue Haute")
                               << QStringLiteral("12 rue Haute");
}

void ClientSejourTest::lierChoisi()
{
    QFETCH(QString, avant);
    QFETCH(QString, saisie);
    QFETCH(QString, apres);
    TestStore store;
    Client* c = ajouterClient(store, QStringLiteral("Anne"), QStringLiteral("Bernard"));
    c->setAddress(avant);
    Reservation* r = store.context().insert<Reservation>();
    // Takes the guest by reference, since one has been chosen, and changes both objects: the guest
    // gets the trimmed address and the stay gets the link.
    clientsejour::lierChoisi(*c, saisie, *r);
    QCOMPARE(r->client(), c);
    QCOMPARE(c->address(), apres);
    // Needed beside the line above, because QCOMPARE does not tell a null text from an empty one.
    QCOMPARE(c->address().isNull(), apres.isNull());
    // Linking a chosen guest must not add a second one.
    QCOMPARE(store.context().count<Client>(), 1);
}

void ClientSejourTest::lierNouveau_data()
{
    QTest::addColumn<QString>("precedent"); // "none", "stored" or "deleted"
    QTest::addColumn<bool>("memeClient");
    QTest::newRow("first save") << QStringLiteral("none") << false;
    QTest::newRow("made by an earlier save") << QStringLiteral("stored") << true;
    QTest::newRow("made earlier, deleted since") << QStringLiteral("deleted") << false;
}

void ClientSejourTest::lierNouveau()
{
    QFETCH(QString, precedent);
    QFETCH(bool, memeClient);
    TestStore store;
    Client* avant = nullptr;
    if (precedent != QStringLiteral("none")) {
        avant = ajouterClient(store, QStringLiteral("Ancien"), QStringLiteral("Nom"), QStringLiteral("a@b.fr"));
        // Saved before the deletion, so that the guest has really been in the store. The second
        // save then makes the deletion final, and the pointer is still handed to lierNouveau.
        QVERIFY(store.context().save());
        if (precedent == QStringLiteral("deleted")) {
            store.context().deleteObject(avant);
            QVERIFY(store.context().save());
        }
    }
    clientsejour::Voyageur v;
    // The full name is split at its first space: "Jean" becomes the first name and "Le Gall", with
    // its own space, the last name.
    v.guestName = QStringLiteral("Jean Le Gall");
    v.phone = QStringLiteral("06 12 34 56 78");
    v.email = QStringLiteral("jean@exemple.fr");
    v.adresseClient = QStringLiteral("1 quai Ouest");
    Reservation* r = store.context().insert<Reservation>();

    // Reuses the guest of an earlier save if it still exists and otherwise inserts a new one.
    // Without the reuse, saving the same form twice would leave two guests.
    Client* c = clientsejour::lierNouveau(store.context(), v, avant, *r);
    QVERIFY(c);
    QCOMPARE(c == avant, memeClient);
    QCOMPARE(c->context(), &store.context());
    QCOMPARE(r->client(), c);
    QCOMPARE(c->firstName(), QStringLiteral("Jean"));
    QCOMPARE(c->lastName(), QStringLiteral("Le Gall"));
    QCOMPARE(c->phone(), v.phone);
    QCOMPARE(c->email(), v.email);
    QCOMPARE(c->address(), v.adresseClient);
    // One guest remains in each of the three cases: the first, the reused one, or the one that
    // takes the place of the deleted one.
    QCOMPARE(store.context().count<Client>(), 1);
}

TAVRONIK_TEST_MAIN_GUILESS(ClientSejourTest)
#include "tst_clientsejour.moc"

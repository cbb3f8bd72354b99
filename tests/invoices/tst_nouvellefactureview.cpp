/*
 * Drives the invoice form through its widgets and checks both what it displays and what it hands
 * over on saving. Each test builds its own fixture, adds accommodations, guests or stays to it,
 * and only then opens a form, so the tests share no data. Forms opened through the fixture pass
 * invoices to its save callback, which records them and accepts or refuses; one test instead opens
 * the form with the store itself behind it. Setters on Qt widgets do not emit the signals reserved
 * for user actions, so the tests either send key events or emit those signals by hand.
 */
#include "BancFacture.h"
#include "TestMain.h"

#include "invoices/FactureStore.h"
#include "invoices/NouvelleFactureView.h"
#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "ui/BoutonPied.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// The fixture, with the form's window shown.
struct Banc : BancFacture
{
    // The caller owns the form, which works on the fixture's context and store. Declare the
    // fixture before the form, so that the form is destroyed first.
    std::unique_ptr<NouvelleFactureView> vue(std::optional<FactureSaisonniere> existante = std::nullopt,
                                             Reservation* r = nullptr)
    {
        auto v = std::make_unique<NouvelleFactureView>(context(), std::move(existante), r, sauvegarde(), *factures);
        v->show();
        return v;
    }

    // Types over the field's text; keyClicks only takes ASCII.
    static void taper(QLineEdit* champ, const QString& texte)
    {
        // With everything selected, the first character replaces the old text and the others
        // follow it. Key events also make the field emit textEdited, which setText would not. An
        // empty string sends no key at all, so it leaves the old text in place.
        champ->selectAll();
        for (const QChar c : texte)
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // The size Qt's own picker of the form's font asks for these entries.
    static QSize tailleSelonQt(const QStringList& textes)
    {
        QComboBox qt;
        // Font and size policy both feed the size hint. They have to match those of the form's
        // picker for the two sizes to be comparable.
        qt.setFont(fonts::systeme(13));
        qt.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        qt.addItems(textes);
        return qt.sizeHint();
    }

    static QStringList entrees(const QComboBox* c)
    {
        QStringList result;
        for (int i = 0; i < c->count(); ++i)
            result.append(c->itemText(i));
        return result;
    }
};

// Finds the card titles by object name, at any depth. The list keeps the order in which
// findChildren walks the widgets, so comparing it checks the sequence of the cards as well as
// their wording.
QStringList titresCartes(const QWidget& vue)
{
    QStringList result;
    for (const QLabel* l : vue.findChildren<QLabel*>(QStringLiteral("titre-carte")))
        result.append(l->text());
    return result;
}

} // namespace

// Qt Test runs each private slot as a test, except the ones ending in _data, which supply the rows
// for the slot of the same name. A failed QCOMPARE or QVERIFY returns from the function it stands
// in, so the rest of that test is skipped.
class NouvelleFactureViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void miseEnPage();
    void sejourEnFranceEtAuQuebec_data();
    void sejourEnFranceEtAuQuebec();
    void saisieEtEnregistrement();
    void messagesDuNumero();
    void enregistrementRefuseGardeLeFormulaire();
    void annulerNAppelleRien();
    void ouvertureDepuisUnSejour();
    void repertoireSuitLesClientsEntreDeuxOuvertures_data();
    void repertoireSuitLesClientsEntreDeuxOuvertures();
    void repertoirePrepareAvantLaPremiereOuverture();
};

// The blank form, opened with neither an invoice nor a stay.
void NouvelleFactureViewTest::miseEnPage()
{
    Banc b;
    b.gite(QStringLiteral("Le Gîte"), QStringLiteral("france"));
    auto v = b.vue();
    QCOMPARE(v->minimumSize(), QSize(580, 640));
    QCOMPARE(v->titre()->text(), QStringLiteral("Nouvelle facture"));
    QCOMPARE(titresCartes(*v), (QStringList{QStringLiteral("Identification"), QStringLiteral("Voyageur"),
                                            QStringLiteral("Séjour"), QStringLiteral("Paiement & Taxes")}));
    QCOMPARE(v->champNumero()->placeholderText(), QStringLiteral("ex: 2026-001"));
    // With no invoice stored, the form fills in a number itself; the placeholder would only show
    // once the field is emptied.
    QCOMPARE(v->champNumero()->text(), QStringLiteral("2026-001"));
    QVERIFY(v->messageNumero()->isHidden());
    QCOMPARE(v->champNom()->placeholderText(), QStringLiteral("Nom"));
    QCOMPARE(v->champMontant()->placeholderText(), QStringLiteral("0,00"));
    QCOMPARE(v->champMontant()->width(), 100);
    // Dates are compared with the fixture's fixed moment, not with the system clock, so the result
    // does not depend on the day the test runs.
    QCOMPARE(v->champDateEmission()->date(), SourcesSandbox::kNow.date());
    QCOMPARE(v->champDepart()->date(), SourcesSandbox::kNow.date().addDays(3));
    QCOMPARE(Banc::entrees(v->choixClient()), QStringList{QStringLiteral("— Saisie manuelle —")});
    // Entry 0 is the prompt, so accommodations start at index 1. The tests below rely on this when
    // they choose by index.
    QCOMPARE(Banc::entrees(v->choixGite()), (QStringList{QStringLiteral("— Choisir —"), QStringLiteral("Le Gîte")}));
    QCOMPARE(v->casePayee()->text(), QStringLiteral("Facture payée"));
    QVERIFY(v->boutonEnregistrer()->isDefault());
    QVERIFY(v->boutonEnregistrer()->principal());
    QVERIFY(!v->boutonEnregistrer()->isEnabled());
    QVERIFY(!v->boutonAnnuler()->principal());
}

void NouvelleFactureViewTest::sejourEnFranceEtAuQuebec_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("devise");
    QTest::addColumn<QString>("libelleTaxe");
    QTest::addColumn<bool>("note");
    // The total of the stay includes the lodging tax of 12.40 and the cleaning fee of 60 set in
    // the test, and the amount field shows what remains: 500 - 12.40 - 60 = 427.60.
    QTest::newRow("France") << QStringLiteral("france") << 500.0 << QStringLiteral("427.60") << QStringLiteral("€")
                            << QStringLiteral("Taxe de séjour") << false;
    // Here the total also contains TPS (5 %) and TVQ (9.975 %), charged on the lodging tax and the
    // cleaning fee too. 543.14 / 1.14975 gives about 472.40, and 472.40 - 12.40 - 60 = 400.00.
    QTest::newRow("Québec") << QStringLiteral("quebec") << 543.14 << QStringLiteral("400.00") << QStringLiteral("$")
                            << QStringLiteral("Taxe sur l'hébergement") << true;
}

void NouvelleFactureViewTest::sejourEnFranceEtAuQuebec()
{
    QFETCH(QString, pays);
    QFETCH(double, total);
    QFETCH(QString, devise);
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), pays, true);
    // Listed after the first one, so it is index 2 in the picker. Its currency differs from both
    // rows, which makes the later switch visible in each.
    b.gite(QStringLiteral("Chalet suisse"), QStringLiteral("suisse"), false, 1);
    Reservation* r = b.sejour(g, total, 12.4, 60);
    auto v = b.vue(std::nullopt, r);
    QTEST(v->champMontant()->text(), "montant");
    QCOMPARE(v->champTaxeSejour()->text(), QStringLiteral("12.40"));
    QCOMPARE(v->champFraisMenage()->text(), QStringLiteral("60.00"));
    QCOMPARE(v->champNom()->text(), QStringLiteral("Jean Dupont"));
    QCOMPARE(v->choixGite()->currentText(), QStringLiteral("Le Gîte"));
    QCOMPARE(v->champArrivee()->date(), QDate(2026, 7, 1));
    QCOMPARE(v->champDepart()->date(), QDate(2026, 7, 8));
    // The count comes first because the loop below would pass on an empty list.
    QCOMPARE(v->devises().size(), 3);
    for (const QLabel* d : v->devises())
        QCOMPARE(d->text(), devise);
    QTEST(v->libelleTaxeSejour()->text(), "libelleTaxe");
    QTEST(!v->noteQuebec()->isHidden(), "note");
    // The text is checked in both rows, since the label holds it even while hidden.
    QCOMPARE(v->noteQuebec()->text(), QStringLiteral("avant taxes : TPS et TVQ ajoutées au total"));
    QVERIFY(v->boutonEnregistrer()->isEnabled());

    // Another accommodation: the texts follow, the amounts stay.
    const QString montant = v->champMontant()->text();
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user.
    // The test therefore emits it to make the form react.
    v->choixGite()->setCurrentIndex(2);
    Q_EMIT v->choixGite()->activated(2);
    for (const QLabel* d : v->devises())
        QCOMPARE(d->text(), QStringLiteral("CHF"));
    QCOMPARE(v->libelleTaxeSejour()->text(), QStringLiteral("Taxe de séjour"));
    QVERIFY(v->noteQuebec()->isHidden());
    // In the Québec row this is still 400.00: changing the accommodation does not split the total
    // again under the new country's rules.
    QCOMPARE(v->champMontant()->text(), montant);
}

// Fills a blank form by hand and follows the values into the invoice passed to the save callback.
void NouvelleFactureViewTest::saisieEtEnregistrement()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), QStringLiteral("france"));
    Client* c = b.context().insert<Client>();
    c->setFirstName(QStringLiteral("Anne"));
    c->setLastName(QStringLiteral("Martin"));
    c->setEmail(QStringLiteral("anne@example.org"));
    c->setAddress(QStringLiteral("2 place du Marché"));
    auto v = b.vue();
    QPointer<NouvelleFactureView> garde(v.get());

    QCOMPARE(Banc::entrees(v->choixClient()),
             (QStringList{QStringLiteral("— Saisie manuelle —"), QStringLiteral("Anne Martin")}));
    v->choixClient()->setCurrentIndex(1);
    Q_EMIT v->choixClient()->activated(1);
    QCOMPARE(v->champNom()->text(), QStringLiteral("Anne Martin"));
    QCOMPARE(v->champAdresse()->text(), QStringLiteral("2 place du Marché"));
    QCOMPARE(v->champEmail()->text(), QStringLiteral("anne@example.org"));

    v->choixGite()->setCurrentIndex(1);
    Q_EMIT v->choixGite()->activated(1);
    // Guest, accommodation and number are set, but the amount is still missing.
    QVERIFY(!v->boutonEnregistrer()->isEnabled());
    // A currency sign makes the text unusable as an amount, so saving stays disabled. The next
    // entry shows that a decimal comma is accepted, even with a single decimal.
    Banc::taper(v->champMontant(), QStringLiteral("12,50 €"));
    QVERIFY(!v->boutonEnregistrer()->isEnabled());
    Banc::taper(v->champMontant(), QStringLiteral("350,5"));
    QVERIFY(v->boutonEnregistrer()->isEnabled());
    Banc::taper(v->champTaxeSejour(), QStringLiteral("10"));
    Banc::taper(v->champFraisMenage(), QStringLiteral("40.00"));
    v->champArrivee()->setDate(QDate(2026, 8, 1));
    v->champDepart()->setDate(QDate(2026, 8, 5));
    QTest::mouseClick(v->casePayee(), Qt::LeftButton);

    // Return: the default button.
    QTest::keyClick(v->champMontant(), Qt::Key_Return);
    // Checked before first(), which must not be called on an empty list.
    QCOMPARE(b.recues.size(), 1);
    const FactureSaisonniere& f = b.recues.first();
    QCOMPARE(f.numero, QStringLiteral("2026-001"));
    QCOMPARE(f.nomVoyageur, QStringLiteral("Anne Martin"));
    QCOMPARE(f.giteID, g->giteID());
    // The invoice holds the full total while the field holds the amount without extras: 350.5 + 10
    // + 40 = 400.5. This is the reverse of the split made when a form opens from a stay.
    QCOMPARE(f.montant, 400.5);
    QCOMPARE(f.taxeSejour, 10.0);
    QCOMPARE(f.fraisMenage, std::optional(40.0));
    QVERIFY(f.estPayee);
    QCOMPARE(f.dateArrivee.date(), QDate(2026, 8, 1));
    QCOMPARE(f.dateDepart.date(), QDate(2026, 8, 5));
    // The time of day of the moment stays.
    QCOMPARE(f.dateArrivee.time(), SourcesSandbox::kNow.time());
    // The form closed but still exists, because the test owns it; that is why its result can be
    // read here.
    QVERIFY(!v->isVisible());
    QCOMPARE(v->result(), int(QDialog::Accepted));
}

void NouvelleFactureViewTest::messagesDuNumero()
{
    Banc b;
    b.gite(QStringLiteral("Le Gîte"), QStringLiteral("france"));
    QVERIFY(b.factures->add(Banc::facture(QStringLiteral("F-2026-1"))));
    auto v = b.vue();
    // Differs from the stored number only in case and still counts as taken.
    Banc::taper(v->champNumero(), QStringLiteral("f-2026-1"));
    QVERIFY(!v->messageNumero()->isHidden());
    QCOMPARE(v->messageNumero()->text(), QStringLiteral("Ce numéro est déjà utilisé par une autre facture."));
    v->champNumero()->clear();
    // clear() emits textChanged but not textEdited, so the edit is signalled by hand.
    Q_EMIT v->champNumero()->textEdited(QString());
    QCOMPARE(v->messageNumero()->text(), QStringLiteral("Le numéro de facture est obligatoire."));
    Banc::taper(v->champNumero(), QStringLiteral("2026-002"));
    QVERIFY(v->messageNumero()->isHidden());

    // An invoice stored meanwhile with that number: the message at once.
    QVERIFY(b.factures->add(Banc::facture(QStringLiteral("2026-002"))));
    QVERIFY(!v->messageNumero()->isHidden());
}

void NouvelleFactureViewTest::enregistrementRefuseGardeLeFormulaire()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), QStringLiteral("france"));
    // A form opened from a stay is already complete, so its save button works without any typing.
    auto v = b.vue(std::nullopt, b.sejour(g, 200));
    // The callback still records the invoice it refuses, which is why the count reaches 1 here and
    // 2 after the accepted attempt.
    b.accepter = false;
    QTest::mouseClick(v->boutonEnregistrer(), Qt::LeftButton);
    QCOMPARE(b.recues.size(), 1);
    QVERIFY(v->isVisible());
    QCOMPARE(v->champMontant()->text(), QStringLiteral("200.00"));
    b.accepter = true;
    QTest::mouseClick(v->boutonEnregistrer(), Qt::LeftButton);
    QCOMPARE(b.recues.size(), 2);
    QVERIFY(!v->isVisible());
}

// Covers both ways out, the cancel button and Escape, the first of them after an edit.
void NouvelleFactureViewTest::annulerNAppelleRien()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Le Gîte"), QStringLiteral("france"));
    auto v = b.vue(std::nullopt, b.sejour(g, 200));
    Banc::taper(v->champNom(), QStringLiteral("Autre"));
    QTest::mouseClick(v->boutonAnnuler(), Qt::LeftButton);
    QVERIFY(!v->isVisible());
    // The new form is built before the assignment destroys the old one.
    v = b.vue(std::nullopt, b.sejour(g, 300));
    QTest::keyClick(v->champNom(), Qt::Key_Escape);
    QVERIFY(!v->isVisible());
    QVERIFY(b.recues.isEmpty());
    QVERIFY(b.factures->factures().isEmpty());
}

// Uses the opening function of the application, with the store deciding whether saving succeeds
// and a callback counting confirmations.
void NouvelleFactureViewTest::ouvertureDepuisUnSejour()
{
    Banc b;
    Settings* g = b.gite(QStringLiteral("Chalet"), QStringLiteral("quebec"), true);
    Reservation* r = b.sejour(g, 114.98);
    QWidget fenetre;
    fenetre.show();
    int confirmations = 0;

    // The store refuses: the alert, the window stays, nothing added, no confirmation.
    b.retirerDossier();
    // A guarded pointer, because this form deletes itself on closing; the pointer then turns null
    // instead of dangling.
    QPointer<NouvelleFactureView> v = NouvelleFactureView::ouvrirPourSejour(
        *r, &fenetre, [&] { ++confirmations; }, *b.factures);
    QVERIFY(v);
    QVERIFY(v->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(v->parentWidget(), &fenetre);
    // 114.98 / 1.14975 = 100.00 after rounding, and saving adds the taxes back, hence the 114.98
    // found in the store at the end.
    QCOMPARE(v->champMontant()->text(), QStringLiteral("100.00"));
    QTest::mouseClick(v->boutonEnregistrer(), Qt::LeftButton);
    QVERIFY(v && v->isVisible());
    QCOMPARE(b.alertes.alertsShown.size(), 1);
    QCOMPARE(b.alertes.alertsShown[0].title, QStringLiteral("Enregistrement impossible"));
    QCOMPARE(confirmations, 0);
    QVERIFY(b.factures->factures().isEmpty());

    // Once the folder is back, the same click stores it and closes.
    b.rendreDossier();
    QTest::mouseClick(v->boutonEnregistrer(), Qt::LeftButton);
    QCOMPARE(confirmations, 1);
    QCOMPARE(b.factures->factures().size(), 1);
    QCOMPARE(b.factures->factures().first().montant, 114.98);
    QCOMPARE(b.factures->factures().first().giteID, g->giteID());
    // Deletion on close is deferred to the event loop, so the pointer is polled until it becomes
    // null.
    QTRY_VERIFY(!v);
}

// What happens to the guests between the two openings of the form.
enum class ChangementClients { aucun, ajout, renommage, suppression };

// The expected lists are ordered by last name, not by the displayed first name. The three changes
// each alter the longest entry: the added and renamed guests become the longest, and the deletion
// removes it. A width kept from the first opening would therefore be wrong.
void NouvelleFactureViewTest::repertoireSuitLesClientsEntreDeuxOuvertures_data()
{
    QTest::addColumn<ChangementClients>("changement");
    QTest::addColumn<QStringList>("attendues");
    const QString manuelle = QStringLiteral("— Saisie manuelle —");
    QTest::newRow("aucun") << ChangementClients::aucun
                           << QStringList{manuelle, QStringLiteral("Anne Martin"), QStringLiteral("Bruno Petit"),
                                          QStringLiteral("Chloé Zola-Villeneuve-Lacroix")};
    QTest::newRow("un client ajouté")
        << ChangementClients::ajout
        << QStringList{manuelle, QStringLiteral("Marie-Charlotte Lefèvre de La Tour d'Auvergne-Lauraguais"),
                       QStringLiteral("Anne Martin"), QStringLiteral("Bruno Petit"),
                       QStringLiteral("Chloé Zola-Villeneuve-Lacroix")};
    QTest::newRow("un client renommé")
        << ChangementClients::renommage
        << QStringList{manuelle, QStringLiteral("Anne Martin"), QStringLiteral("Chloé Zola-Villeneuve-Lacroix"),
                       QStringLiteral("Bruno Zolaberry-Montmorency-Laval")};
    QTest::newRow("le plus long supprimé")
        << ChangementClients::suppression
        << QStringList{manuelle, QStringLiteral("Anne Martin"), QStringLiteral("Bruno Petit")};
}

void NouvelleFactureViewTest::repertoireSuitLesClientsEntreDeuxOuvertures()
{
    QFETCH(ChangementClients, changement);
    QFETCH(QStringList, attendues);
    Banc b;
    b.gite(QStringLiteral("Le Gîte"), QStringLiteral("france"));
    const auto client = [&](const QString& prenom, const QString& nom) {
        Client* c = b.context().insert<Client>();
        c->setFirstName(prenom);
        c->setLastName(nom);
        c->setEmail(prenom.toLower() + QStringLiteral("@example.org"));
        return c;
    };
    // Inserted out of alphabetical order, so the expected lists also prove the sorting.
    client(QStringLiteral("Bruno"), QStringLiteral("Petit"));
    Client* longue = client(QStringLiteral("Chloé"), QStringLiteral("Zola-Villeneuve-Lacroix"));
    client(QStringLiteral("Anne"), QStringLiteral("Martin"));
    QVERIFY(b.context().save());
    // Opens and destroys a first form before the change, so that anything kept from one opening to
    // the next already exists and would show if it went stale.
    b.vue().reset();

    switch (changement) {
    case ChangementClients::aucun:
        break;
    case ChangementClients::ajout:
        client(QStringLiteral("Marie-Charlotte"), QStringLiteral("Lefèvre de La Tour d'Auvergne-Lauraguais"));
        break;
    case ChangementClients::renommage:
        for (Client* c : b.context().fetch<Client>()) {
            if (c->firstName() == QStringLiteral("Bruno"))
                c->setLastName(QStringLiteral("Zolaberry-Montmorency-Laval"));
        }
        break;
    case ChangementClients::suppression:
        b.context().deleteObject(longue);
        break;
    }
    QVERIFY(b.context().save());

    // The next opening lists the guests as they are now, as wide as its
    // longest entry, and each entry chooses its own guest.
    auto v = b.vue();
    QCOMPARE(Banc::entrees(v->choixClient()), attendues);
    QCOMPARE(v->choixClient()->sizeHint(), Banc::tailleSelonQt(attendues));
    // The actual width is set by the layout, which may need a few events, so it is retried, unlike
    // the size hint.
    QTRY_COMPARE(v->choixClient()->width(), Banc::tailleSelonQt(attendues).width());
    // Starts at 1 to skip the manual entry. Checking the name field for each index catches entries
    // whose text and guest no longer match after the list changed.
    for (int i = 1; i < attendues.size(); ++i) {
        v->choixClient()->setCurrentIndex(i);
        Q_EMIT v->choixClient()->activated(i);
        QCOMPARE(v->champNom()->text(), attendues[i]);
        QCOMPARE(v->choixClient()->currentText(), attendues[i]);
    }
}

void NouvelleFactureViewTest::repertoirePrepareAvantLaPremiereOuverture()
{
    Banc b;
    b.gite(QStringLiteral("Le Gîte"), QStringLiteral("france"));
    QStringList attendues{QStringLiteral("— Saisie manuelle —")};
    for (int i = 0; i < 50; ++i) {
        Client* c = b.context().insert<Client>();
        // Zero padding keeps the alphabetical order equal to the insertion order; without it,
        // Nom10 would sort before Nom2 and the expected list would be wrong.
        c->setFirstName(QStringLiteral("Prénom%1").arg(i, 2, 10, QLatin1Char('0')));
        c->setLastName(QStringLiteral("Nom%1").arg(i, 2, 10, QLatin1Char('0')));
        attendues.append(c->firstName() + QLatin1Char(' ') + c->lastName());
    }
    QVERIFY(b.context().save());
    // Prepared, then opened before and after the names are measured ahead,
    // then again once a guest came meanwhile: the same directory as the
    // guests are, as wide as its longest entry.
    NouvelleFactureView::preparerRepertoire(b.context());
    // A failed comparison leaves only this lambda, not the test, so the first two calls are
    // followed by a check that stops the test.
    const auto verifier = [&] {
        auto v = b.vue();
        QCOMPARE(Banc::entrees(v->choixClient()), attendues);
        QCOMPARE(v->choixClient()->sizeHint(), Banc::tailleSelonQt(attendues));
    };
    verifier();
    if (QTest::currentTestFailed())
        return;
    // Runs the event loop for a moment, so that measuring deferred to it can take place before the
    // next opening.
    QTest::qWait(50);
    verifier();
    if (QTest::currentTestFailed())
        return;
    Client* c = b.context().insert<Client>();
    c->setFirstName(QStringLiteral("Prénom99"));
    // Sorts after Nom49 and is longer than the other entries, so both the end of the list and the
    // width have to change.
    c->setLastName(QStringLiteral("Nom99 de la Rivière-du-Loup"));
    QVERIFY(b.context().save());
    attendues.append(QStringLiteral("Prénom99 Nom99 de la Rivière-du-Loup"));
    NouvelleFactureView::preparerRepertoire(b.context());
    QTest::qWait(50);
    verifier();
}

// Supplies the program's entry point. The include after it is needed because the Q_OBJECT class is
// declared in a source file, so its generated code has to be compiled here.
TAVRONIK_TEST_MAIN_GUI(NouvelleFactureViewTest)
#include "tst_nouvellefactureview.moc"

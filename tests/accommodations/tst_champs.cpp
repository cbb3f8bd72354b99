/*
 * Checks the reading and writing of amounts against tables, then drives the field states without a
 * widget: focus, typed text, Return, Escape, disappearance, a value changed elsewhere. Each field
 * test has a store of its own, binds a field to one getter and setter of a Settings, and passes
 * the action of a Compteur. Three things are then compared: the stored value, the text shown, and
 * how often the action ran, which tells a real write from a silent one. The last two tests cover
 * the rating and the capacity, which are plain functions on Settings.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "accommodations/cards/Capacite.h"
#include "accommodations/cards/Classement.h"
#include "accommodations/cards/EtatChampMontant.h"
#include "accommodations/cards/EtatSaisieTexte.h"
#include "model/Settings.h"
#include "rules/LectureMontant.h"

#include <cmath>
#include <limits>

// The card fields: how an amount is read and shown, and when a field writes
// its attribute.
class ChampsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lectureMontant_data();
    void lectureMontant();
    void texteMontant_data();
    void texteMontant();

    void montantRetourEcritEtReformate();
    void montantInchangeNEcritRien();
    void montantEchapRestaure();
    void montantDisparitionValideSansReformater();
    void montantModifieAilleursPendantSaisie();
    void montantNonNombreRemplace();

    void texteStockeRogneEtAbsent();
    void texteDejaAbsentLaisseVide();
    void texteModifieAilleursNEcritRien();
    void texteDeuxRetoursSuccessifs();
    void texteEchapRestaure();
    void editeurCommenceALaPremiereModification();
    void editeurModifieAilleursNEcritRien();

    void classement();
    void capacite();

private:
    // Counts the writes a field reports. The action captures this, so a Compteur is declared
    // before the field that uses it and is destroyed after it.
    struct Compteur
    {
        int n = 0;
        std::function<void()> action()
        {
            return [this] { ++n; };
        }
    };
};

// A refused text is expected as 0, the same result as a typed zero: the reader has no separate
// error value.
void ChampsTest::lectureMontant_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("attendu");
    QTest::newRow("virgule et euro") << QStringLiteral("250,5 €") << 250.5;
    QTest::newRow("espace de milliers") << QStringLiteral("1 250,5") << 1250.5;
    // The no-break space groups thousands like the plain one, since amounts pasted from formatted
    // text carry it.
    QTest::newRow("espace insécable") << QStringLiteral("1\u00A0250,5") << 1250.5;
    QTest::newRow("dollar") << QStringLiteral("$12") << 12.0;
    QTest::newRow("franc suisse") << QStringLiteral("12,5 CHF") << 12.5;
    // The currency code is dropped in capitals only; in lower case the whole text is refused, not
    // just its ending.
    QTest::newRow("franc suisse en minuscules") << QStringLiteral("12 chf") << 0.0;
    // 0.125 is exact in binary, so this is a true half: rounding up gives 0.13, where rounding
    // half to even would give 0.12.
    QTest::newRow("demi-centime arrondi au-dessus") << QStringLiteral("0,125") << 0.13;
    QTest::newRow("négatif") << QStringLiteral("-20") << 0.0;
    QTest::newRow("lettres") << QStringLiteral("abc") << 0.0;
    QTest::newRow("vide") << QString() << 0.0;
    QTest::newRow("point") << QStringLiteral("85.30") << 85.3;
    QTest::newRow("signe plus") << QStringLiteral("+5") << 5.0;
    QTest::newRow("sans partie entière") << QStringLiteral(",5") << 0.5;
    QTest::newRow("exposant") << QStringLiteral("1e3") << 1000.0;
    // Spaces inside an amount are ignored, but a tab or a line break makes it unreadable.
    QTest::newRow("tabulation en tête") << QStringLiteral("\t12") << 0.0;
    QTest::newRow("saut de ligne final") << QStringLiteral("12\n") << 0.0;
    QTest::newRow("deux virgules") << QStringLiteral("1,2,3") << 0.0;
    // From here to the Arabic digits: forms that some number parsers accept and that must not
    // become a price.
    QTest::newRow("infini") << QStringLiteral("inf") << 0.0;
    QTest::newRow("pas un nombre") << QStringLiteral("nan") << 0.0;
    QTest::newRow("hexadécimal") << QStringLiteral("0x10") << 0.0;
    QTest::newRow("chiffres arabes") << QStringLiteral("١٢") << 0.0;
    // The largest double is about 1.8e308, so the conversion overflows; the result must be 0 and
    // not infinity.
    QTest::newRow("hors de portée des doubles") << QStringLiteral("1e400") << 0.0;
    QTest::newRow("absurde") << QStringLiteral("1e12") << 0.0;
    QTest::newRow("grand mais plausible") << QStringLiteral("999999999,99") << 999999999.99;
    // Below 1e12 as typed, but rounded to cents it becomes 1000000000000.00, the amount refused as
    // "absurde". The limit therefore has to hold after rounding.
    QTest::newRow("arrondi jusqu'au maximum") << QStringLiteral("999999999999,995") << 0.0;
}

void ChampsTest::lectureMontant()
{
    QFETCH(QString, texte);
    QFETCH(double, attendu);
    // QCOMPARE on doubles allows a relative gap of about 1e-12, so 999999999.99 may be off by
    // 0.001 but not by a cent. An expected 0 has to be met exactly.
    QCOMPARE(lecturemontant::lireMontantOuZero(texte), attendu);
}

void ChampsTest::texteMontant_data()
{
    QTest::addColumn<double>("montant");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("entier") << 120.0 << QStringLiteral("120");
    QTest::newRow("zéro") << 0.0 << QStringLiteral("0");
    // A negative zero equals 0 but prints with its sign if formatted directly.
    QTest::newRow("zéro négatif") << -0.0 << QStringLiteral("0");
    // A whole amount shows no decimals; otherwise there are two, after a point, even when a comma
    // was typed.
    QTest::newRow("demi") << 250.5 << QStringLiteral("250.50");
    QTest::newRow("centimes") << 0.13 << QStringLiteral("0.13");
    QTest::newRow("dixièmes") << 85.3 << QStringLiteral("85.30");
    QTest::newRow("pas un nombre") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("0");
    QTest::newRow("infini") << std::numeric_limits<double>::infinity() << QStringLiteral("0");
    // 1e20 is above the 64-bit limit of about 9.2e18, so it cannot go through an integer; it takes
    // the two-decimal form although it is whole.
    QTest::newRow("entier hors de 64 bits") << 1e20 << QStringLiteral("100000000000000000000.00");
}

void ChampsTest::texteMontant()
{
    QFETCH(double, montant);
    QFETCH(QString, attendu);
    QCOMPARE(lecturemontant::texteMontantSaisie(montant), attendu);
}

// Return writes and reformats but leaves the edit open. The loss of focus that follows finds the
// amount already stored, so the count stays at 1.
void ChampsTest::montantRetourEcritEtReformate()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    Compteur c;
    EtatChampMontant champ(*g, {&Settings::cleaningFee, &Settings::setCleaningFee}, c.action());
    QCOMPARE(champ.texte(), QStringLiteral("0"));
    champ.prendreFocus();
    champ.modifierTexte(QStringLiteral("250,5 €"));
    QCOMPARE(g->cleaningFee(), 0.0); // nothing on a keystroke
    champ.retour();
    QCOMPARE(g->cleaningFee(), 250.5);
    QCOMPARE(champ.texte(), QStringLiteral("250.50"));
    QCOMPARE(c.n, 1);
    QVERIFY(champ.enEdition());
    champ.perdreFocus();
    QCOMPARE(c.n, 1);
    QVERIFY(!champ.enEdition());
}

void ChampsTest::montantInchangeNEcritRien()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    g->setLowSeasonPrice(80);
    // Saved first, so that hasChanges() further down reports only what the field did.
    QVERIFY(store.context().save());
    Compteur c;
    EtatChampMontant champ(*g, {&Settings::lowSeasonPrice, &Settings::setLowSeasonPrice}, c.action());
    champ.prendreFocus();
    // "80,00" reads as 80, the stored amount: the text is tidied to "80", but neither the setter
    // nor the action may run, or the store would look modified.
    champ.modifierTexte(QStringLiteral("80,00"));
    champ.retour();
    QCOMPARE(champ.texte(), QStringLiteral("80"));
    QCOMPARE(c.n, 0);
    QVERIFY(!store.context().hasChanges());
    // An unreadable or negative amount becomes 0, shown as such.
    champ.modifierTexte(QStringLiteral("-20"));
    champ.perdreFocus();
    QCOMPARE(g->lowSeasonPrice(), 0.0);
    QCOMPARE(champ.texte(), QStringLiteral("0"));
    QCOMPARE(c.n, 1);
}

void ChampsTest::montantEchapRestaure()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    g->setSecurityDeposit(300);
    Compteur c;
    EtatChampMontant champ(*g, {&Settings::securityDeposit, &Settings::setSecurityDeposit}, c.action());
    champ.prendreFocus();
    // 450 is typed but not stored. Escape brings back 300, so the commit on leaving compares 300
    // with 300 and writes nothing.
    champ.modifierTexte(QStringLiteral("450"));
    champ.echap();
    QCOMPARE(champ.texte(), QStringLiteral("300"));
    // The view then releases the focus, which commits what is shown.
    champ.perdreFocus();
    QCOMPARE(g->securityDeposit(), 300.0);
    QCOMPARE(c.n, 0);
}

// A field can vanish while it is being edited, without losing the focus first: disparaitre then
// has to commit. It leaves "99,9" as typed, where Return would show "99.90".
void ChampsTest::montantDisparitionValideSansReformater()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    Compteur c;
    EtatChampMontant champ(*g, {&Settings::highSeasonPrice, &Settings::setHighSeasonPrice}, c.action());
    champ.disparaitre(); // not being edited: nothing
    QCOMPARE(c.n, 0);
    champ.prendreFocus();
    champ.modifierTexte(QStringLiteral("99,9"));
    champ.disparaitre();
    QCOMPARE(g->highSeasonPrice(), 99.9);
    QCOMPARE(champ.texte(), QStringLiteral("99,9"));
    QCOMPARE(c.n, 1);
}

// While the edit lasts, a change made elsewhere does not replace the text being typed. Once the
// focus is gone, the field follows the store again: 12.5 is shown as "12.50".
void ChampsTest::montantModifieAilleursPendantSaisie()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    Compteur c;
    EtatChampMontant champ(*g, {&Settings::midSeasonPrice, &Settings::setMidSeasonPrice}, c.action());
    champ.prendreFocus();
    champ.modifierTexte(QStringLiteral("70"));
    g->setMidSeasonPrice(65);
    champ.valeurStockeeChangee();
    QCOMPARE(champ.texte(), QStringLiteral("70"));
    champ.perdreFocus();
    g->setMidSeasonPrice(12.5);
    champ.valeurStockeeChangee();
    QCOMPARE(champ.texte(), QStringLiteral("12.50"));
}

// NaN differs from every number, itself included. The untouched "0" therefore still differs from
// what is stored, and Return replaces the NaN with 0, counted as one write.
void ChampsTest::montantNonNombreRemplace()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    g->setCleaningFee(std::numeric_limits<double>::quiet_NaN());
    Compteur c;
    EtatChampMontant champ(*g, {&Settings::cleaningFee, &Settings::setCleaningFee}, c.action());
    QCOMPARE(champ.texte(), QStringLiteral("0"));
    champ.prendreFocus();
    champ.retour();
    QCOMPARE(g->cleaningFee(), 0.0);
    QCOMPARE(c.n, 1);
}

// The stored text is trimmed, and a blank one is stored as a null string. Return does not touch
// the typed spaces, so the text does not move under the cursor; leaving the field does.
void ChampsTest::texteStockeRogneEtAbsent()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    Compteur c;
    EtatTexteField champ(*g, {&Settings::ownerName, &Settings::setOwnerName}, c.action());
    champ.prendreFocus();
    champ.modifierTexte(QStringLiteral(" Mon gîte "));
    champ.retour();
    QCOMPARE(g->ownerName(), QStringLiteral("Mon gîte"));
    QCOMPARE(champ.texte(), QStringLiteral(" Mon gîte ")); // Return keeps the typed text
    champ.perdreFocus();
    QCOMPARE(champ.texte(), QStringLiteral("Mon gîte")); // leaving shows it as stored
    QCOMPARE(c.n, 1);

    champ.prendreFocus();
    champ.modifierTexte(QStringLiteral("   "));
    champ.perdreFocus();
    // isNull() and not isEmpty(): an attribute that was emptied must be absent, not an empty text.
    QVERIFY(g->ownerName().isNull());
    QCOMPARE(c.n, 2);
}

// The address was not set, and a lone space trims to nothing: absent stays absent, with no write.
void ChampsTest::texteDejaAbsentLaisseVide()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    Compteur c;
    EtatTexteField champ(*g, {&Settings::address, &Settings::setAddress}, c.action());
    champ.prendreFocus();
    champ.modifierTexte(QStringLiteral(" "));
    champ.perdreFocus();
    QVERIFY(g->address().isNull());
    QCOMPARE(c.n, 0);
}

// The opposite risk to a lost keystroke: a name stored elsewhere during the edit wins over the
// typed one. The typed text stays visible until the focus goes, then gives way to the stored name.
void ChampsTest::texteModifieAilleursNEcritRien()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    Compteur c;
    EtatTexteField champ(*g, {&Settings::giteName, &Settings::setGiteName}, c.action());
    champ.prendreFocus();
    champ.modifierTexte(QStringLiteral("Nouveau nom"));
    g->setGiteName(QStringLiteral("Nom venu d'ailleurs"));
    champ.valeurStockeeChangee();
    QCOMPARE(champ.texte(), QStringLiteral("Nouveau nom"));
    champ.perdreFocus();
    QCOMPARE(g->giteName(), QStringLiteral("Nom venu d'ailleurs"));
    QCOMPARE(c.n, 0);
    QCOMPARE(champ.texte(), QStringLiteral("Nom venu d'ailleurs"));
}

void ChampsTest::texteDeuxRetoursSuccessifs()
{
    // The value written by the first Return is the field's own: typing on and
    // pressing Return again stores the new text.
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    Compteur c;
    EtatTexteField champ(*g, {&Settings::ownerEmail, &Settings::setOwnerEmail}, c.action());
    champ.prendreFocus();
    champ.modifierTexte(QStringLiteral("a@exemple.fr"));
    champ.retour();
    champ.modifierTexte(QStringLiteral("b@exemple.fr"));
    champ.retour();
    QCOMPARE(g->ownerEmail(), QStringLiteral("b@exemple.fr"));
    // Each Return stored a different text, hence two writes. If the first were taken for a change
    // made elsewhere, the second would be dropped.
    QCOMPARE(c.n, 2);
}

void ChampsTest::texteEchapRestaure()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    g->setRegistrationNumber(QStringLiteral("123"));
    Compteur c;
    EtatTexteField champ(*g, {&Settings::registrationNumber, &Settings::setRegistrationNumber}, c.action());
    champ.prendreFocus();
    champ.modifierTexte(QStringLiteral("456"));
    champ.echap();
    QCOMPARE(champ.texte(), QStringLiteral("123"));
    champ.perdreFocus();
    QCOMPARE(g->registrationNumber(), QStringLiteral("123"));
    QCOMPARE(c.n, 0);
}

// The editor has no focus step here: the first modifierTexte opens the edit, and until then the
// shown text follows the store.
void ChampsTest::editeurCommenceALaPremiereModification()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    g->setCancellationPolicy(QStringLiteral("Ancienne"));
    Compteur c;
    EtatTexteEditeur editeur(*g, {&Settings::cancellationPolicy, &Settings::setCancellationPolicy}, c.action());
    // Changed elsewhere before any typing: the editor follows.
    g->setCancellationPolicy(QStringLiteral("Modifiée"));
    editeur.valeurStockeeChangee();
    QCOMPARE(editeur.texte(), QStringLiteral("Modifiée"));
    QVERIFY(!editeur.enEdition());
    editeur.modifierTexte(QStringLiteral("Modifiée\nligne 2\n"));
    QVERIFY(editeur.enEdition());
    // The reference stays at the text stored when the edit began. It is what later reveals a
    // change made elsewhere.
    QCOMPARE(editeur.valeurReference(), QStringLiteral("Modifiée"));
    editeur.terminerEdition();
    // Trimming takes the final line break and keeps the one between the lines.
    QCOMPARE(g->cancellationPolicy(), QStringLiteral("Modifiée\nligne 2"));
    QCOMPARE(editeur.texte(), QStringLiteral("Modifiée\nligne 2"));
    QCOMPARE(c.n, 1);
    // Emptied and left: absent.
    editeur.modifierTexte(QStringLiteral("\n "));
    editeur.disparaitre();
    QVERIFY(g->cancellationPolicy().isNull());
    QCOMPARE(c.n, 2);
}

// Same rule as for the one-line field: the text stored during the edit is kept, the typed one is
// not written, and the action does not run.
void ChampsTest::editeurModifieAilleursNEcritRien()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    Compteur c;
    EtatTexteEditeur editeur(*g, {&Settings::termsAndConditions, &Settings::setTermsAndConditions}, c.action());
    editeur.modifierTexte(QStringLiteral("Ma condition"));
    g->setTermsAndConditions(QStringLiteral("Copie commune"));
    editeur.valeurStockeeChangee();
    QCOMPARE(editeur.texte(), QStringLiteral("Ma condition"));
    editeur.terminerEdition();
    QCOMPARE(g->termsAndConditions(), QStringLiteral("Copie commune"));
    QCOMPARE(c.n, 0);
}

// What is shown is trimmed and limited to known ratings; the stored text itself is not corrected.
// So " 3 étoiles " shows as "3 étoiles", while "6 étoiles" shows as "Non classé".
void ChampsTest::classement()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    QCOMPARE(classement::classementAffiche(*g), QStringLiteral("Non classé"));
    g->setClassement(QStringLiteral(" 3 étoiles "));
    QCOMPARE(classement::classementAffiche(*g), QStringLiteral("3 étoiles"));
    g->setClassement(QStringLiteral("6 étoiles"));
    QCOMPARE(classement::classementAffiche(*g), QStringLiteral("Non classé"));
    classement::choisirClassement(*g, QStringLiteral("En cours de classement"));
    QCOMPARE(g->classement(), QStringLiteral("En cours de classement"));
    // "Non classé" is stored as an absent value, so that it has one form and not two.
    classement::choisirClassement(*g, QStringLiteral("Non classé"));
    QVERIFY(g->classement().isNull());
}

// The capacity stays between 1 and 32767. At either end the step returns false and leaves the
// value alone.
void ChampsTest::capacite()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    g->setMaxCapacity(1);
    QVERIFY(!capacite::peutDiminuer(*g));
    QVERIFY(!capacite::diminuer(*g));
    QCOMPARE(g->maxCapacity(), 1);
    QVERIFY(capacite::augmenter(*g));
    QCOMPARE(g->maxCapacity(), 2);
    QVERIFY(capacite::diminuer(*g));
    QCOMPARE(g->maxCapacity(), 1);
    // 16 bits: the plus button stops at the limit instead of wrapping.
    g->setMaxCapacity(32766);
    QVERIFY(capacite::augmenter(*g));
    QCOMPARE(g->maxCapacity(), 32767);
    QVERIFY(!capacite::peutAugmenter(*g));
    QVERIFY(!capacite::augmenter(*g));
    QCOMPARE(g->maxCapacity(), 32767);
}

// The class is declared in a .cpp with Q_OBJECT, so its moc output has to be included after it.
TAVRONIK_TEST_MAIN_GUILESS(ChampsTest)
#include "tst_champs.moc"

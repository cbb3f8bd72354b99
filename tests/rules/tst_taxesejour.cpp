/*
 * Checks the tourist tax of a stay: whether there is one, its amount, and the sentence that
 * explains it, by country and mode. A test describes an accommodation with a Gite, which creer()
 * splits between a Settings record and user defaults keyed by the record's giteID.
 * calculerTaxeSejour() then gets the record and the figures of the stay, and an empty result means
 * there is no tax to show. The stored room count, the treatment of minors and the text of a rate
 * are also tested on their own. The defaults are cleared before each test and each row.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "rules/ModeTaxeSejour.h"
#include "rules/ReglagesTaxeSejour.h"
#include "rules/TaxeSejour.h"

#include <QUuid>

// Separates thousands in the expected amounts. As a macro it stays visible in the source, and
// adjacent literals are joined, so it can stand in the middle of a text.
#define NNBSP "\u202F"
// Stands between an amount and its currency. An ordinary space there would make the comparison
// fail, though the two texts look alike.
#define NBSP "\u00A0"

using namespace reglagestaxesejour;
using namespace taxesejour;

namespace {

// What an accommodation holds for its tourist tax, in its record and in the
// user defaults.
struct Gite
{
    // The rows use designated initializers, which must name fields in the order of declaration, so
    // moving a field breaks them.
    QString pays = QStringLiteral("france");
    // When null, no mode is written and the record keeps the one it was created with, which is a
    // different case from storing "aucune".
    QString mode = {};
    // Per person and night in "forfait" mode, per room and night in "parChambre" mode.
    double tarif = 0;
    // In percent: 5 means 5 %.
    double taux = 0;
    // Highest tax per person and night in "pourcentage" mode, before the additional percentage.
    // The Swiss row shows it ignored.
    double plafond = 0;
    // Percentage added to the tax itself, not to the price. The Luxembourg row shows it ignored.
    double additionnel = 0;
    QString mineurs = {}; // stored "taxe_mineurs_", none when null
    int chambres = 0;     // stored "taxe_chambres_", none when 0
    // When true, the Luxembourg tax is taken on the price without VAT.
    bool assujetti = false;
};

// A stay as the form passes it.
struct Sejour
{
    int nuits = 1;
    int adultes = 2;
    // Includes the adults: the minors are occupants minus adultes.
    int occupants = 2;
    // For the whole stay, cleaning included: menage is a part of this price and is taken off
    // before a percentage applies.
    double prix = 0;
    double menage = 0;
};

} // namespace

class TaxeSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void modesAndTreatments();
    void touristTax_data();
    void touristTax();
    void noAccommodationNoTax();
    void exemptMinorHalvesThePercentage();
    void roomsTaxed();
    void minorsTreatment();
    void rateText_data();
    void rateText();

private:
    Settings* creer(const Gite& g);

    TestStore m_store;
};

// Inserts a new record and writes the matching defaults. Both halves are needed, as the country,
// the treatment of minors and the number of rooms are not set on the record.
Settings* TaxeSejourTest::creer(const Gite& g)
{
    Settings* s = m_store.context().insert<Settings>();
    // A new id for each record gives each its own defaults keys, even when one test creates
    // several accommodations.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    s->setGiteID(id);
    if (!g.mode.isNull())
        s->setTaxeSejourMode(g.mode);
    s->setTaxeSejourTarif(g.tarif);
    s->setTaxeSejourTaux(g.taux);
    s->setTaxeSejourPlafond(g.plafond);
    s->setTaxeSejourAdditionnelle(g.additionnel);
    UserDefaults& d = UserDefaults::standard();
    d.setString(QStringLiteral("pays_") + id, g.pays);
    d.setBoolean(QStringLiteral("tva_assujetti_") + id, g.assujetti);
    // An absent key and a stored value are separate cases, so nothing is written when the field is
    // null. The same goes for the rooms at 0.
    if (!g.mineurs.isNull())
        d.setString(QStringLiteral("taxe_mineurs_") + id, g.mineurs);
    if (g.chambres != 0)
        d.setInteger(QStringLiteral("taxe_chambres_") + id, g.chambres);
    return s;
}

// Qt Test calls this before each test function and each data row. It also removes keys that belong
// to no record, such as "taxe_chambres_default" from roomsTaxed().
void TaxeSejourTest::init()
{
    testsupport::clearStandardDefaults();
}

void TaxeSejourTest::modesAndTreatments()
{
    QStringList modes;
    for (const ModeTaxeSejour m : ModeTaxeSejour::allCases())
        modes.append(m.rawValue());
    QCOMPARE(modes, (QStringList{"aucune", "forfait", "pourcentage", "parChambre"}));
    QStringList traitements;
    QList<double> poids;
    for (const TraitementMineurs t : TraitementMineurs::allCases()) {
        traitements.append(t.rawValue());
        poids.append(t.poids());
    }
    QCOMPARE(traitements, (QStringList{QStringLiteral("exonérés"), "demiTarif", "pleinTarif"}));
    // The weight is the share of an adult's tax that a minor pays.
    QCOMPARE(poids, (QList<double>{0, 0.5, 1}));
    QVERIFY(!ModeTaxeSejour::fromRawValue("Forfait"));
    // The accents are part of the stored value, so the spelling without them is refused.
    QVERIFY(!TraitementMineurs::fromRawValue("exoneres"));
}

void TaxeSejourTest::touristTax_data()
{
    QTest::addColumn<Gite>("gite");
    QTest::addColumn<Sejour>("sejour");
    // When taxe is false no result is expected, and the amount and text of the row are not
    // compared.
    QTest::addColumn<bool>("taxe");
    QTest::addColumn<double>("montant");
    QTest::addColumn<QString>("libelle");

    // No tax to explain.
    QTest::newRow("mode aucune") << Gite{.mode = "aucune", .tarif = 2} << Sejour{.nuits = 3} << false << 0.0
                                 << QString();
    QTest::newRow("mode absent") << Gite{.tarif = 2} << Sejour{.nuits = 3} << false << 0.0 << QString();
    // Modes are matched by exact case, so this one is unknown and gives no tax, like an absent
    // mode.
    QTest::newRow("mode avec majuscule") << Gite{.mode = "Forfait", .tarif = 2} << Sejour{.nuits = 3} << false << 0.0
                                         << QString();
    QTest::newRow("zéro nuit") << Gite{.mode = "forfait", .tarif = 2} << Sejour{.nuits = 0} << false << 0.0
                               << QString();

    // Québec: the lodging tax on the nights' price, whatever the mode.
    QTest::newRow("québec hors ménage") << Gite{.pays = "quebec", .mode = "pourcentage"}
                                        << Sejour{.nuits = 5, .prix = 1000, .menage = 100} << true << 31.5
                                        << QStringLiteral("3,50 % × 900,00" NBSP
                                                          "$CA (5 nuitées, hors ménage) = 31,50" NBSP "$CA");
    // The longest stay still taxed. The record has no rate, so 3.5 % applies: 3100 × 3.5 % =
    // 108.50.
    QTest::newRow("québec 31 nuits taxées")
        << Gite{.pays = "quebec", .mode = "pourcentage"} << Sejour{.nuits = 31, .prix = 3100} << true << 108.5
        << QStringLiteral("3,50 % × 3" NNBSP "100,00" NBSP "$CA (31 nuitées) = 108,50" NBSP "$CA");
    // Here there is a result, with an amount of 0 and a sentence giving the reason, unlike the
    // rows that expect no result.
    QTest::newRow("québec plus de 31 nuits")
        << Gite{.pays = "quebec", .mode = "pourcentage"} << Sejour{.nuits = 32, .prix = 3200} << true << 0.0
        << QStringLiteral("Séjour de plus de 31 jours : pas de taxe sur l'hébergement.");
    // Neither the flat amount nor the absence of adults matters: 200 × 3.5 % = 7.
    QTest::newRow("québec en forfait") << Gite{.pays = "quebec", .mode = "forfait", .tarif = 2}
                                       << Sejour{.nuits = 1, .adultes = 0, .occupants = 0, .prix = 200} << true << 7.0
                                       << QStringLiteral("3,50 % × 200,00" NBSP "$CA (1 nuitée) = 7,00" NBSP "$CA");
    // A rate set on the record replaces the 3.5 %: 100 × 4 % = 4. The amount per room is ignored.
    QTest::newRow("québec par chambre, taux propre")
        << Gite{.pays = "quebec", .mode = "parChambre", .tarif = 5, .taux = 4} << Sejour{.nuits = 2, .prix = 100}
        << true << 4.0 << QStringLiteral("4 % × 100,00" NBSP "$CA (2 nuitées) = 4,00" NBSP "$CA");
    // Taking the cleaning off leaves 80 - 100 = -20. A base below zero gives no result rather than
    // a negative tax.
    QTest::newRow("québec ménage au-delà du prix")
        << Gite{.pays = "quebec", .mode = "pourcentage"} << Sejour{.nuits = 2, .prix = 80, .menage = 100} << false
        << 0.0 << QString();

    // Luxembourg: a percentage of the price without VAT.
    QTest::newRow("luxembourg hors TVA")
        << Gite{.pays = "luxembourg", .mode = "pourcentage", .taux = 3, .assujetti = true}
        << Sejour{.nuits = 4, .prix = 1030} << true << 30.0
        << QStringLiteral("3 % × 1" NNBSP "000,00" NBSP "€ (hors TVA) = 30,00" NBSP "€");
    QTest::newRow("luxembourg non assujetti hors ménage")
        << Gite{.pays = "luxembourg", .mode = "pourcentage", .taux = 3}
        << Sejour{.nuits = 4, .prix = 1100, .menage = 100} << true << 30.0
        << QStringLiteral("3 % × 1" NNBSP "000,00" NBSP "€ (hors ménage) = 30,00" NBSP "€");
    // The cleaning comes off before the VAT: (1130 - 100) / 1.03 = 1000. In the other order the
    // base would be about 997.09.
    QTest::newRow("luxembourg deux mentions")
        << Gite{.pays = "luxembourg", .mode = "pourcentage", .taux = 3, .assujetti = true}
        << Sejour{.nuits = 4, .prix = 1130, .menage = 100} << true << 30.0
        << QStringLiteral("3 % × 1" NNBSP "000,00" NBSP "€ (hors TVA, hors ménage) = 30,00" NBSP "€");
    QTest::newRow("luxembourg ménage au-delà du prix")
        << Gite{.pays = "luxembourg", .mode = "pourcentage", .taux = 3} << Sejour{.nuits = 2, .prix = 50, .menage = 60}
        << false << 0.0 << QString();
    // Unlike Québec, there is no rate to fall back on, so a zero rate means no tax.
    QTest::newRow("luxembourg taux nul") << Gite{.pays = "luxembourg", .mode = "pourcentage"}
                                         << Sejour{.nuits = 2, .prix = 500} << false << 0.0 << QString();
    // 2 × 3 × 1.50 = 9, without the 10 %. In the per-person texts the figure after the equals sign
    // is the tax for one person and night, not the total.
    QTest::newRow("luxembourg au forfait, sans additionnels")
        << Gite{.pays = "luxembourg", .mode = "forfait", .tarif = 1.5, .additionnel = 10} << Sejour{.nuits = 3} << true
        << 9.0 << QStringLiteral("2 adultes × 3 nuits × 1,50" NBSP "€/pers/nuit = 1,50" NBSP "€/nuitée");

    // Per room and night.
    QTest::newRow("par chambre") << Gite{.mode = "parChambre", .tarif = 5, .chambres = 2} << Sejour{.nuits = 3} << true
                                 << 30.0 << QStringLiteral("2 chambres × 3 nuits × 5,00" NBSP "€ = 30,00" NBSP "€");
    // With no room count stored, one room is taxed. The tax per room does not need an adult.
    QTest::newRow("une chambre par défaut")
        << Gite{.pays = "belgique", .mode = "parChambre", .tarif = 2.5} << Sejour{.nuits = 1, .adultes = 0} << true
        << 2.5 << QStringLiteral("1 chambre × 1 nuit × 2,50" NBSP "€ = 2,50" NBSP "€");
    QTest::newRow("par chambre sans tarif")
        << Gite{.mode = "parChambre", .chambres = 2} << Sejour{.nuits = 3} << false << 0.0 << QString();

    // Per person and night.
    QTest::newRow("france forfait et additionnels")
        << Gite{.mode = "forfait", .tarif = 1.5, .additionnel = 10} << Sejour{.nuits = 3} << true << 9.9
        << QStringLiteral("2 adultes × 3 nuits × 1,50" NBSP "€/pers/nuit + 10 % additionnels = 1,65" NBSP "€/nuitée");
    // Four occupants less two adults leave two minors at weight 0.5, so 2 + 2 × 0.5 = 3 full
    // shares: 3 × 2 nights × 3 = 18.
    QTest::newRow("suisse mineurs à demi-tarif")
        << Gite{.pays = "suisse", .mode = "forfait", .tarif = 3, .mineurs = "demiTarif"}
        << Sejour{.nuits = 2, .adultes = 2, .occupants = 4} << true << 18.0
        << QStringLiteral("(2 adultes + 2 mineurs à ½ tarif) × 2 nuits × 3,00" NBSP "CHF/pers/nuit = 3,00" NBSP
                          "CHF/nuitée");
    QTest::newRow("belgique mineur plein tarif")
        << Gite{.pays = "belgique", .mode = "forfait", .tarif = 2, .mineurs = "pleinTarif"}
        << Sejour{.nuits = 1, .adultes = 1, .occupants = 2} << true << 4.0
        << QStringLiteral("(1 adulte + 1 mineur) × 1 nuit × 2,00" NBSP "€/pers/nuit = 2,00" NBSP "€/nuitée");
    // Minors with weight 0 are left out of the text, and the parentheses go with them.
    QTest::newRow("belgique mineurs exonérés non montrés")
        << Gite{.pays = "belgique", .mode = "forfait", .tarif = 2, .mineurs = QStringLiteral("exonérés")}
        << Sejour{.nuits = 1, .adultes = 1, .occupants = 3} << true << 2.0
        << QStringLiteral("1 adulte × 1 nuit × 2,00" NBSP "€/pers/nuit = 2,00" NBSP "€/nuitée");
    // In France the stored treatment has no effect: 2 adults pay 2, where 4 full shares would pay
    // 4.
    QTest::newRow("france ignore les mineurs stockés")
        << Gite{.mode = "forfait", .tarif = 1, .mineurs = "pleinTarif"}
        << Sejour{.nuits = 1, .adultes = 2, .occupants = 4} << true << 2.0
        << QStringLiteral("2 adultes × 1 nuit × 1,00" NBSP "€/pers/nuit = 1,00" NBSP "€/nuitée");
    // Without an adult there is no tax, even though two minors at full rate would come to 2 × 2 ×
    // 3 = 12.
    QTest::newRow("sans adulte, mineurs plein tarif")
        << Gite{.pays = "suisse", .mode = "forfait", .tarif = 3, .mineurs = "pleinTarif"}
        << Sejour{.nuits = 2, .adultes = 0, .occupants = 2} << false << 0.0 << QString();
    QTest::newRow("forfait négatif") << Gite{.mode = "forfait", .tarif = -2} << Sejour{.nuits = 2} << false << 0.0
                                     << QString();
    // The base per person and night is (1000 - 100) / 3 / 2 = 150. Its 5 % is 7.50, cut to 4.90,
    // and 2 × 3 × 4.90 = 29.40.
    QTest::newRow("france pourcentage plafonné")
        << Gite{.mode = "pourcentage", .taux = 5, .plafond = 4.9} << Sejour{.nuits = 3, .prix = 1000, .menage = 100}
        << true << 29.4
        << QStringLiteral("2 adultes × 3 nuits × 5 % de 150,00" NBSP "€ (hors ménage) plafonné à 4,90" NBSP
                          "€ = 4,90" NBSP "€/nuitée");
    QTest::newRow("france pourcentage sous le plafond")
        << Gite{.mode = "pourcentage", .taux = 1, .plafond = 4.9} << Sejour{.nuits = 3, .prix = 1000, .menage = 100}
        << true << 9.0
        << QStringLiteral("2 adultes × 3 nuits × 1 % de 150,00" NBSP "€/pers/nuit (hors ménage) = 1,50" NBSP
                          "€/nuitée");
    // 588 / 3 / 2 = 98, and 5 % of it is exactly the cap. The text mentions the cap only when it
    // lowers the tax.
    QTest::newRow("plafond atteint sans être dépassé")
        << Gite{.mode = "pourcentage", .taux = 5, .plafond = 4.9} << Sejour{.nuits = 3, .prix = 588} << true << 29.4
        << QStringLiteral("2 adultes × 3 nuits × 5 % de 98,00" NBSP "€/pers/nuit = 4,90" NBSP "€/nuitée");
    // The 10 % is added after the cap: 4.90 × 1.1 = 5.39, and 6 × 5.39 = 32.34. Added before, it
    // would be lost in the cap.
    QTest::newRow("additionnels sur le plafond")
        << Gite{.mode = "pourcentage", .taux = 5, .plafond = 4.9, .additionnel = 10}
        << Sejour{.nuits = 3, .prix = 1000, .menage = 100} << true << 32.34
        << QStringLiteral("2 adultes × 3 nuits × 5 % de 150,00" NBSP "€ (hors ménage) plafonné à 4,90" NBSP
                          "€ + 10 % additionnels = 5,39" NBSP "€/nuitée");
    // The cap of 1 is ignored: 200 / 2 nights = 100, 3.5 % of it is 3.50, and two nights make 7.
    QTest::newRow("suisse pourcentage sans plafond")
        << Gite{.pays = "suisse", .mode = "pourcentage", .taux = 3.5, .plafond = 1}
        << Sejour{.nuits = 2, .adultes = 1, .occupants = 1, .prix = 200} << true << 7.0
        << QStringLiteral("1 adulte × 2 nuits × 3,50 % de 100,00" NBSP "CHF/pers/nuit = 3,50" NBSP "CHF/nuitée");
    QTest::newRow("pourcentage sans adulte")
        << Gite{.mode = "pourcentage", .taux = 5} << Sejour{.nuits = 2, .adultes = 0, .occupants = 2, .prix = 200}
        << false << 0.0 << QString();
}

void TaxeSejourTest::touristTax()
{
    QFETCH(Gite, gite);
    QFETCH(Sejour, sejour);
    QFETCH(bool, taxe);
    QFETCH(double, montant);
    QFETCH(QString, libelle);
    const std::optional<ResultatTaxeSejour> r =
        calculerTaxeSejour(creer(gite), sejour.nuits, sejour.adultes, sejour.occupants, sejour.prix, sejour.menage);
    QCOMPARE(r.has_value(), taxe);
    // The comparison above has passed, so an empty result is what the row expects, and there is
    // nothing left to compare.
    if (!r)
        return;
    QCOMPARE(r->libellé, libelle);
    // QCOMPARE allows a tiny relative difference between doubles, which products such as 6 × 5.39
    // need.
    QCOMPARE(r->montant, montant);
}

void TaxeSejourTest::noAccommodationNoTax()
{
    QVERIFY(!calculerTaxeSejour(nullptr, 3, 2, 2, 500, 50));
}

void TaxeSejourTest::exemptMinorHalvesThePercentage()
{
    // The price per person counts every occupant; the exempt minor then pays nothing.
    Settings* gite = creer(Gite{.pays = "belgique", .mode = "pourcentage", .taux = 2});
    // 400 / 2 nights / 2 occupants = 100, and 2 % is 2 per night. One adult over two nights pays
    // 4, and two adults pay 8.
    const auto avecMineur = calculerTaxeSejour(gite, 2, 1, 2, 400, 0);
    const auto deuxAdultes = calculerTaxeSejour(gite, 2, 2, 2, 400, 0);
    QVERIFY(avecMineur && deuxAdultes);
    QCOMPARE(avecMineur->montant, 4.0);
    QCOMPARE(deuxAdultes->montant, 8.0);
    QCOMPARE(avecMineur->libellé,
             QStringLiteral("1 adulte × 2 nuits × 2 % de 100,00" NBSP "€/pers/nuit = 2,00" NBSP "€/nuitée"));
}

void TaxeSejourTest::roomsTaxed()
{
    Settings* gite = creer(Gite{});
    const QString cle = QStringLiteral("taxe_chambres_") + gite->giteID();
    UserDefaults& d = UserDefaults::standard();
    // Nothing is stored yet, because creer() skips a count of 0.
    QCOMPARE(nombreChambresTaxe(gite), 1);
    // Written straight to the defaults to test reading: anything below 1 is read as 1. Naming
    // std::pair once settles the element type for the whole list.
    for (const auto& [stocke, lu] : {std::pair{0, 1}, {1, 1}, {-4, 1}, {3, 3}}) {
        d.setInteger(cle, stocke);
        QCOMPARE(nombreChambresTaxe(gite), lu);
    }
    // The setter applies the same minimum, so 0 is stored as 1 and not merely read as 1.
    definirNombreChambresTaxe(0, gite);
    QCOMPARE(d.integer(cle), qint64(1));
    definirNombreChambresTaxe(4, gite);
    QCOMPARE(d.integer(cle), qint64(4));
    QCOMPARE(nombreChambresTaxe(gite), 4);

    // Without an accommodation the "default" key is used.
    definirNombreChambresTaxe(2, nullptr);
    QCOMPARE(d.integer(QStringLiteral("taxe_chambres_default")), qint64(2));
    QCOMPARE(nombreChambresTaxe(nullptr), 2);
}

void TaxeSejourTest::minorsTreatment()
{
    QCOMPARE(traitementMineursTaxe(nullptr), TraitementMineurs::exonérés);

    Settings* france = creer(Gite{.mineurs = "pleinTarif"});
    // The stored "pleinTarif" is there but not used: in France minors stay exempt.
    QCOMPARE(traitementMineursTaxe(france), TraitementMineurs::exonérés);

    Settings* suisse = creer(Gite{.pays = "suisse"});
    QCOMPARE(traitementMineursTaxe(suisse), TraitementMineurs::exonérés);
    definirTraitementMineursTaxe(TraitementMineurs::demiTarif, suisse);
    QCOMPARE(UserDefaults::standard().string(QStringLiteral("taxe_mineurs_") + suisse->giteID()),
             std::optional<QString>(QStringLiteral("demiTarif")));
    QCOMPARE(traitementMineursTaxe(suisse), TraitementMineurs::demiTarif);
    definirTraitementMineursTaxe(TraitementMineurs::pleinTarif, suisse);
    QCOMPARE(traitementMineursTaxe(suisse), TraitementMineurs::pleinTarif);
    // Bypasses the setter to store a value of the wrong case. It matches no treatment, so the
    // reading falls back to exempt instead of keeping the previous one.
    UserDefaults::standard().setString(QStringLiteral("taxe_mineurs_") + suisse->giteID(), QStringLiteral("DemiTarif"));
    QCOMPARE(traitementMineursTaxe(suisse), TraitementMineurs::exonérés);
}

void TaxeSejourTest::rateText_data()
{
    QTest::addColumn<double>("taux");
    QTest::addColumn<QString>("texte");
    // A whole rate has no decimals. Any other rate has two, after a comma, so 3.5 becomes 3,50.
    QTest::newRow("entier") << 5.0 << "5";
    QTest::newRow("zéro") << 0.0 << "0";
    QTest::newRow("cent") << 100.0 << "100";
    QTest::newRow("une décimale") << 3.5 << "3,50";
    QTest::newRow("deux décimales") << 2.25 << "2,25";
    QTest::newRow("demi-décimale") << 0.5 << "0,50";
    // Two decimals of the binary value: 14.975 is 14.97499…
    QTest::newRow("trois décimales") << 14.975 << "14,97";
}

void TaxeSejourTest::rateText()
{
    QFETCH(double, taux);
    QFETCH(QString, texte);
    QCOMPARE(formaterTaux(taux), texte);
}

TAVRONIK_TEST_MAIN_GUILESS(TaxeSejourTest)
#include "tst_taxesejour.moc"

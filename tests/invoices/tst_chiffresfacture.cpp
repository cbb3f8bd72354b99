/*
 * Checks the figures printed on a holiday-rental invoice and the short texts around them. A test
 * stores a country and a tax liability in UserDefaults under keys that end in the accommodation's
 * id, has them loaded as RéglagesFiscaux, then passes these with an invoice to
 * ChiffresFacture::calculer. The settings are a copy taken at load time, so they have to be stored
 * before they are loaded and loaded again after a change. The money text tests go another way:
 * they set the shared settings behind factureservice::reglagesParDefaut(), which clearing
 * UserDefaults does not reset.
 */
#include "HeuresLocales.h"
#include "TestMain.h"
#include "TestStore.h"

#include "invoices/ChiffresFacture.h"
#include "invoices/FactureService.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "rules/Arrondi.h"

using factureservice::InfosBailleur;
using Ligne = RéglagesFiscaux::LigneTaxe;

namespace {

QDateTime local(int y, int m, int d, int h)
{
    return testsupport::heureLocale(y, m, d, h);
}

// One week, 1 to 8 July 2025, invoiced for the accommodation key "G".
FactureSaisonniere semaine(double montant, double taxeSejour, std::optional<double> menage, QList<double> options)
{
    // The amount is the all-in price of the stay: tourist tax, cleaning and options are parts of
    // it, not additions to it. With 1,000, 20, 50 and one option at 30, what remains for the
    // letting itself is 900.
    FactureSaisonniere f;
    f.numero = QStringLiteral("2025-001");
    f.dateArrivee = local(2025, 7, 1, 0);
    // Midnight to midnight over seven days gives 7 nights, the divisor that the expected prices
    // per night rely on.
    f.dateDepart = local(2025, 7, 8, 0);
    f.montant = montant;
    f.taxeSejour = taxeSejour;
    f.fraisMenage = menage;
    for (const double prix : options)
        f.options.append({QUuid::createUuid(), QStringLiteral("Option"), prix});
    f.giteID = QStringLiteral("G");
    return f;
}

// Writes the two keys that end in "G", the id that semaine() gives its invoices. Settings loaded
// before this call keep the former country, so load them afterwards.
void reglerPays(const QString& pays, bool assujetti)
{
    UserDefaults& d = UserDefaults::standard();
    d.setString(QStringLiteral("pays_G"), pays);
    d.setBoolean(QStringLiteral("tva_assujetti_G"), assujetti);
}

bool memesLignes(const QList<Ligne>& a, const QList<Ligne>& b)
{
    // Has to come before the loop, which indexes both lists with the size of the first.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].libellé != b[i].libellé || arrondi::arrondiAuCentime(a[i].montant) != b[i].montant)
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs each function with a matching _data function once per row, and calls init() before
// every one of these runs.
class ChiffresFactureTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void parPays_data();
    void parPays();
    void casLimites_data();
    void casLimites();
    void depotEtModeDePaiement();
    void numerosImprimes();
    void choixDesReglages();
    void texteMontantDuRendu();
    void dateLongue();
    void infosBailleur();
};

void ChiffresFactureTest::init()
{
    // Without this, the country and the numbers stored by one row would still be there for the
    // next one, and the tests that count on an unset key would depend on the order of the run.
    testsupport::clearStandardDefaults();
}

void ChiffresFactureTest::parPays_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<bool>("assujetti");
    QTest::addColumn<FactureSaisonniere>("facture");
    QTest::addColumn<double>("location");
    QTest::addColumn<double>("prixParNuit");
    QTest::addColumn<QList<Ligne>>("lignes");
    // Compared as delivered, without rounding in the test, so calculer itself has to round it: 980
    // / 1.10 is 890.909…, too far from 890.91 for the fuzzy comparison of doubles.
    QTest::addColumn<double>("montantHT");
    QTest::addColumn<QString>("sousTotal");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("mention");
    QTest::addColumn<QString>("taxeSejour");
    QTest::addColumn<QString>("devise");

    // 1,000 with 20 of tourist tax, 50 of cleaning and a 30 option: the
    // letting line is 900 over 7 nights everywhere outside Québec.
    const FactureSaisonniere europe = semaine(1000, 20, 50, {30});
    const QString sejour = QStringLiteral("Taxe de séjour");
    const QString horsTaxe = QStringLiteral("Total HT (hors taxe de séjour)");
    // The tourist tax leaves the base first: 1,000 - 20 = 980, then 980 / 1.10 = 890.91 before tax
    // and 89.09 of VAT. The price per night is 900 / 7 = 128.57, taken from the letting line with
    // its VAT included.
    QTest::newRow("France assujettie") << "france" << true << europe << 900.0 << 128.57
                                       << QList<Ligne>{{QStringLiteral("TVA (10 %)"), 89.09}} << 890.91 << horsTaxe
                                       << QStringLiteral("TOTAL TTC") << QString() << sejour << QStringLiteral("EUR");
    // Without liability there is no tax line, the amount before tax is 0 rather than the full
    // price, its label is empty, and the total loses its "TTC" while the mention appears.
    QTest::newRow("France non assujettie")
        << "france" << false << europe << 900.0 << 128.57 << QList<Ligne>{} << 0.0 << QString()
        << QStringLiteral("TOTAL") << QStringLiteral("TVA non applicable – art. 293 B du CGI") << sejour
        << QStringLiteral("EUR");
    // 980 / 1.12 falls exactly on 875, which leaves 105 of VAT.
    QTest::newRow("Belgique assujettie") << "belgique" << true << europe << 900.0 << 128.57
                                         << QList<Ligne>{{QStringLiteral("TVA (12 %)"), 105.0}} << 875.0 << horsTaxe
                                         << QStringLiteral("TOTAL TTC") << QString() << sejour << QStringLiteral("EUR");
    // With no tourist tax the whole 1,120 is the base (1,120 / 1.12 = 1,000), and the subtotal
    // label drops its "(hors taxe de séjour)".
    QTest::newRow("Belgique sans taxe de séjour")
        << "belgique" << true << semaine(1120, 0, std::nullopt, {}) << 1120.0 << 160.0
        << QList<Ligne>{{QStringLiteral("TVA (12 %)"), 120.0}} << 1000.0 << QStringLiteral("Total HT")
        << QStringLiteral("TOTAL TTC") << QString() << sejour << QStringLiteral("EUR");
    // 980 / 1.038 = 944.12, which leaves 35.88. The rate in the label takes a decimal comma.
    QTest::newRow("Suisse assujettie") << "suisse" << true << europe << 900.0 << 128.57
                                       << QList<Ligne>{{QStringLiteral("TVA (3,8 %)"), 35.88}} << 944.12 << horsTaxe
                                       << QStringLiteral("TOTAL TTC") << QString() << sejour << QStringLiteral("CHF");
    QTest::newRow("Suisse non assujettie")
        << "suisse" << false << europe << 900.0 << 128.57 << QList<Ligne>{} << 0.0 << QString()
        << QStringLiteral("TOTAL") << QStringLiteral("Non assujetti à la TVA") << sejour << QStringLiteral("CHF");
    // 980 / 1.03 = 951.46, which leaves 28.54.
    QTest::newRow("Luxembourg assujetti")
        << "luxembourg" << true << europe << 900.0 << 128.57 << QList<Ligne>{{QStringLiteral("TVA (3 %)"), 28.54}}
        << 951.46 << horsTaxe << QStringLiteral("TOTAL TTC") << QString() << sejour << QStringLiteral("EUR");

    // 1,149.75 is 1,000 with its TPS (50) and TVQ (99.75).
    const QString hebergement = QStringLiteral("Taxe sur l'hébergement de 3,5 %");
    // The label shows the TVQ rate at two decimals, but the amount comes from 9.975 %: 1,000 ×
    // 0.09975 = 99.75, where 9.98 % would give 99.80.
    const QList<Ligne> tpsTvq{{QStringLiteral("TPS (5 %)"), 50.0}, {QStringLiteral("TVQ (9,98 %)"), 99.75}};
    // For a registered owner in Québec the letting line is before tax, unlike the European rows:
    // 1,149.75 / 1.14975 = 1,000, then 1,000 / 7 = 142.86 a night.
    QTest::newRow("Québec inscrit") << "quebec" << true << semaine(1149.75, 0, std::nullopt, {}) << 1000.0 << 142.86
                                    << tpsTvq << 1000.0 << QStringLiteral("Sous-total avant taxes")
                                    << QStringLiteral("TOTAL") << QString() << hebergement << QStringLiteral("CAD");
    // The parts come off the amount before taxes: 1,000 - 35 - 50 - 15 = 900. The accommodation
    // tax of 35 stays in the taxed base, which is why TPS and TVQ are the same as in the row
    // above.
    QTest::newRow("Québec inscrit, taxe, ménage et option")
        << "quebec" << true << semaine(1149.75, 35, 50, {15}) << 900.0 << 128.57 << tpsTvq << 1000.0
        << QStringLiteral("Sous-total avant taxes") << QStringLiteral("TOTAL") << QString() << hebergement
        << QStringLiteral("CAD");
    // Nothing is taken out of the price when the taxes are not collected, so the letting line is
    // the full 1,149.75 and a night costs 1,149.75 / 7 = 164.25.
    QTest::newRow("Québec non inscrit") << "quebec" << false << semaine(1149.75, 0, std::nullopt, {}) << 1149.75
                                        << 164.25 << QList<Ligne>{} << 0.0 << QString() << QStringLiteral("TOTAL")
                                        << QStringLiteral("Petit fournisseur – TPS et TVQ non perçues") << hebergement
                                        << QStringLiteral("CAD");
}

void ChiffresFactureTest::parPays()
{
    QFETCH(QString, pays);
    QFETCH(bool, assujetti);
    QFETCH(FactureSaisonniere, facture);
    reglerPays(pays, assujetti);
    // The invoice carries the id "G" itself, so the empty owner details play no part in the choice
    // of the settings.
    const RéglagesFiscaux reglages = factureservice::reglagesFiscauxFacture(facture, InfosBailleur{});
    const ChiffresFacture c = ChiffresFacture::calculer(facture, reglages);

    QCOMPARE(c.nuits, 7);
    QCOMPARE(c.diviseur, 7);
    // The letting amount and the price per night are rounded here because calculer may deliver
    // them with more decimals, such as 900 / 7 = 128.571….
    QTEST(arrondi::arrondiAuCentime(c.montantLocation), "location");
    QTEST(arrondi::arrondiAuCentime(c.prixParNuit), "prixParNuit");
    QFETCH(QList<Ligne>, lignes);
    QVERIFY(memesLignes(c.lignesTaxes, lignes));
    QTEST(c.montantHT, "montantHT");
    QTEST(c.libelleSousTotal, "sousTotal");
    QTEST(c.libelleTotal, "total");
    QTEST(c.mentionNonAssujetti, "mention");
    QTEST(c.libelleTaxeSejour, "taxeSejour");
    QTEST(c.devise, "devise");
    QCOMPARE(c.assujetti, assujetti);
    QCOMPARE(c.total, facture.montant);
    // Left out for owners who are not liable: their amount before tax is 0 with no lines, so the
    // sum would not reach the price.
    if (assujetti) {
        // The lines and their base add up to the invoiced amount less the
        // tourist tax kept out of the base (Québec: the whole amount).
        double somme = c.montantHT;
        for (const Ligne& l : c.lignesTaxes)
            somme += l.montant;
        // France: 890.91 + 89.09 = 980 = 1,000 - 20. Québec: 1,000 + 50 + 99.75 = 1,149.75, with
        // the accommodation tax still inside.
        const double base = pays == QLatin1String("quebec") ? facture.montant : facture.montant - facture.taxeSejour;
        QCOMPARE(arrondi::arrondiAuCentime(somme), base);
    }
}

void ChiffresFactureTest::casLimites_data()
{
    QTest::addColumn<FactureSaisonniere>("facture");
    QTest::addColumn<int>("diviseur");
    QTest::addColumn<double>("menage");
    QTest::addColumn<double>("location");
    QTest::addColumn<double>("prixParNuit");

    // 100 - 20 - 50 - 40 is -10; the letting line stops at 0 instead of going negative, and the
    // price per night follows.
    QTest::newRow("total plus petit que ses parties") << semaine(100, 20, 50, {40}) << 7 << 50.0 << 0.0 << 0.0;
    FactureSaisonniere zero = semaine(300, 0, std::nullopt, {});
    // Arrival and departure at the same instant make 0 nights. The divisor is then 1, so the price
    // per night is the whole 300 and nothing is divided by zero.
    zero.dateDepart = zero.dateArrivee;
    QTest::newRow("aucune nuit") << zero << 1 << 0.0 << 300.0 << 300.0;
    FactureSaisonniere negatif = zero;
    // Two days before the arrival: a negative number of nights also ends in a divisor of 1, not in
    // a negative price.
    negatif.dateDepart = zero.dateArrivee.addDays(-2);
    QTest::newRow("départ avant l'arrivée") << negatif << 1 << 0.0 << 300.0 << 300.0;
    // A negative cleaning fee counts as 0. It is not subtracted as such either, which would raise
    // the letting line to 750.
    QTest::newRow("ménage négatif") << semaine(700, 0, -50, {}) << 7 << 0.0 << 700.0 << 100.0;
    // 10.5 + 0.25 + 4.25 = 15, so 685 is left, and 685 / 7 = 97.86.
    QTest::newRow("options additionnées")
        << semaine(700, 0, std::nullopt, {10.5, 0.25, 4.25}) << 7 << 0.0 << 685.0 << 97.86;
}

void ChiffresFactureTest::casLimites()
{
    QFETCH(FactureSaisonniere, facture);
    // No country is stored for "G" here, so these rows run on the settings that loading gives when
    // nothing has been set.
    const ChiffresFacture c =
        ChiffresFacture::calculer(facture, reglagesfiscaux::chargerReglagesFiscaux(QStringLiteral("G")));
    QTEST(c.diviseur, "diviseur");
    QTEST(c.menage, "menage");
    QTEST(arrondi::arrondiAuCentime(c.montantLocation), "location");
    QTEST(arrondi::arrondiAuCentime(c.prixParNuit), "prixParNuit");
}

void ChiffresFactureTest::depotEtModeDePaiement()
{
    const RéglagesFiscaux reglages = reglagesfiscaux::chargerReglagesFiscaux(QStringLiteral("G"));
    FactureSaisonniere f = semaine(700, 0, std::nullopt, {});
    ChiffresFacture c = ChiffresFacture::calculer(f, reglages);
    QVERIFY(!c.depotGarantie);
    QCOMPARE(c.modePaiement, QStringLiteral("À définir"));

    // A deposit of 0 counts as no deposit, even with a way of paying it filled in.
    f.depotGarantie = 0;
    f.modeDepot = QStringLiteral("Chèque");
    QVERIFY(!ChiffresFacture::calculer(f, reglages).depotGarantie);
    f.depotGarantie = 400;
    f.modePaiement = QStringLiteral("Virement");
    c = ChiffresFacture::calculer(f, reglages);
    QCOMPARE(c.depotGarantie, 400.0);
    QCOMPARE(c.modeDepot, QStringLiteral("Chèque"));
    QCOMPARE(c.modePaiement, QStringLiteral("Virement"));
    // White space alone is trimmed down to nothing. QString() compares equal to any empty string,
    // so the check does not tell null from empty.
    f.modeDepot = QStringLiteral(" \n\t ");
    QCOMPARE(ChiffresFacture::calculer(f, reglages).modeDepot, QString());
    // Only the ends are trimmed; the spaces between the words stay.
    f.modeDepot = QStringLiteral("\n Empreinte de carte  ");
    QCOMPARE(ChiffresFacture::calculer(f, reglages).modeDepot, QStringLiteral("Empreinte de carte"));
    f.modeDepot.reset();
    QCOMPARE(ChiffresFacture::calculer(f, reglages).modeDepot, QString());
}

void ChiffresFactureTest::numerosImprimes()
{
    UserDefaults& d = UserDefaults::standard();
    // These two keys have no accommodation id at their end: the numbers are shared, and the
    // country and liability of each accommodation decide which of them is printed.
    d.setString(QStringLiteral("vatNumber"), QStringLiteral("123456789 RT0001"));
    d.setString(QStringLiteral("tvqNumber"), QStringLiteral("1234567890 TQ0001"));
    const FactureSaisonniere f = semaine(1149.75, 0, std::nullopt, {});
    reglerPays(QStringLiteral("quebec"), true);
    ChiffresFacture c = ChiffresFacture::calculer(f, reglagesfiscaux::chargerReglagesFiscaux(QStringLiteral("G")));
    QCOMPARE(c.numeroTVA, QStringLiteral("123456789 RT0001"));
    QCOMPARE(c.numeroTVQ, QStringLiteral("1234567890 TQ0001"));
    // Both numbers are still stored but neither may be printed once the owner is not registered.
    reglerPays(QStringLiteral("quebec"), false);
    c = ChiffresFacture::calculer(f, reglagesfiscaux::chargerReglagesFiscaux(QStringLiteral("G")));
    QCOMPARE(c.numeroTVA, QString());
    QCOMPARE(c.numeroTVQ, QString());
    reglerPays(QStringLiteral("belgique"), true);
    c = ChiffresFacture::calculer(f, reglagesfiscaux::chargerReglagesFiscaux(QStringLiteral("G")));
    QCOMPARE(c.numeroTVA, QStringLiteral("123456789 RT0001"));
    QCOMPARE(c.numeroTVQ, QString()); // outside Québec
}

void ChiffresFactureTest::choixDesReglages()
{
    // The id is looked for on the invoice, then in the owner details, then "default" is used. The
    // countries stored under the different keys show which one was read.
    UserDefaults& d = UserDefaults::standard();
    d.setString(QStringLiteral("pays_G"), QStringLiteral("suisse"));
    d.setString(QStringLiteral("pays_H"), QStringLiteral("luxembourg"));
    d.setString(QStringLiteral("pays_ G"), QStringLiteral("belgique"));
    d.setString(QStringLiteral("pays_"), QStringLiteral("quebec"));
    d.setString(QStringLiteral("pays_default"), QStringLiteral("belgique"));
    FactureSaisonniere f;
    InfosBailleur infos;
    infos.giteID = QStringLiteral("H");
    using P = PaysHébergement;
    f.giteID = QStringLiteral("G");
    QCOMPARE(factureservice::reglagesFiscauxFacture(f, infos).pays, P(P::suisse));
    // The id is used as it stands: a trimmed one would lead to "pays_G" and to Switzerland.
    f.giteID = QStringLiteral(" G"); // untrimmed
    QCOMPARE(factureservice::reglagesFiscauxFacture(f, infos).pays, P(P::belgique));
    // An empty id on the invoice counts as none, so the one of the owner details takes over.
    f.giteID.clear();
    QCOMPARE(factureservice::reglagesFiscauxFacture(f, infos).pays, P(P::luxembourg));
    // The rule differs here: the optional holds a value, so it is used even though it is empty,
    // and the key read is "pays_". Only an absent id, as after the reset below, leads to
    // "pays_default".
    infos.giteID = QString(); // present though empty
    QCOMPARE(factureservice::reglagesFiscauxFacture(f, infos).pays, P(P::quebec));
    infos.giteID.reset();
    QCOMPARE(factureservice::reglagesFiscauxFacture(f, infos).pays, P(P::belgique));
}

void ChiffresFactureTest::texteMontantDuRendu()
{
    // Written as code points because these spaces look like a plain one in the source: U+00A0
    // stands before the currency, the narrow U+202F between the thousands.
    const QString nbsp = QString(QChar(0x00A0));
    const QString fine = QString(QChar(0x202F));
    // texteMontant receives only a number. It takes the currency from these shared settings, so
    // they have to be set before each call.
    factureservice::reglagesParDefaut().pays = PaysHébergement::quebec;
    QCOMPARE(factureservice::texteMontant(80), QStringLiteral("80,00") + nbsp + QStringLiteral("$CA"));
    factureservice::reglagesParDefaut().pays = PaysHébergement::suisse;
    QCOMPARE(factureservice::texteMontant(1234.5),
             QStringLiteral("1") + fine + QStringLiteral("234,50") + nbsp + QStringLiteral("CHF"));
    // Loads the settings again from the cleared store, which also stops the Swiss ones from
    // staying in the process for whatever runs next.
    factureservice::reglagesParDefaut() = reglagesfiscaux::chargerReglagesFiscaux(QStringLiteral("default"));
    QCOMPARE(factureservice::texteMontant(0.5), QStringLiteral("0,50") + nbsp + QStringLiteral("€"));
}

void ChiffresFactureTest::dateLongue()
{
    // The day has no leading zero and the hour plays no part, whether noon or midnight.
    QCOMPARE(factureservice::formaterDateLongue(local(2025, 7, 5, 12)), QStringLiteral("5 juillet 2025"));
    QCOMPARE(factureservice::formaterDateLongue(local(2025, 8, 1, 0)), QStringLiteral("1 août 2025"));
    // The local date of an instant whose UTC date is another day.
    QCOMPARE(factureservice::formaterDateLongue(testsupport::instantAutreDateUTC(QDate(2025, 8, 1)).toUTC()),
             QStringLiteral("1 août 2025"));
}

void ChiffresFactureTest::infosBailleur()
{
    TestStore store;
    Settings* gite = store.addGite(QStringLiteral("  Gîte du Lac \n"));
    // A name made only of spaces counts as missing, so the common "ownerName" of UserDefaults
    // replaces it.
    gite->setOwnerName(QStringLiteral("   "));
    gite->setOwnerAddress(QStringLiteral(" 1 chemin du Lac \n"));
    // Expected back with its spaces, unlike the name, the owner's address and the registration
    // number, which are trimmed.
    gite->setAddress(QStringLiteral(" 2 route du Lac "));
    gite->setMaxCapacity(6);
    gite->setRegistrationNumber(QStringLiteral(" 74010000123 "));
    Settings* sansNom = store.addGite(QString());
    UserDefaults& d = UserDefaults::standard();
    d.setString(QStringLiteral("ownerName"), QStringLiteral(" Claire Dumas "));
    // The accommodation is given no SIRET of its own, so the common one is expected.
    d.setString(QStringLiteral("ownerSiret"), QStringLiteral("123 456 789 00012"));

    InfosBailleur attendu;
    attendu.nom = QStringLiteral(" Claire Dumas "); // the common text as stored
    attendu.adresseProprietaire = QStringLiteral("1 chemin du Lac");
    attendu.nomBien = QStringLiteral("Gîte du Lac");
    attendu.adresseBien = QStringLiteral(" 2 route du Lac ");
    attendu.siret = QStringLiteral("123 456 789 00012");
    attendu.capaciteBien = 6;
    attendu.numeroEnregistrement = QStringLiteral("74010000123");
    attendu.classement = QString();
    attendu.giteID = gite->giteID();
    // Compares the structure as a whole, so a field filled by mistake fails as well as one that is
    // missing.
    QCOMPARE(factureservice::infosBailleur(*gite, d), attendu);
    QCOMPARE(factureservice::infosBailleur(*sansNom, d).nomBien, QStringLiteral("Hébergement sans nom"));

    // The accommodation sought comes second, which shows that the choice goes by id and not by
    // position.
    const QList<Settings*> gites{sansNom, gite};
    FactureSaisonniere f;
    f.giteID = gite->giteID();
    QCOMPARE(factureservice::infosBailleurDeFacture(f, gites, d), std::optional<InfosBailleur>(attendu));
    // The ids are compared with their case, so the lowercase form finds no accommodation.
    f.giteID = gite->giteID().toLower();
    QVERIFY(!factureservice::infosBailleurDeFacture(f, gites, d));
    // An invoice without an id gets no owner details at all, rather than those of the first
    // accommodation.
    f.giteID.clear();
    QVERIFY(!factureservice::infosBailleurDeFacture(f, gites, d));
}

// The class with Q_OBJECT is declared in a .cpp, so the generated moc code has to be included
// after it or the program does not link.
TAVRONIK_TEST_MAIN_GUILESS(ChiffresFactureTest)
#include "tst_chiffresfacture.moc"

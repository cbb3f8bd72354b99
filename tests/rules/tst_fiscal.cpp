/*
 * Checks the tax settings of an accommodation and the invoice figures computed from them. The
 * first tests write values into the standard user defaults and read them back through
 * chargerReglagesFiscaux, paysPourGite and their variants that take a raw accommodation ID, to
 * show what wins between an accommodation's key, a common key and a country default. The later
 * ones fill a RéglagesFiscaux by hand and check its arithmetic. The tests share the user defaults,
 * emptied by init, and a country cache that follows their change notification. Stored keys join a
 * prefix and the accommodation key, as in pays_g1.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "rules/CachePays.h"
#include "rules/CleGite.h"
#include "rules/RegimeTVABelge.h"
#include "rules/ReglagesFiscaux.h"

#include <QSignalBlocker>

using namespace cachepays;
using namespace clegite;
using namespace reglagesfiscaux;

namespace {

// The rules read the same store. Writes go through this object because its change notification
// empties the country cache; with its signals blocked, a cached country outlives the write.
UserDefaults& defaults()
{
    return UserDefaults::standard();
}

// A stored value, or none, for the tables of presence rules.
enum class Stocke
{
    absent,
    vrai,
    faux
};

// Puts a key into the state named by a table cell. For absent the key has to be removed, not set
// to false: a stored false for the accommodation overrides a common true, while a missing key lets
// the common value through.
void stocker(const QString& cle, Stocke valeur)
{
    if (valeur == Stocke::absent)
        defaults().remove(cle);
    else
        defaults().setBoolean(cle, valeur == Stocke::vrai);
}

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills the table of the slot without that
// suffix, which then runs once per row. Renaming one of the two alone leaves QFETCH without data.
class FiscalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void countries();
    void countryDefaults_data();
    void countryDefaults();
    void countryNeedsExactRawValue_data();
    void countryNeedsExactRawValue();
    void accommodationKey_data();
    void accommodationKey();
    void giteIDReadsTheTrimmedKeys();
    void emptyGiteIDReadsTheDefaultKey();
    void cacheIsEmptiedAtEveryChange();
    void liabilityPresenceDecides_data();
    void liabilityPresenceDecides();
    void vatRateFallbacks_data();
    void vatRateFallbacks();
    void storedTextsOrDefaults_data();
    void storedTextsOrDefaults();
    void numbersAreCommonAndUntrimmed();
    void fiscalKeysOfAnAccommodation();
    void belgianRegimes();

    void quebecTaxes_data();
    void quebecTaxes();
    void amountBeforeQuebecTaxes_data();
    void amountBeforeQuebecTaxes();
    void invoiceTaxLines_data();
    void invoiceTaxLines();
    void invoiceLabels();
};

// Qt Test calls this before each test function and also before each row of a table, so a country
// stored for one row cannot reach the next. Rows that store nothing, such as "rien", depend on it.
void FiscalTest::init()
{
    testsupport::clearStandardDefaults();
}

// Fixes the order of allCases, the raw values and the currencies together: the third entry of both
// lists is suisse with CHF. The raw values are what the user defaults hold, so a changed spelling
// would make settings already stored read as France.
void FiscalTest::countries()
{
    QStringList raws;
    QStringList devises;
    for (const PaysHébergement p : PaysHébergement::allCases()) {
        raws.append(p.rawValue());
        devises.append(p.devise());
        QCOMPARE(PaysHébergement::fromRawValue(p.rawValue()), std::optional<PaysHébergement>(p));
    }
    QCOMPARE(raws, (QStringList{"france", "belgique", "suisse", "luxembourg", "quebec"}));
    QCOMPARE(devises, (QStringList{"EUR", "EUR", "CHF", "EUR", "CAD"}));
}

// Countries travel through the tables as int. The tests compare them with int(r.pays), or turn
// them back with PaysHébergement::Cas when they build settings by hand.
void FiscalTest::countryDefaults_data()
{
    QTest::addColumn<QString>("stocke");
    QTest::addColumn<int>("pays");
    QTest::addColumn<double>("taux");
    QTest::addColumn<QString>("mention");
    QTest::addColumn<QString>("beneficiaire");

    // A null text means that no country is stored. The result must equal that of the next row,
    // where France is stored explicitly.
    QTest::newRow("rien") << QString() << int(PaysHébergement::france) << 10.0
                          << QStringLiteral("TVA non applicable – art. 293 B du CGI")
                          << QStringLiteral("la Communauté de Communes");
    QTest::newRow("france") << "france" << int(PaysHébergement::france) << 10.0
                            << QStringLiteral("TVA non applicable – art. 293 B du CGI")
                            << QStringLiteral("la Communauté de Communes");
    QTest::newRow("belgique") << "belgique" << int(PaysHébergement::belgique) << 12.0
                              << QStringLiteral(
                                     "Location immobilière exemptée de TVA (art. 44, § 3, 2°, du Code de la TVA)")
                              << QStringLiteral("la commune");
    QTest::newRow("suisse") << "suisse" << int(PaysHébergement::suisse) << 3.8
                            << QStringLiteral("Non assujetti à la TVA") << QStringLiteral("la commune");
    QTest::newRow("luxembourg") << "luxembourg" << int(PaysHébergement::luxembourg) << 3.0
                                << QStringLiteral("Régime de franchise des petites entreprises")
                                << QStringLiteral("la commune");
    // The Quebec rate is the sum of two taxes, 5 % for the TPS and 9.975 % for the TVQ.
    QTest::newRow("quebec") << "quebec" << int(PaysHébergement::quebec) << 14.975
                            << QStringLiteral("Petit fournisseur – TPS et TVQ non perçues")
                            << QStringLiteral("Revenu Québec");
}

void FiscalTest::countryDefaults()
{
    QFETCH(QString, stocke);
    QFETCH(int, pays);
    QFETCH(double, taux);
    QFETCH(QString, mention);
    QFETCH(QString, beneficiaire);
    // The test is on null, not on empty: an empty text would be written to the store, which is
    // another case, covered by the row "vide" of countryNeedsExactRawValue.
    if (!stocke.isNull())
        defaults().setString(QStringLiteral("pays_g1"), stocke);

    const RéglagesFiscaux r = chargerReglagesFiscaux(QStringLiteral("g1"));
    QCOMPARE(int(r.pays), pays);
    QCOMPARE(int(paysPourGite(QStringLiteral("g1"))), pays);
    QVERIFY(!r.assujetti);
    QCOMPARE(r.tauxTVA, taux);
    QCOMPARE(r.mentionNonAssujetti, mention);
    QCOMPARE(r.bénéficiaireTaxeSéjour, beneficiaire);
    QVERIFY(r.numéroTVA.isEmpty());
    QVERIFY(r.numéroTVQ.isEmpty());
}

// Reading a stored country is strict: case, accents and spaces count, and a value that is not text
// is not converted. A near miss gives France without any error.
void FiscalTest::countryNeedsExactRawValue_data()
{
    QTest::addColumn<QVariant>("stocke");
    QTest::addColumn<int>("pays");
    QTest::newRow("exact") << QVariant(QStringLiteral("quebec")) << int(PaysHébergement::quebec);
    QTest::newRow("majuscule") << QVariant(QStringLiteral("Quebec")) << int(PaysHébergement::france);
    QTest::newRow("accent") << QVariant(QStringLiteral("québec")) << int(PaysHébergement::france);
    QTest::newRow("espace devant") << QVariant(QStringLiteral(" quebec")) << int(PaysHébergement::france);
    QTest::newRow("vide") << QVariant(QStringLiteral("")) << int(PaysHébergement::france);
    QTest::newRow("nombre") << QVariant(4) << int(PaysHébergement::france);
    QTest::newRow("booléen") << QVariant(true) << int(PaysHébergement::france);
}

void FiscalTest::countryNeedsExactRawValue()
{
    QFETCH(QVariant, stocke);
    QFETCH(int, pays);
    // setValue keeps the type of the QVariant, so the number and the boolean are handed over as
    // such and not as the texts "4" and "true".
    defaults().setValue(QStringLiteral("pays_g2"), stocke);
    QCOMPARE(int(paysPourGite(QStringLiteral("g2"))), pays);
    QCOMPARE(int(chargerReglagesFiscaux(QStringLiteral("g2")).pays), pays);
}

// The key is the ID without the spaces and tabs at its ends, the no-break spaces U+00A0 and U+202F
// included. Line breaks are not trimmed: "\nabc " becomes "\nabc". When nothing is left the key is
// the word default, so null, empty and blank IDs share one set of values.
void FiscalTest::accommodationKey_data()
{
    QTest::addColumn<QString>("giteID");
    QTest::addColumn<QString>("cle");
    QTest::newRow("tel quel") << "ABC-1"
                              << "ABC-1";
    QTest::newRow("espaces et tabulation") << " \tabc\t "
                                           << "abc";
    QTest::newRow("espace insécable") << QStringLiteral("\u00A0abc\u202F") << "abc";
    QTest::newRow("espace intérieur gardé") << " a b "
                                            << "a b";
    QTest::newRow("saut de ligne gardé") << "\nabc "
                                         << "\nabc";
    QTest::newRow("vide") << ""
                          << "default";
    QTest::newRow("absent") << QString() << "default";
    QTest::newRow("blanc") << " \t "
                           << "default";
}

void FiscalTest::accommodationKey()
{
    QFETCH(QString, giteID);
    QFETCH(QString, cle);
    QCOMPARE(cleGite(giteID), cle);

    // The ID read from a Settings object must give the same key as the bare text, otherwise the
    // two routes would lead to different stored values.
    TestStore store;
    Settings* gite = store.context().insert<Settings>();
    gite->setGiteID(giteID);
    QCOMPARE(cleGiteTaxe(gite), cle);
}

// The values are stored under the trimmed key abc, while the lookups receive the ID with its
// spaces and tabs. Without trimming before the stored keys are built, the result would be the
// French defaults: 10.0, no liability and the standard texts.
void FiscalTest::giteIDReadsTheTrimmedKeys()
{
    defaults().setString(QStringLiteral("pays_abc"), QStringLiteral("suisse"));
    defaults().setDouble(QStringLiteral("tva_rate_abc"), 7.7);
    defaults().setString(QStringLiteral("tva_mention_abc"), QStringLiteral("Mention de abc"));
    defaults().setBoolean(QStringLiteral("tva_assujetti_abc"), true);
    defaults().setString(QStringLiteral("taxe_beneficiaire_abc"), QStringLiteral("Commune de abc"));

    const QString giteID = QStringLiteral(" \tabc \t");
    QCOMPARE(paysDuGite(giteID), PaysHébergement::suisse);
    const RéglagesFiscaux r = reglagesFiscauxPourGite(giteID);
    QCOMPARE(r.pays, PaysHébergement::suisse);
    QCOMPARE(r.tauxTVA, 7.7);
    QVERIFY(r.assujetti);
    QCOMPARE(r.mentionNonAssujetti, QStringLiteral("Mention de abc"));
    QCOMPARE(r.bénéficiaireTaxeSéjour, QStringLiteral("Commune de abc"));

    TestStore store;
    Settings* gite = store.context().insert<Settings>();
    gite->setGiteID(giteID);
    QCOMPARE(paysDuGite(gite->giteID()), PaysHébergement::suisse);
}

// The word default is an ordinary suffix of the stored keys: the last check reaches the same 17 by
// giving it directly as the key. An accommodation whose ID is "default" would therefore read the
// same values as one without an ID.
void FiscalTest::emptyGiteIDReadsTheDefaultKey()
{
    defaults().setString(QStringLiteral("pays_default"), QStringLiteral("luxembourg"));
    defaults().setDouble(QStringLiteral("tva_rate_default"), 17);
    QCOMPARE(paysDuGite(QString()), PaysHébergement::luxembourg);
    QCOMPARE(paysDuGite(QStringLiteral("")), PaysHébergement::luxembourg);
    QCOMPARE(paysDuGite(QStringLiteral("  ")), PaysHébergement::luxembourg);
    QCOMPARE(reglagesFiscauxPourGite(QString()).tauxTVA, 17.0);
    QCOMPARE(chargerReglagesFiscaux(QStringLiteral("default")).tauxTVA, 17.0);
}

void FiscalTest::cacheIsEmptiedAtEveryChange()
{
    const QString cle = QStringLiteral("cache-1");
    // This lookup also puts France into the cache. Without it, the check after the next write
    // would not prove that a cached country is dropped.
    QCOMPARE(paysPourGite(cle), PaysHébergement::france);

    // Any change of the user defaults is seen at the next lookup.
    defaults().setString(QStringLiteral("pays_") + cle, QStringLiteral("quebec"));
    QCOMPARE(paysPourGite(cle), PaysHébergement::quebec);
    QCOMPARE(paysDuGite(cle), PaysHébergement::quebec);

    // Without the change notification, the cached country stays.
    {
        // QSignalBlocker discards the signals sent while it lives and does not deliver them later.
        // The store already holds belgique after this block, but the cache has not been told.
        const QSignalBlocker silence(&defaults());
        defaults().setString(QStringLiteral("pays_") + cle, QStringLiteral("belgique"));
    }
    QCOMPARE(paysPourGite(cle), PaysHébergement::quebec);

    // A change of an unrelated key empties the whole cache too.
    defaults().setString(QStringLiteral("autre"), QStringLiteral("x"));
    QCOMPARE(paysPourGite(cle), PaysHébergement::belgique);

    defaults().remove(QStringLiteral("pays_") + cle);
    QCOMPARE(paysPourGite(cle), PaysHébergement::france);

    // An explicit reset empties it as well.
    {
        const QSignalBlocker silence(&defaults());
        defaults().setString(QStringLiteral("pays_") + cle, QStringLiteral("suisse"));
    }
    // The lookup after the removal has cached France again, so suisse stays hidden although it is
    // stored. reinitialiserCachePays drops the cached country when no notification comes.
    QCOMPARE(paysPourGite(cle), PaysHébergement::france);
    reinitialiserCachePays();
    QCOMPARE(paysPourGite(cle), PaysHébergement::suisse);
}

// The presence of a key decides, not its truth. The accommodation's key counts as soon as it
// exists, then the common isSubjectToVAT, then false. Joining the two values with a logical or
// would turn the row "gîte faux l'emporte" into true.
void FiscalTest::liabilityPresenceDecides_data()
{
    QTest::addColumn<Stocke>("parGite");
    QTest::addColumn<Stocke>("commun");
    QTest::addColumn<bool>("assujetti");
    QTest::newRow("rien") << Stocke::absent << Stocke::absent << false;
    QTest::newRow("commun vrai") << Stocke::absent << Stocke::vrai << true;
    QTest::newRow("commun faux") << Stocke::absent << Stocke::faux << false;
    QTest::newRow("gîte vrai") << Stocke::vrai << Stocke::absent << true;
    QTest::newRow("gîte faux l'emporte") << Stocke::faux << Stocke::vrai << false;
    QTest::newRow("gîte vrai l'emporte") << Stocke::vrai << Stocke::faux << true;
}

void FiscalTest::liabilityPresenceDecides()
{
    QFETCH(Stocke, parGite);
    QFETCH(Stocke, commun);
    QFETCH(bool, assujetti);
    stocker(QStringLiteral("tva_assujetti_g3"), parGite);
    stocker(QStringLiteral("isSubjectToVAT"), commun);
    QCOMPARE(chargerReglagesFiscaux(QStringLiteral("g3")).assujetti, assujetti);
    // The country changes between two identical checks, which shows that the liability does not
    // depend on it.
    defaults().setString(QStringLiteral("pays_g3"), QStringLiteral("quebec"));
    QCOMPARE(chargerReglagesFiscaux(QStringLiteral("g3")).assujetti, assujetti);
}

// Unlike the liability, a stored rate counts only when it is above zero. The order is the
// accommodation's tva_rate_ key, the common vatRate, then the default of the country. For
// Switzerland, -1.0 is passed over in favour of the common 8.1, and a common 0.0 gives way to 3.8.
void FiscalTest::vatRateFallbacks_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<QVariant>("parGite");
    QTest::addColumn<QVariant>("commun");
    QTest::addColumn<double>("taux");
    QTest::newRow("défaut") << "france" << QVariant() << QVariant() << 10.0;
    QTest::newRow("gîte") << "france" << QVariant(5.5) << QVariant(20.0) << 5.5;
    QTest::newRow("gîte entier") << "belgique" << QVariant(6) << QVariant() << 6.0;
    QTest::newRow("gîte zéro, commun") << "france" << QVariant(0.0) << QVariant(20.0) << 20.0;
    QTest::newRow("gîte négatif, commun") << "suisse" << QVariant(-1.0) << QVariant(8.1) << 8.1;
    QTest::newRow("commun zéro, défaut du pays") << "suisse" << QVariant() << QVariant(0.0) << 3.8;
    QTest::newRow("luxembourg") << "luxembourg" << QVariant() << QVariant() << 3.0;
    // Both stored rates are passed over here, the common 20.0 as well as the accommodation's 8.0.
    QTest::newRow("québec ignore le gîte") << "quebec" << QVariant(8.0) << QVariant(20.0) << 14.975;
}

void FiscalTest::vatRateFallbacks()
{
    QFETCH(QString, pays);
    QFETCH(QVariant, parGite);
    QFETCH(QVariant, commun);
    QFETCH(double, taux);
    defaults().setString(QStringLiteral("pays_g4"), pays);
    // An invalid QVariant marks a key that must not exist. Writing zero in its place would test
    // something else, a rate that is present but refused.
    if (parGite.isValid())
        defaults().setValue(QStringLiteral("tva_rate_g4"), parGite);
    if (commun.isValid())
        defaults().setValue(QStringLiteral("vatRate"), commun);
    QCOMPARE(chargerReglagesFiscaux(QStringLiteral("g4")).tauxTVA, taux);
}

// The same stored value serves the mention and the beneficiary, and the defaults are the French
// ones because no country is stored. Line breaks are trimmed at both ends here, unlike in cleGite,
// and kept inside the text. A text with nothing left after trimming counts as missing.
void FiscalTest::storedTextsOrDefaults_data()
{
    QTest::addColumn<QVariant>("stocke");
    QTest::addColumn<QString>("mention");
    QTest::addColumn<QString>("beneficiaire");
    const QString mentionFrance = QStringLiteral("TVA non applicable – art. 293 B du CGI");
    const QString beneficiaireFrance = QStringLiteral("la Communauté de Communes");
    QTest::newRow("absent") << QVariant() << mentionFrance << beneficiaireFrance;
    QTest::newRow("vide") << QVariant(QStringLiteral("")) << mentionFrance << beneficiaireFrance;
    QTest::newRow("blanc et sauts de ligne")
        << QVariant(QStringLiteral("  \n\t ")) << mentionFrance << beneficiaireFrance;
    QTest::newRow("rogné") << QVariant(QStringLiteral("  Texte perso\n")) << QStringLiteral("Texte perso")
                           << QStringLiteral("Texte perso");
    QTest::newRow("intérieur gardé") << QVariant(QStringLiteral("Ligne 1\nLigne 2"))
                                     << QStringLiteral("Ligne 1\nLigne 2") << QStringLiteral("Ligne 1\nLigne 2");
}

void FiscalTest::storedTextsOrDefaults()
{
    QFETCH(QVariant, stocke);
    QFETCH(QString, mention);
    QFETCH(QString, beneficiaire);
    if (stocke.isValid()) {
        defaults().setValue(QStringLiteral("tva_mention_g5"), stocke);
        defaults().setValue(QStringLiteral("taxe_beneficiaire_g5"), stocke);
    }
    const RéglagesFiscaux r = chargerReglagesFiscaux(QStringLiteral("g5"));
    QCOMPARE(r.mentionNonAssujetti, mention);
    QCOMPARE(r.bénéficiaireTaxeSéjour, beneficiaire);
    // chaineOuDefaut takes its default from the caller, so the blank rows give "D" instead of the
    // French mention. Comparing the expected mention is enough to recognise them, as no row stores
    // that mention itself.
    const bool parDefaut = mention == QStringLiteral("TVA non applicable – art. 293 B du CGI");
    QCOMPARE(chaineOuDefaut(QStringLiteral("tva_mention_g5"), QStringLiteral("D")),
             parDefaut ? QStringLiteral("D") : mention);
}

// These two keys carry no accommodation suffix, so both accommodations read the same VAT number,
// with its outer spaces. The TVQ number depends on the country: "fr" has none stored, reads as
// France and gets an empty number although tvqNumber is set.
void FiscalTest::numbersAreCommonAndUntrimmed()
{
    defaults().setString(QStringLiteral("vatNumber"), QStringLiteral(" FR 12 345 "));
    defaults().setString(QStringLiteral("tvqNumber"), QStringLiteral("1234567890 TQ0001"));
    defaults().setString(QStringLiteral("pays_qc"), QStringLiteral("quebec"));

    const RéglagesFiscaux france = chargerReglagesFiscaux(QStringLiteral("fr"));
    QCOMPARE(france.numéroTVA, QStringLiteral(" FR 12 345 "));
    QVERIFY(france.numéroTVQ.isEmpty());

    const RéglagesFiscaux quebec = chargerReglagesFiscaux(QStringLiteral("qc"));
    QCOMPARE(quebec.numéroTVA, QStringLiteral(" FR 12 345 "));
    QCOMPARE(quebec.numéroTVQ, QStringLiteral("1234567890 TQ0001"));
}

// The comparison covers the order too. The tva_rate_ and tva_assujetti_ keys are not in the list,
// although chargerReglagesFiscaux reads them for an accommodation, so code that walks this list
// does not reach them.
void FiscalTest::fiscalKeysOfAnAccommodation()
{
    QCOMPARE(
        clesFiscalesGite(QStringLiteral("abc")),
        (QStringList{"pays_abc", "tva_mention_abc", "taxe_beneficiaire_abc", "taxe_mineurs_abc", "taxe_chambres_abc"}));
}

// The accent of "exemptée" is part of the raw value and case counts. An unknown text gives an
// empty optional, not a fallback regime, so the caller has to handle that case.
void FiscalTest::belgianRegimes()
{
    QStringList raws;
    for (const RégimeTVABelge r : RégimeTVABelge::allCases())
        raws.append(r.rawValue());
    QCOMPARE(raws, (QStringList{QStringLiteral("exemptée"), "franchise", "assujetti"}));
    QCOMPARE(RégimeTVABelge::fromRawValue(QStringLiteral("exemptée")),
             std::optional<RégimeTVABelge>(RégimeTVABelge::exemptée));
    QVERIFY(!RégimeTVABelge::fromRawValue(QStringLiteral("exemptee")));
    QVERIFY(!RégimeTVABelge::fromRawValue(QStringLiteral("Franchise")));
}

// Each tax is rounded to the cent on its own: 260.92 × 5 % = 13.046 gives 13.05, and 260.92 ×
// 9.975 % = 26.02677 gives 26.03. Rounding only their sum, 39.07277, would give 39.07, one cent
// less than the two lines together.
void FiscalTest::quebecTaxes_data()
{
    QTest::addColumn<int>("pays");
    QTest::addColumn<bool>("assujetti");
    QTest::addColumn<double>("montant");
    QTest::addColumn<double>("tps");
    QTest::addColumn<double>("tvq");
    QTest::newRow("assujetti") << int(PaysHébergement::quebec) << true << 100.0 << 5.0 << 9.98;
    QTest::newRow("arrondis") << int(PaysHébergement::quebec) << true << 260.92 << 13.05 << 26.03;
    // Being in Quebec and being liable are both required. This row lacks the liability and the
    // last one the country, and each gives zero taxes.
    QTest::newRow("non assujetti") << int(PaysHébergement::quebec) << false << 100.0 << 0.0 << 0.0;
    QTest::newRow("zéro") << int(PaysHébergement::quebec) << true << 0.0 << 0.0 << 0.0;
    // A negative amount gives zero taxes, not negative ones.
    QTest::newRow("négatif") << int(PaysHébergement::quebec) << true << -50.0 << 0.0 << 0.0;
    QTest::newRow("hors québec") << int(PaysHébergement::france) << true << 100.0 << 0.0 << 0.0;
}

void FiscalTest::quebecTaxes()
{
    QFETCH(int, pays);
    QFETCH(bool, assujetti);
    QFETCH(double, montant);
    QFETCH(double, tps);
    QFETCH(double, tvq);
    RéglagesFiscaux r;
    r.pays = PaysHébergement::Cas(pays);
    r.assujetti = assujetti;
    const TaxesQuebec taxes = r.taxesQuebec(montant);
    QCOMPARE(taxes.tps, tps);
    QCOMPARE(taxes.tvq, tvq);
}

// Goes back from a total with taxes to the amount before them. Dividing by 1.14975 and rounding is
// not enough, because the two taxes are rounded separately, so neighbouring cents are tried for an
// amount that adds up to the total with its own taxes.
void FiscalTest::amountBeforeQuebecTaxes_data()
{
    QTest::addColumn<int>("pays");
    QTest::addColumn<bool>("assujetti");
    QTest::addColumn<bool>("forcer");
    QTest::addColumn<double>("ttc");
    QTest::addColumn<double>("ht");
    const int qc = PaysHébergement::quebec;
    const int fr = PaysHébergement::france;
    QTest::newRow("division exacte") << qc << true << false << 114.98 << 100.0;
    QTest::newRow("division juste") << qc << true << false << 1149.75 << 1000.0;
    // 300 / 1.14975 rounds to 260.93, whose taxes add up to 300.01.
    QTest::newRow("un centime de moins") << qc << true << false << 300.0 << 260.92;
    // 250.27 / 1.14975 rounds to 217.67, whose taxes of 10.88 and 21.71 lead to 250.26. One cent
    // more keeps the same taxes and reaches 250.27.
    QTest::newRow("un centime de plus") << qc << true << false << 250.27 << 217.68;
    // No split within two cents adds up to 100.10: the plain division stays.
    QTest::newRow("aucun candidat") << qc << true << false << 100.10 << 87.06;
    QTest::newRow("zéro") << qc << true << false << 0.0 << 0.0;
    QTest::newRow("négatif inchangé") << qc << true << false << -5.0 << -5.0;
    QTest::newRow("non assujetti inchangé") << qc << false << false << 114.98 << 114.98;
    // forcer sets aside both conditions, the liability here and the country in the last row;
    // 114.98 is then split as for a liable accommodation in Quebec.
    QTest::newRow("non assujetti forcé") << qc << false << true << 114.98 << 100.0;
    QTest::newRow("hors québec inchangé") << fr << true << false << 114.98 << 114.98;
    QTest::newRow("hors québec forcé") << fr << false << true << 114.98 << 100.0;
}

void FiscalTest::amountBeforeQuebecTaxes()
{
    QFETCH(int, pays);
    QFETCH(bool, assujetti);
    QFETCH(bool, forcer);
    QFETCH(double, ttc);
    QFETCH(double, ht);
    RéglagesFiscaux r;
    r.pays = PaysHébergement::Cas(pays);
    r.assujetti = assujetti;
    QCOMPARE(r.montantHTQuebec(forcer, ttc), ht);
}

// The amount before tax and the tax lines must add up to the total that was split. Outside Quebec
// the stay tax is taken out first: (110 − 2) / 1.1 gives 98.18, and the VAT is the rest, 108 −
// 98.18 = 9.82. In Quebec a stay tax of 3.5 changes nothing: 114.98 is still 100.00 + 5.00 + 9.98.
void FiscalTest::invoiceTaxLines_data()
{
    QTest::addColumn<int>("pays");
    QTest::addColumn<bool>("assujetti");
    QTest::addColumn<double>("taux");
    QTest::addColumn<double>("ttc");
    QTest::addColumn<double>("taxeSejour");
    QTest::addColumn<QStringList>("libelles");
    QTest::addColumn<QList<double>>("montants");
    QTest::addColumn<bool>("exclue");
    QTest::addColumn<double>("ht");
    const int qc = PaysHébergement::quebec;
    // The label shows the TVQ rate with two decimals, but the computation keeps 9.975 %: an amount
    // of 1000 bears 99.75 and not 99.80.
    const QStringList lignesQc = {"TPS (5 %)", "TVQ (9,98 %)"};
    QTest::newRow("québec") << qc << true << 14.975 << 114.98 << 3.5 << lignesQc << QList<double>{5.0, 9.98} << false
                            << 100.0;
    // No split fits 100.10, so the TVQ takes what is left: 100.10 − 87.06 − 4.35 = 8.69, although
    // 9.975 % of 87.06 rounds to 8.68. Computing it from the rate would leave the invoice one cent
    // short.
    QTest::newRow("québec reste à la TVQ")
        << qc << true << 14.975 << 100.10 << 0.0 << lignesQc << QList<double>{4.35, 8.69} << false << 87.06;
    // The lines are worked out even without the liability, here and in the French row without stay
    // tax: 260.92 + 13.05 + 26.03 = 300.00. A caller must not read their presence as a sign of
    // liability.
    QTest::newRow("québec non assujetti")
        << qc << false << 14.975 << 300.0 << 0.0 << lignesQc << QList<double>{13.05, 26.03} << false << 260.92;
    // A negative total gives zero everywhere, whereas montantHTQuebec hands a negative amount back
    // unchanged.
    QTest::newRow("québec négatif") << qc << true << 14.975 << -20.0 << 0.0 << lignesQc << QList<double>{0.0, 0.0}
                                    << false << 0.0;
    QTest::newRow("france avec taxe de séjour") << int(PaysHébergement::france) << true << 10.0 << 110.0 << 2.0
                                                << QStringList{"TVA (10 %)"} << QList<double>{9.82} << true << 98.18;
    QTest::newRow("france sans taxe de séjour") << int(PaysHébergement::france) << false << 10.0 << 110.0 << 0.0
                                                << QStringList{"TVA (10 %)"} << QList<double>{10.0} << false << 100.0;
    QTest::newRow("suisse") << int(PaysHébergement::suisse) << true << 3.8 << 519.0 << 0.0 << QStringList{"TVA (3,8 %)"}
                            << QList<double>{19.0} << false << 500.0;
    // Taking 8 out of 5 would leave −3 to split. The base stops at zero, and the stay tax is still
    // reported as excluded.
    QTest::newRow("taxe au-delà du montant") << int(PaysHébergement::belgique) << true << 12.0 << 5.0 << 8.0
                                             << QStringList{"TVA (12 %)"} << QList<double>{0.0} << true << 0.0;
}

void FiscalTest::invoiceTaxLines()
{
    QFETCH(int, pays);
    QFETCH(bool, assujetti);
    QFETCH(double, taux);
    QFETCH(double, ttc);
    QFETCH(double, taxeSejour);
    QFETCH(QStringList, libelles);
    QFETCH(QList<double>, montants);
    QFETCH(bool, exclue);
    QFETCH(double, ht);
    RéglagesFiscaux r;
    r.pays = PaysHébergement::Cas(pays);
    r.assujetti = assujetti;
    r.tauxTVA = taux;
    const RéglagesFiscaux::LignesTaxes lignes = r.lignesTaxes(ttc, taxeSejour);
    QStringList obtenus;
    QList<double> sommes;
    // Labels and amounts go into two parallel lists, so the order of the lines is checked as well:
    // the TPS comes before the TVQ.
    for (const RéglagesFiscaux::LigneTaxe& l : lignes.lignes) {
        obtenus.append(l.libellé);
        sommes.append(l.montant);
    }
    QCOMPARE(obtenus, libelles);
    QCOMPARE(sommes, montants);
    QCOMPARE(lignes.taxeSejourExclue, exclue);
    QCOMPARE(lignes.montantHT, ht);
}

// In Quebec the second argument of libelleSousTotal has no effect on the text. For the other
// countries tested here, true adds the mention that the stay tax is left out.
void FiscalTest::invoiceLabels()
{
    QCOMPARE(libelleTaxeSejour(PaysHébergement::quebec), QStringLiteral("Taxe sur l'hébergement de 3,5 %"));
    QCOMPARE(libelleTaxeSejour(PaysHébergement::france), QStringLiteral("Taxe de séjour"));
    QCOMPARE(libelleTaxeSejour(PaysHébergement::suisse), QStringLiteral("Taxe de séjour"));
    QCOMPARE(libelleSousTotal(PaysHébergement::quebec, true), QStringLiteral("Sous-total avant taxes"));
    QCOMPARE(libelleSousTotal(PaysHébergement::quebec, false), QStringLiteral("Sous-total avant taxes"));
    QCOMPARE(libelleSousTotal(PaysHébergement::france, true), QStringLiteral("Total HT (hors taxe de séjour)"));
    QCOMPARE(libelleSousTotal(PaysHébergement::luxembourg, false), QStringLiteral("Total HT"));
    QCOMPARE(libelleTotal(PaysHébergement::quebec), QStringLiteral("TOTAL"));
    QCOMPARE(libelleTotal(PaysHébergement::belgique), QStringLiteral("TOTAL TTC"));
}

// The Q_OBJECT class is declared in a .cpp file, so its generated .moc has to be included here,
// after the class; without it the test would not link.
TAVRONIK_TEST_MAIN_GUILESS(FiscalTest)
#include "tst_fiscal.moc"

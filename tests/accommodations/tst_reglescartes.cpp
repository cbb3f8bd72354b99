/*
 * Checks the rules behind the settings cards by calling their functions and small card objects
 * directly, with a temporary store for accommodations and stays and the standard defaults for the
 * rest. Values live in two places: the tourist-tax mode and rates, the deposit and the conditions
 * on the accommodation itself, and the country, VAT and local tourist-tax settings in the
 * defaults, under keys ending in the accommodation's key. Small recorders replace the confirmation
 * dialog and the change callbacks, so the tests can count questions and notifications. The
 * defaults and the shared invoices are emptied before each test.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "accommodations/cards/ChoixTaxeSejour.h"
#include "accommodations/cards/ConditionsGenerales.h"
#include "accommodations/cards/DepotGarantie.h"
#include "accommodations/cards/ReglagesTVA.h"
#include "accommodations/cards/TextesCarte.h"
#include "documents/ConditionsContrat.h"
#include "invoices/FactureStore.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "rules/CachePays.h"
#include "rules/CleGite.h"
#include "rules/ReglagesFiscaux.h"

#include <limits>

using reglagestva::ReglagesTVACarte;

namespace {

// Stands in for the confirmation dialog: it notes the title and text of each question and gives a
// fixed answer. The two lists grow together, so their size is the number of questions asked.
struct Confirmations
{
    QStringList titres;
    QStringList textes;
    // Refusal is the starting answer, so a test that expects no question would also see
    // changerPays() fail if one were asked. It is read at the time of the question and may be
    // changed between two calls.
    bool reponse = false;
    // The function captures this object by address: the recorder must outlive the callback and
    // must not be moved while it is in use.
    ReglagesTVACarte::Confirmation fonction()
    {
        return [this](const QString& titre, const QString& texte) {
            titres.append(titre);
            textes.append(texte);
            return reponse;
        };
    }
};

// Counts how often a callback ran. The action holds the counter's address, so the tests declare
// counters before the card that keeps the action; the card is then destroyed first.
struct Compteur
{
    int n = 0;
    std::function<void()> action()
    {
        return [this] { ++n; };
    }
};

} // namespace

// What the tourist-tax, VAT, security-deposit and conditions cards store and
// show, without their widgets.
class ReglesCartesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test and before each data row; a failed check in it keeps
    // that test from running.
    void init();

    void modesProposesParPays();
    void modeEtrangerResteProposeJusquAuChangement();
    void modeAucuneStockeAbsent();
    void lignesVisibles_data();
    void lignesVisibles();
    void interrupteurQuebec();
    void explicationDuCalcul();
    void reglagesLocaux();

    void lectureDuTaux_data();
    void lectureDuTaux();
    void texteChangementMonnaie();
    void changementDePaysSansMonnaieDifferente();
    void changementDeMonnaieConfirme();
    void changementRefuseNeStockeRien();
    void hebergementSansIdentifiantNeDemandeRien();
    void paysInconnuVautFrance();
    void tauxPersonnalise();
    void regimeBelge();
    void textesParPays();

    void modeDeDepot();
    void delaiDeRestitution();

    void conditionsCommunes();
    void symboles();
};

// The defaults and the invoice store are shared by the whole process, so keys and invoices would
// otherwise carry over to the next test and change the counts.
void ReglesCartesTest::init()
{
    testsupport::clearStandardDefaults();
    QVERIFY(FactureStore::shared().setFactures({}));
}

// The lists are compared in order, as the card offers them: "Aucune" comes first in each country,
// then the modes that country uses. Luxembourg has all four modes, so its list serves to check the
// labels.
void ReglesCartesTest::modesProposesParPays()
{
    using M = ModeTaxeSejour;
    QCOMPARE(choixtaxesejour::modesDuPays(PaysHébergement::france), (QList<M>{M::aucune, M::forfait, M::pourcentage}));
    QCOMPARE(choixtaxesejour::modesDuPays(PaysHébergement::belgique), (QList<M>{M::aucune, M::forfait, M::parChambre}));
    QCOMPARE(choixtaxesejour::modesDuPays(PaysHébergement::suisse), (QList<M>{M::aucune, M::forfait}));
    QCOMPARE(choixtaxesejour::modesDuPays(PaysHébergement::luxembourg),
             (QList<M>{M::aucune, M::forfait, M::pourcentage, M::parChambre}));
    QCOMPARE(choixtaxesejour::modesDuPays(PaysHébergement::quebec), (QList<M>{M::aucune, M::pourcentage}));
    QStringList libelles;
    for (const M& m : choixtaxesejour::modesDuPays(PaysHébergement::luxembourg))
        libelles.append(choixtaxesejour::libelleMode(m));
    QCOMPARE(libelles, (QStringList{QStringLiteral("Aucune"), QStringLiteral("Tarif par personne et par nuit"),
                                    QStringLiteral("Pourcentage de la nuitée"),
                                    QStringLiteral("Tarif par chambre et par nuit")}));
}

// A mode kept from another country is still offered, at the end of the list, so the card can show
// what is stored. France lacks "parChambre", yet lists it here until another mode is chosen; after
// that it can no longer be picked.
void ReglesCartesTest::modeEtrangerResteProposeJusquAuChangement()
{
    using M = ModeTaxeSejour;
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    g->setTaxeSejourMode(QStringLiteral("parChambre"));
    QCOMPARE(choixtaxesejour::modesProposes(PaysHébergement::france, *g),
             (QList<M>{M::aucune, M::forfait, M::pourcentage, M::parChambre}));
    choixtaxesejour::choisirMode(*g, M::forfait);
    QCOMPARE(g->taxeSejourMode(), QStringLiteral("forfait"));
    QCOMPARE(choixtaxesejour::modesProposes(PaysHébergement::france, *g),
             (QList<M>{M::aucune, M::forfait, M::pourcentage}));
}

// "No tax" is stored as an absent value. On reading, a null, an empty text, "aucune" and an
// unknown text all mean the same; "Forfait" is unknown because the comparison respects case.
void ReglesCartesTest::modeAucuneStockeAbsent()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    for (const QString& texte : {QString(), QStringLiteral(""), QStringLiteral("aucune"), QStringLiteral("Forfait")}) {
        g->setTaxeSejourMode(texte);
        QCOMPARE(choixtaxesejour::modeChoisi(*g), ModeTaxeSejour(ModeTaxeSejour::aucune));
        QVERIFY(!choixtaxesejour::taxeQuebecActive(*g));
    }
    g->setTaxeSejourMode(QStringLiteral("pourcentage"));
    g->setTaxeSejourTaux(4);
    g->setTaxeSejourTarif(1.5);
    // Choosing no tax clears the mode but keeps the rate and the tariff, so going back to the
    // former mode finds its figures again.
    choixtaxesejour::choisirMode(*g, ModeTaxeSejour::aucune);
    // Checked with isNull() because QString's equality also accepts an empty text as equal to a
    // null one.
    QVERIFY(g->taxeSejourMode().isNull());
    QCOMPARE(g->taxeSejourTaux(), 4.0);
    QCOMPARE(g->taxeSejourTarif(), 1.5);
}

// One digit per row of the card, in the order given below. In "France, pourcentage", 00011011
// means rate, cap, additional taxes and explanation. The rows named "gardé" test a mode that the
// country does not offer but that is still stored.
void ReglesCartesTest::lignesVisibles_data()
{
    // Country and mode travel as plain integers in the data table; the test casts them back to
    // their enumerations.
    QTest::addColumn<int>("pays");
    QTest::addColumn<int>("mode");
    // tarif/pers., tarif/chambre, chambres, taux, plafond, mineurs, additionnelles, explication
    QTest::addColumn<QString>("attendu");
    using P = PaysHébergement;
    using M = ModeTaxeSejour;
    // Without a tax, no row is shown, not even the explanation.
    QTest::newRow("France, aucune") << int(P::france) << int(M::aucune) << QStringLiteral("00000000");
    QTest::newRow("France, forfait") << int(P::france) << int(M::forfait) << QStringLiteral("10000011");
    QTest::newRow("France, pourcentage") << int(P::france) << int(M::pourcentage) << QStringLiteral("00011011");
    QTest::newRow("France, par chambre gardé") << int(P::france) << int(M::parChambre) << QStringLiteral("01100011");
    // The row for minors appears in Belgium and Switzerland but not in France, where minors are
    // exempt anyway, nor with a tariff per room, where travellers do not count.
    QTest::newRow("Belgique, forfait") << int(P::belgique) << int(M::forfait) << QStringLiteral("10000101");
    QTest::newRow("Belgique, par chambre") << int(P::belgique) << int(M::parChambre) << QStringLiteral("01100001");
    QTest::newRow("Suisse, forfait") << int(P::suisse) << int(M::forfait) << QStringLiteral("10000101");
    QTest::newRow("Suisse, pourcentage gardé") << int(P::suisse) << int(M::pourcentage) << QStringLiteral("00010101");
    QTest::newRow("Luxembourg, pourcentage") << int(P::luxembourg) << int(M::pourcentage) << QStringLiteral("00010001");
    QTest::newRow("Luxembourg, aucune") << int(P::luxembourg) << int(M::aucune) << QStringLiteral("00000000");
}

// The flags are joined into one text, so a failure shows the whole set of rows at once. Their
// order must match the columns of the data table digit by digit.
void ReglesCartesTest::lignesVisibles()
{
    QFETCH(int, pays);
    QFETCH(int, mode);
    QFETCH(QString, attendu);
    const choixtaxesejour::Lignes l =
        choixtaxesejour::lignesVisibles(PaysHébergement::Cas(pays), ModeTaxeSejour(ModeTaxeSejour::Cas(mode)));
    QString obtenu;
    for (bool b : {l.tarifParPersonne, l.tarifParChambre, l.chambres, l.taux, l.plafond, l.mineurs,
                   l.taxesAdditionnelles, l.explication})
        obtenu.append(b ? QLatin1Char('1') : QLatin1Char('0'));
    QCOMPARE(obtenu, attendu);
}

// Québec has a switch instead of a list of modes. Turning it on stores the percentage mode and
// fills in 3.5 when there is no rate yet; turning it off clears the mode and leaves the rate, so a
// rate of 5 set by the user comes back.
void ReglesCartesTest::interrupteurQuebec()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Chalet"));
    choixtaxesejour::definirTaxeQuebecActive(*g, true);
    QCOMPARE(g->taxeSejourMode(), QStringLiteral("pourcentage"));
    QCOMPARE(g->taxeSejourTaux(), 3.5);
    g->setTaxeSejourTaux(5);
    choixtaxesejour::definirTaxeQuebecActive(*g, false);
    QVERIFY(g->taxeSejourMode().isNull());
    QCOMPARE(g->taxeSejourTaux(), 5.0);
    choixtaxesejour::definirTaxeQuebecActive(*g, true);
    QCOMPARE(g->taxeSejourTaux(), 5.0);
    // A rate that is not a number counts as none.
    g->setTaxeSejourMode(QString());
    g->setTaxeSejourTaux(std::numeric_limits<double>::quiet_NaN());
    choixtaxesejour::definirTaxeQuebecActive(*g, true);
    QCOMPARE(g->taxeSejourTaux(), 3.5);
    // A mode kept from another country shows the switch on and stays as it is.
    g->setTaxeSejourMode(QStringLiteral("forfait"));
    // Asking for the state must not rewrite the mode: the switch reads as on, and the stored text
    // is compared again afterwards.
    QVERIFY(choixtaxesejour::taxeQuebecActive(*g));
    QCOMPARE(g->taxeSejourMode(), QStringLiteral("forfait"));
}

// The sentence is chosen in a fixed order. A tariff per room comes first and ignores travellers;
// then France, where minors are exempt whatever is set; then the setting for minors decides. The
// closing sentence about platforms follows in each case.
void ReglesCartesTest::explicationDuCalcul()
{
    using P = PaysHébergement;
    using M = ModeTaxeSejour;
    using T = TraitementMineurs;
    const QString fin = QStringLiteral(
        " Les réservations passées par une plateforme qui collecte la taxe sont automatiquement exclues du calcul.");
    QCOMPARE(choixtaxesejour::explicationCalcul(P::france, M::parChambre, T::pleinTarif),
             QStringLiteral("Le nombre de voyageurs n'entre pas en compte.") + fin);
    // The full tariff is passed on purpose: the French rule must win over it.
    QCOMPARE(choixtaxesejour::explicationCalcul(P::france, M::forfait, T::pleinTarif),
             QStringLiteral("Les mineurs sont exonérés : seuls les adultes déclarés sur la réservation sont comptés.") +
                 fin);
    QCOMPARE(choixtaxesejour::explicationCalcul(P::suisse, M::forfait, T::exonérés),
             QStringLiteral("Seuls les adultes déclarés sur la réservation sont comptés.") + fin);
    QCOMPARE(choixtaxesejour::explicationCalcul(P::luxembourg, M::pourcentage, T::demiTarif),
             QStringLiteral("Les mineurs déclarés sur la réservation paient la moitié du tarif.") + fin);
    QCOMPARE(choixtaxesejour::explicationCalcul(P::belgique, M::forfait, T::pleinTarif),
             QStringLiteral("Tous les voyageurs déclarés paient le tarif plein.") + fin);
}

// Rooms and the treatment of minors live in the defaults, not on the accommodation. There is at
// least one room: a stored 0 reads as 1, and choosing -3 both shows and stores 1.
void ReglesCartesTest::reglagesLocaux()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Chalet"));
    const QString cle = clegite::cleGiteTaxe(g);
    UserDefaults& d = UserDefaults::standard();
    d.setInteger(QStringLiteral("taxe_chambres_") + cle, 0);
    d.setString(QStringLiteral("taxe_mineurs_") + cle, QStringLiteral("demiTarif"));
    Compteur c;
    choixtaxesejour::ReglagesLocaux locaux(*g, c.action());
    QCOMPARE(locaux.chambres(), 1);
    QCOMPARE(locaux.mineurs(), TraitementMineurs(TraitementMineurs::exonérés));
    // France: minors are exempt whatever is stored.
    locaux.charger();
    QCOMPARE(locaux.chambres(), 1);
    QCOMPARE(locaux.mineurs(), TraitementMineurs(TraitementMineurs::exonérés));
    // The stored half tariff was there all along; it takes effect once the country is Switzerland
    // and the values are loaded again.
    d.setString(QStringLiteral("pays_") + cle, QStringLiteral("suisse"));
    locaux.charger();
    QCOMPARE(locaux.mineurs(), TraitementMineurs(TraitementMineurs::demiTarif));

    locaux.choisirChambres(4);
    QCOMPARE(d.integer(QStringLiteral("taxe_chambres_") + cle), 4);
    locaux.choisirChambres(-3);
    QCOMPARE(locaux.chambres(), 1);
    QCOMPARE(d.integer(QStringLiteral("taxe_chambres_") + cle), 1);
    locaux.choisirMineurs(TraitementMineurs::pleinTarif);
    QCOMPARE(d.string(QStringLiteral("taxe_mineurs_") + cle), QStringLiteral("pleinTarif"));
    // One notification for each of the three choices. The two calls to charger() add none, so
    // loading the card does not look like a change by the user.
    QCOMPARE(c.n, 3);
}

// A rate is accepted when, rounded to two decimals, it lies strictly between 0 and 100. Comma and
// point both work, and a percent sign may follow.
void ReglesCartesTest::lectureDuTaux_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("attendu"); // -1: no rate
    QTest::newRow("zéro") << QStringLiteral("0") << -1.0;
    QTest::newRow("cent") << QStringLiteral("100") << -1.0;
    QTest::newRow("lettres") << QStringLiteral("abc") << -1.0;
    QTest::newRow("vide") << QString() << -1.0;
    QTest::newRow("espaces autour") << QStringLiteral("  7.25 ") << 7.25;
    // Tabs around the number are trimmed like spaces, but the line break in a later row is not and
    // makes the text invalid.
    QTest::newRow("tabulations") << QStringLiteral("\t7\t") << 7.0;
    QTest::newRow("arrondi") << QStringLiteral("12,345") << 12.35;
    QTest::newRow("pourcent") << QStringLiteral("8,1 %") << 8.1;
    QTest::newRow("exposant") << QStringLiteral("1e1") << 10.0;
    QTest::newRow("saut de ligne en tête") << QStringLiteral("\n5") << -1.0;
    QTest::newRow("reste après le nombre") << QStringLiteral("5 5") << -1.0;
    QTest::newRow("négatif") << QStringLiteral("-5") << -1.0;
    QTest::newRow("infini") << QStringLiteral("inf") << -1.0;
    // Rounding comes before the limits: 0,001 becomes 0.00 and 99,999 becomes 100.00, both
    // refused, while 0,005 becomes 0.01 and passes.
    QTest::newRow("arrondi à zéro") << QStringLiteral("0,001") << -1.0;
    QTest::newRow("arrondi à cent") << QStringLiteral("99,999") << -1.0;
    QTest::newRow("plus petit taux") << QStringLiteral("0,005") << 0.01;
}

// A negative expected value stands for "no rate", which is possible because no valid rate is
// negative. QCOMPARE allows doubles a tiny relative difference, so 12.35 need not match to the
// last bit.
void ReglesCartesTest::lectureDuTaux()
{
    QFETCH(QString, texte);
    QFETCH(double, attendu);
    const std::optional<double> taux = reglagestva::lireTaux(texte);
    if (attendu < 0)
        QVERIFY(!taux);
    else
        QCOMPARE(*taux, attendu);
}

// The text names the currencies by code but gives its example with symbols: EUR to CHF, then "100
// € deviendra 100 CHF". It warns that amounts keep their figures and are not converted.
void ReglesCartesTest::texteChangementMonnaie()
{
    QCOMPARE(reglagestva::texteChangementMonnaie(PaysHébergement::france, PaysHébergement::suisse, 2, 1),
             QStringLiteral("Passer en Suisse change la monnaie de EUR à CHF.\n\nCet hébergement a déjà 2 "
                            "réservations et 1 facture. Leurs montants s'afficheront en CHF, avec les mêmes chiffres "
                            "et sans conversion (par exemple 100 € deviendra 100 CHF), y compris dans les revenus et "
                            "le tableau de bord.\n\nNe continuez que si le pays avait été mal choisi."));
    // A count of zero is left out together with its "et": 0 stays and 1 invoice read "1 facture"
    // alone. Each noun takes its plural on its own.
    const QString seule = reglagestva::texteChangementMonnaie(PaysHébergement::quebec, PaysHébergement::belgique, 0, 1);
    QVERIFY(seule.startsWith(QStringLiteral("Passer en Belgique change la monnaie de CAD à EUR.")));
    QVERIFY(seule.contains(QStringLiteral("a déjà 1 facture. Leurs")));
    QVERIFY(seule.contains(QStringLiteral("100 $ deviendra 100 €")));
    QVERIFY(reglagestva::texteChangementMonnaie(PaysHébergement::suisse, PaysHébergement::quebec, 1, 3)
                .contains(QStringLiteral("a déjà 1 réservation et 3 factures. Leurs montants s'afficheront en CAD")));
}

// Moving from France to Belgium keeps the euro, so no question is asked although a stay exists.
// The change resets the rate to the country's own, here 12, and leaves the VAT status, the mention
// and the shared number alone.
void ReglesCartesTest::changementDePaysSansMonnaieDifferente()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    store.addStay(g->giteID(), QDate(2026, 7, 1), QDate(2026, 7, 8));
    const QString cle = clegite::cleGite(g->giteID());
    UserDefaults& d = UserDefaults::standard();
    d.setBoolean(QStringLiteral("tva_assujetti_") + cle, true);
    d.setString(QStringLiteral("tva_mention_") + cle, QStringLiteral("Ma mention"));
    d.setString(QStringLiteral("vatNumber"), QStringLiteral("FR01"));
    Compteur change;
    Compteur pays;
    ReglagesTVACarte carte(*g, cle, d, change.action(), pays.action());
    Confirmations confirmations;
    // The country already stored: nothing at all.
    QVERIFY(!carte.changerPays(QStringLiteral("france"), confirmations.fonction()));
    QVERIFY(!d.contains(QStringLiteral("tva_rate_") + cle));
    QCOMPARE(change.n, 0);
    // An unknown country code is refused and changes nothing; neither this nor the call above
    // reaches the counters.
    QVERIFY(!carte.changerPays(QStringLiteral("espagne"), confirmations.fonction()));
    // Opens the custom entry first, to show that changing the country closes it and puts the new
    // rate in the field.
    carte.choisirPersonnalise();
    QVERIFY(carte.changerPays(QStringLiteral("belgique"), confirmations.fonction()));
    QVERIFY(confirmations.titres.isEmpty()); // EUR to EUR
    QCOMPARE(d.string(QStringLiteral("pays_") + cle), QStringLiteral("belgique"));
    QCOMPARE(d.doubleValue(QStringLiteral("tva_rate_") + cle), 12.0);
    QVERIFY(!carte.choixPersonnalise());
    QCOMPARE(carte.saisieTaux(), QStringLiteral("12"));
    QVERIFY(d.boolean(QStringLiteral("tva_assujetti_") + cle));
    QCOMPARE(d.string(QStringLiteral("tva_mention_") + cle), QStringLiteral("Ma mention"));
    QCOMPARE(d.string(QStringLiteral("vatNumber")), QStringLiteral("FR01"));
    QCOMPARE(pays.n, 1);
    QCOMPARE(change.n, 1);
    // The country cache must follow at once, since other code asks it rather than the card.
    QCOMPARE(cachepays::paysDuGite(g->giteID()), PaysHébergement(PaysHébergement::belgique));
}

// A question is asked when the currency changes and the accommodation has stays or invoices. The
// counts in the text cover this accommodation only, cancelled stays included.
void ReglesCartesTest::changementDeMonnaieConfirme()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    Settings* autre = store.addGite(QStringLiteral("Autre"));
    store.addStay(g->giteID(), QDate(2026, 7, 1), QDate(2026, 7, 8));
    store.addStay(g->giteID(), QDate(2026, 8, 1), QDate(2026, 8, 8), QStringLiteral("Annulée"));
    store.addStay(autre->giteID(), QDate(2026, 8, 1), QDate(2026, 8, 8));
    // The invoices of the shared store are counted by exact giteID.
    const auto facturer = [](const QString& giteID) {
        FactureSaisonniere f;
        f.dateArrivee = QDateTime(QDate(2026, 7, 1), QTime(0, 0));
        f.dateDepart = f.dateArrivee.addDays(7);
        f.giteID = giteID;
        QVERIFY(FactureStore::shared().add(f));
    };
    facturer(g->giteID());
    // A trailing space makes this another identifier for the invoice count, so the expected text
    // says 1 invoice and not 2.
    facturer(g->giteID() + QLatin1Char(' '));
    facturer(autre->giteID());
    const QString cle = clegite::cleGite(g->giteID());
    UserDefaults& d = UserDefaults::standard();
    Compteur change;
    ReglagesTVACarte carte(*g, cle, d, change.action(), {});
    Confirmations confirmations;
    confirmations.reponse = true;
    QVERIFY(carte.changerPays(QStringLiteral("suisse"), confirmations.fonction()));
    QCOMPARE(confirmations.titres, QStringList{QStringLiteral("Changer la monnaie de cet hébergement ?")});
    QCOMPARE(confirmations.textes.first(),
             reglagestva::texteChangementMonnaie(PaysHébergement::france, PaysHébergement::suisse, 2, 1));
    QCOMPARE(d.string(QStringLiteral("pays_") + cle), QStringLiteral("suisse"));
    QCOMPARE(d.doubleValue(QStringLiteral("tva_rate_") + cle), 3.8);
    // No stay and no invoice: no question.
    ReglagesTVACarte carteAutre(*store.addGite(QStringLiteral("Vide")), clegite::cleGite(QStringLiteral("X")), d, {},
                                {});
    // Values go under the key handed to the card, here "X", whatever the accommodation's own
    // identifier. Québec's 14.975 is the sum of the two taxes, 5 + 9.975.
    QVERIFY(carteAutre.changerPays(QStringLiteral("quebec"), confirmations.fonction()));
    QCOMPARE(confirmations.titres.size(), 1);
    QCOMPARE(d.doubleValue(QStringLiteral("tva_rate_X")), 14.975);
    // Invoices alone, without a stay, ask too.
    Settings* facture = store.addGite(QStringLiteral("Facturé"));
    facturer(facture->giteID());
    facturer(facture->giteID());
    ReglagesTVACarte carteFacturee(*facture, clegite::cleGite(facture->giteID()), d, {}, {});
    // The recorder reads its answer at each question, so this switch makes the next one a refusal.
    // The text is still recorded, with 0 stays and 2 invoices.
    confirmations.reponse = false;
    QVERIFY(!carteFacturee.changerPays(QStringLiteral("suisse"), confirmations.fonction()));
    QCOMPARE(confirmations.textes.last(),
             reglagestva::texteChangementMonnaie(PaysHébergement::france, PaysHébergement::suisse, 0, 2));
}

// The question comes before the first write: after a refusal the country key is still absent, the
// old rate of 5.5 is intact and neither callback has run. Writing first would need an undo in
// three places.
void ReglesCartesTest::changementRefuseNeStockeRien()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    store.addStay(g->giteID(), QDate(2026, 7, 1), QDate(2026, 7, 8));
    const QString cle = clegite::cleGite(g->giteID());
    UserDefaults& d = UserDefaults::standard();
    d.setDouble(QStringLiteral("tva_rate_") + cle, 5.5);
    Compteur change;
    Compteur pays;
    ReglagesTVACarte carte(*g, cle, d, change.action(), pays.action());
    Confirmations confirmations;
    QVERIFY(!carte.changerPays(QStringLiteral("suisse"), confirmations.fonction()));
    QCOMPARE(confirmations.titres.size(), 1);
    QVERIFY(!d.contains(QStringLiteral("pays_") + cle));
    QCOMPARE(d.doubleValue(QStringLiteral("tva_rate_") + cle), 5.5);
    QCOMPARE(change.n + pays.n, 0);
}

// The stay below has no identifier either, and matching null with null would count it. The card
// must not do so: euro to Canadian dollar passes without a question, and the country goes under
// the "default" key.
void ReglesCartesTest::hebergementSansIdentifiantNeDemandeRien()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Sans"));
    g->setGiteID(QString());
    Reservation* r = store.context().insert<Reservation>();
    Q_UNUSED(r);
    UserDefaults& d = UserDefaults::standard();
    ReglagesTVACarte carte(*g, clegite::cleGite(g->giteID()), d, {}, {});
    Confirmations confirmations;
    QVERIFY(carte.changerPays(QStringLiteral("quebec"), confirmations.fonction()));
    QVERIFY(confirmations.titres.isEmpty());
    QCOMPARE(d.string(QStringLiteral("pays_default")), QStringLiteral("quebec"));
}

// Country codes respect case, so a stored "France" is unknown and is treated as France. Picking
// "france" still counts as a change because the stored text differs, and it replaces the bad
// value; with no country stored, the same call does nothing.
void ReglesCartesTest::paysInconnuVautFrance()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    const QString cle = clegite::cleGite(g->giteID());
    UserDefaults& d = UserDefaults::standard();
    d.setString(QStringLiteral("pays_") + cle, QStringLiteral("France"));
    ReglagesTVACarte carte(*g, cle, d, {}, {});
    QCOMPARE(carte.pays(), PaysHébergement(PaysHébergement::france));
    QCOMPARE(reglagestva::resume(carte.pays()), QStringLiteral("Monnaie : EUR · Identifiant du loueur : SIRET"));
    QCOMPARE(carte.tvaRate(), 10.0);
    Confirmations confirmations;
    QVERIFY(carte.changerPays(QStringLiteral("france"), confirmations.fonction()));
    QCOMPARE(d.string(QStringLiteral("pays_") + cle), QStringLiteral("france"));
    QCOMPARE(d.doubleValue(QStringLiteral("tva_rate_") + cle), 10.0);
}

// The custom field is open in two cases: the rate is not among those offered in the country, or
// the user picked "Personnalisé…" on this card. The second is a state of the card and is not
// stored.
void ReglesCartesTest::tauxPersonnalise()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    const QString cle = clegite::cleGite(g->giteID());
    UserDefaults& d = UserDefaults::standard();
    Compteur change;
    ReglagesTVACarte carte(*g, cle, d, change.action(), {});
    // Nothing stored: 10 %, offered in France.
    QVERIFY(!carte.tauxEstPersonnalise());
    QCOMPARE(carte.selectionTaux(), 10.0);

    // Written behind the card's back: it reads the defaults when asked, so the new rate shows
    // without rebuilding the card.
    d.setDouble(QStringLiteral("tva_rate_") + cle, 8.1);
    QVERIFY(carte.tauxEstPersonnalise());
    QCOMPARE(carte.selectionTaux(), ReglagesTVACarte::kPersonnalise);
    carte.afficherLigneTaux();
    QCOMPARE(carte.saisieTaux(), QStringLiteral("8,1"));
    // Each valid entry is stored while typing, without a separate confirmation, and notifies once;
    // hence 2 after "7" and "5,5".
    carte.modifierSaisieTaux(QStringLiteral("7"));
    QCOMPARE(d.doubleValue(QStringLiteral("tva_rate_") + cle), 7.0);
    carte.modifierSaisieTaux(QStringLiteral("5,5"));
    QCOMPARE(d.doubleValue(QStringLiteral("tva_rate_") + cle), 5.5);
    QCOMPARE(change.n, 2);
    // An offered rate, and "Personnalisé…" not picked here: the field closes.
    QVERIFY(!carte.tauxEstPersonnalise());
    QCOMPARE(carte.selectionTaux(), 5.5);

    carte.choisirTaux(ReglagesTVACarte::kPersonnalise);
    QVERIFY(carte.choixPersonnalise());
    QCOMPARE(change.n, 2); // picking it stores nothing
    // Because the custom choice was made here, the field stays open while the user types. Without
    // that state it could close in mid-entry as soon as the digits formed an offered rate.
    carte.modifierSaisieTaux(QStringLiteral("20"));
    QVERIFY(carte.tauxEstPersonnalise());
    // An invalid entry raises the error flag but leaves the last valid rate of 20 in place, so a
    // half-typed text never reaches the invoices.
    for (const QString& faux : {QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("abc"), QString()}) {
        carte.modifierSaisieTaux(faux);
        QVERIFY(carte.saisieTauxInvalide());
        QCOMPARE(d.doubleValue(QStringLiteral("tva_rate_") + cle), 20.0);
    }
    // Picking an offered rate undoes the custom state as a whole: the choice, the text in the
    // field and the error flag.
    carte.choisirTaux(2.1);
    QVERIFY(!carte.choixPersonnalise());
    QCOMPARE(d.doubleValue(QStringLiteral("tva_rate_") + cle), 2.1);
    QCOMPARE(carte.saisieTaux(), QStringLiteral("2,1"));
    QVERIFY(!carte.saisieTauxInvalide());

    // A rate that is not offered in the country, stored or not, is custom.
    d.remove(QStringLiteral("tva_rate_") + cle);
    d.setString(QStringLiteral("pays_") + cle, QStringLiteral("belgique"));
    QVERIFY(carte.tauxEstPersonnalise());
    // Québec offers no list; its combined rate is stored when the country is chosen.
    QVERIFY(reglagestva::tauxProposes(PaysHébergement::quebec).isEmpty());
}

// The Belgian regime has no key of its own. It is worked out from two values: the VAT flag gives
// "assujetti", otherwise a mention that speaks of the franchise gives "franchise", and anything
// else counts as exempt.
void ReglesCartesTest::regimeBelge()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    const QString cle = clegite::cleGite(g->giteID());
    UserDefaults& d = UserDefaults::standard();
    d.setString(QStringLiteral("pays_") + cle, QStringLiteral("belgique"));
    Compteur change;
    ReglagesTVACarte carte(*g, cle, d, change.action(), {});
    QCOMPARE(carte.regimeBelgeActuel(), RégimeTVABelge(RégimeTVABelge::exemptée));
    carte.choisirRegimeBelge(RégimeTVABelge::franchise);
    QCOMPARE(d.string(QStringLiteral("tva_mention_") + cle), reglagestva::mentionFranchiseBelge());
    QVERIFY(!d.boolean(QStringLiteral("tva_assujetti_") + cle));
    QCOMPARE(carte.regimeBelgeActuel(), RégimeTVABelge(RégimeTVABelge::franchise));
    // Leaving the franchise must empty the mention, or its text would still be found once the VAT
    // flag is switched off again. The country's rate of 12 is stored at the same time.
    carte.choisirRegimeBelge(RégimeTVABelge::assujetti);
    QVERIFY(d.boolean(QStringLiteral("tva_assujetti_") + cle));
    QCOMPARE(d.doubleValue(QStringLiteral("tva_rate_") + cle), 12.0);
    QCOMPARE(d.string(QStringLiteral("tva_mention_") + cle), QStringLiteral(""));
    carte.choisirRegimeBelge(RégimeTVABelge::exemptée);
    QVERIFY(!d.boolean(QStringLiteral("tva_assujetti_") + cle));
    QCOMPARE(d.string(QStringLiteral("tva_mention_") + cle), QStringLiteral(""));
    // The invoices then print the exemption text of Belgium.
    QCOMPARE(reglagesfiscaux::chargerReglagesFiscaux(cle).mentionNonAssujetti,
             PaysHébergement(PaysHébergement::belgique).mentionNonAssujettiParDefaut());
    // Any mention containing the word in any case changes the regime read back, even when typed by
    // hand.
    carte.definirMention(QStringLiteral("Régime de la FRANCHISE"));
    QCOMPARE(carte.regimeBelgeActuel(), RégimeTVABelge(RégimeTVABelge::franchise));
    // The three regime choices notified, the typed mention did not.
    QCOMPARE(change.n, 3); // the mention itself is stored without saving
}

// These wordings appear on the card as they are, so a change of text has to be made here too.
// Québec has its own help text because its accommodation tax enters the base of the sales taxes,
// whereas in Luxembourg it stays outside VAT.
void ReglesCartesTest::textesParPays()
{
    using P = PaysHébergement;
    QCOMPARE(reglagestva::resume(P::suisse), QStringLiteral("Monnaie : CHF · Identifiant du loueur : N° IDE"));
    QCOMPARE(reglagestva::texteTaxesQuebec(),
             QStringLiteral("Taxes appliquées : TPS 5 % + TVQ 9,975 %, détaillées séparément sur les factures."));
    QCOMPARE(reglagestva::texteAide(P::quebec, true),
             QStringLiteral("Taxes calculées selon le taux sélectionné. La taxe sur l'hébergement entre dans la base "
                            "des taxes."));
    QCOMPARE(reglagestva::texteAide(P::luxembourg, true),
             QStringLiteral("Taxes calculées selon le taux sélectionné. La taxe de séjour reste hors TVA."));
    QCOMPARE(reglagestva::texteAide(P::france, false),
             QStringLiteral("Factures sans TVA. Laissez la mention vide pour utiliser le texte proposé pour ce pays."));
    QCOMPARE(P(P::suisse).libelleNumeroTVA(), QStringLiteral("N° TVA (IDE)"));
    QCOMPARE(reglagestva::placeholderNumero(P::luxembourg), QStringLiteral("LU12345678"));
    QVERIFY(reglagestva::noteInformation(P::france).isEmpty());
    QVERIFY(reglagestva::noteInformation(P::belgique).startsWith(QStringLiteral("En Belgique, la location")));
}

// Reading the deposit mode is tolerant and changes nothing: outer spaces are ignored, and a text
// outside the six modes shows as "Non précisé" while the stored value stays.
void ReglesCartesTest::modeDeDepot()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    QCOMPARE(modesdepotgarantie::modesDepotGarantie().size(), 6);
    QCOMPARE(depotgarantie::modeDepotChoisi(*g), QStringLiteral("Non précisé"));
    g->setDepositDefaultMode(QStringLiteral(" Empreinte bancaire\n"));
    QCOMPARE(depotgarantie::modeDepotChoisi(*g), QStringLiteral("Empreinte bancaire"));
    QCOMPARE(g->depositDefaultMode(), QStringLiteral(" Empreinte bancaire\n"));
    g->setDepositDefaultMode(QStringLiteral("virement"));
    QCOMPARE(depotgarantie::modeDepotChoisi(*g), QStringLiteral("Non précisé"));
    depotgarantie::choisirModeDepot(*g, QStringLiteral("Chèque non encaissé"));
    QCOMPARE(g->depositDefaultMode(), QStringLiteral("Chèque non encaissé"));
    // "Non précisé" is a label for an absent value and is stored as null, not as text.
    depotgarantie::choisirModeDepot(*g, QStringLiteral("Non précisé"));
    QVERIFY(g->depositDefaultMode().isNull());
}

// The delay is held between 0 and 90 days: -4 becomes 0 and 91 becomes 90, instead of being
// refused.
void ReglesCartesTest::delaiDeRestitution()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    depotgarantie::definirDelaiRestitution(*g, -4);
    QCOMPARE(g->depositReturnDays(), 0);
    depotgarantie::definirDelaiRestitution(*g, 91);
    QCOMPARE(g->depositReturnDays(), 90);
    depotgarantie::definirDelaiRestitution(*g, 21);
    QCOMPARE(g->depositReturnDays(), 21);
}

// There is no separate switch for the shared conditions: an accommodation uses them as long as its
// own text is null or blank. A text of spaces and line breaks therefore counts as none.
void ReglesCartesTest::conditionsCommunes()
{
    TestStore store;
    Settings* g = store.addGite(QStringLiteral("Le Gîte"));
    QVERIFY(conditionsgenerales::utiliserConditionsCommunes(*g));
    g->setTermsAndConditions(QStringLiteral(" \n\t "));
    QVERIFY(conditionsgenerales::utiliserConditionsCommunes(*g));
    // Turning the shared conditions off copies them into the accommodation as a starting text.
    // With no custom conditions in the defaults, the built-in ones are copied; a blank copy would
    // switch the shared ones straight back on.
    conditionsgenerales::definirConditionsCommunes(*g, false);
    QCOMPARE(g->termsAndConditions(), conditionscontrat::conditionsGeneralesIntegrees());
    QVERIFY(!conditionsgenerales::utiliserConditionsCommunes(*g));
    UserDefaults::standard().setString(QStringLiteral("customConditions"), QStringLiteral("  Pas de fête \n"));
    // Turning them on again drops the accommodation's own text, so the next copy is made afresh:
    // this time from the custom conditions, trimmed.
    conditionsgenerales::definirConditionsCommunes(*g, true);
    QVERIFY(g->termsAndConditions().isNull());
    conditionsgenerales::definirConditionsCommunes(*g, false);
    QCOMPARE(g->termsAndConditions(), QStringLiteral("Pas de fête"));
}

// The Swiss franc has no sign of its own here, so its code serves as symbol; the three euro
// countries share one.
void ReglesCartesTest::symboles()
{
    using P = PaysHébergement;
    QCOMPARE(P(P::suisse).symboleMonnaie(), QStringLiteral("CHF"));
    QCOMPARE(P(P::quebec).symboleMonnaie(), QStringLiteral("$"));
    for (P p : {P(P::france), P(P::belgique), P(P::luxembourg)})
        QCOMPARE(p.symboleMonnaie(), QStringLiteral("€"));
    QCOMPARE(P(P::belgique).libelleIdentifiantEntreprise(), QStringLiteral("N° d'entreprise"));
    TestStore store;
    // A null name and an empty one give different titles: null is replaced by "Hébergement", while
    // an empty text is kept and leaves the prefix standing alone.
    Settings* g = store.addGite(QString());
    QCOMPARE(textescarte::titreCarte(QStringLiteral("Tarifs — "), *g), QStringLiteral("Tarifs — Hébergement"));
    g->setGiteName(QStringLiteral(""));
    QCOMPARE(textescarte::titreCarte(QStringLiteral("Tarifs — "), *g), QStringLiteral("Tarifs — "));
}

// As the test class is declared in this .cpp, its moc output has to be included at the end, after
// the class is complete.
TAVRONIK_TEST_MAIN_GUILESS(ReglesCartesTest)
#include "tst_reglescartes.moc"

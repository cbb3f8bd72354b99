/*
 * Checks the French texts and colours that the textessejour functions derive from a Valeurs, along
 * with a computed tax or a price decomposition where one is needed. Rows start from the same base
 * stay, built by sejour(), and avec() changes only the fields a case is about, so a row's name and
 * its lambda tell what is tested. Qt Test runs a _data slot first to fill the table, then calls
 * the slot of the same name once per row, which fetches the columns and compares them with what
 * the functions return. Rows share no mutable state, so their order does not matter.
 */
#include "TestMain.h"

#include <functional>

#include "stays/form/TextesSejour.h"

using textessejour::LigneRecapitulatif;
using textessejour::Teinte;
using textessejour::TexteTeinte;
using textessejour::Valeurs;
using Style = LigneRecapitulatif::Style;
using Calcul = std::optional<taxesejour::ResultatTaxeSejour>;
using Decomposition = std::optional<tarifoptimal::DecompositionTarif>;

namespace {

// Amounts are expected with a no-break space before the currency sign. An ordinary space would
// look the same in a failure message and still not compare equal.
const QString nbsp = QStringLiteral("\u00A0");

// Takes a number already written the French way and only adds the sign, so "621,00" gives "621,00
// €". It does no rounding or formatting: the rows spell out the decimals they expect.
QString euros(const QString& montant)
{
    return montant + nbsp + QStringLiteral("€");
}

// A direct stay of 7 nights for two adults in France, nothing paid.
Valeurs sejour()
{
    // Many expected texts rest on these numbers: 600 of price and 21 of tax make the 621,00 of the
    // summary, and 2 occupants stay under the capacity of 4. Changing one here means going through
    // the rows of the whole class.
    Valeurs v;
    v.nomHebergement = QStringLiteral("Les Tilleuls");
    v.capacite = 4;
    v.source = QStringLiteral("Direct");
    v.startDate = QDateTime(QDate(2026, 8, 5), QTime(16, 0));
    v.endDate = QDateTime(QDate(2026, 8, 12), QTime(10, 0));
    // The number of nights is a field of its own, set by hand to match the two dates. A row that
    // moves endDate has to change it too.
    v.nuits = 7;
    v.nbAdultes = 2;
    v.occupants = 2;
    // The price of 600 already includes this cleaning fee: the expected total is 621, not 671. The
    // fee shows up only in the help text of the price.
    v.fraisMenage = 50;
    v.montants.prix = 600;
    v.montants.taxeSejour = 21;
    return v;
}

// Each call starts from a new base stay, so a change made for one row cannot reach another. The
// function is run before avec() returns, which is why lambdas passed here may capture locals by
// reference.
Valeurs avec(const std::function<void(Valeurs&)>& changer)
{
    Valeurs v = sejour();
    changer(v);
    return v;
}

// Wraps a tax result that is present, whatever its amount; rows write Calcul() when there is none.
// The explanation is fixed and does not follow the amount, so calcul(24.5) still carries the text
// for 1,50 €.
Calcul calcul(double montant)
{
    return taxesejour::ResultatTaxeSejour{montant, QStringLiteral("2 adultes × 7 nuits × 1,50 €")};
}

} // namespace

// QTest::addColumn and QFETCH carry values through the meta-type system, which has to know these
// types. The declarations stand outside the anonymous namespace because the macro specialises a
// template of Qt and must be used at global scope.
Q_DECLARE_METATYPE(textessejour::Valeurs)
Q_DECLARE_METATYPE(textessejour::TexteTeinte)
Q_DECLARE_METATYPE(Calcul)
Q_DECLARE_METATYPE(Decomposition)

// What the reservation form writes, from the values of a stay alone.
class TextesSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: header_data() feeds header(). Renaming one without the
    // other would leave the test without its table, and QFETCH would have nothing to fetch.
    void header_data();
    void header();
    void titlesByCountry_data();
    void titlesByCountry();
    void warnings_data();
    void warnings();
    void priceHelp_data();
    void priceHelp();
    void taxExplanation_data();
    void taxExplanation();
    void taxProposal_data();
    void taxProposal();
    void balance_data();
    void balance();
    void summary_data();
    void summary();
};

void TextesSejourTest::header_data()
{
    QTest::addColumn<Valeurs>("valeurs");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("resume");
    QTest::addColumn<QString>("boutonSansDates");

    // The button names the action that can be taken, not the present state: clearing while the
    // stay has dates, restoring once hasNoDates is set.
    const QString effacer = QStringLiteral("Effacer les dates (à reprogrammer)");
    QTest::newRow("new stay") << sejour() << QStringLiteral("Nouvelle réservation")
                              << QStringLiteral("Les Tilleuls · 5 août → 12 août 2026 · 7 nuits") << effacer;
    QTest::newRow("stored stay of one night") << avec([](Valeurs& v) {
        v.sejourEnregistre = true;
        // The end date and the nights change together so that the stay remains coherent. The row
        // also covers the singular "1 nuit".
        v.endDate = QDateTime(QDate(2026, 8, 6), QTime(10, 0));
        v.nuits = 1;
    }) << QStringLiteral("Modifier la réservation")
                                              << QStringLiteral("Les Tilleuls · 5 août → 6 août 2026 · 1 nuit")
                                              << effacer;
    // Without a name the separator goes as well, and the summary starts directly with the dates.
    QTest::newRow("no accommodation") << avec([](Valeurs& v) { v.nomHebergement.clear(); })
                                      << QStringLiteral("Nouvelle réservation")
                                      << QStringLiteral("5 août → 12 août 2026 · 7 nuits") << effacer;
    // Only the flag changes here, and both dates are still filled in. The summary has to follow
    // hasNoDates and not the presence of dates.
    QTest::newRow("without dates") << avec([](Valeurs& v) { v.hasNoDates = true; })
                                   << QStringLiteral("Nouvelle réservation")
                                   << QStringLiteral("Les Tilleuls · sans dates")
                                   << QStringLiteral("Rétablir les dates");
    // "Sans dates" takes a capital because it now opens the line; after a name it is written "sans
    // dates".
    QTest::newRow("without dates nor accommodation") << avec([](Valeurs& v) {
        v.hasNoDates = true;
        v.nomHebergement.clear();
    }) << QStringLiteral("Nouvelle réservation") << QStringLiteral("Sans dates")
                                                     << QStringLiteral("Rétablir les dates");
}

void TextesSejourTest::header()
{
    QFETCH(Valeurs, valeurs);
    QFETCH(QString, titre);
    QFETCH(QString, resume);
    QFETCH(QString, boutonSansDates);
    QCOMPARE(textessejour::titre(valeurs), titre);
    QCOMPARE(textessejour::resumeSejour(valeurs), resume);
    QCOMPARE(textessejour::texteBoutonSansDates(valeurs), boutonSansDates);
}

void TextesSejourTest::titlesByCountry_data()
{
    QTest::addColumn<Valeurs>("valeurs");
    QTest::addColumn<QStringList>("titres"); // carte, montant, ménage, taxe, montant devise, cases de la taxe

    // The order is that of the list built in titlesByCountry(), since the two lists are compared
    // position by position. sejour() sets no country, so this row also fixes that the default one
    // reads as France.
    const QStringList france{QStringLiteral("Tarif & taxe de séjour"),
                             QStringLiteral("Montant, ménage inclus (€)"),
                             QStringLiteral("Frais de ménage (€)"),
                             QStringLiteral("Taxe de séjour (€)"),
                             QStringLiteral("Montant (€)"),
                             QStringLiteral("Taxe de séjour collectée par la plateforme"),
                             QStringLiteral("Taxe de séjour saisie manuellement")};
    QTest::newRow("France") << sejour() << france;
    QTest::newRow("Switzerland") << avec([](Valeurs& v) { v.pays = PaysHébergement::suisse; })
                                 << QStringList{QStringLiteral("Tarif & taxe de séjour"),
                                                QStringLiteral("Montant, ménage inclus (CHF)"),
                                                QStringLiteral("Frais de ménage (CHF)"),
                                                QStringLiteral("Taxe de séjour (CHF)"),
                                                QStringLiteral("Montant (CHF)"),
                                                QStringLiteral("Taxe de séjour collectée par la plateforme"),
                                                QStringLiteral("Taxe de séjour saisie manuellement")};
    // Québec changes two things at once: the sign of the currency and the name of the tax,
    // including in the title of the card and in both checkbox labels.
    const QStringList quebec{QStringLiteral("Tarif & taxe sur l'hébergement"),
                             QStringLiteral("Montant, ménage inclus ($)"),
                             QStringLiteral("Frais de ménage ($)"),
                             QStringLiteral("Taxe sur l'hébergement ($)"),
                             QStringLiteral("Montant ($)"),
                             QStringLiteral("Taxe sur l'hébergement collectée par la plateforme"),
                             QStringLiteral("Taxe sur l'hébergement saisie manuellement")};
    QTest::newRow("Québec not registered") << avec([](Valeurs& v) { v.pays = PaysHébergement::quebec; }) << quebec;
    // Only the title of the amount, at index 1, differs for a registered owner. Starting from a
    // copy states that the six other texts stay the same.
    QStringList avantTaxes = quebec;
    avantTaxes[1] = QStringLiteral("Avant taxes, ménage inclus ($)");
    QTest::newRow("Québec registered") << avec([](Valeurs& v) {
        v.pays = PaysHébergement::quebec;
        v.assujetti = true;
    }) << avantTaxes;
    // A platform pays the owner an amount that already holds its taxes.
    QTest::newRow("Québec registered, platform") << avec([](Valeurs& v) {
        v.pays = PaysHébergement::quebec;
        v.assujetti = true;
        v.source = QStringLiteral("Airbnb");
        v.versementPlateforme = true;
    }) << quebec;
    // Registered outside Québec: no "before taxes".
    QTest::newRow("France registered") << avec([](Valeurs& v) { v.assujetti = true; }) << france;
}

void TextesSejourTest::titlesByCountry()
{
    QFETCH(Valeurs, valeurs);
    QFETCH(QStringList, titres);
    // Must keep the order of the expected lists. Comparing whole lists lets QCOMPARE report the
    // index of the first text that differs.
    const QStringList obtenus{
        textessejour::titreCarteTarif(valeurs),      textessejour::titreMontant(valeurs),
        textessejour::titreMenage(valeurs),          textessejour::titreTaxe(valeurs),
        textessejour::titreMontantDevise(valeurs),   textessejour::texteCaseTaxeCollectee(valeurs),
        textessejour::texteCaseTaxeManuelle(valeurs)};
    QCOMPARE(obtenus, titres);
}

void TextesSejourTest::warnings_data()
{
    QTest::addColumn<Valeurs>("valeurs");
    QTest::addColumn<QString>("capacite");      // empty: none
    QTest::addColumn<QString>("chevauchement"); // empty: none
    QTest::addColumn<QString>("noteDepot");     // empty: none
    QTest::addColumn<QString>("acompteRamene"); // empty: none

    QTest::newRow("nothing to say") << sejour() << QString() << QString() << QString() << QString();
    // The limit itself is accepted: 4 occupants for 4 places give no warning, and the next row
    // shows that 5 do.
    QTest::newRow("at capacity") << avec([](Valeurs& v) { v.occupants = 4; }) << QString() << QString() << QString()
                                 << QString();
    QTest::newRow("over capacity") << avec([](Valeurs& v) { v.occupants = 5; })
                                   << QStringLiteral("5 occupants déclarés pour une capacité de 4.") << QString()
                                   << QString() << QString();
    QTest::newRow("no capacity set") << avec([](Valeurs& v) {
        // A capacity of 0 means that none was set, not that nobody fits. Even 12 occupants then
        // give no warning.
        v.capacite = 0;
        v.occupants = 12;
    }) << QString() << QString() << QString()
                                     << QString();
    // A single conflict is worded without a number; from several on, the count appears in the
    // plural sentence, as in the next row.
    QTest::newRow("one overlap") << avec([](Valeurs& v) { v.conflits = 1; }) << QString()
                                 << QStringLiteral("Ces dates chevauchent une réservation existante :") << QString()
                                 << QString();
    QTest::newRow("three overlaps") << avec([](Valeurs& v) { v.conflits = 3; }) << QString()
                                    << QStringLiteral("Ces dates chevauchent 3 réservations existantes :") << QString()
                                    << QString();
    // The expected text is the constant itself, so this row checks when the note appears and
    // leaves its wording free to change.
    QTest::newRow("security deposit") << avec([](Valeurs& v) { v.depotGarantie = 300; }) << QString() << QString()
                                      << textessejour::kNoteDepot << QString();
    // The message is driven by the acompteRamene flag alone, as no deposit is set here. The limit
    // it quotes is the price, 600,00, and not the 621,00 that includes the tax.
    QTest::newRow("deposit brought back to the price")
        << avec([](Valeurs& v) { v.acompteRamene = true; }) << QString() << QString() << QString()
        << QStringLiteral("L'acompte ne peut pas dépasser le montant "
                          "du séjour (") +
               euros(QStringLiteral("600,00")) + QStringLiteral(") : il a été ramené à ce montant.");
    QTest::newRow("deposit brought back to a negative price")
        << avec([](Valeurs& v) {
               v.acompteRamene = true;
               // A negative price is shown as a limit of 0,00, because a deposit cannot be brought
               // back to less than nothing.
               v.montants.prix = -20;
           })
        << QString() << QString() << QString()
        << QStringLiteral("L'acompte ne peut pas dépasser le montant du séjour (") + euros(QStringLiteral("0,00")) +
               QStringLiteral(") : il a été ramené à ce montant.");
}

void TextesSejourTest::warnings()
{
    QFETCH(Valeurs, valeurs);
    QFETCH(QString, capacite);
    QFETCH(QString, chevauchement);
    QFETCH(QString, noteDepot);
    QFETCH(QString, acompteRamene);
    // The functions return an optional text. value_or() turns a missing one into the empty string
    // that the table uses for "none", so one column type is enough.
    QCOMPARE(textessejour::avertissementCapacite(valeurs).value_or(QString()), capacite);
    QCOMPARE(textessejour::titreAvertissementChevauchement(valeurs).value_or(QString()), chevauchement);
    QCOMPARE(textessejour::noteDepot(valeurs).value_or(QString()), noteDepot);
    QCOMPARE(textessejour::noticeAcompteRamene(valeurs).value_or(QString()), acompteRamene);
}

void TextesSejourTest::priceHelp_data()
{
    QTest::addColumn<Valeurs>("valeurs");
    QTest::addColumn<Decomposition>("decomposition");
    QTest::addColumn<TexteTeinte>("aide");
    QTest::addColumn<QString>("infoBulle");
    QTest::addColumn<QString>("caseManuelle");

    const QString grille =
        QStringLiteral("Calculé d'après la grille tarifaire. Cochez « Montant saisi manuellement » pour le modifier.");
    const QString negocie = QStringLiteral("Montant saisi manuellement (tarif négocié)");
    // The fields are given by position. The expected texts show the first three: {0, 1, 0, …}
    // reads "1 semaine" and {1, 0, 2, …} reads "1 mois + 2 nuits". Swapping two values would still
    // compile.
    const tarifoptimal::DecompositionTarif semaine{0, 1, 0, 550};

    QTest::newRow("week of the grid and cleaning")
        << sejour() << Decomposition(semaine)
        << TexteTeinte{QStringLiteral("1 semaine + ménage ") + euros(QStringLiteral("50,00")), Teinte::grise} << grille
        << negocie;
    // Parts worth zero are left out: no "0 semaine" between the month and the nights, and no "+
    // ménage" when the fee is 0.
    QTest::newRow("grid without cleaning")
        << avec([](Valeurs& v) { v.fraisMenage = 0; }) << Decomposition(tarifoptimal::DecompositionTarif{1, 0, 2, 1500})
        << TexteTeinte{QStringLiteral("1 mois + 2 nuits"), Teinte::grise} << grille << negocie;
    // With nights but no decomposition, the grid has nothing for the season. The text names that
    // season and turns coral, since the user must fill in the grid or type an amount.
    QTest::newRow("no price for the season")
        << avec([](Valeurs& v) { v.saison = Saison::haute; }) << Decomposition()
        << TexteTeinte{QStringLiteral("Aucun tarif « haute saison » pour cet hébergement. Renseignez la grille "
                                      "tarifaire de l'hébergement, ou cochez « Montant saisi manuellement »."),
                       Teinte::corail}
        << grille << negocie;
    // Zero nights wins over the decomposition that is passed, and the tone stays grey: the form is
    // merely incomplete.
    QTest::newRow("no nights") << avec([](Valeurs& v) { v.nuits = 0; }) << Decomposition(semaine)
                               << TexteTeinte{QStringLiteral("Renseignez les dates du séjour pour calculer le tarif."),
                                              Teinte::grise}
                               << grille << negocie;
    // A typed price hides the details of the grid although a decomposition is available. The
    // tooltip does not change, as the third column shows.
    QTest::newRow("typed by hand") << avec([](Valeurs& v) { v.isPriceManual = true; }) << Decomposition(semaine)
                                   << TexteTeinte{QStringLiteral("Montant saisi librement. Décochez pour revenir au "
                                                                 "tarif de la grille."),
                                                  Teinte::grise}
                                   << grille << negocie;
    // The source supplies the name quoted in the help, while versementPlateforme comes with the
    // wording about the payout. This is the one row where the label of the manual checkbox
    // differs.
    QTest::newRow("platform")
        << avec([](Valeurs& v) {
               v.source = QStringLiteral("Booking");
               v.versementPlateforme = true;
           })
        << Decomposition(semaine)
        << TexteTeinte{QStringLiteral("Réservation Booking : saisissez le montant qui vous est reversé, commission "
                                      "déduite. Le ménage y est déjà compris et n'est pas détaillé sur vos documents."),
                       Teinte::grise}
        << grille << QStringLiteral("Montant saisi manuellement (versement de la plateforme)");
    // An offered stay replaces both the help and the tooltip, even with a valid decomposition. The
    // label of the manual checkbox keeps its usual wording.
    QTest::newRow("offered") << avec([](Valeurs& v) { v.sejourOffert = true; }) << Decomposition(semaine)
                             << TexteTeinte{QStringLiteral("Séjour offert : aucun montant, aucune taxe de séjour. La "
                                                           "réservation figure au calendrier et bloque les dates. "
                                                           "Décochez « Invité » pour revenir au tarif."),
                                            Teinte::grise}
                             << QStringLiteral("Séjour offert : décochez « Invité » pour revenir au tarif.") << negocie;
}

void TextesSejourTest::priceHelp()
{
    QFETCH(Valeurs, valeurs);
    QFETCH(Decomposition, decomposition);
    QFETCH(TexteTeinte, aide);
    QFETCH(QString, infoBulle);
    QFETCH(QString, caseManuelle);
    // Only the help needs the decomposition; the tooltip and the checkbox label depend on the
    // values alone.
    QCOMPARE(textessejour::aideTarif(valeurs, decomposition), aide);
    QCOMPARE(textessejour::infoBulleMontant(valeurs), infoBulle);
    QCOMPARE(textessejour::texteCaseMontantManuel(valeurs), caseManuelle);
}

void TextesSejourTest::taxExplanation_data()
{
    QTest::addColumn<Valeurs>("valeurs");
    QTest::addColumn<Calcul>("calcul");
    QTest::addColumn<TexteTeinte>("explication");

    // Kept as a named lambda so that it can be passed to avec() directly or called inside another
    // change, as the Québec row does.
    const auto collecte = [](Valeurs& v) {
        v.source = QStringLiteral("Airbnb");
        v.taxeCollecteePlateforme = true;
    };
    // When a result is present and nothing overrides it, the explanation is the text of the result
    // itself, in grey.
    QTest::newRow("computed") << sejour() << calcul(21)
                              << TexteTeinte{QStringLiteral("2 adultes × 7 nuits × 1,50 €"), Teinte::grise};
    QTest::newRow("collected in France")
        << avec(collecte) << Calcul()
        << TexteTeinte{QStringLiteral("Ne facturez pas la taxe : Airbnb la collecte et la reverse directement à la "
                                      "commune."),
                       Teinte::grise};
    // The country changes more than the name of the tax: the platform pays it to Revenu Québec
    // here, and to the commune in France.
    QTest::newRow("collected in Québec")
        << avec([&](Valeurs& v) {
               collecte(v);
               v.pays = PaysHébergement::quebec;
           })
        << Calcul()
        << TexteTeinte{QStringLiteral("Ne facturez pas la taxe : Airbnb la collecte et la reverse directement à "
                                      "Revenu Québec."),
                       Teinte::grise};
    // A result of 0 is passed on purpose: the offered stay must be explained as such and not
    // through the text of the calculation.
    QTest::newRow("offered in Québec")
        << avec([](Valeurs& v) {
               v.sejourOffert = true;
               v.pays = PaysHébergement::quebec;
           })
        << calcul(0)
        << TexteTeinte{QStringLiteral("Séjour offert : pas de taxe sur l'hébergement (hébergement à titre gratuit)."),
                       Teinte::grise};
    QTest::newRow("typed by hand") << avec([](Valeurs& v) { v.taxeManuelle = true; }) << calcul(21)
                                   << TexteTeinte{QStringLiteral("Montant saisi librement. Décochez pour revenir au "
                                                                 "calcul."),
                                                  Teinte::grise};
    // With no result, the values decide which reason is given. Missing adults come first and stay
    // grey, because the user can simply fill them in; occupants is still 2, so it is nbAdultes
    // that counts.
    QTest::newRow("no adults") << avec([](Valeurs& v) { v.nbAdultes = 0; }) << Calcul()
                               << TexteTeinte{QStringLiteral("Renseignez le nombre d'adultes pour calculer la taxe "
                                                             "de séjour."),
                                              Teinte::grise};
    // In Québec the tax does not depend on the adults.
    QTest::newRow("no adults in Québec")
        << avec([](Valeurs& v) {
               v.nbAdultes = 0;
               v.pays = PaysHébergement::quebec;
           })
        << Calcul()
        << TexteTeinte{QStringLiteral("Aucun réglage de taxe sur l'hébergement pour cet hébergement. Renseignez-le "
                                      "dans ses réglages, ou saisissez le montant à la main."),
                       Teinte::corail};
    // Adults and nights are filled in and there is still no result, so the settings of the
    // accommodation are blamed, in coral.
    QTest::newRow("no settings") << sejour() << Calcul()
                                 << TexteTeinte{QStringLiteral("Aucun réglage de taxe de séjour pour cet hébergement. "
                                                               "Renseignez-le dans ses réglages, ou saisissez le "
                                                               "montant à la main."),
                                                Teinte::corail};
}

void TextesSejourTest::taxExplanation()
{
    QFETCH(Valeurs, valeurs);
    QFETCH(Calcul, calcul);
    QFETCH(TexteTeinte, explication);
    QCOMPARE(textessejour::explicationTaxeSejour(valeurs, calcul), explication);
}

// A proposal needs a stored stay, a computed tax, and an amount that differs visibly from the
// stored 21. The last rows each take away one condition or add a state that rules the proposal
// out.
void TextesSejourTest::taxProposal_data()
{
    QTest::addColumn<Valeurs>("valeurs");
    QTest::addColumn<Calcul>("calcul");
    QTest::addColumn<QString>("texte"); // empty: no proposal
    // Read only when a proposal is expected; the 0.0 of the other rows is filler.
    QTest::addColumn<double>("montant");

    const auto enregistre = [](Valeurs& v) { v.sejourEnregistre = true; };
    QTest::newRow("stored, computed differently")
        << avec(enregistre) << calcul(24.5)
        << QStringLiteral("Montant enregistré : ") + euros(QStringLiteral("21,00")) +
               QStringLiteral(". Le calcul actuel donne ") + euros(QStringLiteral("24,50")) + QLatin1Char('.')
        << 24.5;
    // One cent is the smallest difference that can be read in the text, 21,00 against 21,01, and
    // it is enough for a proposal.
    QTest::newRow("stored, a cent apart")
        << avec(enregistre) << calcul(21.01)
        << QStringLiteral("Montant enregistré : ") + euros(QStringLiteral("21,00")) +
               QStringLiteral(". Le calcul actuel donne ") + euros(QStringLiteral("21,01")) + QLatin1Char('.')
        << 21.01;
    // 21.004 is also written 21,00. Proposing it would offer the user the amount already stored.
    QTest::newRow("stored, less than half a cent apart") << avec(enregistre) << calcul(21.004) << QString() << 0.0;
    QTest::newRow("new stay") << sejour() << calcul(24.5) << QString() << 0.0;
    QTest::newRow("stored, nothing computed") << avec(enregistre) << Calcul() << QString() << 0.0;
    // In this row and the two after it the calculation differs by 3.50, yet a typed, collected or
    // offered tax must not be called into question.
    QTest::newRow("stored, typed by hand") << avec([&](Valeurs& v) {
        enregistre(v);
        v.taxeManuelle = true;
    }) << calcul(24.5) << QString() << 0.0;
    QTest::newRow("stored, collected") << avec([&](Valeurs& v) {
        enregistre(v);
        v.taxeCollecteePlateforme = true;
    }) << calcul(24.5) << QString() << 0.0;
    QTest::newRow("stored, offered") << avec([&](Valeurs& v) {
        enregistre(v);
        v.sejourOffert = true;
    }) << calcul(24.5) << QString() << 0.0;
}

void TextesSejourTest::taxProposal()
{
    QFETCH(Valeurs, valeurs);
    QFETCH(Calcul, calcul);
    QFETCH(QString, texte);
    QFETCH(double, montant);
    const std::optional<textessejour::PropositionTaxe> proposition =
        textessejour::propositionTaxeSejour(valeurs, calcul);
    // Comes first because QCOMPARE leaves the function when it fails. A missing proposal is thus
    // reported here, instead of being skipped silently by the if below.
    QCOMPARE(proposition.has_value(), !texte.isEmpty());
    if (proposition) {
        QCOMPARE(proposition->texte, texte);
        // QCOMPARE compares doubles with a relative tolerance, so 24.5 need not match to the last
        // bit.
        QCOMPARE(proposition->montantCalcule, montant);
    }
}

void TextesSejourTest::balance_data()
{
    QTest::addColumn<Valeurs>("valeurs");
    QTest::addColumn<Teinte>("teinte");
    QTest::addColumn<QString>("infoBulle");
    QTest::addColumn<TexteTeinte>("message"); // empty text: none

    const QString dAbord = QStringLiteral("Cochez d'abord l'acompte comme payé.");
    // Builds a stay with a deposit of 100 on a total of 621, which leaves a balance of 521. The
    // two flags are captured by value and cover the four combinations of deposit and balance paid.
    const auto acompte = [](bool recu, bool soldePaye) {
        return avec([=](Valeurs& v) {
            v.montants.acompte = 100;
            v.montants.acomptePaye = recu;
            v.montants.soldePaye = soldePaye;
        });
    };
    // Without a deposit there is nothing to tick first, hence no tooltip and no message, while the
    // unpaid balance is coral.
    QTest::newRow("nothing paid, no deposit") << sejour() << Teinte::corail << QString() << TexteTeinte{};
    QTest::newRow("deposit awaited") << acompte(false, false) << Teinte::corail << dAbord
                                     << TexteTeinte{
                                            QStringLiteral("Le solde pourra être noté payé une fois l'acompte reçu."),
                                            Teinte::grise};
    // The colour of the balance follows its own flag and stays green. The contradiction is told by
    // the message, which takes the coral tone.
    QTest::newRow("balance paid before the deposit")
        << acompte(false, true) << Teinte::verte << dAbord
        << TexteTeinte{QStringLiteral("Incohérent : le solde est noté payé mais pas l'acompte. Cochez l'acompte ou "
                                      "décochez le solde."),
                       Teinte::corail};
    QTest::newRow("deposit received") << acompte(true, false) << Teinte::corail << QString() << TexteTeinte{};
    QTest::newRow("all paid") << acompte(true, true) << Teinte::verte << QString() << TexteTeinte{};
    // 621 is exactly 600 + 21, so no balance is left: it turns green although soldePaye is false,
    // and no message is needed. The deposit itself is still unpaid, so the tooltip remains.
    QTest::newRow("deposit covers the total")
        << avec([](Valeurs& v) { v.montants.acompte = 621; }) << Teinte::verte << dAbord << TexteTeinte{};
}

void TextesSejourTest::balance()
{
    QFETCH(Valeurs, valeurs);
    QFETCH(Teinte, teinte);
    QFETCH(QString, infoBulle);
    QFETCH(TexteTeinte, message);
    QCOMPARE(textessejour::teinteSolde(valeurs), teinte);
    QCOMPARE(textessejour::infoBulleSolde(valeurs), infoBulle);
    // An absent message becomes a default TexteTeinte, the same value the rows give for "none".
    QCOMPARE(textessejour::messageSolde(valeurs).value_or(TexteTeinte{}), message);
}

void TextesSejourTest::summary_data()
{
    QTest::addColumn<Valeurs>("valeurs");
    QTest::addColumn<QStringList>("lignes"); // libellé and amount text
    QTest::addColumn<QList<int>>("styles");
    QTest::addColumn<QString>("reste");

    // Writes a line the way summary() joins a label and its amount. The explicit return type
    // yields a real QString even where operator+ produces a QStringBuilder expression, and
    // fromUtf8 decodes the accents of the plain literals.
    const auto ligne = [](const char* libelle, const char* montant) -> QString {
        return QString::fromUtf8(libelle) + QStringLiteral(" = ") + euros(QString::fromUtf8(montant));
    };
    // Styles are compared as int, so the column can be a QList<int>, which Qt handles without a
    // declaration at the top of the file.
    const int normale = int(Style::normale), total = int(Style::total), grise = int(Style::grise);

    QTest::newRow("nothing paid") << sejour()
                                  << QStringList{ligne("Séjour", "600,00"), ligne("Taxe de séjour", "21,00"),
                                                 ligne("Total à régler", "621,00")}
                                  << QList<int>{normale, normale, total}
                                  << QStringLiteral("Reste à régler ") + euros(QStringLiteral("621,00"));
    // A deposit that has not been received counts for 0,00: its line appears in grey, but the
    // amount left to pay remains 621,00 and not 521,00.
    QTest::newRow("deposit awaited") << avec([](Valeurs& v) { v.montants.acompte = 100; })
                                     << QStringList{ligne("Séjour", "600,00"), ligne("Taxe de séjour", "21,00"),
                                                    ligne("Total à régler", "621,00"),
                                                    ligne("Acompte (non reçu)", "0,00")}
                                     << QList<int>{normale, normale, total, grise}
                                     << QStringLiteral("Reste à régler ") + euros(QStringLiteral("621,00"));
    // The tax line disappears because the platform collects the tax, not because it is 0: the
    // "crumbs left" row keeps a line at 0,00. The rest follows as 600 − 100 − 500 = 0, which reads
    // "Soldé".
    QTest::newRow("all paid, tax collected")
        << avec([](Valeurs& v) {
               v.taxeCollecteePlateforme = true;
               v.montants.taxeSejour = 0;
               v.montants.acompte = 100;
               v.montants.acomptePaye = true;
               v.montants.soldePaye = true;
           })
        << QStringList{ligne("Séjour", "600,00"), ligne("Total à régler", "600,00"), ligne("Acompte reçu", "-100,00"),
                       ligne("Solde reçu", "-500,00")}
        << QList<int>{normale, total, grise, grise} << QStringLiteral("Soldé ") + euros(QStringLiteral("0,00"));
    // A few crumbs of a sum of doubles still read as paid.
    QTest::newRow("crumbs left") << avec([](Valeurs& v) {
        // 0.004 is less than half a cent and is written 0,00. Nothing is marked as paid here, so
        // "Soldé" comes from the remaining amount alone.
        v.montants.prix = 0.004;
        v.montants.taxeSejour = 0;
    }) << QStringList{ligne("Séjour", "0,00"), ligne("Taxe de séjour", "0,00"), ligne("Total à régler", "0,00")}
                                 << QList<int>{normale, normale, total}
                                 << QStringLiteral("Soldé ") + euros(QStringLiteral("0,00"));
    // 621 − 700 would leave −79, but the remainder stops at 0,00. No "Solde reçu" line is expected
    // although soldePaye is set, since the deposit left no balance to receive.
    QTest::newRow("a deposit above the total")
        << avec([](Valeurs& v) {
               v.montants.acompte = 700;
               v.montants.acomptePaye = true;
               v.montants.soldePaye = true;
           })
        << QStringList{ligne("Séjour", "600,00"), ligne("Taxe de séjour", "21,00"), ligne("Total à régler", "621,00"),
                       ligne("Acompte reçu", "-700,00")}
        << QList<int>{normale, normale, total, grise} << QStringLiteral("Soldé ") + euros(QStringLiteral("0,00"));
}

void TextesSejourTest::summary()
{
    QFETCH(Valeurs, valeurs);
    QFETCH(QStringList, lignes);
    QFETCH(QList<int>, styles);
    QFETCH(QString, reste);
    QStringList obtenues;
    QList<int> stylesObtenus;
    for (const LigneRecapitulatif& l : textessejour::lignesRecapitulatif(valeurs)) {
        // Has to use the same separator as the ligne lambda of summary_data(), or no line would
        // match.
        obtenues.append(l.libellé + QStringLiteral(" = ") + l.texteMontant);
        stylesObtenus.append(int(l.style));
    }
    QCOMPARE(obtenues, lignes);
    QCOMPARE(stylesObtenus, styles);
    const textessejour::ResteARegler r = textessejour::ligneResteARegler(valeurs);
    QCOMPARE(r.libellé + QLatin1Char(' ') + r.texteMontant, reste);
    // Ties the flag to the label in both directions: soldé must be true when the label is "Soldé"
    // and false for "Reste à régler".
    QCOMPARE(r.soldé, r.libellé == QStringLiteral("Soldé"));
}

// The .moc include that follows is required because a class with Q_OBJECT is defined in this .cpp:
// the code generated by moc needs the class definition, which no header provides.
TAVRONIK_TEST_MAIN_GUILESS(TextesSejourTest)
#include "tst_textessejour.moc"

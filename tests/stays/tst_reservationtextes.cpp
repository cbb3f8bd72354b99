/*
 * Checks the French wording and amounts that a reservation form yields, without opening a window.
 * Each test opens a form from a sandbox, changes its state through the form's own calls, then
 * passes a fresh valeursTextes() to the textessejour functions or asks the form directly. Nothing
 * refreshes by itself here: a text reflects the state at the moment it is asked for, so the order
 * of changes and checks matters. The sandbox and its first accommodation are rebuilt around each
 * test, so no setting made in one test reaches the next.
 */
#include "FormSandbox.h"
#include "TestMain.h"

#include "model/Client.h"
#include "stays/form/AffichageSejour.h"

using Champ = NewReservationForm::ChampMontant;
using Teinte = textessejour::Teinte;
using Style = textessejour::LigneRecapitulatif::Style;

namespace {
// Stands between an amount and its currency sign. It prints like an ordinary space, so a mismatch
// on it is invisible in a failure message; the expected strings spell it out by name for that
// reason.
const QString nbsp = QStringLiteral("\u00A0");
// Groups the thousands: 1234.5 is written as 1, this narrow space, then 234,50. It is a different
// character from nbsp and the two cannot be swapped in an expected string.
const QString fine = QStringLiteral("\u202F");
} // namespace

// What the reservation form writes: header, titles by country, help lines,
// tax explanations and proposal, deposit and balance messages, the summary.
class ReservationTextesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before each test function, and before each data row of a data-driven one;
    // cleanup runs after it. Neither is counted as a test.
    void init();
    void cleanup();

    void header();
    // A slot named after a test with _data added supplies that test's rows. The pair is matched by
    // name, so renaming one without the other leaves the test without its data.
    void titlesByCountry_data();
    void titlesByCountry();
    void priceHelpLine();
    void taxExplanation();
    void taxProposalForAStoredStayOnly();
    void balanceCard();
    void summary_data();
    void summary();
    void quebecSummary();
    void directoryAndAccommodationPickers();

private:
    // Holds the context and the accommodations the forms read. Forms are local to each test and so
    // are gone before cleanup drops the sandbox.
    std::unique_ptr<FormSandbox> m_box;
    // The default accommodation, made in init without a country. It comes from the sandbox, so the
    // pointer must not be used once m_box is reset.
    Settings* m_gite = nullptr;
};

// The name is padded with spaces on purpose: the texts expected further down read "Les Tilleuls",
// so they also check that the padding never reaches the screen. The save comes last, so each test
// starts from a stored accommodation.
void ReservationTextesTest::init()
{
    m_box = std::make_unique<FormSandbox>();
    m_gite = m_box->addGite(QStringLiteral("  Les Tilleuls "));
    QVERIFY(m_box->context().save());
}

void ReservationTextesTest::cleanup()
{
    m_box.reset();
}

// The header line joins name, dates and number of nights with a middle dot. A new form in the
// sandbox proposes 2 to 3 March 2026, hence one night in the singular; 5 to 12 August gives seven,
// in the plural. The year is written once, after the second date.
void ReservationTextesTest::header()
{
    auto form = m_box->openForm();
    QCOMPARE(textessejour::resumeSejour(form->valeursTextes()),
             QStringLiteral("Les Tilleuls · 2 mars → 3 mars 2026 · 1 nuit"));
    // Arrival is set before departure. Moving the arrival can shift the departure to keep the
    // length of the stay, as datesMoveTogether shows, so the reverse order could undo the
    // departure just chosen.
    form->modifierSejour().choisirJourArrivee(QDate(2026, 8, 5));
    form->modifierSejour().choisirJourDepart(QDate(2026, 8, 12));
    QCOMPARE(textessejour::resumeSejour(form->valeursTextes()),
             QStringLiteral("Les Tilleuls · 5 août → 12 août 2026 · 7 nuits"));

    // Without any accommodation: no name, nothing else left out.
    FormSandbox empty;
    // A second sandbox without any accommodation gives a form whose giteID is empty. The header
    // then starts at the dates, with no leading separator.
    auto sans = empty.openForm();
    QCOMPARE(sans->sejour().giteID, QString());
    QCOMPARE(textessejour::resumeSejour(sans->valeursTextes()), QStringLiteral("2 mars → 3 mars 2026 · 1 nuit"));
    // The mode without dates belongs to a cancelled stay, so the status is changed first. With no
    // name in front, the words open the line and take a capital; after a name they read "sans
    // dates" in lower case.
    sans->modifierSejour().setStatus(QStringLiteral("Annulée"));
    sans->basculerSansDates();
    QCOMPARE(textessejour::resumeSejour(sans->valeursTextes()), QStringLiteral("Sans dates"));
    // With no accommodation to give a country, amounts fall back to euros, so the form can still
    // write a price.
    QCOMPARE(sans->symboleDeviseGite(), QStringLiteral("€"));
    QCOMPARE(sans->texteArgent(12), QStringLiteral("12,00") + nbsp + QStringLiteral("€"));
    QCOMPARE(sans->aideTarif().texte, QStringLiteral("Renseignez les dates du séjour pour calculer le tarif."));
    // Toggling again brings the dates back. The help line then gets past the missing dates and
    // stops at the next obstacle, the missing price for the season, which is shown in coral
    // instead of grey. The order shows that missing dates are reported before a missing price.
    sans->basculerSansDates();
    QCOMPARE(sans->aideTarif(),
             (textessejour::TexteTeinte{
                 QStringLiteral("Aucun tarif « moyenne saison » pour cet hébergement. Renseignez la grille tarifaire "
                                "de l'hébergement, ou cochez « Montant saisi manuellement »."),
                 Teinte::corail}));
}

// The values of a row are streamed in the order of the addColumn calls, and their types must
// match. Only one combination gives "Avant taxes": Québec, liable, and a direct booking. The same
// accommodation booked through Airbnb, or an owner who is not liable, gets the plain "Montant,
// ménage inclus". In Québec titles carry "$" while amounts carry "$CA"; in Switzerland both use
// CHF.
void ReservationTextesTest::titlesByCountry_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<bool>("assujetti");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("carte");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("menage");
    QTest::addColumn<QString>("taxe");
    QTest::addColumn<QString>("acompte");
    QTest::addColumn<QString>("argent");
    QTest::newRow("France") << QStringLiteral("france") << false << QStringLiteral("Direct")
                            << QStringLiteral("Tarif & taxe de séjour") << QStringLiteral("Montant, ménage inclus (€)")
                            << QStringLiteral("Frais de ménage (€)") << QStringLiteral("Taxe de séjour (€)")
                            << QStringLiteral("Montant (€)")
                            << QStringLiteral("1") + fine + QStringLiteral("234,50") + nbsp + QStringLiteral("€");
    QTest::newRow("Suisse") << QStringLiteral("suisse") << false << QStringLiteral("Direct")
                            << QStringLiteral("Tarif & taxe de séjour")
                            << QStringLiteral("Montant, ménage inclus (CHF)") << QStringLiteral("Frais de ménage (CHF)")
                            << QStringLiteral("Taxe de séjour (CHF)") << QStringLiteral("Montant (CHF)")
                            << QStringLiteral("1") + fine + QStringLiteral("234,50") + nbsp + QStringLiteral("CHF");
    QTest::newRow("Québec liable, direct")
        << QStringLiteral("quebec") << true << QStringLiteral("Direct")
        << QStringLiteral("Tarif & taxe sur l'hébergement") << QStringLiteral("Avant taxes, ménage inclus ($)")
        << QStringLiteral("Frais de ménage ($)") << QStringLiteral("Taxe sur l'hébergement ($)")
        << QStringLiteral("Montant ($)")
        << QStringLiteral("1") + fine + QStringLiteral("234,50") + nbsp + QStringLiteral("$CA");
    QTest::newRow("Québec liable, paying platform")
        << QStringLiteral("quebec") << true << QStringLiteral("Airbnb")
        << QStringLiteral("Tarif & taxe sur l'hébergement") << QStringLiteral("Montant, ménage inclus ($)")
        << QStringLiteral("Frais de ménage ($)") << QStringLiteral("Taxe sur l'hébergement ($)")
        << QStringLiteral("Montant ($)")
        << QStringLiteral("1") + fine + QStringLiteral("234,50") + nbsp + QStringLiteral("$CA");
    QTest::newRow("Québec small supplier")
        << QStringLiteral("quebec") << false << QStringLiteral("Direct")
        << QStringLiteral("Tarif & taxe sur l'hébergement") << QStringLiteral("Montant, ménage inclus ($)")
        << QStringLiteral("Frais de ménage ($)") << QStringLiteral("Taxe sur l'hébergement ($)")
        << QStringLiteral("Montant ($)")
        << QStringLiteral("1") + fine + QStringLiteral("234,50") + nbsp + QStringLiteral("$CA");
}

// The accommodation under test is added with -1, and the first check confirms that the form opens
// on it and not on Les Tilleuls. Without that check the France row could pass on the wrong
// accommodation. The liability is set before the form opens, the source after it, as an owner
// would do.
void ReservationTextesTest::titlesByCountry()
{
    QFETCH(QString, pays);
    QFETCH(bool, assujetti);
    QFETCH(QString, source);
    QFETCH(QString, carte);
    QFETCH(QString, montant);
    QFETCH(QString, menage);
    QFETCH(QString, taxe);
    QFETCH(QString, acompte);
    QFETCH(QString, argent);
    Settings* g = m_box->addGite(QStringLiteral("Ailleurs"), -1, pays);
    FormSandbox::setAssujetti(g, assujetti);
    auto form = m_box->openForm();
    QCOMPARE(form->giteSelectionne(), g);
    form->modifierSejour().setSource(source);
    QCOMPARE(textessejour::titreCarteTarif(form->valeursTextes()), carte);
    QCOMPARE(textessejour::titreMontant(form->valeursTextes()), montant);
    QCOMPARE(textessejour::titreMenage(form->valeursTextes()), menage);
    QCOMPARE(textessejour::titreTaxe(form->valeursTextes()), taxe);
    QCOMPARE(textessejour::titreMontantDevise(form->valeursTextes()), acompte);
    // One amount exercises three rules together: 1234.5 gains a second decimal, a decimal comma
    // and a grouped thousand, before the country's currency sign.
    QCOMPARE(form->texteArgent(1234.5), argent);

    // Choosing an accommodation in France changes the titles at once.
    form->modifierSejour().setGiteID(m_gite->giteID());
    QCOMPARE(textessejour::titreCarteTarif(form->valeursTextes()), QStringLiteral("Tarif & taxe de séjour"));
    QCOMPARE(textessejour::titreTaxe(form->valeursTextes()), QStringLiteral("Taxe de séjour (€)"));
}

// Follows the help line under the price through its cases on a single form: grid price, missing
// season, manual price, offered stay, paying platform. The steps build on each other, so a check
// moved elsewhere would see a different state.
void ReservationTextesTest::priceHelpLine()
{
    m_gite->setMidSeasonWeekPrice(450);
    m_gite->setCleaningFee(50);
    auto form = m_box->openForm();
    form->modifierSejour().choisirJourArrivee(QDate(2026, 6, 1));
    // From 1 to 18 June there are 17 nights, which the grid splits into 2 weeks (14 nights) and 3
    // single nights. The week price set above is what makes the split into weeks possible to
    // price.
    form->modifierSejour().choisirJourDepart(QDate(2026, 6, 18));
    QCOMPARE(form->aideTarif(),
             (textessejour::TexteTeinte{
                 QStringLiteral("2 semaines + 3 nuits + ménage 50,00") + nbsp + QStringLiteral("€"), Teinte::grise}));
    QCOMPARE(textessejour::infoBulleMontant(form->valeursTextes()),
             QStringLiteral("Calculé d'après la grille tarifaire. Cochez « Montant saisi "
                            "manuellement » pour le modifier."));
    // These three calls are what a field does when it gains focus, receives text and loses focus.
    // Emptying the fee removes it from the help line altogether; it is not written as "ménage
    // 0,00".
    form->commencerSaisie(Champ::menage);
    form->modifierTexteSaisi(Champ::menage, QString());
    form->terminerSaisie(Champ::menage);
    QCOMPARE(form->aideTarif().texte, QStringLiteral("2 semaines + 3 nuits"));

    // Only the mid-season week price was set here, and the high season has no price of its own.
    // The form reports the gap instead of borrowing the price of another season.
    form->modifierSejour().setSaison(Saison::haute);
    QCOMPARE(form->aideTarif(),
             (textessejour::TexteTeinte{
                 QStringLiteral("Aucun tarif « haute saison » pour cet hébergement. Renseignez la grille tarifaire de "
                                "l'hébergement, ou cochez « Montant saisi manuellement »."),
                 Teinte::corail}));
    // A manual amount needs no grid, so ticking the box clears the coral warning even though the
    // high season still has no price.
    form->cliquerMontantManuel(true);
    QCOMPARE(textessejour::texteCaseMontantManuel(form->valeursTextes()),
             QStringLiteral("Montant saisi manuellement (tarif négocié)"));
    QCOMPARE(form->aideTarif().texte,
             QStringLiteral("Montant saisi librement. Décochez pour revenir au tarif de la grille."));
    // The offered stay takes precedence over the manual price that was ticked just before: its own
    // explanation replaces the manual one. The second toggle undoes it, so the platform wording
    // can be checked on a stay that is being charged.
    form->basculerSejourOffert();
    QCOMPARE(form->aideTarif().texte,
             QStringLiteral("Séjour offert : aucun montant, aucune taxe de séjour. La réservation figure au calendrier "
                            "et bloque les dates. Décochez « Invité » pour revenir au tarif."));
    form->basculerSejourOffert();
    form->modifierSejour().setSource(QStringLiteral("Airbnb"));
    QCOMPARE(textessejour::texteCaseMontantManuel(form->valeursTextes()),
             QStringLiteral("Montant saisi manuellement (versement de la plateforme)"));
    QVERIFY(form->aideTarif().texte.startsWith(QStringLiteral("Réservation Airbnb : saisissez")));
}

// Walks the tax explanation through its order of precedence. Collection by the platform hides the
// manual entry, manual entry hides the calculation, and the calculation needs adults and tax
// settings before it can be explained.
void ReservationTextesTest::taxExplanation()
{
    auto form = m_box->openForm();
    QCOMPARE(form->explicationTaxeSejour(),
             (textessejour::TexteTeinte{QStringLiteral("2 adultes × 1 nuit × 1,50") + nbsp +
                                            QStringLiteral("€/pers/nuit = 1,50") + nbsp + QStringLiteral("€/nuitée"),
                                        Teinte::grise}));
    // Zero adults leaves the calculation without a taxpayer, so the form asks for the number
    // instead of showing a tax of 0. The two adults are put back before the next step, so the text
    // that follows comes from the manual box alone.
    form->modifierSejour().setNbAdultes(0);
    QCOMPARE(form->explicationTaxeSejour().texte,
             QStringLiteral("Renseignez le nombre d'adultes pour calculer la taxe de séjour."));
    form->modifierSejour().setNbAdultes(2);
    form->cliquerTaxeManuelle(true);
    QCOMPARE(form->explicationTaxeSejour().texte,
             QStringLiteral("Montant saisi librement. Décochez pour revenir au calcul."));
    QCOMPARE(textessejour::texteCaseTaxeManuelle(form->valeursTextes()),
             QStringLiteral("Taxe de séjour saisie manuellement"));
    // The manual box is still ticked at this point, yet the platform's text wins: Airbnb collects
    // the tax itself, so there is nothing for the owner to enter. The sentence names the source
    // that was chosen.
    form->modifierSejour().setSource(QStringLiteral("Airbnb"));
    QCOMPARE(textessejour::texteCaseTaxeCollectee(form->valeursTextes()),
             QStringLiteral("Taxe de séjour collectée par la plateforme"));
    QCOMPARE(form->explicationTaxeSejour().texte,
             QStringLiteral("Ne facturez pas la taxe : Airbnb la collecte et la reverse directement à la commune."));

    // No tax settings: the coral text, and the tax recomputed to 0.
    m_gite->setTaxeSejourMode(QStringLiteral("aucune"));
    form->modifierSejour().setSource(QStringLiteral("Direct"));
    // Unticking the manual box makes the form compute again, now with the settings just changed on
    // the accommodation while the form was open. The tax falls to 0, and the coral text explains
    // why.
    form->cliquerTaxeManuelle(false);
    QCOMPARE(form->tarif().taxeSejour, 0.0);
    QCOMPARE(form->explicationTaxeSejour(),
             (textessejour::TexteTeinte{QStringLiteral("Aucun réglage de taxe de séjour pour cet hébergement. "
                                                       "Renseignez-le dans ses réglages, ou saisissez le montant "
                                                       "à la main."),
                                        Teinte::corail}));

    // In Québec a missing computation never asks for adults.
    Settings* qc = m_box->addGite(QStringLiteral("Chalet"), 3, QStringLiteral("quebec"));
    // Same zero adults as above, but the country changes the answer: the Québec text points to the
    // settings, because its tax does not depend on a head count. The manual price of 0 leaves no
    // amount to base a tax on.
    form->modifierSejour().setGiteID(qc->giteID());
    form->modifierSejour().setNbAdultes(0);
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(0);
    QCOMPARE(form->explicationTaxeSejour().texte,
             QStringLiteral("Aucun réglage de taxe sur l'hébergement pour cet hébergement. Renseignez-le dans ses "
                            "réglages, ou saisissez le montant à la main."));
    form->modifierSejour().setSource(QStringLiteral("Airbnb"));
    QVERIFY(form->explicationTaxeSejour().texte.endsWith(QStringLiteral("directement à Revenu Québec.")));
    form->modifierSejour().setSource(QStringLiteral("Direct"));
    // The manual price of 0 is set up again after the two changes of source, so the toggle does
    // not depend on what those changes did to the price mode.
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(0);
    form->basculerSejourOffert();
    QCOMPARE(form->explicationTaxeSejour().texte,
             QStringLiteral("Séjour offert : pas de taxe sur l'hébergement (hébergement à titre gratuit)."));
}

// The proposal appears when the tax stored with a stay differs from what today's settings give. It
// must never overwrite the stored figure by itself: the form only shows both amounts, and
// appliquerTaxeCalculee takes the new one.
void ReservationTextesTest::taxProposalForAStoredStayOnly()
{
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 10), QDate(2026, 5, 14));
    r->setSaison(QStringLiteral("moyenne"));
    r->setNbAdultes(2);
    r->setTaxeSejour(10); // the settings now give 2 × 4 × 1.50 = 12
    // The stored total includes the tax: 4 nights at 80, the cleaning fee of 40 and the old tax of
    // 10 make 370. A saved new stay follows the same rule in returnSavesAndCloses.
    r->setTotalPrice(370);
    QVERIFY(m_box->context().save());
    auto form = m_box->openForm(r);
    // Part of the loading is handed to the scheduler, and the sandbox keeps such work until it is
    // run here. The proposal is read only after that, once the stay has finished loading.
    m_box->runPending();
    const std::optional<textessejour::PropositionTaxe> p = form->propositionTaxeSejour();
    QVERIFY(p);
    QCOMPARE(p->texte, QStringLiteral("Montant enregistré : 10,00") + nbsp +
                           QStringLiteral("€. Le calcul actuel donne 12,00") + nbsp + QStringLiteral("€."));
    QCOMPARE(p->montantCalcule, 12.0);
    form->appliquerTaxeCalculee(p->montantCalcule);
    QCOMPARE(form->tarif().taxeSejour, 12.0);
    QCOMPARE(form->propositionTaxeSejour(), std::nullopt);
    // Less than half a cent apart: no proposal.
    form->appliquerTaxeCalculee(12.004);
    QCOMPARE(form->propositionTaxeSejour(), std::nullopt);
    form->appliquerTaxeCalculee(11.99);
    QVERIFY(form->propositionTaxeSejour());

    // A new stay never shows it, even once saved.
    auto nouvelle = m_box->openForm();
    // A name is needed because the form refuses to save a stay without one.
    nouvelle->modifierVoyageur().setGuestName(QStringLiteral("Client"));
    nouvelle->cliquerTaxeManuelle(true);
    nouvelle->appliquerTaxeCalculee(1);
    // Going back to the calculated tax drops the 1 typed by hand: 2 adults, 1 night at 1.50 give
    // 3.
    nouvelle->cliquerTaxeManuelle(false);
    QCOMPARE(nouvelle->tarif().taxeSejour, 3.0);
    QVERIFY(nouvelle->enregistrer(false));
    QCOMPARE(nouvelle->propositionTaxeSejour(), std::nullopt);
}

// The balance card combines two payments that depend on each other. The normal order is deposit
// first, then balance, and the card has to explain itself both while the deposit is awaited and
// when that order has been broken.
void ReservationTextesTest::balanceCard()
{
    m_gite->setTaxeSejourMode(QString());
    auto form = m_box->openForm();
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(1000);
    form->modifierReglements().setMontantAcompte(200);
    QVERIFY(affichagesejour::caseAcompteActive(form->reglements()));
    QVERIFY(form->montantsSejour().soldeRestant());
    // The balance is the price less the deposit, 1000 − 200 = 800, whether or not the deposit has
    // been received. No tax enters the figure.
    QCOMPARE(affichagesejour::texteSolde(form->montantsSejour(), form->codeDevise()),
             QStringLiteral("800,00") + nbsp + QStringLiteral("€"));
    QCOMPARE(textessejour::teinteSolde(form->valeursTextes()), Teinte::corail);
    QVERIFY(!affichagesejour::caseSoldeActive(form->montantsSejour(), form->reglements()));
    QCOMPARE(textessejour::infoBulleSolde(form->valeursTextes()),
             QStringLiteral("Cochez d'abord l'acompte comme payé."));
    QCOMPARE(textessejour::messageSolde(form->valeursTextes()),
             std::optional(textessejour::TexteTeinte{
                 QStringLiteral("Le solde pourra être noté payé une fois l'acompte reçu."), Teinte::grise}));
    // Marked paid elsewhere while the deposit is awaited.
    form->modifierReglements().setIsPaid(true);
    // The box is disabled while the deposit is awaited, but it has to come back once the balance
    // is marked paid. Otherwise the owner could not untick it and get out of the contradiction
    // described by the message.
    QVERIFY(affichagesejour::caseSoldeActive(form->montantsSejour(), form->reglements()));
    QCOMPARE(textessejour::teinteSolde(form->valeursTextes()), Teinte::verte);
    QCOMPARE(textessejour::messageSolde(form->valeursTextes()),
             std::optional(textessejour::TexteTeinte{
                 QStringLiteral("Incohérent : le solde est noté payé mais pas l'acompte. Cochez l'acompte ou décochez "
                                "le solde."),
                 Teinte::corail}));
    // With the deposit received the two payments agree again, so the message disappears entirely
    // (no value, not an empty text) and the tooltip has nothing left to explain.
    form->modifierReglements().setIsAcomptePaye(true);
    QCOMPARE(textessejour::messageSolde(form->valeursTextes()), std::nullopt);
    QCOMPARE(textessejour::infoBulleSolde(form->valeursTextes()), QString());
    // Paid in full by the deposit: nothing remains, green, no box.
    form->modifierTarif().setTotalPrice(200);
    // Price and deposit are both 200, so the balance is 0. It shows green although isPaid is
    // false: the colour follows what remains to be paid, not only the box.
    form->modifierReglements().setIsPaid(false);
    QVERIFY(!form->montantsSejour().soldeRestant());
    QCOMPARE(affichagesejour::texteSolde(form->montantsSejour(), form->codeDevise()),
             QStringLiteral("0,00") + nbsp + QStringLiteral("€"));
    QCOMPARE(textessejour::teinteSolde(form->valeursTextes()), Teinte::verte);
}

// Each expected row is written as "label=amount" so that a whole summary compares as one list. The
// + operator binds tighter than <<, so each concatenation forms a single column value.
void ReservationTextesTest::summary_data()
{
    QTest::addColumn<bool>("depositReceived");
    QTest::addColumn<bool>("balancePaid");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("last");
    const QString e = nbsp + QStringLiteral("€");
    // The three rows shared by the four cases: a price of 1000 and a tax of 35 make 1035 to pay.
    // Payments come after them and do not change them.
    const QStringList debut{QStringLiteral("Séjour=1") + fine + QStringLiteral("000,00") + e,
                            QStringLiteral("Taxe de séjour=35,00") + e,
                            QStringLiteral("Total à régler=1") + fine + QStringLiteral("035,00") + e};
    QTest::newRow("deposit received") << true << false
                                      << (debut + QStringList{QStringLiteral("Acompte reçu=-300,00") + e})
                                      << QStringLiteral("Reste à régler=735,00") + e;
    // A deposit that is still awaited keeps its row, at 0,00, so the owner sees that it is
    // expected. It takes nothing off: the full 1035 remains, against 735 once the 300 has arrived.
    QTest::newRow("deposit awaited") << false << false
                                     << (debut + QStringList{QStringLiteral("Acompte (non reçu)=0,00") + e})
                                     << QStringLiteral("Reste à régler=1") + fine + QStringLiteral("035,00") + e;
    QTest::newRow("all received") << true << true
                                  << (debut + QStringList{QStringLiteral("Acompte reçu=-300,00") + e,
                                                          QStringLiteral("Solde reçu=-735,00") + e})
                                  << QStringLiteral("Soldé=0,00") + e;
    // The balance is worth 735 even when it arrives first, because it is the total less the agreed
    // deposit. What remains is then 1035 − 735 = 300, exactly the deposit still awaited.
    QTest::newRow("balance before deposit") << false << true
                                            << (debut + QStringList{QStringLiteral("Acompte (non reçu)=0,00") + e,
                                                                    QStringLiteral("Solde reçu=-735,00") + e})
                                            << QStringLiteral("Reste à régler=300,00") + e;
}

// Price and tax are put in manual mode before their values are given, so the figures rest on 1000
// and 35 and not on the price grid.
void ReservationTextesTest::summary()
{
    QFETCH(bool, depositReceived);
    QFETCH(bool, balancePaid);
    QFETCH(QStringList, rows);
    QFETCH(QString, last);
    auto form = m_box->openForm();
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(1000);
    form->cliquerTaxeManuelle(true);
    form->appliquerTaxeCalculee(35);
    form->modifierReglements().setMontantAcompte(300);
    form->modifierReglements().setIsAcomptePaye(depositReceived);
    // Set directly on the payments, the two flags can contradict each other, which the "balance
    // before deposit" row needs. A click on the deposit box in the window would withdraw the
    // balance along with it.
    form->modifierReglements().setIsPaid(balancePaid);
    QStringList shown;
    for (const textessejour::LigneRecapitulatif& l : textessejour::lignesRecapitulatif(form->valeursTextes()))
        shown.append(l.libellé + QLatin1Char('=') + l.texteMontant);
    QCOMPARE(shown, rows);
    const QList<textessejour::LigneRecapitulatif> lignes = textessejour::lignesRecapitulatif(form->valeursTextes());
    // Reading indexes 2 and 3 is sound only because the comparison above leaves the test when the
    // rows differ, and the shortest expected list has four of them.
    QCOMPARE(lignes[2].style, Style::total);
    QCOMPARE(lignes[3].style, Style::grise);
    const textessejour::ResteARegler reste = textessejour::ligneResteARegler(form->valeursTextes());
    QCOMPARE(reste.libellé + QLatin1Char('=') + reste.texteMontant, last);
    // The flag and the wording are produced together: soldé is true just when the label says
    // "Soldé".
    QCOMPARE(reste.soldé, last.startsWith(QStringLiteral("Soldé")));
}

// Both sales taxes are taken on the stay plus the lodging tax, 400 + 14 = 414. TPS is 5 % of it,
// 20.70; TVQ is 9.975 %, 41.2965 rounded to 41.30. TVQ is not charged on top of TPS. The total is
// 414 + 20.70 + 41.30 = 476.00.
void ReservationTextesTest::quebecSummary()
{
    Settings* qc = m_box->addGite(QStringLiteral("Chalet"), -1, QStringLiteral("quebec"));
    FormSandbox::setAssujetti(qc);
    auto form = m_box->openForm();
    form->cliquerMontantManuel(true);
    form->modifierTarif().setTotalPrice(400);
    form->cliquerTaxeManuelle(true);
    form->appliquerTaxeCalculee(14);
    const QString ca = nbsp + QStringLiteral("$CA");
    QStringList shown;
    for (const textessejour::LigneRecapitulatif& l : textessejour::lignesRecapitulatif(form->valeursTextes()))
        shown.append(l.libellé + QLatin1Char('=') + l.texteMontant);
    QCOMPARE(shown,
             (QStringList{QStringLiteral("Séjour=400,00") + ca, QStringLiteral("Taxe sur l'hébergement=14,00") + ca,
                          QStringLiteral("TPS (5 %)=20,70") + ca, QStringLiteral("TVQ (9,975 %)=41,30") + ca,
                          QStringLiteral("Total à régler=476,00") + ca}));
    // A paying platform: no sales taxes; collecting the tax: no tax row.
    form->modifierSejour().setSource(QStringLiteral("Airbnb"));
    shown.clear();
    for (const textessejour::LigneRecapitulatif& l : textessejour::lignesRecapitulatif(form->valeursTextes()))
        shown.append(l.libellé + QLatin1Char('=') + l.texteMontant);
    QCOMPARE(shown, (QStringList{QStringLiteral("Séjour=400,00") + ca, QStringLiteral("Total à régler=400,00") + ca}));
    // A floating-point crumb reads as settled.
    form->modifierTarif().setTotalPrice(0.1 + 0.2);
    form->modifierReglements().setMontantAcompte(0.3);
    form->modifierReglements().setIsAcomptePaye(true);
    QCOMPARE(textessejour::ligneResteARegler(form->valeursTextes()).libellé, QStringLiteral("Soldé"));
}

void ReservationTextesTest::directoryAndAccommodationPickers()
{
    // Clients are inserted in an order that differs from the expected one, and one has no name at
    // all. The form lists the nameless one first, then Bernard, then Zola.
    Client* c = m_box->context().insert<Client>();
    c->setLastName(QStringLiteral("Zola"));
    Client* d = m_box->context().insert<Client>();
    d->setFirstName(QStringLiteral("Anne"));
    d->setLastName(QStringLiteral("Bernard"));
    Client* e = m_box->context().insert<Client>();
    Q_UNUSED(e);
    auto form = m_box->openForm();
    QCOMPARE(form->clients().size(), 3);
    QCOMPARE(form->clients()[1], d);
    QCOMPARE(form->clients()[2], c);
    QCOMPARE(clientsejour::nomComplet(d), QStringLiteral("Anne Bernard"));
    QCOMPARE(clientsejour::nomComplet(e), QString());
    form->modifierVoyageur().setGuestName(QStringLiteral("Tapé"));
    form->modifierVoyageur().setPhone(QStringLiteral("0102"));
    // Choosing a client replaces the typed name and also the typed phone, although the client has
    // none. Keeping "0102" would attach a stranger's number to Zola.
    form->modifierVoyageur().setSelectedClient(c);
    QCOMPARE(form->voyageur().guestName, QStringLiteral("Zola"));
    QCOMPARE(form->voyageur().phone, QString());
    QCOMPARE(clientsejour::texteChoixRepertoire(form->voyageur().selectedClient), QStringLiteral("Zola"));

    // One accommodation: no picker; two: the picker, without the empty entry.
    QVERIFY(!affichagesejour::choixHebergementVisible(form->gites().size()));
    QCOMPARE(affichagesejour::texteChoixHebergement(form->gites(), form->sejour().giteID),
             QStringLiteral("Les Tilleuls"));
    // The form is already open when the second accommodation is added, and its list grows without
    // being opened again. Les Tilleuls stays selected, which is why the placeholder entry is still
    // hidden.
    m_box->addGite(QStringLiteral("Le Moulin"), 2);
    QVERIFY(affichagesejour::choixHebergementVisible(form->gites().size()));
    QVERIFY(!affichagesejour::entreeSelectionnerHebergementVisible(form->sejour()));
    // Clearing the choice is what brings the placeholder back, both as an entry and as the text
    // shown.
    form->modifierSejour().setGiteID(QString());
    QVERIFY(affichagesejour::entreeSelectionnerHebergementVisible(form->sejour()));
    QCOMPARE(affichagesejour::texteChoixHebergement(form->gites(), form->sejour().giteID),
             QStringLiteral("— Sélectionner —"));
}

TAVRONIK_TEST_MAIN_GUILESS(ReservationTextesTest)
#include "tst_reservationtextes.moc"

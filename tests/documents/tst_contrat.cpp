// What a contract says, before it is drawn: the conditions and their
// freezing, the figures by country, the rows with their fallbacks and the
// town of signature.
#include "BancContrat.h"
#include "ConsoleCapture.h"
#include "RawSql.h"
#include "RecordingAlertPresenter.h"
#include "TestMain.h"

#include "documents/ChiffresContrat.h"
#include "documents/ConditionsContrat.h"
#include "documents/ContenuContrat.h"
#include "documents/TextesContrat.h"
#include "rules/TexteMontant.h"

#include <QFile>

using contenucontrat::Bloc;

namespace {

// The value of the n-th row of that label; null when there is none.
QString valeur(const QList<Bloc>& blocs, const QString& libelle, int n = 0)
{
    // The counter n goes down only on a row whose label matches, because && tests the kind and the
    // label first. With n = 1 the first match is passed over and the second returned, which is how
    // the three "Adresse :" rows are told apart: 0 the owner, 1 the tenant, 2 the accommodation.
    for (const Bloc& b : blocs) {
        if (b.genre == Bloc::Genre::rangee && b.libelle == libelle && n-- == 0)
            return b.valeur;
    }
    // Null rather than an empty text, so that isNull() in a test means that the row was left out.
    return QString();
}

// Headings and rows in drawing order. Paragraphs and the signature are skipped, so the result is
// the skeleton of the contract and can be compared with one list.
QStringList libelles(const QList<Bloc>& blocs)
{
    QStringList l;
    for (const Bloc& b : blocs) {
        if (b.genre == Bloc::Genre::rangee || b.genre == Bloc::Genre::entete)
            l.append(b.libelle);
    }
    return l;
}

// The free texts in drawing order: the notice on the deposit when there is one, then the
// cancellation text, then one entry for each condition. Tests that take first() or mid(1) rely on
// that order.
QStringList paragraphes(const QList<Bloc>& blocs)
{
    QStringList l;
    for (const Bloc& b : blocs) {
        if (b.genre == Bloc::Genre::paragraphe)
            l.append(b.valeur);
    }
    return l;
}

// Expected amounts go through the shared formatter with two decimals, so the tests check which
// amount stands in a row without writing out separators or currency signs.
QString argent(const QString& devise, double montant)
{
    return textemontant::formaterMontantDevise(devise, 2, montant);
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name then runs once per row, so every QFETCH must repeat a column's name and type
// exactly. Tests build their own BancContrat, so no reservation or accommodation passes from one
// row to the next.
class ContratTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lignesConditions_data();
    void lignesConditions();
    void gel_data();
    void gel();
    void gelUneSeuleFois();
    void gelQuiEchoue();
    void reinitialisation();
    void conditionsImprimees();
    void chiffres_data();
    void chiffres();
    void rangeesSansHebergement();
    void rangeesDUnHebergement();
    void taxeDeSejour_data();
    void taxeDeSejour();
    void villes_data();
    void villes();
};

void ContratTest::lignesConditions_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("lignes");
    // The empty second line gives no bullet. The third is trimmed and keeps the bullet it has, and
    // the fourth loses its tab and receives one: four lines in, three out.
    QTest::newRow("four lines, one empty")
        << QStringLiteral("Pas de fête\n\n  • Animaux admis\n\tLinge fourni")
        << QStringList{QStringLiteral("• Pas de fête"), QStringLiteral("• Animaux admis"),
                       QStringLiteral("• Linge fourni")};
    // A leading bullet is enough to leave the line alone; the space after it is not added.
    QTest::newRow("bullet without space kept") << QStringLiteral("•Calme") << QStringList{QStringLiteral("•Calme")};
    // Blank input gives an empty list, not a lone bullet, so a contract would have no empty
    // condition.
    QTest::newRow("only blank lines") << QStringLiteral(" \n\t\n\r\n") << QStringList{};
    // The line separator U+2028 and a lone CR break a line as LF does, and CR LF leaves no empty
    // condition between "Un" and "Deux". The space after "Quatre" is trimmed.
    QTest::newRow("CR LF and other breaks") << QStringLiteral("Un\r\nDeux\u2028Trois\rQuatre ")
                                            << QStringList{QStringLiteral("• Un"), QStringLiteral("• Deux"),
                                                           QStringLiteral("• Trois"), QStringLiteral("• Quatre")};
}

void ContratTest::lignesConditions()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, lignes);
    QCOMPARE(conditionscontrat::lignesConditions(texte), lignes);
}

void ContratTest::gel_data()
{
    QTest::addColumn<bool>("avecGite");
    QTest::addColumn<QString>("termes");
    QTest::addColumn<QString>("annulation");
    QTest::addColumn<QString>("termesFiges");
    QTest::addColumn<QString>("annulationFigee");
    // The same text as gel() stores under customConditions: it is what the terms become when the
    // accommodation has none of its own.
    const QString communes = QStringLiteral("• Communes");
    // The two texts are not treated alike: the terms keep their outer spaces when frozen, while
    // the cancellation policy is trimmed before it is stored.
    QTest::newRow("own texts: terms as stored, cancellation trimmed")
        << true << QStringLiteral("  • Propre  ") << QStringLiteral("  Aucun remboursement. \n")
        << QStringLiteral("  • Propre  ") << QStringLiteral("Aucun remboursement.");
    // Spaces and line breaks count as no text, and so does a null one. The terms then come from
    // customConditions, the cancellation from the built-in text.
    QTest::newRow("blank texts: the common ones")
        << true << QStringLiteral(" \n ") << QString() << communes << conditionscontrat::annulationIntegree();
    // A null accommodation is a valid argument and leads to the same two fallbacks.
    QTest::newRow("no accommodation") << false << QString() << QString() << communes
                                      << conditionscontrat::annulationIntegree();
}

void ContratTest::gel()
{
    QFETCH(bool, avecGite);
    QFETCH(QString, termes);
    QFETCH(QString, annulation);
    QFETCH(QString, termesFiges);
    QFETCH(QString, annulationFigee);
    BancContrat b;
    // Set for every row, the first included, which shows that the accommodation's own terms come
    // before the common ones.
    UserDefaults::standard().setString(QStringLiteral("customConditions"), QStringLiteral("• Communes"));
    // Stays null in the last row; the setters below are then skipped and the null pointer goes on
    // to the reservation and to the freezing.
    Settings* g = avecGite ? b.gite(QStringLiteral("Les Lilas")) : nullptr;
    if (g) {
        g->setTermsAndConditions(termes);
        g->setCancellationPolicy(annulation);
    }
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    // Saved before the freezing, so that hasChanges() at the end speaks of the freezing alone.
    b.enregistrer();

    // True means that the texts were frozen by this very call; a stay already frozen gives false.
    QVERIFY(conditionscontrat::figerConditionsContrat(*r, g));
    QCOMPARE(r->contractTerms(), termesFiges);
    QCOMPARE(r->contractCancellationPolicy(), annulationFigee);
    // Strict equality works because the application clock stands still during the test.
    QCOMPARE(r->contractGeneratedAt(), appclock::now());
    // Saved.
    QVERIFY(!b.context().hasChanges());
}

void ContratTest::gelUneSeuleFois()
{
    BancContrat b;
    Settings* g = b.gite(QStringLiteral("Les Lilas"));
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    b.enregistrer();
    QVERIFY(conditionscontrat::figerConditionsContrat(*r, g));
    // Kept to show that a later call leaves the date of the first freezing untouched.
    const QDateTime premier = r->contractGeneratedAt();

    // Both the clock and the policy change before the second call, so a second freezing would show
    // in the date as well as in the text.
    appclock::setNowForTesting(premier.addDays(3));
    g->setCancellationPolicy(QStringLiteral("Autre"));
    // False here means that there was nothing to do. A failed save gives false too, as
    // gelQuiEchoue() shows, so the result alone does not tell the two apart.
    QVERIFY(!conditionscontrat::figerConditionsContrat(*r, g));
    QCOMPARE(r->contractGeneratedAt(), premier);
    // The accommodation had no policy at the first freezing, so the built-in one was stored, and
    // "Autre" does not replace it.
    QCOMPARE(r->contractCancellationPolicy(), conditionscontrat::annulationIntegree());

    // A single space counts as frozen, although the contract prints the
    // conditions in force.
    Reservation* espace = b.sejour(g, QDate(2026, 8, 1));
    // The check for a frozen stay takes the stored text as it is, without trimming, whereas
    // printing trims it first. A single space therefore blocks the freezing and still prints as if
    // nothing were stored.
    espace->setContractTerms(QStringLiteral(" "));
    b.enregistrer();
    QVERIFY(!conditionscontrat::figerConditionsContrat(*espace, g));
    // The refusal comes before anything is written: neither the date nor the cancellation policy
    // is filled in.
    QVERIFY(!espace->contractGeneratedAt().isValid());
    QVERIFY(espace->contractCancellationPolicy().isNull());
    // Neither the accommodation nor customConditions holds any terms here, so the last fallback is
    // printed, the built-in conditions.
    QCOMPARE(textescontrat::conditionsContrat(*espace, g),
             conditionscontrat::lignesConditions(conditionscontrat::conditionsGeneralesIntegrees()));
}

void ContratTest::gelQuiEchoue()
{
    BancContrat b;
    // Capturing starts before the failing save, so that the message can be read back and counted.
    ConsoleCapture console;
    Settings* g = b.gite(QStringLiteral("Les Lilas"));
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    b.enregistrer();
    // Refused after the stay has been saved: the row must already exist for the freezing to be an
    // UPDATE, and the save above must still succeed.
    testsupport::refuserEcriture(b.chemin(), QStringLiteral("UPDATE ON Reservation"));

    QVERIFY(!conditionscontrat::figerConditionsContrat(*r, g));
    // After a failed save the reservation is put back as it was: no pending change, no terms, no
    // date. Without this a later save of something else would store a half-made freezing, and the
    // stay would already count as frozen.
    QVERIFY(!b.context().hasChanges());
    QVERIFY(r->contractTerms().isNull());
    QVERIFY(!r->contractGeneratedAt().isValid());
    // One failure, one line on the console: a fixed beginning, followed by the cause that the
    // store reported.
    QCOMPARE(console.output.size(), 1);
    QVERIFY(
        console.output[0].startsWith(QStringLiteral("Tavronik : impossible de figer les conditions du contrat : ")));
    QVERIFY(console.output[0].contains(QStringLiteral("disque plein")));
}

void ContratTest::reinitialisation()
{
    BancContrat b;
    RecordingAlertPresenter alertes;
    Settings* g = b.gite(QStringLiteral("Les Lilas"));
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    b.enregistrer();
    QVERIFY(conditionscontrat::figerConditionsContrat(*r, g));
    // Lays down a frozen annex for this stay and gives back its path, which is checked again after
    // the reset.
    const QString annexe = b.annexeFigee(*r, QByteArrayLiteral("%PDF-1.4 figé"));

    // The reset undoes all that freezing leaves behind: both texts, the date and the file of the
    // annex. It saves by itself, hence no pending change afterwards.
    QVERIFY(conditionscontrat::reinitialiserContrat(*r));
    QVERIFY(!b.context().hasChanges());
    QVERIFY(r->contractTerms().isNull());
    QVERIFY(r->contractCancellationPolicy().isNull());
    QVERIFY(!r->contractGeneratedAt().isValid());
    QVERIFY(!QFile::exists(annexe));
    // A reset that succeeds is silent.
    QVERIFY(alertes.alertsShown.isEmpty());
    // Frozen again by the next contract.
    g->setTermsAndConditions(QStringLiteral("• Nouvelle"));
    // True again because the stored terms are null once more, and the accommodation's text of
    // today is taken instead of the one frozen earlier.
    QVERIFY(conditionscontrat::figerConditionsContrat(*r, g));
    QCOMPARE(r->contractTerms(), QStringLiteral("• Nouvelle"));
}

void ContratTest::conditionsImprimees()
{
    BancContrat b;
    Settings* g = b.gite(QStringLiteral("Les Lilas"));
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    // With nothing frozen and nothing set on the accommodation, both texts fall back to the
    // built-in ones.
    QCOMPARE(textescontrat::conditionsContrat(*r, g),
             conditionscontrat::lignesConditions(conditionscontrat::conditionsGeneralesIntegrees()));
    QCOMPARE(textescontrat::annulationContrat(*r, g), conditionscontrat::annulationIntegree());
    g->setTermsAndConditions(QStringLiteral("Calme\n Linge fourni"));
    // Printing splits the text into lines and adds the bullets, so the accommodation may store
    // plain lines.
    QCOMPARE(textescontrat::conditionsContrat(*r, g),
             (QStringList{QStringLiteral("• Calme"), QStringLiteral("• Linge fourni")}));
    // Frozen texts win, trimmed.
    r->setContractTerms(QStringLiteral("\n• Figée\n"));
    r->setContractCancellationPolicy(QStringLiteral("  Figée. "));
    // A current policy is set as well, so that the comparison below shows which of the two is
    // printed.
    g->setCancellationPolicy(QStringLiteral("Actuelle"));
    // The line breaks around the frozen text give no empty conditions.
    QCOMPARE(textescontrat::conditionsContrat(*r, g), QStringList{QStringLiteral("• Figée")});
    QCOMPARE(textescontrat::annulationContrat(*r, g), QStringLiteral("Figée."));
}

void ContratTest::chiffres_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<bool>("assujetti");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("taxe");
    QTest::addColumn<double>("menage");
    QTest::addColumn<QString>("devise");
    QTest::addColumn<double>("loyer");
    QTest::addColumn<double>("menageCompte");
    QTest::addColumn<double>("tps");
    QTest::addColumn<double>("tvq");
    // The rent is what remains of the total: 500 - 10 of tax - 40 of cleaning = 450. Being liable
    // changes nothing outside Québec, so TPS and TVQ stay at 0.
    QTest::newRow("France") << QStringLiteral("france") << true << 500.0 << 10.0 << 40.0 << QStringLiteral("EUR")
                            << 450.0 << 40.0 << 0.0 << 0.0;
    // Taken as it stands, -20 would raise the rent to 510; counted as 0, it leaves 500 - 10 = 490.
    QTest::newRow("negative cleaning counts as 0") << QStringLiteral("belgique") << false << 500.0 << 10.0 << -20.0
                                                   << QStringLiteral("EUR") << 490.0 << 0.0 << 0.0 << 0.0;
    // 30 - 10 - 40 would be -20, and the rent stops at 0. The cleaning keeps its 40.
    QTest::newRow("total below tax and cleaning") << QStringLiteral("suisse") << false << 30.0 << 10.0 << 40.0
                                                  << QStringLiteral("CHF") << 0.0 << 40.0 << 0.0 << 0.0;
    // 1149.75 holds 1000 before taxes: TPS 50, TVQ 99.75.
    QTest::newRow("Québec, liable") << QStringLiteral("quebec") << true << 1149.75 << 0.0 << 0.0
                                    << QStringLiteral("CAD") << 1000.0 << 0.0 << 50.0 << 99.75;
    // The same total with the flag off: nothing is taken out, and the rent is the whole 1149.75.
    QTest::newRow("Québec, not liable") << QStringLiteral("quebec") << false << 1149.75 << 0.0 << 0.0
                                        << QStringLiteral("CAD") << 1149.75 << 0.0 << 0.0 << 0.0;
}

void ContratTest::chiffres()
{
    QFETCH(QString, pays);
    QFETCH(bool, assujetti);
    QFETCH(double, total);
    QFETCH(double, taxe);
    QFETCH(double, menage);
    QFETCH(QString, devise);
    QFETCH(double, loyer);
    QFETCH(double, menageCompte);
    QFETCH(double, tps);
    QFETCH(double, tvq);
    BancContrat b;
    Settings* g = b.gite(QStringLiteral("Gîte"), pays);
    // The flag is stored per accommodation, under a key that ends with its giteID, so it can be
    // set once the accommodation exists.
    UserDefaults::standard().setBoolean(QStringLiteral("tva_assujetti_") + g->giteID(), assujetti);
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    r->setTotalPrice(total);
    r->setTaxeSejour(taxe);
    r->setCleaningFee(menage);

    const ChiffresContrat c = ChiffresContrat::calculer(*r, g);
    QCOMPARE(c.devise, devise);
    // QCOMPARE allows doubles a tiny relative difference, which the division by the tax rates may
    // need. Against an expected 0 there is no such margin.
    QCOMPARE(c.loyer, loyer);
    QCOMPARE(c.menage, menageCompte);
    QCOMPARE(c.tps, tps);
    QCOMPARE(c.tvq, tvq);
    // The two taxes are rounded parts of one sum; they must add up to it, or the rows of the
    // contract would not match its total.
    QCOMPARE(c.tps + c.tvq, c.taxesQuebec);

    const QList<Bloc> blocs = contenucontrat::blocs(*r, g, false);
    QCOMPARE(valeur(blocs, QStringLiteral("Montant de la location :")), argent(devise, loyer));
    // An amount of 0 has no row at all, and valeur() then returns a null text. The same holds for
    // the two Québec taxes below.
    QCOMPARE(valeur(blocs, QStringLiteral("Forfait ménage :")),
             menageCompte > 0 ? argent(devise, menageCompte) : QString());
    QCOMPARE(valeur(blocs, QStringLiteral("TPS (5 %) :")), tps > 0 ? argent(devise, tps) : QString());
    QCOMPARE(valeur(blocs, QStringLiteral("TVQ (9,98 %) :")), tvq > 0 ? argent(devise, tvq) : QString());
    // The total is the one entered on the reservation, never recomputed from the rows: in the
    // Swiss case it stays at 30 although the cleaning alone is 40.
    QCOMPARE(valeur(blocs, QStringLiteral("Total général :")), argent(devise, total));
}

void ContratTest::rangeesSansHebergement()
{
    BancContrat b;
    // An invalid date stands for a stay without an arrival. The two dates then print as a dash and
    // the length as 0 nights.
    Reservation* r = b.sejour(nullptr, QDate());
    r->setGuestName(QString());
    const QList<Bloc> blocs = contenucontrat::blocs(*r, nullptr, false);
    // Each row that needs a value has a fallback, so a contract without accommodation or tenant
    // can still be laid out: a general word for the owner and the accommodation, a dash for names
    // and addresses, 0 for the capacity.
    QCOMPARE(valeur(blocs, QStringLiteral("Le Bailleur :")), QStringLiteral("Propriétaire"));
    QCOMPARE(valeur(blocs, QStringLiteral("Adresse :"), 0), QStringLiteral("—"));
    QCOMPARE(valeur(blocs, QStringLiteral("Le Locataire :")), QStringLiteral("—"));
    QCOMPARE(valeur(blocs, QStringLiteral("Adresse :"), 1), QStringLiteral("—"));
    QCOMPARE(valeur(blocs, QStringLiteral("Bien loué :")), QStringLiteral("Le Logement"));
    QCOMPARE(valeur(blocs, QStringLiteral("Adresse :"), 2), QStringLiteral("—"));
    QCOMPARE(valeur(blocs, QStringLiteral("Capacité :")), QStringLiteral("0 personne(s) maximum"));
    QCOMPARE(valeur(blocs, QStringLiteral("Arrivée :")), QStringLiteral("—"));
    QCOMPARE(valeur(blocs, QStringLiteral("Départ :")), QStringLiteral("—"));
    QCOMPARE(valeur(blocs, QStringLiteral("Durée :")), QStringLiteral("0 nuit(s)"));
    // The whole list, order included, also shows what is left out: no row for occupants, cleaning,
    // deposit or registration. The tax and the total keep theirs.
    QCOMPARE(
        libelles(blocs),
        (QStringList{QStringLiteral("ENTRE LES SOUSSIGNÉS"), QStringLiteral("Le Bailleur :"),
                     QStringLiteral("Adresse :"), QStringLiteral("Le Locataire :"), QStringLiteral("Adresse :"),
                     QStringLiteral("DÉSIGNATION DU BIEN"), QStringLiteral("Bien loué :"), QStringLiteral("Adresse :"),
                     QStringLiteral("Capacité :"), QStringLiteral("DURÉE DE LA LOCATION"), QStringLiteral("Arrivée :"),
                     QStringLiteral("Départ :"), QStringLiteral("Durée :"), QStringLiteral("CONDITIONS FINANCIÈRES"),
                     QStringLiteral("Montant de la location :"), QStringLiteral("Taxe de séjour :"),
                     QStringLiteral("Total général :"), QStringLiteral("CONDITIONS D'ANNULATION"),
                     QStringLiteral("CONDITIONS GÉNÉRALES")}));
    // Signed in "—", today.
    QCOMPARE(blocs.last().genre, Bloc::Genre::signature);
    // Without an accommodation the town is a dash, unlike an empty address given to
    // villeSignature(), which yields "la commune". The date is that of the test clock.
    QCOMPARE(blocs.last().valeur, QStringLiteral("Fait à —, le 10/05/2026"));
    const QStringList p = paragraphes(blocs);
    // No deposit, hence no notice before the cancellation text, and every paragraph after it is a
    // general condition.
    QCOMPARE(p.first(), conditionscontrat::annulationIntegree());
    QCOMPARE(p.mid(1), conditionscontrat::lignesConditions(conditionscontrat::conditionsGeneralesIntegrees()));
}

void ContratTest::rangeesDUnHebergement()
{
    BancContrat b;
    // The country decides the label of the owner's number, NEQ here, and the currency of the
    // deposit, CAD.
    Settings* g = b.gite(QStringLiteral("Gîte des Lilas"), QStringLiteral("quebec"));
    g->setOwnerName(QStringLiteral("Marie Roy"));
    g->setAddress(QStringLiteral("450 rue Saint-Paul, Montréal (Québec) H2Y 1H5, Canada"));
    g->setOwnerSiret(QStringLiteral("  1234567890 "));
    g->setMaxCapacity(6);
    g->setRegistrationNumber(QStringLiteral(" 123456 "));
    // Spaces alone count as no value, and the row is then dropped, whereas the numbers above and
    // the deposit mode below are trimmed and printed.
    g->setClassement(QStringLiteral("  "));
    g->setDepositReturnDays(10);
    Reservation* r = b.sejour(g, QDate(2026, 7, 14), 7);
    r->setClient(b.client(QStringLiteral("Léa"), QStringLiteral("Roux"), QStringLiteral("8 rue Cler, Paris")));
    r->setNbAdultes(0);
    r->setNbMineurs(1);
    r->setSecurityDeposit(300);
    r->setDepositMode(QStringLiteral(" Chèque "));

    const QList<Bloc> blocs = contenucontrat::blocs(*r, g, true);
    // No owner address: the accommodation's.
    QCOMPARE(valeur(blocs, QStringLiteral("Adresse :"), 0), g->address());
    QCOMPARE(valeur(blocs, QStringLiteral("NEQ :")), QStringLiteral("1234567890"));
    QCOMPARE(valeur(blocs, QStringLiteral("Le Locataire :")), QStringLiteral("Léa Roux"));
    QCOMPARE(valeur(blocs, QStringLiteral("Adresse :"), 1), QStringLiteral("8 rue Cler, Paris"));
    // A count of 0 adults is still printed as long as there is a minor.
    QCOMPARE(valeur(blocs, QStringLiteral("Occupants :")), QStringLiteral("0 adulte(s) et 1 mineur(s)"));
    QCOMPARE(valeur(blocs, QStringLiteral("N° d'enregistrement :")), QStringLiteral("123456"));
    QVERIFY(valeur(blocs, QStringLiteral("Classement :")).isNull());
    QCOMPARE(valeur(blocs, QStringLiteral("État descriptif :")),
             QStringLiteral("annexé au présent contrat, dont il fait partie intégrante"));
    // The last argument of blocs() decides on this row: the caller says whether an annex will
    // follow, the blocks do not look for one.
    QVERIFY(valeur(contenucontrat::blocs(*r, g, false), QStringLiteral("État descriptif :")).isNull());
    QCOMPARE(valeur(blocs, QStringLiteral("Arrivée :")), QStringLiteral("14 juillet 2026"));
    QCOMPARE(valeur(blocs, QStringLiteral("Durée :")), QStringLiteral("7 nuit(s)"));
    QCOMPARE(valeur(blocs, QStringLiteral("Dépôt de garantie :")),
             argent(QStringLiteral("CAD"), 300) + QStringLiteral(" — Chèque"));
    // The notice comes with the deposit and stands before the cancellation text; its 10 days are
    // those set on the accommodation.
    QCOMPARE(paragraphes(blocs).first(),
             QStringLiteral("Le dépôt de garantie n'est pas inclus dans le total ci-dessus. Il sera restitué au "
                            "locataire dans un délai de 10 jour(s) suivant son départ, déduction faite, le cas "
                            "échéant, du coût des dégradations constatées et des charges restant dues."));
    QCOMPARE(blocs.last().valeur, QStringLiteral("Fait à Montréal, le 10/05/2026"));

    r->setNbAdultes(2);
    r->setNbMineurs(0);
    // Minors are mentioned from one upwards, and with neither adults nor minors the row
    // disappears.
    QCOMPARE(valeur(contenucontrat::blocs(*r, g, false), QStringLiteral("Occupants :")), QStringLiteral("2 adulte(s)"));
    r->setNbAdultes(0);
    QVERIFY(valeur(contenucontrat::blocs(*r, g, false), QStringLiteral("Occupants :")).isNull());
}

void ContratTest::taxeDeSejour_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<bool>("plateforme");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("libelle");
    QTest::addColumn<QString>("valeur");
    const QString euros = argent(QStringLiteral("EUR"), 12.5);
    // When the owner pays the tax on, the amount is followed by who receives it. The accommodation
    // names nobody, so the default of its country is expected.
    QTest::newRow("paid to the commune")
        << QStringLiteral("france") << false << QStringLiteral("Direct") << QStringLiteral("Taxe de séjour :")
        << euros + QStringLiteral(" (reversée à ") +
               PaysHébergement(PaysHébergement::france).bénéficiaireTaxeSéjourParDefaut() + QLatin1Char(')');
    // A platform that collects the tax replaces the amount by a sentence, with the source trimmed
    // of its space and tab.
    QTest::newRow("collected by Airbnb") << QStringLiteral("france") << true << QStringLiteral(" Airbnb\t")
                                         << QStringLiteral("Taxe de séjour :")
                                         << QStringLiteral("collectée et reversée par Airbnb");
    // Without a source the sentence speaks of the platform in general, and Québec has its own
    // label for the row.
    QTest::newRow("collected, no source")
        << QStringLiteral("quebec") << true << QString() << QStringLiteral("Taxe sur l'hébergement :")
        << QStringLiteral("collectée et reversée par la plateforme");
}

void ContratTest::taxeDeSejour()
{
    QFETCH(QString, pays);
    QFETCH(bool, plateforme);
    QFETCH(QString, source);
    QFETCH(QString, libelle);
    QFETCH(QString, valeur);
    BancContrat b;
    Settings* g = b.gite(QStringLiteral("Gîte"), pays);
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    // The amount is set in every row, so its absence in the last two comes from the platform's
    // flag and not from a tax of 0.
    r->setTaxeSejour(12.5);
    r->setTaxeCollecteePlateforme(plateforme);
    r->setSource(source);
    // The fetched variable hides the helper of the same name, hence the leading colons.
    QCOMPARE(::valeur(contenucontrat::blocs(*r, g, false), libelle), valeur);
}

void ContratTest::villes_data()
{
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("ville");
    // The five digits mark the part that holds the town, and are then removed from it.
    QTest::newRow("French postal code") << QStringLiteral("12 rue des Lilas, 24200 Sarlat-la-Canéda")
                                        << QStringLiteral("Sarlat-la-Canéda");
    // The country at the end is passed over, then the Canadian postal code and the province in
    // brackets are taken off "Montréal (Québec) H2Y 1H5".
    QTest::newRow("Montréal") << QStringLiteral("450 rue Saint-Paul, Montréal (Québec) H2Y 1H5, Canada")
                              << QStringLiteral("Montréal");
    // The code goes first, then the abbreviation QC. The word Québec stays, since here it is the
    // town.
    QTest::newRow("QC then postal code") << QStringLiteral("12 rue Racine, Québec QC G1R 4S9")
                                         << QStringLiteral("Québec");
    // The abbreviation is recognised in lower case and with its full stop, even with no postal
    // code after it.
    QTest::newRow("trailing Qc.") << QStringLiteral("3 chemin du Lac, Magog Qc.") << QStringLiteral("Magog");
    // A line break separates parts as a comma does. The part with the postal code wins over the
    // last one, which would give "France".
    QTest::newRow("postal code on its own line")
        << QStringLiteral("Mas des Oliviers\n13210 Saint-Rémy\nFrance") << QStringLiteral("Saint-Rémy");
    // Nothing follows the five digits, so there is no town to extract and the part is returned
    // whole.
    QTest::newRow("five digits among words") << QStringLiteral("Route de Vence, 06140 ") << QStringLiteral("06140");
    // Four digits are not taken for a postal code and stay in front of the town.
    QTest::newRow("Swiss four digits") << QStringLiteral("Rue du Lac 4, 1820 Montreux")
                                       << QStringLiteral("1820 Montreux");
    QTest::newRow("one part") << QStringLiteral("Les Granges") << QStringLiteral("Les Granges");
    // The country is passed over when another part remains; alone, it is returned as it is.
    QTest::newRow("only Canada") << QStringLiteral("Canada") << QStringLiteral("Canada");
    // With no usable part, whether the address is empty or made of commas and spaces, a general
    // word keeps the sentence of the signature readable.
    QTest::newRow("empty") << QString() << QStringLiteral("la commune");
    QTest::newRow("commas only") << QStringLiteral(" , ,") << QStringLiteral("la commune");
}

void ContratTest::villes()
{
    QFETCH(QString, adresse);
    QFETCH(QString, ville);
    QCOMPARE(textescontrat::villeSignature(adresse), ville);
}

// The blocks are plain data and nothing is drawn, so no GUI application is started.
TAVRONIK_TEST_MAIN_GUILESS(ContratTest)
#include "tst_contrat.moc"

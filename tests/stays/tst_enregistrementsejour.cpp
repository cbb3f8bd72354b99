/*
 * Checks how the values typed in the stay form become a stored Reservation and come back. The rows
 * start from one complete stay, sejour(), and change only the fields they are about. A valid stay
 * goes through ecrire into a record of a fresh TestStore, and lire turns such a record into form
 * values again, with fallbacks for what is absent. The refusal to save is asked of refus
 * separately: ecrire itself accepts values that refus turns down, and the rows of both tables rely
 * on that. The splitting of a guest's name is tested on its own.
 */
#include "TestMain.h"
#include "TestStore.h"

#include "model/Reservation.h"
#include "stays/form/EnregistrementSejour.h"

#include <functional>

using enregistrementsejour::Valeurs;

namespace {

// Stands between amount and currency in the expected messages. It looks like a plain space in a
// failure report, so it is spelled out here rather than typed inside the strings.
const QString nbsp = QStringLiteral("\u00A0");
// The five dates all differ, so a date written to the wrong field makes a comparison fail.
const QDateTime arrivee(QDate(2026, 8, 5), QTime(16, 0));
const QDateTime depart(QDate(2026, 8, 12), QTime(10, 0));
const QDateTime jourAcompte(QDate(2026, 6, 1), QTime(12, 0));
const QDateTime jourSolde(QDate(2026, 8, 1), QTime(12, 0));
const QDateTime jourReglement(QDate(2026, 8, 2), QTime(9, 30));

// A confirmed direct stay of 7 nights: 600 and 21 of tax, a deposit of 100
// received, the balance awaited, a security deposit by cheque.
Valeurs sejour()
{
    Valeurs v;
    v.guestName = QStringLiteral("Jean Dupré");
    v.phone = QStringLiteral("06 12 34 56 78");
    v.email = QStringLiteral("jean@example.com");
    v.giteID = QStringLiteral("gite-1");
    v.startDate = arrivee;
    v.endDate = depart;
    // Kept in the record only because the status below is not "Confirmée"; a confirmed stay is
    // written as visible.
    v.hideFromCalendar = true;
    v.status = QStringLiteral("En attente");
    v.source = QStringLiteral("Direct");
    v.nbAdultes = 2;
    v.nbMineurs = 1;
    v.saison = Saison::haute;
    v.isPriceManual = true;
    v.fraisMenage = 50;
    v.taxeManuelle = true;
    v.depotGarantie = 300;
    v.depotMode = QStringLiteral("Chèque non encaissé");
    v.montants.prix = 600;
    v.montants.taxeSejour = 21;
    v.montants.acompte = 100;
    v.montants.acomptePaye = true;
    v.dateAcompte = jourAcompte;
    v.dateSolde = jourSolde;
    // Filled in although the balance is awaited. The record must leave it out until soldePaye is
    // true.
    v.dateReglement = jourReglement;
    v.paymentMethod = QStringLiteral("Virement");
    v.notes = QStringLiteral("Arrivée tardive");
    v.codeDevise = QStringLiteral("EUR");
    return v;
}

// Builds a new stay at each call, so a change made for one row never reaches another.
Valeurs avec(const std::function<void(Valeurs&)>& changer)
{
    Valeurs v = sejour();
    changer(v);
    return v;
}

// What the record holds where the form's rules apply.
struct Attendu
{
    // The defaults are the record expected from sejour() unchanged; a row overrides only what its
    // own change affects. A change to sejour() has to be followed here, as these values are not
    // computed from it.
    QDateTime startDate = arrivee;
    QDateTime endDate = depart;
    bool hideFromCalendar = true;
    QString depositMode = QStringLiteral("Chèque non encaissé");
    // Price and tax together: 600 + 21.
    double totalPrice = 621;
    // The total less the deposit: 621 - 100.
    double montantSolde = 521;
    QDateTime dateAcompte = jourAcompte;
    QDateTime dateSolde = jourSolde;
    // Invalid by default, since the settlement date is stored only once the balance is paid.
    QDateTime dateReglement;
    int nbAdultes = 2;
    int nbMineurs = 1;
    double cleaningFee = 50;
};

Attendu attendu(const std::function<void(Attendu&)>& changer)
{
    Attendu a;
    changer(a);
    return a;
}

} // namespace

// QtTest carries row values through the meta-type system, so both types are declared to it. The
// macro has to stand outside any namespace and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(enregistrementsejour::Valeurs)
Q_DECLARE_METATYPE(Attendu)

// The record written from the form's values, without a form.
class EnregistrementSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void record_data();
    void record();
    void readBack_data();
    void readBack();
    void readEmpty();
    void refusal_data();
    void refusal();
    void guestNames_data();
    void guestNames();
};

void EnregistrementSejourTest::record_data()
{
    QTest::addColumn<Valeurs>("valeurs");
    QTest::addColumn<Attendu>("attendu");

    QTest::newRow("as typed") << sejour() << Attendu{};
    QTest::newRow("without dates") << avec([](Valeurs& v) { v.hasNoDates = true; }) << attendu([](Attendu& a) {
        a.startDate = QDateTime();
        a.endDate = QDateTime();
    });
    // The form still asks for hiding here, as sejour() sets hideFromCalendar; the status wins over
    // it.
    QTest::newRow("confirmed is never hidden") << avec([](Valeurs& v) { v.status = QStringLiteral("Confirmée"); })
                                               << attendu([](Attendu& a) { a.hideFromCalendar = false; });
    // "Non précisé" is the form's wording for no choice and is not stored as text. QString()
    // compares equal to an empty string, so the record may hold either.
    QTest::newRow("mode not given") << avec([](Valeurs& v) { v.depotMode = QStringLiteral("Non précisé"); })
                                    << attendu([](Attendu& a) { a.depositMode = QString(); });
    // A mode is still chosen in the form, but without an amount it has no meaning and is dropped.
    QTest::newRow("no security deposit") << avec([](Valeurs& v) { v.depotGarantie = 0; })
                                         << attendu([](Attendu& a) { a.depositMode = QString(); });
    // Only the date goes. The balance stays at 521, because the deposit is taken off the total
    // whether or not it has been received.
    QTest::newRow("deposit awaited") << avec([](Valeurs& v) { v.montants.acomptePaye = false; })
                                     << attendu([](Attendu& a) { a.dateAcompte = QDateTime(); });
    // acomptePaye is still true here: a deposit of 0 has no date even when it is ticked as paid.
    QTest::newRow("no deposit") << avec([](Valeurs& v) { v.montants.acompte = 0; }) << attendu([](Attendu& a) {
        a.dateAcompte = QDateTime();
        a.montantSolde = 621;
    });
    QTest::newRow("balance paid") << avec([](Valeurs& v) { v.montants.soldePaye = true; })
                                  << attendu([](Attendu& a) { a.dateReglement = jourReglement; });
    // With nothing left to pay, the balance date is dropped too, though the form still holds one.
    QTest::newRow("deposit covers the total")
        << avec([](Valeurs& v) { v.montants.acompte = 621; }) << attendu([](Attendu& a) {
               a.montantSolde = 0;
               a.dateSolde = QDateTime();
           });
    // 621 - 700 would be -79; the balance stops at 0. Such a deposit is refused by refus, but
    // ecrire does not count on that check having been made.
    QTest::newRow("deposit above the total")
        << avec([](Valeurs& v) { v.montants.acompte = 700; }) << attendu([](Attendu& a) {
               a.montantSolde = 0;
               a.dateSolde = QDateTime();
           });
    // 600 + 21 + 6.14 + 12.25 = 639.39, and 539.39 once the deposit of 100 is taken off.
    QTest::newRow("Québec taxes in the total") << avec([](Valeurs& v) {
        v.montants.taxesQuebec = {6.14, 12.25};
    }) << attendu([](Attendu& a) {
        a.totalPrice = 639.39;
        a.montantSolde = 539.39;
    });
    // Values out of range are brought to the nearest bound instead of being refused: negatives
    // become 0, and 40000 becomes 32767, the largest signed 16-bit integer.
    QTest::newRow("counts and fee out of range") << avec([](Valeurs& v) {
        v.nbAdultes = -3;
        v.nbMineurs = 40000;
        v.fraisMenage = -5;
    }) << attendu([](Attendu& a) {
        a.nbAdultes = 0;
        a.nbMineurs = 32767;
        a.cleaningFee = 0;
    });
}

// Compares in two groups. Fields copied unchanged are checked against the typed values, so they
// need no column of their own; fields that a rule can alter are checked against Attendu.
void EnregistrementSejourTest::record()
{
    QFETCH(Valeurs, valeurs);
    QFETCH(Attendu, attendu);
    TestStore store;
    Reservation* r = store.context().insert<Reservation>();
    enregistrementsejour::ecrire(valeurs, *r);

    // Copied as they are.
    QCOMPARE(r->guestName(), valeurs.guestName);
    QCOMPARE(r->phone(), valeurs.phone);
    QCOMPARE(r->email(), valeurs.email);
    QCOMPARE(r->giteID(), valeurs.giteID);
    QCOMPARE(r->status(), valeurs.status);
    QCOMPARE(r->source(), valeurs.source);
    // The record holds the raw value of the season, not the Saison itself.
    QCOMPARE(r->saison(), valeurs.saison.rawValue());
    QCOMPARE(r->isPriceManual(), valeurs.isPriceManual);
    QCOMPARE(r->taxeSejour(), valeurs.montants.taxeSejour);
    QCOMPARE(r->taxeSejourManuelle(), valeurs.taxeManuelle);
    QCOMPARE(r->taxeCollecteePlateforme(), valeurs.taxeCollecteePlateforme);
    QCOMPARE(r->securityDeposit(), valeurs.depotGarantie);
    QCOMPARE(r->isPaid(), valeurs.montants.soldePaye);
    QCOMPARE(r->montantAcompte(), valeurs.montants.acompte);
    QCOMPARE(r->paymentMethod(), valeurs.paymentMethod);
    QCOMPARE(r->notes(), valeurs.notes);

    // Where the form's rules apply.
    QCOMPARE(r->startDate(), attendu.startDate);
    QCOMPARE(r->endDate(), attendu.endDate);
    QCOMPARE(r->hideFromCalendar(), attendu.hideFromCalendar);
    QCOMPARE(r->depositMode(), attendu.depositMode);
    // QCOMPARE allows doubles a tiny relative difference, which absorbs the rounding of sums such
    // as 639.39. Against an expected 0 that tolerance vanishes, so a balance of 0 must be exact.
    QCOMPARE(r->totalPrice(), attendu.totalPrice);
    QCOMPARE(r->montantSolde(), attendu.montantSolde);
    QCOMPARE(r->dateAcompte(), attendu.dateAcompte);
    QCOMPARE(r->dateSolde(), attendu.dateSolde);
    QCOMPARE(r->dateReglement(), attendu.dateReglement);
    QCOMPARE(r->nbAdultes(), attendu.nbAdultes);
    QCOMPARE(r->nbMineurs(), attendu.nbMineurs);
    QCOMPARE(r->cleaningFee(), attendu.cleaningFee);
}

void EnregistrementSejourTest::readBack_data()
{
    QTest::addColumn<Valeurs>("valeurs");

    QTest::newRow("as typed") << sejour();
    // hideFromCalendar has to be false in the typed values, since a confirmed stay is written as
    // visible and true would not come back.
    QTest::newRow("confirmed, all paid") << avec([](Valeurs& v) {
        v.status = QStringLiteral("Confirmée");
        v.hideFromCalendar = false;
        v.montants.soldePaye = true;
    });
    // An empty record reads as a manual price in the middle season. This row takes the opposite
    // flag and another season, so a fallback cannot pass for the stored value.
    QTest::newRow("low season from the grid") << avec([](Valeurs& v) {
        v.saison = Saison::basse;
        v.isPriceManual = false;
    });
}

// What a save writes, a load reads back.
void EnregistrementSejourTest::readBack()
{
    QFETCH(Valeurs, valeurs);
    TestStore store;
    Reservation* r = store.context().insert<Reservation>();
    enregistrementsejour::ecrire(valeurs, *r);
    // The fallback moment is far from every date of the stay, so a date that was lost and replaced
    // by it fails the comparison. The settlement date is not compared: it is not stored while the
    // balance is awaited.
    const Valeurs lu = enregistrementsejour::lire(*r, QDateTime(QDate(2030, 1, 1), QTime(8, 0)));
    QCOMPARE(lu.guestName, valeurs.guestName);
    QCOMPARE(lu.phone, valeurs.phone);
    QCOMPARE(lu.email, valeurs.email);
    QCOMPARE(lu.giteID, valeurs.giteID);
    QCOMPARE(lu.hasNoDates, false);
    QCOMPARE(lu.startDate, valeurs.startDate);
    QCOMPARE(lu.endDate, valeurs.endDate);
    QCOMPARE(lu.hideFromCalendar, valeurs.hideFromCalendar);
    QCOMPARE(lu.status, valeurs.status);
    QCOMPARE(lu.source, valeurs.source);
    QCOMPARE(lu.nbAdultes, valeurs.nbAdultes);
    QCOMPARE(lu.nbMineurs, valeurs.nbMineurs);
    QCOMPARE(lu.saison, valeurs.saison);
    QCOMPARE(lu.isPriceManual, valeurs.isPriceManual);
    QCOMPARE(lu.fraisMenage, valeurs.fraisMenage);
    QCOMPARE(lu.taxeManuelle, valeurs.taxeManuelle);
    QCOMPARE(lu.taxeCollecteePlateforme, valeurs.taxeCollecteePlateforme);
    QCOMPARE(lu.depotGarantie, valeurs.depotGarantie);
    QCOMPARE(lu.depotMode, valeurs.depotMode);
    // The record's total is 621 with the tax, yet the price must come back as 600 without it.
    QCOMPARE(lu.montants.prix, valeurs.montants.prix);
    QCOMPARE(lu.montants.taxeSejour, valeurs.montants.taxeSejour);
    QCOMPARE(lu.montants.acompte, valeurs.montants.acompte);
    QCOMPARE(lu.montants.acomptePaye, valeurs.montants.acomptePaye);
    QCOMPARE(lu.montants.soldePaye, valeurs.montants.soldePaye);
    QCOMPARE(lu.dateAcompte, valeurs.dateAcompte);
    QCOMPARE(lu.dateSolde, valeurs.dateSolde);
    QCOMPARE(lu.paymentMethod, valeurs.paymentMethod);
    QCOMPARE(lu.notes, valeurs.notes);
}

// A stay stored with nothing but absent values.
void EnregistrementSejourTest::readEmpty()
{
    TestStore store;
    Reservation* r = store.context().insert<Reservation>();
    // A negative total is the only value set; the price read from it must be 0, not -10.
    r->setTotalPrice(-10);
    const QDateTime maintenant(QDate(2030, 1, 1), QTime(8, 0));
    const Valeurs lu = enregistrementsejour::lire(*r, maintenant);
    // The dates below are filled with the current moment, so this flag is what tells them from
    // stored ones.
    QVERIFY(lu.hasNoDates);
    QCOMPARE(lu.startDate, maintenant);
    QCOMPARE(lu.endDate, maintenant);
    QCOMPARE(lu.dateAcompte, maintenant);
    QCOMPARE(lu.dateSolde, maintenant);
    QCOMPARE(lu.dateReglement, maintenant);
    QCOMPARE(lu.status, QStringLiteral("Confirmée"));
    QCOMPARE(lu.source, QStringLiteral("Direct"));
    QCOMPARE(lu.depotMode, QStringLiteral("Non précisé"));
    QCOMPARE(lu.paymentMethod, QStringLiteral("Non renseigné"));
    QCOMPARE(lu.saison, Saison::moyenne);
    QVERIFY(lu.isPriceManual);
    QCOMPARE(lu.montants.prix, 0.0);
    QVERIFY(!lu.montants.acomptePaye);
    // Null and not merely empty, a difference that QCOMPARE with QString() would not see.
    QVERIFY(lu.giteID.isNull());
}

void EnregistrementSejourTest::refusal_data()
{
    QTest::addColumn<Valeurs>("valeurs");
    QTest::addColumn<QString>("titre"); // empty: saved
    QTest::addColumn<QString>("message");

    QTest::newRow("saved") << sejour() << QString() << QString();
    // Spaces alone count as no name.
    QTest::newRow("no name") << avec([](Valeurs& v) { v.guestName = QStringLiteral("  "); })
                             << QStringLiteral("Nom manquant")
                             << QStringLiteral("Veuillez renseigner le nom du voyageur.");
    // The name comes first.
    QTest::newRow("no name and no nights") << avec([](Valeurs& v) {
        v.guestName.clear();
        v.endDate = v.startDate;
    }) << QStringLiteral("Nom manquant") << QStringLiteral("Veuillez renseigner le nom du voyageur.");
    QTest::newRow("departure on arrival")
        << avec([](Valeurs& v) { v.endDate = v.startDate; }) << QStringLiteral("Dates incohérentes")
        << QStringLiteral("La date de départ doit être postérieure à la date "
                          "d'arrivée.");
    // The order of the dates is not checked when the stay has none, whatever the date fields still
    // hold.
    QTest::newRow("departure before arrival, without dates") << avec([](Valeurs& v) {
        v.hasNoDates = true;
        v.endDate = v.startDate.addDays(-1);
    }) << QString() << QString();
    QTest::newRow("balance paid, deposit awaited")
        << avec([](Valeurs& v) {
               v.montants.acomptePaye = false;
               v.montants.soldePaye = true;
           })
        << QStringLiteral("Règlements incohérents")
        << QStringLiteral("Le solde est noté payé mais l'acompte de 100,00") + nbsp +
               QStringLiteral("€ n'est pas reçu. Cochez l'acompte comme payé, ou décochez le solde.");
    // The same refusal in another currency: CHF is written as its code, where EUR gives the sign
    // €.
    QTest::newRow("balance paid, deposit awaited in Switzerland")
        << avec([](Valeurs& v) {
               v.montants.acomptePaye = false;
               v.montants.soldePaye = true;
               v.codeDevise = QStringLiteral("CHF");
           })
        << QStringLiteral("Règlements incohérents")
        << QStringLiteral("Le solde est noté payé mais l'acompte de 100,00") + nbsp +
               QStringLiteral("CHF n'est pas reçu. Cochez l'acompte comme payé, ou décochez le solde.");
    // 610 is below the 621 of the total but above the 600 of the price. The limit is the price, so
    // the tax cannot make room for a larger deposit.
    QTest::newRow("deposit above the stay before its tax")
        << avec([](Valeurs& v) { v.montants.acompte = 610; }) << QStringLiteral("Acompte trop élevé")
        << QStringLiteral("L'acompte (610,00") + nbsp +
               QStringLiteral("€) dépasse le montant du séjour "
                              "(600,00") +
               nbsp +
               QStringLiteral("€). Corrigez l'un ou l'autre avant "
                              "d'enregistrer.");
    // 0.003 over the limit is less than a cent and is let through, so rounding crumbs do not block
    // a save.
    QTest::newRow("deposit over the price by crumbs")
        << avec([](Valeurs& v) { v.montants.acompte = 600.003; }) << QString() << QString();
    // The limit is 0 rather than -50, and the message shows 0,00 as the amount of the stay.
    QTest::newRow("deposit over a negative price")
        << avec([](Valeurs& v) {
               v.montants.prix = -50;
               v.montants.taxeSejour = 0;
               v.montants.acompte = 10;
           })
        << QStringLiteral("Acompte trop élevé")
        << QStringLiteral("L'acompte (10,00") + nbsp + QStringLiteral("€) dépasse le montant du séjour (0,00") + nbsp +
               QStringLiteral("€). Corrigez l'un ou l'autre avant d'enregistrer.");
}

void EnregistrementSejourTest::refusal()
{
    QFETCH(Valeurs, valeurs);
    QFETCH(QString, titre);
    QFETCH(QString, message);
    const std::optional<enregistrementsejour::Refus> refus = enregistrementsejour::refus(valeurs);
    // A failed comparison leaves the method, so past this line a refusal is present exactly when a
    // title is expected. For a saved stay the message column is not used.
    QCOMPARE(refus.has_value(), !titre.isEmpty());
    if (refus) {
        QCOMPARE(refus->titre, titre);
        QCOMPARE(refus->message, message);
    }
}

// The name is cut at the first space that follows the first word. Without a second word, the whole
// text is the last name and the first name is empty.
void EnregistrementSejourTest::guestNames_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nomDeFamille");

    QTest::newRow("first and last") << QStringLiteral("Jean Dupré") << QStringLiteral("Jean")
                                    << QStringLiteral("Dupré");
    QTest::newRow("several last names") << QStringLiteral("Marie de la Tour") << QStringLiteral("Marie")
                                        << QStringLiteral("de la Tour");
    QTest::newRow("leading spaces") << QStringLiteral("  Jean Dupré") << QStringLiteral("Jean")
                                    << QStringLiteral("Dupré");
    // Only the separating space is removed; the second one and the trailing one stay in the last
    // name.
    QTest::newRow("spaces kept in the last name")
        << QStringLiteral("Jean  Dupré ") << QStringLiteral("Jean") << QStringLiteral(" Dupré ");
    QTest::newRow("one word") << QStringLiteral("Dupré") << QString() << QStringLiteral("Dupré");
    // The trailing space does not count as a separator: cutting there would make "Dupré" a first
    // name with no last name.
    QTest::newRow("one word and a trailing space") << QStringLiteral("Dupré ") << QString() << QStringLiteral("Dupré ");
    QTest::newRow("no-break space is no separator")
        << QStringLiteral("Jean\u00A0Dupré") << QString() << QStringLiteral("Jean\u00A0Dupré");
}

void EnregistrementSejourTest::guestNames()
{
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    QFETCH(QString, nomDeFamille);
    const auto [premier, dernier] = enregistrementsejour::prenomEtNom(nom);
    QCOMPARE(premier, prenom);
    // QCOMPARE treats null and empty strings as equal, so this separate check requires the first
    // name to be empty but not null.
    QVERIFY(!premier.isNull());
    QCOMPARE(dernier, nomDeFamille);
}

// The .moc file included next holds the meta-object code of the test class. It has to come after
// the class, since Q_OBJECT is used in a .cpp file and not in a header.
TAVRONIK_TEST_MAIN_GUILESS(EnregistrementSejourTest)
#include "tst_enregistrementsejour.moc"

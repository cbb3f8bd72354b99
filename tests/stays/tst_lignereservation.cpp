/*
 * Checks the texts, colours and opacities that describe a stay in a reservation row. Each test on
 * a stay takes one from BancReservations, sets the fields that matter and compares the values
 * returned by the lignereservation functions, so no widget is involved. Fallbacks get as much
 * attention as normal values: unknown status, missing date, missing name and no accommodation.
 * Expected tints pair a colour with an opacity, and both must match.
 */
#include "BancReservations.h"
#include "TestMain.h"

#include "stays/LigneReservation.h"

using namespace lignereservation;

class LigneReservationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void statusColour_data();
    void statusColour();
    void datesText_data();
    void datesText();
    void paymentBadge_data();
    void paymentBadge();
    void sourceAndStatusBadges();
    void amountInTheCurrencyOfTheStaysAccommodation_data();
    void amountInTheCurrencyOfTheStaysAccommodation();
    void accommodationPill();
    void guestName();
};

// The four known statuses share the opacity 0.18, and anything else gets grey at 0.15, so a wrong
// match shows in both halves of the tint.
void LigneReservationTest::statusColour_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<Rgb>("couleur");
    QTest::addColumn<double>("opacite");
    QTest::newRow("Confirmée") << QStringLiteral("Confirmée") << vert() << 0.18;
    QTest::newRow("Terminée") << QStringLiteral("Terminée") << bleu() << 0.18;
    QTest::newRow("Annulée") << QStringLiteral("Annulée") << rouge() << 0.18;
    QTest::newRow("En attente") << QStringLiteral("En attente") << orange() << 0.18;
    // Exact comparison: case, accents and spaces count.
    QTest::newRow("annulée") << QStringLiteral("annulée") << gris() << 0.15;
    QTest::newRow("Confirmee") << QStringLiteral("Confirmee") << gris() << 0.15;
    QTest::newRow("trailing space") << QStringLiteral("Terminée ") << gris() << 0.15;
    QTest::newRow("none") << QString() << gris() << 0.15;
}

void LigneReservationTest::statusColour()
{
    QFETCH(QString, status);
    QFETCH(Rgb, couleur);
    QFETCH(double, opacite);
    QCOMPARE(couleurStatut(status), (Teinte{couleur, opacite}));
}

void LigneReservationTest::datesText_data()
{
    QTest::addColumn<QDate>("arrivee");
    QTest::addColumn<QDate>("depart");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("texte");
    // The enum travels through the table as an int, which QFETCH handles without a meta-type
    // declaration; the test casts the result the same way.
    QTest::addColumn<int>("style");
    QTest::newRow("both dates") << QDate(2026, 7, 14) << QDate(2026, 7, 21) << QStringLiteral("Confirmée")
                                << QStringLiteral("14/07/26 → 21/07/26") << int(StyleDates::dates);
    // The invitation to set new dates needs both the exact status "Annulée" and missing dates.
    QTest::newRow("cancelled without dates") << QDate() << QDate() << QStringLiteral("Annulée")
                                             << QStringLiteral("(dates à redéfinir)") << int(StyleDates::aRedefinir);
    // One missing date is enough to lose the whole range: the arrival alone is not shown.
    QTest::newRow("confirmed without departure") << QDate(2026, 7, 14) << QDate() << QStringLiteral("Confirmée")
                                                 << QStringLiteral("—") << int(StyleDates::sansDates);
    // The lower-case status is not recognised as cancelled, so the plain dash appears instead of
    // the invitation.
    QTest::newRow("lower-case cancelled") << QDate() << QDate(2026, 7, 21) << QStringLiteral("annulée")
                                          << QStringLiteral("—") << int(StyleDates::sansDates);
    // Two valid dates win over the cancelled status. Years have two digits, so a stay across New
    // Year reads 26 and then 27.
    QTest::newRow("cancelled with dates") << QDate(2026, 12, 31) << QDate(2027, 1, 2) << QStringLiteral("Annulée")
                                          << QStringLiteral("31/12/26 → 02/01/27") << int(StyleDates::dates);
}

void LigneReservationTest::datesText()
{
    QFETCH(QDate, arrivee);
    QFETCH(QDate, depart);
    QFETCH(QString, status);
    QFETCH(QString, texte);
    QFETCH(int, style);
    BancReservations b;
    // Created without accommodation or arrival; both dates are then set from the row, so nothing
    // from the helper's defaults remains in them.
    Reservation* r = b.sejour(nullptr, QDate());
    // An invalid date in the table becomes a null date-time, which is how a stay without that date
    // is represented here.
    r->setStartDate(arrivee.isValid() ? QDateTime(arrivee, QTime(16, 0)) : QDateTime());
    r->setEndDate(depart.isValid() ? QDateTime(depart, QTime(10, 0)) : QDateTime());
    r->setStatus(status);
    const TexteDates d = texteDates(*r);
    QCOMPARE(d.texte, texte);
    QCOMPARE(int(d.style), style);
}

void LigneReservationTest::paymentBadge_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("taxe");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("paye");
    QTest::addColumn<double>("acompte");
    QTest::addColumn<bool>("dateAcompte");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<Rgb>("couleur");
    QTest::addColumn<double>("opacite");
    const QString direct = QStringLiteral("Direct");
    // Offered before paid: no price, no tax, not a paying platform.
    QTest::newRow("offered and paid") << 0.0 << 0.0 << direct << true << 0.0 << false << QStringLiteral("Offert")
                                      << violet() << 0.22;
    // A missing source counts like a direct stay: it is not a paying platform, so a price and tax
    // of 0 mean offered.
    QTest::newRow("offered without source")
        << 0.0 << 0.0 << QString() << false << 0.0 << false << QStringLiteral("Offert") << violet() << 0.22;
    // A tax of 4.40 is still owed although the price is 0, so the stay is not offered, and being
    // unpaid it turns red.
    QTest::newRow("tourist tax only") << 0.0 << 4.4 << direct << false << 0.0 << false << QStringLiteral("Non payé")
                                      << rouge() << 0.40;
    // A paying platform's stay at 0 goes on to the next rules.
    QTest::newRow("platform at zero, paid")
        << 0.0 << 0.0 << QStringLiteral("Airbnb") << true << 0.0 << false << QStringLiteral("Payé") << vert() << 0.40;
    // The paid flag is enough by itself; no deposit needs to be recorded.
    QTest::newRow("paid without deposit")
        << 500.0 << 0.0 << direct << true << 0.0 << false << QStringLiteral("Payé") << vert() << 0.40;
    // A deposit counts as received when it has both an amount and a date. The next two rows remove
    // one of them in turn, and each falls back to "Non payé".
    QTest::newRow("deposit received") << 500.0 << 0.0 << direct << false << 300.0 << true
                                      << QStringLiteral("Acompte OK") << orange() << 0.30;
    QTest::newRow("deposit not received")
        << 500.0 << 0.0 << direct << false << 300.0 << false << QStringLiteral("Non payé") << rouge() << 0.40;
    QTest::newRow("date without deposit")
        << 500.0 << 0.0 << direct << false << 0.0 << true << QStringLiteral("Non payé") << rouge() << 0.40;
}

void LigneReservationTest::paymentBadge()
{
    QFETCH(double, total);
    QFETCH(double, taxe);
    QFETCH(QString, source);
    QFETCH(bool, paye);
    QFETCH(double, acompte);
    QFETCH(bool, dateAcompte);
    QFETCH(QString, texte);
    QFETCH(Rgb, couleur);
    QFETCH(double, opacite);
    BancReservations b;
    Reservation* r = b.sejour(nullptr, QDate(2026, 7, 1));
    r->setTotalPrice(total);
    r->setTaxeSejour(taxe);
    r->setSource(source);
    r->setIsPaid(paye);
    r->setMontantAcompte(acompte);
    // The table says only whether a deposit date exists; the day chosen here is arbitrary, before
    // the arrival on 1 July.
    r->setDateAcompte(dateAcompte ? QDate(2026, 6, 1).startOfDay() : QDateTime());
    // A cancelled stay shows its payment all the same.
    r->setStatus(QStringLiteral("Annulée"));
    const Pastille p = pastillePaiement(*r);
    QCOMPARE(p.texte, texte);
    // Comparing the whole tint matters, since orange goes with 0.30 here but with 0.18 for the
    // status "En attente".
    QCOMPARE(p.fond, (Teinte{couleur, opacite}));
}

void LigneReservationTest::sourceAndStatusBadges()
{
    BancReservations b;
    Reservation* r = b.sejour(nullptr, QDate(2026, 7, 1));
    r->setSource(QStringLiteral("Airbnb"));
    QCOMPARE(pastilleSource(*r).texte, QStringLiteral("Airbnb"));
    QCOMPARE(pastilleSource(*r).fond, (Teinte{Palette::colourForKey(QStringLiteral("pink")), 0.18}));
    r->setSource(QStringLiteral("Ami de la famille"));
    // A source outside the known ones falls back to grey but keeps the opacity 0.18, unlike an
    // unknown status, which drops to 0.15.
    QCOMPARE(pastilleSource(*r).fond, (Teinte{gris(), 0.18}));
    r->setSource(QString());
    // A missing source or status gives an empty text, not the dash used for a missing guest name.
    QVERIFY(pastilleSource(*r).texte.isEmpty());
    r->setStatus(QString());
    QVERIFY(pastilleStatut(*r).texte.isEmpty());
    r->setStatus(QStringLiteral("En attente"));
    QCOMPARE(pastilleStatut(*r).texte, QStringLiteral("En attente"));
    QCOMPARE(pastilleStatut(*r).fond, (Teinte{orange(), 0.18}));
}

void LigneReservationTest::amountInTheCurrencyOfTheStaysAccommodation_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<QString>("texte");
    // Typed with an ordinary space at index 1, which replace(1, 1, ...) turns into the narrow
    // no-break space U+202F. The currency is set off by the wider no-break space U+00A0.
    QTest::newRow("none") << QString() << QStringLiteral("1 234,50\u00A0€").replace(1, 1, QChar(0x202F));
    QTest::newRow("suisse") << QStringLiteral("suisse")
                            << QStringLiteral("1 234,50\u00A0CHF").replace(1, 1, QChar(0x202F));
    QTest::newRow("quebec") << QStringLiteral("quebec")
                            << QStringLiteral("1 234,50\u00A0$CA").replace(1, 1, QChar(0x202F));
    // Shares the euro with the row without a country, so a country being set does not by itself
    // change the currency.
    QTest::newRow("belgique") << QStringLiteral("belgique")
                              << QStringLiteral("1 234,50\u00A0€").replace(1, 1, QChar(0x202F));
}

void LigneReservationTest::amountInTheCurrencyOfTheStaysAccommodation()
{
    QFETCH(QString, pays);
    QFETCH(QString, texte);
    BancReservations b;
    Settings* g = b.gite(QStringLiteral("Chalet"));
    // A null text means that no country is stored for the accommodation, which tests the default.
    // The key ends with the accommodation's identifier, so the country belongs to that
    // accommodation alone.
    if (!pays.isNull())
        UserDefaults::standard().setString(QStringLiteral("pays_") + g->giteID(), pays);
    // texteMontant receives the stay and nothing else, so the stay must be tied to g for its
    // currency to be found.
    Reservation* r = b.sejour(g, QDate(2026, 7, 1));
    r->setTotalPrice(1234.5);
    QCOMPARE(texteMontant(*r), texte);
}

void LigneReservationTest::accommodationPill()
{
    BancReservations b;
    Settings* g = b.gite(QStringLiteral("  Le Gîte "), 4);
    // The name is shown as stored, with its outer spaces; the pill does not trim it.
    QCOMPARE(textePilule(g), QStringLiteral("  Le Gîte "));
    // With no colour key set, the palette entry at the accommodation's order, 4, decides. Once a
    // key is set below, it takes precedence over the order.
    QCOMPARE(couleurPilule(g), Palette::entryAtOrder(4).colour);
    g->setColorKey(QStringLiteral("teal"));
    QCOMPARE(couleurPilule(g), Palette::colourForKey(QStringLiteral("teal")));
    // An empty name and a missing accommodation give the same generic text.
    g->setGiteName(QString());
    QCOMPARE(textePilule(g), QStringLiteral("Hébergement"));
    QCOMPARE(textePilule(nullptr), QStringLiteral("Hébergement"));
    // Without an accommodation there is neither key nor order to look up, hence a fixed orange.
    QCOMPARE(couleurPilule(nullptr), orange());
}

void LigneReservationTest::guestName()
{
    BancReservations b;
    Reservation* r = b.sejour(nullptr, QDate(2026, 7, 1), 3, QStringLiteral("Paul"));
    QCOMPARE(nomVoyageur(*r), QStringLiteral("Paul"));
    // A missing name becomes a dash, so the row never has an empty name.
    r->setGuestName(QString());
    QCOMPARE(nomVoyageur(*r), QStringLiteral("—"));
}

// These functions return plain values and create no widgets, so an application without a GUI is
// enough.
TAVRONIK_TEST_MAIN_GUILESS(LigneReservationTest)
#include "tst_lignereservation.moc"

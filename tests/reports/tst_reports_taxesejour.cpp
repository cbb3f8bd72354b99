/*
 * Checks how stays become monthly tourist-tax lines, and how those lines become totals, labels,
 * CSV text and tables by month. A test describes a stay as a Sejour, ajouter() stores it as a
 * Reservation, and gite() creates the accommodation on first use. The stays then go straight to
 * lignesTaxeSejour(), or into RapportTaxeSejour, whose lines by currency and year feed
 * csvTaxeSejour() and TableauTaxeSejour. The store, accommodations and stays are shared by the
 * helpers of one test and renewed by init(), which also clears the stored preferences so that no
 * setting leaks into the next test.
 */
#include "HeuresLocales.h"
#include "TestMain.h"
#include "TestStore.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"
#include "reports/TaxeSejourCSV.h"
#include "reports/TaxeSejourLibelles.h"
#include "reports/TaxeSejourLignes.h"
#include "reports/TaxeSejourRapport.h"

#include "rules/TexteMontant.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace taxesejourcsv;
using namespace taxesejourlibelles;
using namespace taxesejourlignes;
using namespace taxesejourrapport;

namespace {

// The kinds of accommodation the cases need, each with what it stores.
enum class Genre
{
    france,       // not liable to VAT
    franceTVA,    // liable, 10 %
    quebec,       // liable to TPS and TVQ, taxed per room (ignored there)
    parChambre,   // France, taxed per room, 3 rooms
    suisse,       // CHF
    beneficiaire, // France, beneficiary holding ";"
};

// One stay as a case describes it. The defaults give a confirmed direct booking for two adults
// with a tax of 10, so a case sets only what it is about, but it must set both dates to get any
// line.
struct Sejour
{
    QDateTime arrivee;
    QDateTime depart;
    double taxe = 10;
    // Includes the tax and the cleaning fee: the expected base is what remains once both are taken
    // off. Left at 0, the base is expected as 0,00 and not as a negative amount.
    double total = 0;
    double menage = 0;
    bool plateforme = false;
    QString status = QStringLiteral("Confirmée");
    int adultes = 2;
    int mineurs = 0;
    QString voyageur = QStringLiteral("Voyageur");
    QString source = QStringLiteral("Direct");
};

// Start of the day in local time, since nights are counted between local dates.
QDateTime minuit(int a, int m, int j)
{
    return QDate(a, m, j).startOfDay();
}

// "cle n/N montant prix" for each line, prix "-" when absent, rooms after "ch"
// when present, "P" for a platform line.
QString decrire(std::span<const LigneTaxeSéjour> lignes)
{
    QStringList textes;
    for (const LigneTaxeSéjour& l : lignes) {
        // A month's nights come first, then those of the whole stay, so "2/4" is half of a
        // four-night stay. An absent price stays distinct from a price of zero, which prints 0,00.
        QString t = QStringLiteral("%1 %2/%3 %4 %5")
                        .arg(l.cleMois())
                        .arg(l.nuits)
                        .arg(l.nuitsSéjour)
                        .arg(montantCSV(l.montant), l.prixNuitées ? montantCSV(*l.prixNuitées) : QStringLiteral("-"));
        if (l.chambres)
            t += QStringLiteral(" ch") + QString::number(*l.chambres);
        if (l.collectéePlateforme)
            t += QStringLiteral(" P");
        // Tests for non-zero rather than positive, so a negative count that got through would show
        // up as " m-1" and fail the comparison.
        if (l.mineurs != 0)
            t += QStringLiteral(" m") + QString::number(l.mineurs);
        textes.append(t);
    }
    return textes.join(QStringLiteral(" | "));
}

// An unreadable file gives an empty array, so a missing expected file shows up as a mismatch in
// the caller's comparison.
QByteArray lireFichier(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

// QTest data columns carry their values through the meta-type system, which must know both types.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Sejour)
Q_DECLARE_METATYPE(Genre)

class TaxeSejourRapportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void lignes_data();
    void lignes();
    void ordreDesLignes();
    void sommesEtBeneficiaire();
    void reglagesLusAChaquePassage();
    void libelles();

    void csv_data();
    void csv();
    void beneficiaireAvecPointVirgule();
    void enregistrement();

    void rapportParDevise();
    void tableauAnnee();
    void tableauToutesAnnees();

private:
    Settings* gite(Genre genre);
    Reservation* ajouter(Genre genre, const Sejour& s);
    QList<Reservation*> reservations();
    QList<Settings*> gites();
    void remplirAnnees();

    // Source of the objects the two containers below point to; this class never deletes those
    // objects itself.
    std::unique_ptr<TestStore> m_store;
    // Keyed by the integer value of Genre, with at most one accommodation per kind in a test.
    QHash<int, Settings*> m_gites;
    // In the order of the ajouter() calls, which ordreDesLignes() relies on for stays with the
    // same arrival.
    QList<Reservation*> m_reservations;
};

// QtTest runs this before each test function and again before each data row, so the rows of
// lignes_data() and csv_data() don't see one another's stays.
void TaxeSejourRapportTest::init()
{
    testsupport::clearStandardDefaults();
    m_store = std::make_unique<TestStore>();
    m_gites.clear();
    m_reservations.clear();
}

// The raw pointers are dropped before the store they came from is destroyed.
void TaxeSejourRapportTest::cleanup()
{
    m_reservations.clear();
    m_gites.clear();
    m_store.reset();
}

// Returns the accommodation of this kind, creating and configuring it on the first call. Later
// calls return the same object, so stays of one Genre share an accommodation and its settings.
Settings* TaxeSejourRapportTest::gite(Genre genre)
{
    if (Settings* s = m_gites.value(int(genre)))
        return s;
    // Indexed by Genre: a new kind needs its name at the same position as in the enum. The
    // expected texts quote some of these names.
    static const char* const noms[] = {"Le Gîte",           "Le Studio", "Le Chalet",
                                       "La Maison d'hôtes", "Le Mazot",  "La Grange"};
    // The sort order is the number of accommodations already present: the first kind used gets 0,
    // the next 1, and so on. It must be read before the insertion at the end.
    Settings* s = m_store->addGite(QString::fromUtf8(noms[int(genre)]), int(m_gites.size()));
    const QString id = s->giteID();
    UserDefaults& d = UserDefaults::standard();
    switch (genre) {
    case Genre::france:
        break;
    case Genre::franceTVA:
        d.setBoolean(QStringLiteral("tva_assujetti_") + id, true);
        d.setDouble(QStringLiteral("tva_rate_") + id, 10);
        break;
    // Room settings are stored on purpose although the expected line carries no "ch": they show
    // that the per-room mode has no effect on a Québec line.
    case Genre::quebec:
        d.setString(QStringLiteral("pays_") + id, QStringLiteral("quebec"));
        d.setBoolean(QStringLiteral("tva_assujetti_") + id, true);
        s->setTaxeSejourMode(QStringLiteral("parChambre"));
        d.setInteger(QStringLiteral("taxe_chambres_") + id, 3);
        break;
    case Genre::parChambre:
        s->setTaxeSejourMode(QStringLiteral("parChambre"));
        d.setInteger(QStringLiteral("taxe_chambres_") + id, 3);
        break;
    case Genre::suisse:
        d.setString(QStringLiteral("pays_") + id, QStringLiteral("suisse"));
        break;
    // Holds both the CSV separator and double quotes, so the sentence naming the beneficiary needs
    // quoting and escaping.
    case Genre::beneficiaire:
        d.setString(QStringLiteral("taxe_beneficiaire_") + id, QStringLiteral("la Mairie; service \"taxes\""));
        break;
    }
    m_gites.insert(int(genre), s);
    return s;
}

// Stores the stay and appends it to m_reservations. The accommodation is created here if needed,
// so the order of the first calls also fixes the sort order of the accommodations.
Reservation* TaxeSejourRapportTest::ajouter(Genre genre, const Sejour& s)
{
    Reservation* r = m_store->context().insert<Reservation>();
    r->setGiteID(gite(genre)->giteID());
    r->setStartDate(s.arrivee);
    r->setEndDate(s.depart);
    r->setTaxeSejour(s.taxe);
    r->setTotalPrice(s.total);
    r->setCleaningFee(s.menage);
    r->setTaxeCollecteePlateforme(s.plateforme);
    r->setStatus(s.status);
    // The narrowing keeps the sign, so the negative counts of the "negative occupants" row reach
    // the code under test.
    r->setNbAdultes(qint16(s.adultes));
    r->setNbMineurs(qint16(s.mineurs));
    r->setGuestName(s.voyageur);
    r->setSource(s.source);
    m_reservations.append(r);
    return r;
}

QList<Reservation*> TaxeSejourRapportTest::reservations()
{
    return m_reservations;
}

// QHash has no defined iteration order, so the list is sorted to give the reports the same
// sequence on each run.
QList<Settings*> TaxeSejourRapportTest::gites()
{
    QList<Settings*> liste = m_gites.values();
    std::sort(liste.begin(), liste.end(), [](Settings* a, Settings* b) { return a->sortOrder() < b->sortOrder(); });
    return liste;
}

// Each row gives an accommodation, a stay and the text decrire() must produce; an empty text means
// that the stay gives no line at all.
void TaxeSejourRapportTest::lignes_data()
{
    QTest::addColumn<Genre>("genre");
    QTest::addColumn<Sejour>("sejour");
    QTest::addColumn<QString>("attendu");

    auto sejour = [](QDateTime a, QDateTime d, double taxe, double total = 0) {
        Sejour s;
        s.arrivee = a;
        s.depart = d;
        s.taxe = taxe;
        s.total = total;
        return s;
    };

    QTest::newRow("two months") << Genre::france << sejour(minuit(2025, 1, 30), minuit(2025, 2, 3), 10)
                                << "202501 2/4 5,00 0,00 | 202502 2/4 5,00 0,00";
    // 10 over three nights: one night is 3.33, and the other two take 6.67, so the lines still add
    // up to 10.
    QTest::newRow("one and two nights") << Genre::france << sejour(minuit(2025, 1, 31), minuit(2025, 2, 3), 10)
                                        << "202501 1/3 3,33 0,00 | 202502 2/3 6,67 0,00";
    // The base is 304.49 - 4.50 = 299.99. One night of three rounds to 100.00 and the other two
    // keep 199.99, with no cent gained or lost.
    QTest::newRow("tax and base remainders")
        << Genre::france << sejour(minuit(2025, 1, 31), minuit(2025, 2, 3), 4.5, 304.49)
        << "202501 1/3 1,50 100,00 | 202502 2/3 3,00 199,99";
    // Both amounts split on half a cent: 3.01 gives 1.51 + 1.50, and the base of 196.99 gives
    // 98.50 + 98.49. Rounding each half on its own would make 3.02 and 197.00.
    QTest::newRow("31 December to 2 January")
        << Genre::france << sejour(minuit(2024, 12, 31), minuit(2025, 1, 2), 3.01, 200)
        << "202412 1/2 1,51 98,50 | 202501 1/2 1,50 98,49";
    // A night belongs to the month of the evening it starts, so the departure day adds nothing and
    // February gets no line.
    QTest::newRow("departure on the first")
        << Genre::france << sejour(minuit(2025, 1, 31), minuit(2025, 2, 1), 2) << "202501 1/1 2,00 0,00";
    // Europe/Paris: summer time starts on 31 March 2024 and 30 March 2025,
    // ends on 26 October 2025.
    QTest::newRow("spring night at the end of a month")
        << Genre::france << sejour(minuit(2024, 3, 30), minuit(2024, 4, 2), 9)
        << "202403 2/3 6,00 0,00 | 202404 1/3 3,00 0,00";
    // Counting whole 24-hour periods would find no night here; counting calendar days finds one.
    QTest::newRow("23-hour night") << Genre::france << sejour(minuit(2025, 3, 30), minuit(2025, 3, 31), 1)
                                   << "202503 1/1 1,00 0,00";
    QTest::newRow("25-hour night") << Genre::france << sejour(minuit(2025, 10, 26), minuit(2025, 10, 27), 1)
                                   << "202510 1/1 1,00 0,00";
    // Only 18 hours pass, yet one date boundary is crossed, so the stay is one night and belongs
    // to October.
    QTest::newRow("afternoon arrival, morning departure")
        << Genre::france
        << sejour(QDateTime(QDate(2025, 10, 31), QTime(16, 0)), QDateTime(QDate(2025, 11, 1), QTime(10, 0)), 1)
        << "202510 1/1 1,00 0,00";
    // 500 less the default tax of 10 and the cleaning fee of 50 leaves 440 with VAT; 440 / 1.10 =
    // 400, which is 200 for each half of the stay.
    QTest::newRow("VAT taken out of the base") << Genre::franceTVA << [] {
        Sejour s;
        s.arrivee = minuit(2025, 5, 30);
        s.depart = minuit(2025, 6, 3);
        s.total = 500;
        s.menage = 50;
        return s;
    }() << "202505 2/4 5,00 200,00 | 202506 2/4 5,00 200,00";
    // 210 - 10 = 200. Subtracting the fee of -20 as it stands would raise the base to 220.
    QTest::newRow("negative cleaning fee kept out") << Genre::france << [] {
        Sejour s;
        s.arrivee = minuit(2025, 5, 1);
        s.depart = minuit(2025, 5, 3);
        s.total = 210;
        s.menage = -20;
        return s;
    }() << "202505 2/2 10,00 200,00";
    // 1184.75 holds 1030.44 before TPS and TVQ: the base is the total less
    // the tax and those 154.31, never divided by a VAT rate; no rooms.
    QTest::newRow("Québec") << Genre::quebec << sejour(minuit(2025, 7, 1), minuit(2025, 7, 5), 35, 1184.75)
                            << "202507 4/4 35,00 995,44";
    // Same figures as the row above, but only the tax is taken off: 1184.75 - 35 = 1149.75. The
    // source starts with a blank and must still be recognised.
    Sejour plateformePayante = sejour(minuit(2025, 7, 1), minuit(2025, 7, 5), 35, 1184.75);
    plateformePayante.source = QStringLiteral(" wonderbox");
    QTest::newRow("Québec, paying platform: no sales taxes in the total")
        << Genre::quebec << plateformePayante << "202507 4/4 35,00 1149,75";
    // The tax is the amount stored on the stay, not multiplied by the rooms; the room count only
    // travels with the line.
    QTest::newRow("per room") << Genre::parChambre << sejour(minuit(2025, 7, 1), minuit(2025, 7, 5), 12, 412)
                              << "202507 4/4 12,00 400,00 ch3";
    // Tax is zero but the lines exist, because the platform flag is enough to keep the stay. They
    // carry no price even though the total is 300.
    QTest::newRow("platform collects") << Genre::france << [] {
        Sejour s;
        s.arrivee = minuit(2025, 8, 30);
        s.depart = minuit(2025, 9, 2);
        s.taxe = 0;
        s.total = 300;
        s.plateforme = true;
        return s;
    }() << "202508 2/3 0,00 - P | 202509 1/3 0,00 - P";
    // Unlike the platform case, a stay with zero tax and no platform flag leaves no trace.
    QTest::newRow("no tax") << Genre::france << sejour(minuit(2025, 8, 1), minuit(2025, 8, 3), 0, 300) << "";
    // Zero nights: there is nothing to share the tax over, so no line comes out.
    QTest::newRow("same day") << Genre::france
                              << sejour(QDateTime(QDate(2025, 8, 1), QTime(9, 0)),
                                        QDateTime(QDate(2025, 8, 1), QTime(18, 0)), 5)
                              << "";
    QTest::newRow("no departure") << Genre::france << sejour(minuit(2025, 8, 1), QDateTime(), 5) << "";
    QTest::newRow("departure before arrival")
        << Genre::france << sejour(minuit(2025, 8, 3), minuit(2025, 8, 1), 5) << "";
    // Pending and cancelled stays are left out, and a cancelled one whatever the case of its
    // letters, accented capital included.
    for (const char* status : {"En attente", "ANNULÉE", "annulée"}) {
        Sejour s = sejour(minuit(2025, 8, 1), minuit(2025, 8, 3), 5);
        s.status = QString::fromUtf8(status);
        QTest::addRow("status %s", status) << Genre::france << s << "";
    }
    // An empty status counts as a valid stay, like a confirmed or finished one.
    for (const char* status : {"Terminée", "Confirmée", ""}) {
        Sejour s = sejour(minuit(2025, 8, 1), minuit(2025, 8, 3), 5);
        s.status = QString::fromUtf8(status);
        QTest::addRow("status '%s'", status) << Genre::france << s << "202508 2/2 5,00 0,00";
    }
    // The missing "m" suffix shows that the minors became 0; lignes() checks the adults
    // separately, since decrire() doesn't print them.
    Sejour mineurs = sejour(minuit(2025, 8, 1), minuit(2025, 8, 3), 5);
    mineurs.mineurs = -1;
    mineurs.adultes = -3;
    QTest::newRow("negative occupants") << Genre::france << mineurs << "202508 2/2 5,00 0,00";
}

// Runs one row: stores the stay, builds its lines and compares their text, then checks the fields
// that the text leaves out.
void TaxeSejourRapportTest::lignes()
{
    QFETCH(Genre, genre);
    QFETCH(Sejour, sejour);
    QFETCH(QString, attendu);

    ajouter(genre, sejour);
    const QList<LigneTaxeSéjour> lignes =
        lignesTaxeSejour(reservations(), [&](const Reservation&) { return gite(genre); });
    QCOMPARE(decrire(lignes), attendu);
    for (const LigneTaxeSéjour& l : lignes) {
        QCOMPARE(l.reservation, m_reservations.first());
        QVERIFY(l.adultes >= 0);
        // The rows use only accommodations in France or Québec; a row with another country would
        // need this expectation extended.
        QCOMPARE(l.pays, genre == Genre::quebec ? PaysHébergement::quebec : PaysHébergement::france);
    }
    // Two months of one stay share a reservation, so the line's id has to tell them apart.
    if (lignes.size() == 2)
        QVERIFY(lignes[0].id != lignes[1].id);
}

// Lines are sorted by month first, then by arrival. B arrives on 27 February, so it gives the only
// February line and also leads March, ahead of D on the 1st and of A and C on the 10th.
void TaxeSejourRapportTest::ordreDesLignes()
{
    Sejour a;
    a.arrivee = minuit(2025, 3, 10);
    a.depart = minuit(2025, 3, 12);
    a.voyageur = QStringLiteral("A");
    Sejour b = a;
    b.arrivee = minuit(2025, 2, 27);
    b.voyageur = QStringLiteral("B");
    Sejour c = a;
    c.voyageur = QStringLiteral("C"); // same arrival as A: keeps the order of the stays
    Sejour d = a;
    d.arrivee = minuit(2025, 3, 1);
    d.voyageur = QStringLiteral("D");
    for (const Sejour& s : {a, b, c, d})
        ajouter(Genre::france, s);

    QStringList ordre;
    // No accommodation lookup is passed here: the lines are still built without one.
    for (const LigneTaxeSéjour& l : lignesTaxeSejour(reservations(), {}))
        ordre.append(QString::number(l.cleMois()) + l.reservation->guestName());
    QCOMPARE(ordre.join(QLatin1Char(' ')), QStringLiteral("202502B 202503B 202503D 202503A 202503C"));
}

// Sums count only the lines the owner has to pay over. The two stays share their dates and cover
// two months each, so the list alternates: indices 0 and 2 are the per-room stay, 1 and 3 the
// platform one.
void TaxeSejourRapportTest::sommesEtBeneficiaire()
{
    Sejour s;
    s.arrivee = minuit(2025, 3, 30);
    s.depart = minuit(2025, 4, 2);
    s.taxe = 10;
    s.total = 310;
    s.adultes = 2;
    s.mineurs = 1;
    ajouter(Genre::parChambre, s);
    Sejour p = s;
    p.plateforme = true;
    p.taxe = 0;
    ajouter(Genre::beneficiaire, p);

    QList<LigneTaxeSéjour> lignes = lignesTaxeSejour(reservations(), [&](const Reservation& r) {
        // Returns null for the second accommodation, whose lines must be produced all the same.
        return r.giteID() == gite(Genre::parChambre)->giteID() ? gite(Genre::parChambre) : nullptr;
    });
    QCOMPARE(lignes.size(), 4);
    SommesTaxe attendu;
    // Counted once per line: the single paying stay spans March and April, so it counts twice
    // here.
    attendu.séjours = 2;
    attendu.nuits = 3;
    // Nights times people or rooms: 3 nights give 2 x 3 = 6 for the adults, 1 x 3 = 3 for the
    // minor and 3 x 3 = 9 for the rooms.
    attendu.nuitéesAdultes = 6;
    attendu.nuitéesMineurs = 3;
    attendu.nuitéesChambres = 9;
    // 310 less the tax of 10, added back together from the shares of the two months.
    attendu.prix = 300;
    attendu.taxe = 10;
    QCOMPARE(sommesTaxe(lignes), attendu);
    QCOMPARE(sommesTaxe({}), SommesTaxe{});
    QCOMPARE(sommesTaxe(std::span(lignes).subspan(1, 1)), SommesTaxe{}); // a platform line only

    // The platform lines' beneficiary is not looked at.
    QCOMPARE(beneficiaireTaxe(lignes), QStringLiteral("à la Communauté de Communes"));
    QCOMPARE(beneficiaireTaxe({}), QStringLiteral("à la commune (ou à Revenu Québec)"));
    // The April line now names someone else than the March one. With two beneficiaries no single
    // name fits, so the general wording is used, as for an empty list.
    lignes[2].bénéficiaire = QStringLiteral("la commune");
    QCOMPARE(beneficiaireTaxe(lignes), QStringLiteral("à la commune (ou à Revenu Québec)"));
    // Paying lines that agree on an empty name also fall back to the general wording.
    lignes[0].bénéficiaire.clear();
    lignes[2].bénéficiaire.clear();
    QCOMPARE(beneficiaireTaxe(lignes), QStringLiteral("à la commune (ou à Revenu Québec)"));
}

// Settings are looked up again at each call of lignesTaxeSejour(), with nothing kept from an
// earlier pass. Both changes below go through the stored keys alone, without touching the Settings
// object.
void TaxeSejourRapportTest::reglagesLusAChaquePassage()
{
    Sejour s;
    s.arrivee = minuit(2025, 4, 1);
    s.depart = minuit(2025, 4, 3);
    Reservation* r = ajouter(Genre::france, s);
    Sejour autre = s;
    ajouter(Genre::france, autre);
    const QString cle = QStringLiteral("taxe_beneficiaire_") + r->giteID();
    UserDefaults::standard().setString(cle, QStringLiteral("la Mairie"));
    QCOMPARE(beneficiaireTaxe(lignesTaxeSejour(reservations(), {})), QStringLiteral("à la Mairie"));
    // The next pass reads what the owner changed since.
    UserDefaults::standard().setString(cle, QStringLiteral("la Métropole"));
    UserDefaults::standard().setString(QStringLiteral("pays_") + r->giteID(), QStringLiteral("quebec"));
    const QList<LigneTaxeSéjour> lignes = lignesTaxeSejour(reservations(), {});
    QCOMPARE(beneficiaireTaxe(lignes), QStringLiteral("à la Métropole"));
    QCOMPARE(lignes.value(1).pays, PaysHébergement::quebec);
}

void TaxeSejourRapportTest::libelles()
{
    QCOMPARE(libelleMois(202508), QStringLiteral("Août 2025"));
    QCOMPARE(libelleMois(202503), QStringLiteral("Mars 2025"));
    QCOMPARE(libelleMois(202412), QStringLiteral("Décembre 2024"));
    QCOMPARE(libelléTrimestre(1, 2025), QStringLiteral("1er trimestre 2025"));
    QCOMPARE(libelléTrimestre(2, 2025), QStringLiteral("2e trimestre 2025"));
    // A five-digit year shows that no grouping separator slips into the number.
    QCOMPARE(libelléTrimestre(4, 12025), QStringLiteral("4e trimestre 12025"));
    QCOMPARE(dateCSV(QDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
    QCOMPARE(dateCSV(QDate()), QStringLiteral("—"));
    QCOMPARE(dateCSV(QDateTime()), QStringLiteral("—"));
    // An instant is written as its local day, not its UTC one.
    QCOMPARE(dateCSV(testsupport::instantAutreDateUTC(QDate(2025, 3, 5)).toUTC()), QStringLiteral("05/03/2025"));
    QCOMPARE(montantCSV(2.5), QStringLiteral("2,50"));
    // Negative zero prints without a minus sign.
    QCOMPARE(montantCSV(-0.0), QStringLiteral("0,00"));
    // No thousands separator, and rounding to two decimals: .891 becomes ,89.
    QCOMPARE(montantCSV(1234567.891), QStringLiteral("1234567,89"));
    QCOMPARE(titreExportMois(QStringLiteral("Taxe de séjour"), 202503), QStringLiteral("Taxe de séjour - Mars 2025"));
    QCOMPARE(nomFichierMois(202412, {}), QStringLiteral("Taxe_sejour_2024-12.csv"));
    QCOMPARE(nomFichierMois(202503, QStringLiteral("_CHF")), QStringLiteral("Taxe_sejour_2025-03_CHF.csv"));
}

// Stays of 2024 and 2025 in France, one per room, one in Switzerland and a
// platform one, with names a spreadsheet would misread.
void TaxeSejourRapportTest::remplirAnnees()
{
    // One Sejour is reused and altered from stay to stay, so a field not set again keeps its
    // previous value: the minors reset to 0 for the second stay stay at 0 for those after it. In
    // euros the stays give 1 + 2 + 2 + 2 = 7 lines, one of them in 2024.
    Sejour s;
    s.arrivee = minuit(2025, 3, 10);
    s.depart = minuit(2025, 3, 14);
    s.taxe = 8.8;
    s.total = 458.8;
    s.menage = 50;
    s.adultes = 2;
    s.mineurs = 1;
    // Holds the separator; the next names start with an equals sign and contain a line break, and
    // the next source has quotes. Each needs its own treatment in a CSV cell.
    s.voyageur = QStringLiteral("Martin; Dupont");
    ajouter(Genre::france, s);

    s.arrivee = minuit(2025, 1, 30);
    s.depart = minuit(2025, 2, 3);
    s.taxe = 10;
    s.total = 610;
    s.menage = 0;
    s.mineurs = 0;
    s.voyageur = QStringLiteral("=Durand");
    s.source = QStringLiteral("Le \"bon\" coin");
    ajouter(Genre::france, s);

    s.arrivee = minuit(2024, 12, 30);
    s.depart = minuit(2025, 1, 2);
    // Three nights at 2.20: 4.40 goes to December 2024 and 2.20 to January 2025, so filtering by
    // year cuts this stay in two.
    s.taxe = 6.6;
    s.total = 306.6;
    s.voyageur = QStringLiteral("Léa\nBernard");
    s.source = QStringLiteral("Direct");
    ajouter(Genre::france, s);

    s.arrivee = minuit(2025, 6, 28);
    s.depart = minuit(2025, 7, 2);
    s.taxe = 0;
    s.total = 520;
    // Must be reset before the Swiss stay below, which would otherwise become a platform stay too.
    s.plateforme = true;
    s.voyageur = QStringLiteral("Airbnb guest");
    s.source = QStringLiteral("Airbnb");
    ajouter(Genre::france, s);

    s.arrivee = minuit(2025, 3, 20);
    s.depart = minuit(2025, 3, 23);
    s.taxe = 7.5;
    s.total = 457.5;
    s.plateforme = false;
    s.voyageur = QStringLiteral("Huber");
    s.source = QStringLiteral("Direct");
    ajouter(Genre::suisse, s);
}

// The first column selects the branches taken in csv(), the second names the file of expected
// bytes. "EUR" and "CHF" also serve as the currency requested from the report.
void TaxeSejourRapportTest::csv_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("year") << "annee"
                          << "taxe_annee_2025.csv";
    QTest::newRow("month") << "mois"
                           << "taxe_mois_2025-01.csv";
    QTest::newRow("all years") << "toutes"
                               << "taxe_toutes_annees.csv";
    QTest::newRow("per room") << "chambres"
                              << "taxe_par_chambre.csv";
    QTest::newRow("empty year") << "vide"
                                << "taxe_annee_vide.csv";
    QTest::newRow("two currencies, EUR") << "EUR"
                                         << "taxe_deux_devises_EUR.csv";
    QTest::newRow("two currencies, CHF") << "CHF"
                                         << "taxe_deux_devises_CHF.csv";
}

// Builds the stays and period of the case, produces the CSV the way the report does and compares
// it byte for byte with the stored file.
void TaxeSejourRapportTest::csv()
{
    QFETCH(QString, cas);
    QFETCH(QString, fichier);

    const bool deuxDevises = cas == QLatin1String("EUR") || cas == QLatin1String("CHF");
    if (cas != QLatin1String("vide"))
        remplirAnnees();
    if (cas == QLatin1String("chambres")) {
        Sejour s;
        s.arrivee = minuit(2025, 2, 25);
        s.depart = minuit(2025, 3, 2);
        s.taxe = 15;
        s.total = 515;
        s.adultes = 4;
        s.voyageur = QStringLiteral("+Roux");
        ajouter(Genre::parChambre, s);
    }
    // For "vide" nothing was added, so the accommodation may not exist and is tested for first.
    // The stays must be removed before the report is built from the list.
    if (!deuxDevises && m_gites.contains(int(Genre::suisse))) {
        // One currency in these files.
        const QString suisse = m_gites[int(Genre::suisse)]->giteID();
        m_reservations.removeIf([&](Reservation* r) { return r->giteID() == suisse; });
    }
    const RapportTaxeSejour rapport(reservations(), gites(), QStringLiteral("__all__"));
    // Without a request the report picks its own currency; with no stays at all it is EUR.
    const QString devise = rapport.deviseActive(deuxDevises ? std::optional<QString>(cas) : std::nullopt);
    std::optional<int> annee = 2025;
    if (cas == QLatin1String("toutes"))
        annee.reset();
    // A year without stays, on top of an empty list: the file shows what is written when there is
    // nothing to report.
    if (cas == QLatin1String("vide"))
        annee = 2026;
    const QString symbole = textemontant::symboleDevise(devise);
    auto nom = [&](const Reservation& r) { return rapport.nomHebergementDe(r); };

    QString texte;
    // The month export takes its lines from the table and its title from titreExportMois().
    // January 2025 holds parts of two stays, one begun in December and one ending in February.
    if (cas == QLatin1String("mois")) {
        const TableauTaxeSejour tableau(rapport.lignesAffichees(devise, annee), annee);
        texte =
            csvTaxeSejour(tableau.lignesDuMois(202501), titreExportMois(rapport.nomTaxe(devise), 202501), symbole, nom);
    } else {
        texte = csvTaxeSejour(rapport.lignesAffichees(devise, annee), rapport.titreExport(devise, annee), symbole, nom);
    }

    const QString chemin = QFINDTESTDATA(QStringLiteral("data/") + fichier);
    const QByteArray attendu = lireFichier(chemin);
    // Rewrites the expected file in the source tree from the current output. The expected bytes
    // were read just before, so this run still compares with the earlier content and a second run
    // confirms the new one.
    if (qEnvironmentVariableIsSet("TAVRONIK_UPDATE_GOLDEN")) {
        QFile f(QStringLiteral(TESTS_SOURCE_DIR "/data/") + fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texte.toUtf8());
    }
    QCOMPARE(texte.toUtf8(), attendu);
}

// Checks the quoting of the title and of the beneficiary sentence by splitting the text into
// lines. The byte order mark comes before the opening quote, and quotes inside a cell are doubled.
void TaxeSejourRapportTest::beneficiaireAvecPointVirgule()
{
    Sejour s;
    s.arrivee = minuit(2025, 4, 1);
    s.depart = minuit(2025, 4, 3);
    s.taxe = 4;
    ajouter(Genre::beneficiaire, s);
    const QList<LigneTaxeSéjour> lignes = lignesTaxeSejour(reservations(), {});
    const QStringList texte =
        csvTaxeSejour(lignes, QStringLiteral("Taxe; 2025"), QStringLiteral("€"), {}).split(QLatin1Char('\n'));
    QCOMPARE(texte.value(0), QStringLiteral("\uFEFF\"Taxe; 2025\""));
    // The sentence is one cell: its quotes open and close the line.
    QCOMPARE(texte.value(1), QStringLiteral("\"Taxe à reverser à la Mairie; service \"\"taxes\"\"\""));
    // Six separators make seven cells in this line, with none for rooms, as the accommodation
    // isn't taxed per room.
    QCOMPARE(texte.value(2).count(QLatin1Char(';')), 6);
}

// Covers replacing an existing file and failing to write one. Success returns no value, failure
// returns a message for the user.
void TaxeSejourRapportTest::enregistrement()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Taxe_sejour_2025.csv"));
    QFile ancien(chemin);
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    // Longer than the 8 bytes written next, so leftovers of the old content would be visible if
    // the file weren't truncated or replaced.
    ancien.write("ancien contenu plus long que le nouveau");
    ancien.close();

    QCOMPARE(enregistrerCSV(QStringLiteral("\uFEFFé;1\n"), chemin), std::nullopt);
    QCOMPARE(lireFichier(chemin), QByteArray("\xEF\xBB\xBF\xC3\xA9;1\n"));

    // The parent folder doesn't exist, so the save has to fail.
    const std::optional<QString> erreur =
        enregistrerCSV(QStringLiteral("x"), dossier.filePath(QStringLiteral("absent/Taxe.csv")));
    QVERIFY(erreur);
    QVERIFY2(erreur->startsWith(QStringLiteral("Le fichier n'a pas pu être enregistré : ")), qPrintable(*erreur));
    // The fixed start of the message is 40 characters long, so this requires at least two more
    // characters giving the reason.
    QVERIFY(erreur->size() > 41);
    // The failed save leaves no extra file in the folder.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("Taxe_sejour_2025.csv")});
}

// Follows one set of stays through reports on all accommodations, on a single one, on no stays and
// on a stay whose accommodation is unknown. Titles and file names name the currency only when the
// report holds several.
void TaxeSejourRapportTest::rapportParDevise()
{
    remplirAnnees();
    Sejour q;
    q.arrivee = minuit(2023, 7, 1);
    q.depart = minuit(2023, 7, 3);
    q.total = 500;
    ajouter(Genre::quebec, q);
    Sejour pending = q;
    pending.status = QStringLiteral("En attente");
    pending.arrivee = minuit(2019, 7, 1);
    ajouter(Genre::franceTVA, pending); // adds neither a currency nor a year

    const RapportTaxeSejour tous(reservations(), gites(), QStringLiteral("__all__"));
    // Matches the order in which the accommodations were created; by date, the Canadian stay of
    // 2023 would come first.
    QCOMPARE(tous.devises(), (QStringList{"EUR", "CHF", "CAD"}));
    QCOMPARE(tous.deviseActive(std::nullopt), QStringLiteral("EUR"));
    QCOMPARE(tous.deviseActive(QStringLiteral("CAD")), QStringLiteral("CAD"));
    // A currency the report doesn't hold falls back to its first one, so a stale choice can't
    // leave the report empty.
    QCOMPARE(tous.deviseActive(QStringLiteral("USD")), QStringLiteral("EUR"));
    QCOMPARE(tous.nomTaxe(QStringLiteral("CAD")), QStringLiteral("Taxe sur l'hébergement"));
    QCOMPARE(tous.nomTaxe(QStringLiteral("EUR")), QStringLiteral("Taxe de séjour"));
    // The year passed in is listed even without stays, and the years run from latest to earliest.
    // 2019 never appears, as its only stay is pending.
    QCOMPARE(tous.anneesDisponibles(QStringLiteral("EUR"), 2026), (QList<int>{2026, 2025, 2024}));
    QCOMPARE(tous.anneesDisponibles(QStringLiteral("CAD"), 2026), (QList<int>{2026, 2023}));
    QCOMPARE(tous.lignesDeLaDevise(QStringLiteral("EUR")).size(), size_t(7));
    QCOMPARE(tous.lignesAffichees(QStringLiteral("EUR"), 2024).size(), size_t(1));
    QCOMPARE(tous.lignesAffichees(QStringLiteral("EUR"), 2025).size(), size_t(6));
    QCOMPARE(tous.lignesAffichees(QStringLiteral("CHF"), 2024).size(), size_t(0));
    QCOMPARE(tous.titreExport(QStringLiteral("CHF"), std::nullopt),
             QStringLiteral("Taxe de séjour - toutes années (CHF)"));
    QCOMPARE(tous.nomFichierExport(QStringLiteral("CAD"), 2025), QStringLiteral("Taxe_sejour_2025_CAD.csv"));
    QCOMPARE(tous.nomFichierExport(QStringLiteral("EUR"), std::nullopt),
             QStringLiteral("Taxe_sejour_Toutes_Annees_EUR.csv"));

    // One accommodation: its stays only, one currency, no suffix.
    const RapportTaxeSejour quebec(reservations(), gites(), gite(Genre::quebec)->giteID());
    QCOMPARE(quebec.devises(), QStringList{"CAD"});
    QCOMPARE(quebec.deviseActive(QStringLiteral("EUR")), QStringLiteral("CAD"));
    QCOMPARE(quebec.titreExport(QStringLiteral("CAD"), 2025), QStringLiteral("Taxe sur l'hébergement - 2025"));
    QCOMPARE(quebec.nomFichierExport(QStringLiteral("CAD"), 2025), QStringLiteral("Taxe_sejour_2025.csv"));

    // With no stays there is no currency to list, yet the active one must still have a value: EUR,
    // whatever was requested.
    const RapportTaxeSejour vide({}, gites(), QStringLiteral("__all__"));
    QCOMPARE(vide.devises(), QStringList{});
    QCOMPARE(vide.deviseActive(QStringLiteral("CHF")), QStringLiteral("EUR"));
    QCOMPARE(vide.nomTaxe(QStringLiteral("EUR")), QStringLiteral("Taxe de séjour"));
    QCOMPARE(vide.anneesDisponibles(QStringLiteral("EUR"), 2026), QList<int>{2026});
    QCOMPARE(vide.nomFichierExport(QStringLiteral("EUR"), 2026), QStringLiteral("Taxe_sejour_2026.csv"));

    // A stay whose accommodation is gone keeps its lines, named "—".
    Reservation* orphelin = ajouter(Genre::france, q);
    // Points the stay at an identifier no accommodation has; it is then reported in EUR.
    orphelin->setGiteID(QStringLiteral("disparu"));
    const RapportTaxeSejour avecOrphelin(reservations(), gites(), QStringLiteral("__all__"));
    QCOMPARE(avecOrphelin.nomHebergementDe(*orphelin), QStringLiteral("—"));
    QCOMPARE(avecOrphelin.nomHebergementDe(*m_reservations.first()), QStringLiteral("Le Gîte"));
    QCOMPARE(avecOrphelin.lignesAffichees(QStringLiteral("EUR"), 2023).size(), size_t(1));
}

// A table for a given year shows all twelve months, empty or not, with a quarter row after each
// group of three.
void TaxeSejourRapportTest::tableauAnnee()
{
    remplirAnnees();
    const RapportTaxeSejour rapport(reservations(), gites(), QStringLiteral("__all__"));
    const TableauTaxeSejour tableau(rapport.lignesAffichees(QStringLiteral("EUR"), 2025), 2025);

    QCOMPARE(tableau.moisAffiches().size(), 12);
    QCOMPARE(tableau.rangees().size(), 16);
    QStringList libelles;
    for (const RangeeTaxe& r : tableau.rangees())
        libelles.append(r.libellé + QLatin1Char('=') + QString::number(r.sommes.séjours));
    // June and July show 0 although they hold platform lines, because the sums leave those out.
    QCOMPARE(libelles.join(QLatin1Char(' ')),
             QStringLiteral("Janvier=2 Février=1 Mars=1 1er trimestre 2025=4 Avril=0 Mai=0 Juin=0 "
                            "2e trimestre 2025=0 Juillet=0 Août=0 Septembre=0 3e trimestre 2025=0 "
                            "Octobre=0 Novembre=0 Décembre=0 4e trimestre 2025=0"));
    // Row 4 is April, since the first quarter's row takes index 3. The rank counts months only,
    // from zero, so April gets 3.
    QCOMPARE(tableau.rangees()[4].rangMois, 3);
    // Adds the monthly counts: 2 in January, 1 in February and 1 in March. The stay over January
    // and February counts twice here but once in sejoursDistincts().
    QCOMPARE(tableau.total().sommes.séjours, 4);
    QCOMPARE(tableau.total().sommes.taxe, 8.8 + 10 + 2.2);
    QCOMPARE(tableau.sejoursDistincts(), 3);
    QVERIFY(!tableau.chambresAffichees());
    QCOMPARE(tableau.lignesDuMois(202506).size(), size_t(1)); // the platform line
    QCOMPARE(tableau.lignesDuMois(202504).size(), size_t(0));

    // A chosen month that the table shows is kept even when it has no line. The following cases go
    // down the fallbacks: today's month if it has lines, then the latest month with one.
    QCOMPARE(tableau.moisDetaille(202504, QDate(2025, 3, 15)), 202504);
    QCOMPARE(tableau.moisDetaille(202404, QDate(2025, 3, 15)), 202503);       // today's month has lines
    QCOMPARE(tableau.moisDetaille(std::nullopt, QDate(2025, 5, 15)), 202507); // the latest month with a line
    // No line anywhere in a given year: the choice ends on the first month shown, January.
    const TableauTaxeSejour vide({}, 2026);
    QCOMPARE(vide.moisDetaille(std::nullopt, QDate(2026, 5, 1)), 202601);
    QCOMPARE(vide.total().sommes, SommesTaxe{});
}

// Without a year the table lists only the months that hold lines, in ascending order. Labels then
// carry the year, as months of several years stand side by side.
void TaxeSejourRapportTest::tableauToutesAnnees()
{
    remplirAnnees();
    const RapportTaxeSejour rapport(reservations(), gites(), QStringLiteral("__all__"));
    const TableauTaxeSejour tableau(rapport.lignesAffichees(QStringLiteral("EUR"), std::nullopt), std::nullopt);
    QCOMPARE(tableau.moisAffiches(), (QList<int>{202412, 202501, 202502, 202503, 202506, 202507}));
    QCOMPARE(tableau.rangees().size(), 6); // no quarter rows
    QCOMPARE(tableau.rangees().first().libellé, QStringLiteral("Décembre 2024"));
    QCOMPARE(tableau.moisDetaille(std::nullopt, QDate(2026, 1, 1)), 202507);
    // No year and no lines means no month to show, so there is no value to return.
    QCOMPARE(TableauTaxeSejour({}, std::nullopt).moisDetaille(std::nullopt, QDate(2026, 1, 1)), std::nullopt);
}

// The test class is declared in a .cpp file with Q_OBJECT, so its moc file has to be included
// here, after the class.
TAVRONIK_TEST_MAIN_GUILESS(TaxeSejourRapportTest)

#include "tst_reports_taxesejour.moc"

// The renderings of an invoice: its PDF read back (texts in order, places,
// pages), its HTML export (golden file, hostile texts), its file names and
// its e-mail draft.
#include "HeuresLocales.h"
#include "LecturePdf.h"
#include "RecordingAlertPresenter.h"
#include "RecordingDesktopFiles.h"
#include "TestMain.h"
#include "TestStore.h"

#include "invoices/FactureHtml.h"
#include "invoices/FactureMail.h"
#include "invoices/FactureNomFichier.h"
#include "invoices/FacturePdf.h"
#include "invoices/FactureService.h"
#include "platform/MailDraft.h"
#include "platform/PrivateFolders.h"
#include "platform/UserDefaults.h"
#include "rules/NomFichier.h"
#include "rules/TexteMontant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

using factureservice::InfosBailleur;

namespace {

QDateTime local(int a, int m, int j, int h = 0)
{
    return testsupport::heureLocale(a, m, j, h);
}

// A week in France: cleaning, an option, tourist tax, a deposit paid, a
// security deposit and a note; the owner liable to VAT.
FactureSaisonniere factureFrance()
{
    // The price of 1,000 holds the 20 of tourist tax, the 50 of cleaning and the option at 30,
    // which leaves 900 for 7 nights. Many expected texts and places below rest on these numbers,
    // so a change here has to be carried over to them and to the golden HTML file.
    FactureSaisonniere f;
    f.numero = QStringLiteral("2025-001");
    f.nomVoyageur = QStringLiteral("Jeanne Dupré");
    f.adresse = QStringLiteral("8 rue Cler, 75007 Paris");
    f.emailContact = QStringLiteral("jeanne@example.fr");
    f.dateArrivee = local(2025, 7, 1);
    f.dateDepart = local(2025, 7, 8);
    f.dateEmission = local(2025, 7, 8, 12);
    f.montant = 1000;
    f.taxeSejour = 20;
    f.fraisMenage = 50;
    f.options = {{QUuid::createUuid(), QStringLiteral("Vélo"), 30}};
    f.modePaiement = QStringLiteral("Virement");
    // A deposit paid without a balance and without estPayee prints what is still due: 1,000 - 300
    // = 700.
    f.montantAcompte = 300;
    f.dateAcompte = local(2025, 6, 1, 12);
    f.depotGarantie = 400;
    // The spaces around the word are not printed: the PDF is expected to read "(Chèque)".
    f.modeDepot = QStringLiteral(" Chèque ");
    f.notes = QStringLiteral("Code portail 1234");
    // Has to match the keys set in reglerFiscalite(), or the invoice would be rendered with other
    // tax settings.
    f.giteID = QStringLiteral("G");
    return f;
}

InfosBailleur bailleurFrance()
{
    InfosBailleur b;
    b.nom = QStringLiteral("Marie Lambert");
    b.adresseProprietaire = QStringLiteral("2 place du Marché, 24000 Périgueux");
    b.nomBien = QStringLiteral("Le Moulin");
    b.adresseBien = QStringLiteral("Route de Brantôme, 24310 Bourdeilles");
    // The same field is printed as "SIRET" for France and as "NEQ" for Québec, depending on the
    // country of the settings.
    b.siret = QStringLiteral("123 456 789 00012");
    b.capaciteBien = 4;
    b.numeroEnregistrement = QStringLiteral("2431000012");
    b.classement = QStringLiteral("3 étoiles");
    b.giteID = QStringLiteral("G");
    return b;
}

// Three nights in Québec, registered for TPS and TVQ, paid in full.
FactureSaisonniere factureQuebec()
{
    FactureSaisonniere f;
    f.numero = QStringLiteral("Q-2025-07");
    f.nomVoyageur = QStringLiteral("Luc Tremblay");
    f.dateArrivee = local(2025, 8, 10);
    f.dateDepart = local(2025, 8, 13);
    f.dateEmission = local(2025, 8, 13, 12);
    // 1,149.75 / 1.14975 = 1,000 before taxes, or 333.33 a night for three nights.
    f.montant = 1149.75;
    f.modePaiement = QStringLiteral("Interac");
    f.estPayee = true;
    f.montantAcompte = 500;
    f.dateAcompte = local(2025, 7, 1, 12);
    // 500 + 649.75 = 1,149.75: the deposit and the balance cover the price, and the rendering
    // shows "Solde réglé" in place of "Reste à régler".
    f.montantSolde = 649.75;
    f.dateSolde = local(2025, 8, 13, 12);
    f.giteID = QStringLiteral("Q");
    return f;
}

InfosBailleur bailleurQuebec()
{
    // Capacity, address, registration number and classement stay unset, so the block of the
    // accommodation comes down to its name.
    InfosBailleur b;
    b.nom = QStringLiteral("Sophie Gagnon");
    b.adresseProprietaire = QStringLiteral("450 rue Saint-Paul, Montréal (Québec) H2Y 1H5");
    b.nomBien = QStringLiteral("Chalet du Lac");
    b.siret = QStringLiteral("1171234567");
    b.giteID = QStringLiteral("Q");
    return b;
}

void reglerFiscalite()
{
    // Ties the ids "G" and "Q" of the invoices above to France and Québec, both liable. The VAT
    // number has no id in its key, so the Québec invoice prints the same one as its TPS number.
    UserDefaults& d = UserDefaults::standard();
    d.setString(QStringLiteral("pays_G"), QStringLiteral("france"));
    d.setBoolean(QStringLiteral("tva_assujetti_G"), true);
    d.setString(QStringLiteral("pays_Q"), QStringLiteral("quebec"));
    d.setBoolean(QStringLiteral("tva_assujetti_Q"), true);
    d.setString(QStringLiteral("vatNumber"), QStringLiteral("FR12345678901"));
    d.setString(QStringLiteral("tvqNumber"), QStringLiteral("1234567890 TQ0001"));
}

QString euros(double montant)
{
    // Built with the formatting function rather than typed, so that the expected texts carry the
    // same separators and no-break spaces as the amounts.
    return textemontant::formaterMontantDevise(QStringLiteral("EUR"), 2, montant);
}

QString dollars(double montant)
{
    return textemontant::formaterMontantDevise(QStringLiteral("CAD"), 2, montant);
}

// Runs of white space (the money texts hold narrow no-break spaces) as one space.
QString simple(const QString& texte)
{
    // simplified() treats U+00A0 and U+202F as white space, as it does line ends. Both sides of a
    // comparison have to go through it, or "1 000,00 €" from a PDF would not match the formatted
    // amount.
    return texte.simplified();
}

// The first text from "depuis" of the list that is not found after the one before it.
QString premierManquant(const QString& texte, const QStringList& attendus)
{
    // An empty result means that every text was found. The search never goes back, so order and
    // repetition count: in "A B A" the list A, B, A is found, while B, A, B stops at its second B.
    const QString lu = simple(texte);
    qsizetype depuis = 0;
    for (const QString& attendu : attendus) {
        const qsizetype i = lu.indexOf(simple(attendu), depuis);
        if (i < 0)
            return attendu;
        // Moves past the match by its simplified length, since that is the form found in the text.
        depuis = i + simple(attendu).size();
    }
    return QString();
}

// The box of the line whose words start with the given text, on a page.
std::optional<QRectF> ligne(const QList<lecturepdf::Mot>& mots, int page, const QString& texte)
{
    // Looks for a run of whole words that follow one another in the list and returns the first
    // one, as a box around all of them. Whole words matter: a search for "7" does not stop at
    // "75007" or "01/07/2025".
    const QStringList cherches = simple(texte).split(QLatin1Char(' '));
    // The bound keeps i + j inside the list, and makes the loop end at once when the page holds
    // fewer words than the text.
    for (qsizetype i = 0; i + cherches.size() <= mots.size(); ++i) {
        bool trouve = true;
        QRectF cadre;
        for (qsizetype j = 0; j < cherches.size() && trouve; ++j) {
            const lecturepdf::Mot& mot = mots[i + j];
            // The page is checked for each word, so a run cannot start at the end of one page and
            // finish on the next.
            trouve = mot.page == page && mot.texte == cherches[j];
            // The first word gives the box and the following ones widen it. A box begun on a
            // failed run is dropped, as it is created anew for each start.
            cadre = cadre.isNull() ? mot.cadre : cadre.united(mot.cadre);
        }
        if (trouve)
            return cadre;
    }
    return std::nullopt;
}

QByteArray lire(const QString& chemin)
{
    QFile f(chemin);
    // A file that cannot be read looks like an empty one; callers see it because they compare the
    // bytes or look for a text in them.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tags of an HTML document, in order.
QStringList balises(const QString& html)
{
    QStringList resultat;
    // A tag is taken with its attributes, so comparing two of these lists also compares the
    // attributes. Escaped text holds no "<" and adds nothing to the list.
    static const QRegularExpression balise(QStringLiteral("<[^>]*>"));
    for (const QRegularExpressionMatch& m : balise.globalMatch(html))
        resultat << m.captured(0);
    return resultat;
}

} // namespace

// The slots run in the order of their declaration. The folder given by
// privatefolders::lastingFolder() is not emptied between them, so a test can find there a file
// written by an earlier one under the same name.
class FactureRendusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pdfReadsBackInOrder_data();
    void pdfReadsBackInOrder();
    void pdfPlacesItsBlocks();
    void pdfLeavesOutEmptyBlocks();
    void longInvoiceContinuesOnPage2();
    void pdfWrittenAtomically();
    void htmlMatchesGoldenFile();
    void htmlOfHostileTextsStaysInert();
    void htmlEdgeCases();
    void htmlWrittenInLastingFolder();
    void fileNames_data();
    void fileNames();
    void pathsStayInsideTheirFolder_data();
    void pathsStayInsideTheirFolder();
    void mailDraft_data();
    void mailDraft();
    void mailAttachmentCannotBeWritten();
    void withoutMailApplicationTheKeptInvoiceIsShown_data();
    void withoutMailApplicationTheKeptInvoiceIsShown();
    void withoutMailLauncherTheOwnerIsTold();
    void mailReachesXdgEmailWithItsAttachment();
};

void FactureRendusTest::init()
{
    // Clearing has to come first: the other way round it would wipe the tax settings that were
    // just stored.
    testsupport::clearStandardDefaults();
    reglerFiscalite();
}

void FactureRendusTest::cleanup()
{
    // The launcher is shared by the process, and the ones set below hold references to local
    // variables of a test. Qt Test calls cleanup() even when a check has made the test return
    // early, so no later mail runs a launcher whose variables are gone.
    maildraft::definirLanceur({});
}

void FactureRendusTest::pdfReadsBackInOrder_data()
{
    QTest::addColumn<FactureSaisonniere>("facture");
    QTest::addColumn<InfosBailleur>("bailleur");
    QTest::addColumn<QStringList>("textes");

    // The order is the one of the page read line by line, across its two columns: "CLIENT" stands
    // beside the invoice number, so it comes before the date of issue, and the guest's name after
    // it. The amounts are those of the figures: 980 / 1.10 = 890.91 and 89.09, then 1,000 - 300 =
    // 700 still due.
    QTest::newRow("France") << factureFrance() << bailleurFrance()
                            << QStringList{QStringLiteral("Marie Lambert"),
                                           QStringLiteral("2 place du Marché, 24000 Périgueux"),
                                           QStringLiteral("SIRET : 123 456 789 00012"),
                                           QStringLiteral("Hébergement : Le Moulin"),
                                           QStringLiteral("FACTURE N° 2025-001"),
                                           QStringLiteral("CLIENT"),
                                           QStringLiteral("Émise le 8 juillet 2025"),
                                           QStringLiteral("Jeanne Dupré"),
                                           QStringLiteral("8 rue Cler, 75007 Paris"),
                                           QStringLiteral("BIEN LOUÉ"),
                                           QStringLiteral("Le Moulin — capacité 4 personnes"),
                                           QStringLiteral("Route de Brantôme, 24310 Bourdeilles"),
                                           QStringLiteral("N° d'enregistrement : 2431000012 · Classement : 3 étoiles"),
                                           QStringLiteral("DÉTAIL"),
                                           QStringLiteral("Description Nuits Prix/nuit Montant"),
                                           QStringLiteral("Location Du 01/07/2025 au 08/07/2025 7 ") + euros(128.57) +
                                               QLatin1Char(' ') + euros(900),
                                           QStringLiteral("Forfait ménage - - ") + euros(50),
                                           QStringLiteral("Option : Vélo - - ") + euros(30),
                                           QStringLiteral("Taxe de séjour - - ") + euros(20),
                                           QStringLiteral("Total HT (hors taxe de séjour) : ") + euros(890.91),
                                           QStringLiteral("TVA (10 %) : ") + euros(89.09),
                                           QStringLiteral("N° TVA intracommunautaire : FR12345678901"),
                                           QStringLiteral("TOTAL TTC : ") + euros(1000),
                                           QStringLiteral("Dépôt de garantie : ") + euros(400) +
                                               QStringLiteral(" (Chèque) — non inclus dans le total"),
                                           QStringLiteral("Acompte réglé : ") + euros(300) +
                                               QStringLiteral(" le 1 juin 2025"),
                                           QStringLiteral("Reste à régler : ") + euros(700),
                                           QStringLiteral("Mode de règlement : Virement"),
                                           QStringLiteral("Notes : Code portail 1234"),
                                           QStringLiteral("Facture N° 2025-001 · Le Moulin · Marie Lambert")};
    // Here some entries join both columns in one text, such as the number with "CLIENT", which
    // requires them to follow each other directly once read. The TVQ label goes through
    // formaterMontant, so that the rate has the decimals of the printed one, while the 99.75 comes
    // from the exact 9.975 %.
    QTest::newRow("Québec") << factureQuebec() << bailleurQuebec()
                            << QStringList{QStringLiteral("Sophie Gagnon"),
                                           QStringLiteral("450 rue Saint-Paul, Montréal (Québec) H2Y 1H5"),
                                           QStringLiteral("NEQ : 1171234567"),
                                           QStringLiteral("Hébergement : Chalet du Lac"),
                                           QStringLiteral("FACTURE N° Q-2025-07 CLIENT"),
                                           QStringLiteral("Émise le 13 août 2025 Luc Tremblay"),
                                           QStringLiteral("BIEN LOUÉ"),
                                           QStringLiteral("Chalet du Lac"),
                                           QStringLiteral("DÉTAIL"),
                                           QStringLiteral("Location Du 10/08/2025 au 13/08/2025 3 ") + dollars(333.33) +
                                               QLatin1Char(' ') + dollars(1000),
                                           QStringLiteral("Sous-total avant taxes : ") + dollars(1000),
                                           QStringLiteral("TPS (5 %) : ") + dollars(50),
                                           QStringLiteral("TVQ (") + textemontant::formaterMontant(9.975) +
                                               QStringLiteral(" %) : ") + dollars(99.75),
                                           QStringLiteral("N° TPS : FR12345678901"),
                                           QStringLiteral("N° TVQ : 1234567890 TQ0001"),
                                           QStringLiteral("TOTAL : ") + dollars(1149.75),
                                           QStringLiteral("Acompte réglé : ") + dollars(500) +
                                               QStringLiteral(" le 1 juillet 2025"),
                                           QStringLiteral("Solde réglé : ") + dollars(649.75) +
                                               QStringLiteral(" le 13 août 2025"),
                                           QStringLiteral("✓ Soldé et réglé par Interac"),
                                           QStringLiteral("Facture N° Q-2025-07 · Chalet du Lac · Sophie Gagnon")};
}

void FactureRendusTest::pdfReadsBackInOrder()
{
    QFETCH(FactureSaisonniere, facture);
    QFETCH(InfosBailleur, bailleur);
    QFETCH(QStringList, textes);
    // Besides returning the bytes, the generation leaves the settings of this invoice in
    // reglagesParDefaut(), which the last check of this function looks at.
    const std::optional<QByteArray> pdf = facturepdf::genererPDFFacture(facture, bailleur);
    QVERIFY(pdf);

    const QString layout = lecturepdf::pdftotext(*pdf);
    // An empty but non-null text passes here and is caught by the search below, which then names
    // the first text missing.
    QVERIFY(!layout.isNull());
    const QString manquant = premierManquant(layout, textes);
    QVERIFY2(manquant.isEmpty(), qPrintable(manquant + QStringLiteral("\n in \n") + layout));

    lecturepdf::Document lu(*pdf);
    QVERIFY(lu.estCharge());
    QCOMPARE(lu.pdf.pageCount(), 1);
    // 595 by 842 points is A4 upright, and the places checked in the next test are counted in the
    // same unit.
    QCOMPARE(lu.pdf.pagePointSize(0), QSizeF(595, 842));
    // QtPdf reads the same texts, in the order they were drawn.
    const QString texteQt = lu.pdf.getAllText(0).text();
    // Entries made of several cells or of both columns are dropped for this second reading: they
    // rely on the line-by-line layout of pdftotext, while QtPdf may give the cells in another
    // sequence. What is left has to be found in the same order as before.
    QStringList sansColonnes;
    for (const QString& t : textes) {
        if (!t.contains(QStringLiteral("CLIENT")) && !t.contains(QStringLiteral("Luc")) &&
            !t.startsWith(QStringLiteral("Description")) && !t.contains(QStringLiteral(" - - ")) &&
            !t.startsWith(QStringLiteral("Location")))
            sansColonnes << t;
    }
    // Same search on the second reader, so a text that only one of them can extract makes the test
    // fail.
    const QString manquantQt = premierManquant(texteQt, sansColonnes);
    QVERIFY2(manquantQt.isEmpty(), qPrintable(manquantQt + QStringLiteral("\n in \n") + texteQt));
    // The reading leaves the settings of the invoice for what follows.
    QCOMPARE(
        factureservice::reglagesParDefaut().pays,
        PaysHébergement(facture.giteID == QStringLiteral("Q") ? PaysHébergement::quebec : PaysHébergement::france));
}

void FactureRendusTest::pdfPlacesItsBlocks()
{
    const QByteArray pdf = *facturepdf::genererPDFFacture(factureFrance(), bailleurFrance());
    const QList<lecturepdf::Mot> mots = lecturepdf::mots(pdf);
    // A text that is not found gives an empty box with all coordinates at 0, so the place check
    // that follows fails; the warning tells which text was missing.
    const auto cadre = [&](const QString& texte) {
        const std::optional<QRectF> r = ligne(mots, 0, texte);
        if (!r)
            qWarning() << "not found:" << texte;
        return r.value_or(QRectF());
    };
    // The allowance of 1.5 points covers the difference between a word's box and the point where
    // its text was placed. The top edges get 3, as a font's box starts above its letters.
    const auto proche = [](double a, double b, double tolerance = 1.5) { return qAbs(a - b) <= tolerance; };

    // Centred in the column, the title from y 44 (its font's box starts a
    // little above the line).
    const QRectF titre = cadre(QStringLiteral("Marie Lambert"));
    // 297.5 is half the page width of 595.
    QVERIFY2(proche(titre.center().x(), 297.5), qPrintable(QString::number(titre.center().x())));
    QVERIFY2(proche(titre.top(), 44, 3), qPrintable(QString::number(titre.top())));
    QVERIFY(proche(cadre(QStringLiteral("Hébergement : Le Moulin")).center().x(), 297.5));
    // The two columns share their top, 90 points under the accommodation line.
    const QRectF numero = cadre(QStringLiteral("FACTURE N° 2025-001"));
    const QRectF client = cadre(QStringLiteral("CLIENT"));
    QVERIFY(proche(numero.left(), 55));
    // The second column starts 20 points right of the middle: 297.5 + 20.
    QVERIFY(proche(client.left(), 317.5));
    // 88 rather than 90, as the distance is measured between the boxes of the words and not
    // between the lines themselves.
    QVERIFY2(numero.top() - cadre(QStringLiteral("Hébergement : Le Moulin")).bottom() > 88,
             qPrintable(QString::number(numero.top())));
    // The table: left texts at 61, amounts right-aligned on 540, nights
    // and prices centred on 360 and 420 under their headers.
    QVERIFY(proche(cadre(QStringLiteral("Description")).left(), 61));
    // The right edge at 540 leaves the same 55 points as the left margin: 595 - 55.
    QVERIFY(proche(cadre(QStringLiteral("Montant")).right(), 540));
    QVERIFY(proche(cadre(euros(900)).right(), 540));
    QVERIFY(proche(cadre(QStringLiteral("Nuits")).center().x(), 360));
    // Finds the cell with the number of nights, the only place on the page where 7 stands as a
    // word of its own.
    QVERIFY(proche(cadre(QStringLiteral("7")).center().x(), 360));
    QVERIFY(proche(cadre(QStringLiteral("Prix/nuit")).center().x(), 420));
    QVERIFY(proche(cadre(euros(128.57)).center().x(), 420));
    QVERIFY(proche(cadre(QStringLiteral("TVA (10 %) : ") + euros(89.09)).right(), 540));
    QVERIFY(proche(cadre(QStringLiteral("TOTAL TTC :")).left(), 55));
    // The footer, centred at y 802.
    const QRectF pied = cadre(QStringLiteral("Facture N° 2025-001 · Le Moulin · Marie Lambert"));
    QVERIFY(proche(pied.center().x(), 297.5));
    QVERIFY2(proche(pied.top(), 802, 3), qPrintable(QString::number(pied.top())));
    // Nothing else reaches the footer.
    for (const lecturepdf::Mot& mot : mots) {
        // The footer is expected from about y 799, so words from 794 down are taken as part of it.
        // A body word that starts at 792, for instance, is still checked and fails, because its
        // lower edge passes 790.
        if (mot.cadre.top() < 794)
            QVERIFY2(mot.cadre.bottom() < 790, qPrintable(mot.texte));
    }
}

void FactureRendusTest::pdfLeavesOutEmptyBlocks()
{
    FactureSaisonniere f = factureFrance();
    // A negative fee has to leave no cleaning line, just like a missing one.
    f.fraisMenage = -20;
    f.options.clear();
    f.taxeSejour = 0;
    // With no deposit paid and no balance, neither "Acompte" nor "Reste à régler" is expected.
    f.montantAcompte = 0;
    f.depotGarantie.reset();
    f.notes.clear();
    f.adresse.clear();
    f.modePaiement.clear();
    InfosBailleur b = bailleurFrance();
    b.adresseProprietaire.clear();
    b.siret.clear();
    b.numeroEnregistrement.clear();
    b.classement.clear();
    b.capaciteBien = 0;
    // Replaces the value set by init(), and has to come before the generation, which reads it.
    UserDefaults::standard().setBoolean(QStringLiteral("tva_assujetti_G"), false);
    const QByteArray pdf = *facturepdf::genererPDFFacture(f, b);
    const QString texte = simple(lecturepdf::pdftotext(pdf));
    // The last entry is "TVA (" with its bracket because the mention "TVA non applicable" is
    // expected on this invoice; the bracket only comes with a rate.
    for (const QString& absent : {QStringLiteral("SIRET"), QStringLiteral("ménage"), QStringLiteral("Option"),
                                  QStringLiteral("séjour"), QStringLiteral("Acompte"), QStringLiteral("Reste"),
                                  QStringLiteral("Dépôt"), QStringLiteral("Notes"), QStringLiteral("capacité"),
                                  QStringLiteral("Classement"), QStringLiteral("Total HT"), QStringLiteral("TVA (")})
        QVERIFY2(!texte.contains(absent), qPrintable(absent));
    // Each text that joins two blocks checks that nothing is left between them: "Marie Lambert
    // Hébergement" is only found if the address and SIRET lines are gone and no placeholder took
    // their place.
    const QString manquant = premierManquant(
        texte, {QStringLiteral("Marie Lambert Hébergement : Le Moulin"), QStringLiteral("BIEN LOUÉ Le Moulin"),
                QStringLiteral("Route de Brantôme, 24310 Bourdeilles DÉTAIL"),
                QStringLiteral("TVA non applicable – art. 293 B du CGI"), QStringLiteral("TOTAL : ") + euros(1000),
                QStringLiteral("Mode de règlement : À définir")});
    QVERIFY2(manquant.isEmpty(), qPrintable(manquant + QStringLiteral(" in ") + texte));
    // The 90 points under the accommodation line stay.
    const QList<lecturepdf::Mot> mots = lecturepdf::mots(pdf);
    // The gap hangs on the accommodation line and not on the top of the page, so it stays the same
    // although the lines above have moved up.
    QVERIFY(ligne(mots, 0, QStringLiteral("FACTURE"))->top() - ligne(mots, 0, QStringLiteral("Hébergement"))->bottom() >
            88);
}

void FactureRendusTest::longInvoiceContinuesOnPage2()
{
    FactureSaisonniere f = factureFrance();
    for (int i = 1; i <= 25; ++i)
        f.options.append({QUuid::createUuid(), QStringLiteral("Supplément %1").arg(i), 1});
    // Raises the price by the 25 options at 1 each, so the letting line is still 900: 1,025 - 20 -
    // 50 - 30 - 25.
    f.montant += 25;
    const QByteArray pdf = *facturepdf::genererPDFFacture(f, bailleurFrance());
    lecturepdf::Document lu(pdf);
    QCOMPARE(lu.pdf.pageCount(), 2);
    QCOMPARE(lu.pdf.pagePointSize(1), QSizeF(595, 842));

    // pdftotext counts pages from 1, while pagePointSize() above and Mot::page below count from 0.
    const QString page1 = simple(lecturepdf::pdftotext(pdf, 1));
    const QString page2 = simple(lecturepdf::pdftotext(pdf, 2));
    const QString pied = QStringLiteral("Facture N° 2025-001 · Le Moulin · Marie Lambert");
    // The footer has to be the last text of each page, so it is drawn again on the second one.
    QVERIFY(page1.endsWith(pied));
    QVERIFY(page2.endsWith(pied));
    // Every option once, in order, across the two pages; the totals follow.
    const QString tout = page1 + QLatin1Char(' ') + page2;
    // The footer at the end of this list is looked for after the notes, so only the one of page 2
    // can satisfy it.
    QStringList attendus{QStringLiteral("Option : Vélo")};
    for (int i = 1; i <= 25; ++i)
        attendus << QStringLiteral("Option : Supplément %1 ").arg(i);
    attendus << QStringLiteral("TOTAL TTC : ") + euros(1025) << QStringLiteral("Notes : Code portail 1234") << pied;
    const QString manquant = premierManquant(tout, attendus);
    QVERIFY2(manquant.isEmpty(), qPrintable(manquant + QStringLiteral(" in ") + tout));
    // The search in order would not notice a row drawn at the foot of page 1 and again on page 2;
    // counting the last option does.
    QCOMPARE(tout.count(QStringLiteral("Supplément 25 ")), 1);
    // The total is expected only on the page where the rows end, not on each page.
    QVERIFY(page2.contains(QStringLiteral("TOTAL TTC")));
    QVERIFY(!page1.contains(QStringLiteral("TOTAL TTC")));
    // Page 1 stops above its footer; page 2 starts at the top.
    const QList<lecturepdf::Mot> mots = lecturepdf::mots(pdf);
    // Both start at the far end of the page, so the first word read replaces them. If page 2 held
    // nothing but its footer, 842 would stay and fail the check below.
    double basPage1 = 0;
    double hautPage2 = 842;
    for (const lecturepdf::Mot& mot : mots) {
        // The footers are left out; otherwise they would be the lowest text of page 1 and its
        // limit could not be checked.
        if (mot.cadre.top() >= 794)
            continue;
        if (mot.page == 0)
            basPage1 = std::max(basPage1, mot.cadre.bottom());
        else
            hautPage2 = std::min(hautPage2, mot.cadre.top());
    }
    QVERIFY2(basPage1 < 790, qPrintable(QString::number(basPage1)));
    // Below 60 the continued table starts at the upper margin, without the header blocks of page
    // 1.
    QVERIFY2(hautPage2 < 60, qPrintable(QString::number(hautPage2)));
}

void FactureRendusTest::pdfWrittenAtomically()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Facture-Le-Moulin_2025-001.pdf"));
    QString erreur;
    QVERIFY(facturepdf::ecrirePDFFacture(factureFrance(), bailleurFrance(), chemin, &erreur));
    const QByteArray ecrit = lire(chemin);
    QVERIFY(ecrit.startsWith("%PDF"));
    QVERIFY(lecturepdf::pdftotext(ecrit).contains(QStringLiteral("FACTURE N° 2025-001")));
    // The folder "absent" does not exist. The function is expected to fail and say why, not to
    // create it.
    QVERIFY(!facturepdf::ecrirePDFFacture(factureFrance(), bailleurFrance(),
                                          dossier.filePath(QStringLiteral("absent/x.pdf")), &erreur));
    QVERIFY(!erreur.isEmpty());
    // Exactly one file is listed after a success and a failure: neither call leaves a partial or
    // temporary file beside the invoice.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList{QFileInfo(chemin).fileName()});
}

void FactureRendusTest::htmlMatchesGoldenFile()
{
    const QString html = facturehtml::texteHTMLFacture(factureFrance(), bailleurFrance());
    // QFINDTESTDATA looks for the file near the sources and the build, so the test does not depend
    // on the current folder.
    QFile attendu(QFINDTESTDATA("facture_attendue.html"));
    QVERIFY(attendu.open(QIODevice::ReadOnly));
    const QString golden = QString::fromUtf8(attendu.readAll());
    // The lines are only split once the documents differ, to show the first one that does instead
    // of two whole pages.
    if (html != golden) {
        const QStringList a = html.split(QLatin1Char('\n'));
        const QStringList b = golden.split(QLatin1Char('\n'));
        // Runs to the end of the longer document; value() gives an empty string beyond the end of
        // a list, where operator[] would not be allowed.
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (a.value(i) != b.value(i))
                QFAIL(qPrintable(
                    QStringLiteral("line %1:\n  got:      %2\n  expected: %3").arg(i + 1).arg(a.value(i), b.value(i))));
        }
    }
    // Québec: the TPS and TVQ lines in the totals, the two numbers in the
    // legal block, Canadian dollars.
    const QString quebec = facturehtml::texteHTMLFacture(factureQuebec(), bailleurQuebec());
    // The double space before the total is reduced by simple() on both sides, so this check leaves
    // the exact spacing to the golden file.
    const QString manquant = premierManquant(
        quebec, {QStringLiteral("NEQ : 1171234567"), QStringLiteral("Sous-total avant taxes : ") + dollars(1000),
                 QStringLiteral("TPS (5 %) : ") + dollars(50) + QStringLiteral("<br>"),
                 QStringLiteral("<div class=\"total-final\">TOTAL :  ") + dollars(1149.75),
                 QStringLiteral("Solde réglé : ") + dollars(649.75), QStringLiteral("N° TPS : FR12345678901<br>"),
                 QStringLiteral("N° TVQ : 1234567890 TQ0001<br>"), QStringLiteral("Mode de règlement : Interac")});
    QVERIFY2(manquant.isEmpty(), qPrintable(manquant));
}

void FactureRendusTest::htmlOfHostileTextsStaysInert()
{
    // Has the characters that need escaping, an event attribute, an accent and an apostrophe that
    // should stay, and a text that is already escaped.
    const QString hostile =
        QStringLiteral("<script>alert(\"x\")</script> & <img src=x onerror=alert(1)> l'été &lt;b&gt;");
    // The ampersand of the existing "&lt;" is escaped once more and gives "&amp;lt;", so the
    // reader sees the text as it was typed. An escaping function has to replace "&" before the
    // others, or it would spoil its own results.
    const QString echappe = QStringLiteral("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &lt;img src=x "
                                           "onerror=alert(1)&gt; l'été &amp;lt;b&amp;gt;");
    // Puts one text in the free fields of the invoice and of its owner, so that two documents
    // built this way differ only by that text.
    const auto remplir = [](const QString& t) {
        FactureSaisonniere f = factureFrance();
        f.numero = f.nomVoyageur = f.adresse = f.modePaiement = f.notes = t;
        f.modeDepot = t;
        f.options = {{QUuid::createUuid(), t, 30}};
        InfosBailleur b = bailleurFrance();
        b.nom = b.adresseProprietaire = b.nomBien = b.adresseBien = b.siret = b.numeroEnregistrement = b.classement = t;
        return std::pair{f, b};
    };
    // The VAT number is not part of the invoice or the owner details but of the settings, so it is
    // stored before each rendering.
    UserDefaults::standard().setString(QStringLiteral("vatNumber"), hostile);
    const auto [f, b] = remplir(hostile);
    const QString html = facturehtml::texteHTMLFacture(f, b);
    // "x" and not an empty text: empty fields would take their optional blocks away, and the lists
    // of tags would differ for that reason alone.
    const auto [fSage, bSage] = remplir(QStringLiteral("x"));
    UserDefaults::standard().setString(QStringLiteral("vatNumber"), QStringLiteral("x"));
    const QString sage = facturehtml::texteHTMLFacture(fSage, bSage);
    // The same elements as with harmless texts: the hostile ones add none.
    QCOMPARE(balises(html), balises(sage));
    QVERIFY(!html.contains(QStringLiteral("<script")));
    QVERIFY(!html.contains(QStringLiteral("<img")));
    // This would appear if the ampersand of the already escaped part had been left as it was, and
    // would show as a tag instead of the typed text.
    QVERIFY(!html.contains(QStringLiteral("&lt;b&gt;")));
    // Every text is there, escaped: title, subtitle (name, address, SIRET),
    // number, guest, address, accommodation, registration, classement,
    // option, deposit mode, VAT number, payment mode, notes.
    QCOMPARE(html.count(echappe), 15);

    // Not liable: the mention too.
    UserDefaults::standard().setBoolean(QStringLiteral("tva_assujetti_G"), false);
    // A mention stored for the accommodation replaces the standard one of its country, so it is
    // free text that needs escaping too.
    UserDefaults::standard().setString(QStringLiteral("tva_mention_G"), hostile);
    QVERIFY(facturehtml::texteHTMLFacture(f, b).contains(QStringLiteral("<div class=\"legal\">\n        ") + echappe +
                                                         QStringLiteral("<br>")));
}

void FactureRendusTest::htmlEdgeCases()
{
    FactureSaisonniere f = factureFrance();
    // No deposit but a balance of 700: the deposit line goes while the balance stays. The invoice
    // has no balance date, and the line then ends after the amount instead of with " le …".
    f.montantAcompte = 0;
    f.montantSolde = 700;
    f.depotGarantie = 400;
    // A blank way of paying the deposit prints no brackets, not empty ones.
    f.modeDepot = QStringLiteral("   ");
    // Replaces the French settings of init(); the currency, the label of the total and the mention
    // all follow the country.
    UserDefaults::standard().setString(QStringLiteral("pays_G"), QStringLiteral("suisse"));
    UserDefaults::standard().setBoolean(QStringLiteral("tva_assujetti_G"), false);
    InfosBailleur b = bailleurFrance();
    b.nomBien.clear();
    b.capaciteBien = 0;
    const QString html = facturehtml::texteHTMLFacture(f, b);
    const QString chf = textemontant::formaterMontantDevise(QStringLiteral("CHF"), 2, 700);
    // Without a name the heading is still written, only empty, and the paragraph of the
    // accommodation keeps a single space before its line break.
    QVERIFY(html.contains(QStringLiteral("<h1></h1>")));
    QVERIFY(html.contains(QStringLiteral("<p> <br><span")));
    QVERIFY(!html.contains(QStringLiteral("Acompte réglé")));
    QVERIFY(!html.contains(QStringLiteral("Sous-total")));
    // One long text instead of several, so that the order and the separators of the three lines
    // after the total are checked together.
    QVERIFY(html.contains(
        QStringLiteral("<div class=\"total-final\">TOTAL :  ") +
        textemontant::formaterMontantDevise(QStringLiteral("CHF"), 2, 1000) +
        QStringLiteral("</div>\n        <br><span style='font-size:11px; color:#666;'>Solde réglé : ") + chf +
        QStringLiteral("</span><br><span style='font-size:11px; color:#666;'>Dépôt de garantie : ") +
        textemontant::formaterMontantDevise(QStringLiteral("CHF"), 2, 400) +
        QStringLiteral(" — non inclus dans le total</span>")));
    QVERIFY(html.contains(QStringLiteral("Non assujetti à la TVA<br>Mode de règlement : Virement")));
    // An invoice without a deposit gives an empty string, with no line break left over in the
    // totals.
    QCOMPARE(facturehtml::ligneDepotGarantieHTML(FactureSaisonniere()), QString());
    // The double quotes are replaced but the apostrophe is not.
    QCOMPARE(facturehtml::echapperHTML(QStringLiteral("a & b < c > d \"e\" 'f'")),
             QStringLiteral("a &amp; b &lt; c &gt; d &quot;e&quot; 'f'"));
}

void FactureRendusTest::htmlWrittenInLastingFolder()
{
    const std::optional<QString> chemin = facturehtml::genererHTMLFacture(factureFrance(), bailleurFrance());
    QVERIFY(chemin);
    // The HTML export starts with "Facture_", where the names built by nomFichierFacture start
    // with "Facture-".
    QCOMPARE(QFileInfo(*chemin).fileName(), QStringLiteral("Facture_Le-Moulin_2025-001.html"));
    QCOMPARE(QFileInfo(*chemin).absolutePath(), QFileInfo(privatefolders::lastingFolder()).absoluteFilePath());
    // The file has to hold the same bytes as a second rendering, so nothing that changes from one
    // call to the next may enter the page.
    QCOMPARE(QString::fromUtf8(lire(*chemin)), facturehtml::texteHTMLFacture(factureFrance(), bailleurFrance()));
    // A second export replaces the first; a slash in the number stays in the name.
    FactureSaisonniere f = factureFrance();
    f.notes = QStringLiteral("Deuxième");
    // The name comes from the accommodation and the number alone, so changed notes lead to the
    // same path and the former file is replaced.
    QCOMPARE(facturehtml::genererHTMLFacture(f, bailleurFrance()), chemin);
    QVERIFY(QString::fromUtf8(lire(*chemin)).contains(QStringLiteral("Deuxième")));
    // The slash becomes a hyphen in the file name only; the number printed in the document keeps
    // it.
    f.numero = QStringLiteral("2025/002");
    const std::optional<QString> barre = facturehtml::genererHTMLFacture(f, bailleurFrance());
    QVERIFY(barre);
    QCOMPARE(QFileInfo(*barre).fileName(), QStringLiteral("Facture_Le-Moulin_2025-002.html"));
    QVERIFY(QString::fromUtf8(lire(*barre)).contains(QStringLiteral("FACTURE N° 2025/002")));
    QTemporaryDir dossier;
    QVERIFY(facturehtml::ecrireHTMLFacture(f, bailleurFrance(), dossier.filePath(QStringLiteral("a.html"))));
    // As for the PDF, a missing folder is an error and is not created.
    QVERIFY(!facturehtml::ecrireHTMLFacture(f, bailleurFrance(), dossier.filePath(QStringLiteral("b/a.html"))));
}

void FactureRendusTest::fileNames_data()
{
    QTest::addColumn<QString>("nomBien");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("attendu");
    // The two parts follow different rules: the accommodation name is reduced to words joined by
    // single hyphens, while the number is kept character by character. An underscore separates
    // them.
    QTest::newRow("simple") << "Le Moulin"
                            << "2026-004"
                            << ".pdf"
                            << "Facture-Le-Moulin_2026-004.pdf";
    // Outer spaces go, accents are dropped, and a run of spaces and quotation marks becomes one
    // hyphen.
    QTest::newRow("espaces et accents") << QStringLiteral("  Gîte « Les Prés »  ") << "2026-004"
                                        << ".html"
                                        << "Facture-Gite-Les-Pres_2026-004.html";
    // Nothing is left of "!!!", so the name is treated as missing and the underscore goes with it.
    QTest::newRow("nom sans lettre") << "!!!"
                                     << "2026-004"
                                     << ".pdf"
                                     << "Facture-2026-004.pdf";
    QTest::newRow("sans nom") << ""
                              << "12"
                              << ".pdf"
                              << "Facture-12.pdf";
    QTest::newRow("barre") << "Le Moulin"
                           << "2026/004"
                           << ".pdf"
                           << "Facture-Le-Moulin_2026-004.pdf";
    QTest::newRow("barre inverse") << "Le Moulin"
                                   << "2026\\004"
                                   << ".pdf"
                                   << "Facture-Le-Moulin_2026-004.pdf";
    // Only the slashes are replaced, one hyphen each, and the dots stay. Without a separator the
    // result is a single file name, whatever the number looked like.
    QTest::newRow("remontée") << "Le Moulin"
                              << "../../.config/x"
                              << ".pdf"
                              << "Facture-Le-Moulin_..-..-.config-x.pdf";
    // The fixed start of the name stops the number from being the special entry "..".
    QTest::newRow("point point") << ""
                                 << ".."
                                 << ".pdf"
                                 << "Facture-...pdf";
    // Each control character gives its own hyphen, without merging: the line feed and the tab make
    // "26--01", the two at the end another pair.
    QTest::newRow("NUL et contrôles") << "Le Moulin"
                                      << QStringLiteral("20") + QChar(0) + QStringLiteral("26\n\t01") + QChar(0x7f) +
                                             QChar(0x85)
                                      << ".pdf"
                                      << "Facture-Le-Moulin_20-26--01--.pdf";
    // Accents are only dropped from the accommodation name, not from the number.
    QTest::newRow("accents du numéro gardés")
        << "Le Moulin" << QStringLiteral("Été-1") << ".pdf" << QStringLiteral("Facture-Le-Moulin_Été-1.pdf");
}

void FactureRendusTest::fileNames()
{
    QFETCH(QString, nomBien);
    QFETCH(QString, numero);
    QFETCH(QString, extension);
    QFETCH(QString, attendu);
    QCOMPARE(facturenomfichier::nomFichierFacture(nomBien, numero, extension), attendu);
}

void FactureRendusTest::pathsStayInsideTheirFolder_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("accepte");
    QTest::newRow("nom de fichier") << "Facture-Le-Moulin_2026-004.pdf" << true;
    // Leading dots alone are no reason to refuse a name; only "." and ".." are special entries.
    QTest::newRow("commence par des points") << "...pdf" << true;
    QTest::newRow("vide") << "" << false;
    QTest::newRow("point") << "." << false;
    QTest::newRow("point point") << ".." << false;
    QTest::newRow("sous-dossier") << "a/b.pdf" << false;
    QTest::newRow("remontée") << "../b.pdf" << false;
    // QDir::filePath() returns an absolute name unchanged, without its own folder in front, so
    // such a name has to be refused before the two are joined.
    QTest::newRow("absolu") << "/etc/passwd" << false;
    // Refused although Linux would take it as an ordinary character of a name.
    QTest::newRow("barre inverse") << "a\\b.pdf" << false;
    QTest::newRow("saut de ligne") << "a\nb.pdf" << false;
    // System calls read a path as a C string, which would end at the NUL: the file opened would be
    // "a".
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b.pdf") << false;
}

void FactureRendusTest::pathsStayInsideTheirFolder()
{
    QFETCH(QString, nom);
    QFETCH(bool, accepte);
    QTemporaryDir dossier;
    // The folder is passed with an extra "/./", and the path expected below is the clean one.
    const std::optional<QString> chemin = nomfichier::cheminDansDossier(dossier.path() + QStringLiteral("/./"), nom);
    QCOMPARE(chemin.has_value(), accepte);
    if (accepte)
        QCOMPARE(*chemin, QDir(dossier.path()).absoluteFilePath(nom));
}

void FactureRendusTest::mailDraft_data()
{
    QTest::addColumn<QString>("nomBien");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("destinataire");
    QTest::addColumn<QString>("sujet");
    QTest::addColumn<QString>("fichier");
    // The subject only loses the outer spaces of the name and keeps the three inside, whereas the
    // file name reduces them to one hyphen.
    QTest::newRow("nom avec espaces") << "  Le   Moulin \n"
                                      << "2025-001"
                                      << "jeanne@example.fr"
                                      << QStringLiteral("Facture de location Le   Moulin – Du 01/07/2025 au 08/07/2025")
                                      << "Facture-Le-Moulin_2025-001.pdf";
    // A missing address does not stop the mail: the draft opens with an empty recipient.
    QTest::newRow("sans nom ni adresse") << ""
                                         << "2025-001"
                                         << "" << QStringLiteral("Facture de location – Du 01/07/2025 au 08/07/2025")
                                         << "Facture-2025-001.pdf";
    // The mail program's launcher quotes each attachment between single
    // quotes and splits its list at commas.
    QTest::newRow("numéro avec apostrophe et virgule")
        << "L'Oustau" << QStringLiteral("2025'01,\"A\"`\u0007") << "jeanne@example.fr"
        << QStringLiteral("Facture de location L'Oustau – Du 01/07/2025 au 08/07/2025")
        << "Facture-L-Oustau_2025-01--A---.pdf";
}

void FactureRendusTest::mailDraft()
{
    QFETCH(QString, nomBien);
    QFETCH(QString, numero);
    QFETCH(QString, destinataire);
    QFETCH(QString, sujet);
    QFETCH(QString, fichier);
    // Stays empty if the launcher is never called, which the QVERIFY below catches before anything
    // is read from it.
    std::optional<maildraft::Brouillon> recu;
    QByteArray jointAuLancement;
    maildraft::definirLanceur([&](const maildraft::Brouillon& b) {
        recu = b;
        // The attachment is read during the launch itself, which shows that it is complete on disk
        // before the mail program is started and not only afterwards.
        if (!b.piecesJointes.isEmpty())
            jointAuLancement = lire(b.piecesJointes.first());
        return true;
    });
    FactureSaisonniere facture = factureFrance();
    facture.numero = numero;
    const QByteArray pdf = *facturepdf::genererPDFFacture(facture, bailleurFrance());
    facturemail::envoyerFactureParMail(pdf, facture, destinataire, nomBien);
    QVERIFY(recu);
    QCOMPARE(recu->destinataire, destinataire);
    QCOMPARE(recu->sujet, sujet);
    QCOMPARE(recu->corps, QStringLiteral("Bonjour,\n\nVeuillez trouver ci-joint votre facture pour votre séjour Du "
                                         "01/07/2025 au 08/07/2025.\n\nCordialement,"));
    QCOMPARE(recu->piecesJointes.size(), 1);
    const QFileInfo piece(recu->piecesJointes.first());
    // In the last row the apostrophe, the comma, both double quotes, the backquote and the bell
    // each become a hyphen, so 2025'01,"A"` and the bell give 2025-01--A---.
    QCOMPARE(piece.fileName(), fichier);
    // Kept across quits, not in the folder removed when the process ends.
    QCOMPARE(piece.absolutePath(), QFileInfo(privatefolders::lastingFolder()).absoluteFilePath());
    QVERIFY(!piece.absoluteFilePath().startsWith(privatefolders::temporaryFolder()));
    QCOMPARE(jointAuLancement, pdf);
    QCOMPARE(lire(piece.absoluteFilePath()), pdf);
    const QStringList arguments = maildraft::argumentsXdgEmail(*recu);
    // The attachment comes first in the arguments, as an absolute path, so it does not depend on
    // the folder the launcher runs in.
    QCOMPARE(arguments.mid(0, 2), (QStringList{QStringLiteral("--attach"), piece.absoluteFilePath()}));

    // The next e-mail of the same invoice replaces the file.
    facturemail::envoyerFactureParMail(QByteArray("%PDF-2"), facture, destinataire, nomBien);
    // The path is the one from the first draft, read again after the second call.
    QCOMPARE(lire(piece.absoluteFilePath()), QByteArray("%PDF-2"));
}

void FactureRendusTest::mailAttachmentCannotBeWritten()
{
    // Has to exist before the mail is sent, since it records the alerts shown while it is alive.
    RecordingAlertPresenter alertes;
    int brouillons = 0;
    maildraft::definirLanceur([&](const maildraft::Brouillon&) {
        ++brouillons;
        return true;
    });
    // A folder where the attachment should go: it cannot be written (even as root).
    const QString dossier = privatefolders::lastingFolder();
    QVERIFY(!dossier.isEmpty());
    const QString cible = QDir(dossier).filePath(QStringLiteral("Facture-Le-Moulin_2025-001.pdf"));
    // An earlier test may have left an invoice of this name in the lasting folder, and mkpath()
    // fails where a file already has the name.
    QFile::remove(cible);
    QVERIFY(QDir().mkpath(cible));
    facturemail::envoyerFactureParMail(QByteArray("%PDF-1"), factureFrance(), QStringLiteral("jeanne@example.fr"),
                                       QStringLiteral("Le Moulin"));
    // Removed before the checks: a failed check returns at once, and the folder would stay in the
    // way of the later tests that write this attachment.
    QDir(cible).removeRecursively();
    maildraft::definirLanceur({});
    // No message that says "ci-joint" without its invoice: the owner is told.
    QCOMPARE(brouillons, 0);
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown[0].title, QStringLiteral("Export impossible"));
    QVERIFY(!alertes.alertsShown[0].text.isEmpty());
}

void FactureRendusTest::withoutMailApplicationTheKeptInvoiceIsShown_data()
{
    QTest::addColumn<bool>("dossierUtilisable");
    // One row for each place the owner can be sent to: the copy in the folder of invoices, or the
    // attachment of the draft when that folder cannot be used.
    QTest::newRow("kept in Factures PDF") << true;
    QTest::newRow("folder unusable") << false;
}

void FactureRendusTest::withoutMailLauncherTheOwnerIsTold()
{
    QTemporaryDir racine;
    // Neither of the two folders exists yet; sending the mail is expected to create them when it
    // keeps the copy.
    const QString dossier = racine.filePath(QStringLiteral("Documents/Factures PDF"));
    RecordingAlertPresenter alertes;
    RecordingDesktopFiles bureau;
    // xdg-email could not be started at all.
    maildraft::definirLanceur([](const maildraft::Brouillon&) { return false; });
    const QByteArray pdf = *facturepdf::genererPDFFacture(factureFrance(), bailleurFrance());
    facturemail::envoyerFactureParMail(pdf, factureFrance(), QStringLiteral("jeanne@example.fr"),
                                       QStringLiteral("Le Moulin"), dossier);
    maildraft::definirLanceur({});
    const QString garde = QDir(dossier).filePath(QStringLiteral("Facture-Le-Moulin_2025-001.pdf"));
    QCOMPARE(alertes.alertsShown.size(), 1);
    // Exactly one file is shown, and it is the owner's copy, not the attachment of the lasting
    // folder.
    QCOMPARE(bureau.revealed, QStringList{garde});
    QCOMPARE(lire(garde), pdf);
}

void FactureRendusTest::withoutMailApplicationTheKeptInvoiceIsShown()
{
    QFETCH(bool, dossierUtilisable);
    QTemporaryDir racine;
    // A file where the folder would be: nothing can be written there.
    const QString dossier = racine.filePath(QStringLiteral("Documents/Factures PDF"));
    if (!dossierUtilisable) {
        // Only the parent is created. With a plain file at the folder's own path, creating the
        // folder fails whatever the rights of the user.
        QVERIFY(QDir().mkpath(racine.filePath(QStringLiteral("Documents"))));
        QFile f(dossier);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    std::optional<maildraft::Brouillon> recu;
    maildraft::definirLanceur([&](const maildraft::Brouillon& b) {
        recu = b;
        return true;
    });
    const QByteArray pdf = *facturepdf::genererPDFFacture(factureFrance(), bailleurFrance());
    facturemail::envoyerFactureParMail(pdf, factureFrance(), QStringLiteral("jeanne@example.fr"),
                                       QStringLiteral("Le Moulin"), dossier);
    // The draft has been copied into recu, so the launcher is no longer needed for the second
    // half.
    maildraft::definirLanceur({});
    QVERIFY(recu);
    // The launcher reports that no mail application is set up.
    RecordingAlertPresenter alertes;
    // Both recorders are created after the sending, so what they hold comes from
    // signalerSansMessagerie alone.
    RecordingDesktopFiles bureau;
    // Receives only the draft, without the folder or the bytes of the PDF that were passed when
    // the mail was sent.
    maildraft::signalerSansMessagerie(*recu);
    QCOMPARE(alertes.alertsShown.size(), 1);
    const QString texte = alertes.alertsShown.first().text;
    if (dossierUtilisable) {
        // Not the private cache emptied after some days: the owner's copy.
        const QString garde = QDir(dossier).filePath(QStringLiteral("Facture-Le-Moulin_2025-001.pdf"));
        QCOMPARE(bureau.revealed, QStringList{garde});
        QCOMPARE(lire(garde), pdf);
        QVERIFY(texte.endsWith(QStringLiteral("\n\nLa pièce jointe est enregistrée dans « %1 » et montrée dans le "
                                              "gestionnaire de fichiers, pour que vous la joigniez à votre message.")
                                   .arg(garde)));
    } else {
        // With no copy in the folder of invoices nothing is shown in the file manager, and the
        // text gives the path of the attachment instead.
        QVERIFY(bureau.revealed.isEmpty());
        QVERIFY(texte.endsWith(QStringLiteral("\n\nLa pièce jointe se trouve dans « %1 », pour que vous la "
                                              "joigniez à votre message.")
                                   .arg(recu->piecesJointes.first())));
    }
}

void FactureRendusTest::mailReachesXdgEmailWithItsAttachment()
{
    // This test runs the real launcher program, so it only makes sense where it is installed.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        QSKIP("xdg-email (xdg-utils) is not installed");
    // A recorder in place of the mail application: it keeps the link it was
    // given and whether the attachment was there when it ran.
    QTemporaryDir dir;
    const QString recu = dir.filePath(QStringLiteral("recu.txt"));
    const QString enregistreur = dir.filePath(QStringLiteral("enregistreur"));
    {
        // The inner block closes the script before it is run: its text is then fully written, and
        // Linux refuses to execute a file that is still open for writing.
        QFile f(enregistreur);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The link is written under another name and then moved into place. The wait below only
        // looks for the file's existence and could otherwise read it half written.
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$TAVRONIK_MAILTO_RECU.tmp\" && mv \"$TAVRONIK_MAILTO_RECU.tmp\" "
                "\"$TAVRONIK_MAILTO_RECU\"\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Set before the mail is sent, as a process started later inherits the environment of that
    // moment.
    qputenv("MAILER", enregistreur.toUtf8());
    qputenv("TAVRONIK_MAILTO_RECU", recu.toUtf8());
    const QByteArray pdf = *facturepdf::genererPDFFacture(factureFrance(), bailleurFrance());
    facturemail::envoyerFactureParMail(pdf, factureFrance(), QStringLiteral("jeanne@example.fr"),
                                       QStringLiteral("Le Moulin"));
    // The recorder runs in another process, so the test polls for its file for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recu), 10000);
    // Only once the file has appeared: the child processes are then past the point where they
    // needed the recorder.
    qunsetenv("MAILER");
    const QString mailto = QString::fromUtf8(lire(recu));
    const QUrl url(mailto);
    const QUrlQuery requete(url);
    // The link is percent-encoded, so the address, the subject and the body are compared in their
    // decoded form.
    QCOMPARE(url.path(QUrl::FullyDecoded), QStringLiteral("jeanne@example.fr"));
    QCOMPARE(requete.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Facture de location Le Moulin – Du 01/07/2025 au 08/07/2025"));
    // The draft holds plain line feeds; in the mailto link each of them has become a carriage
    // return with a line feed.
    QCOMPARE(requete.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("Bonjour,\r\n\r\nVeuillez trouver ci-joint votre facture pour votre séjour Du 01/07/2025 "
                            "au 08/07/2025.\r\n\r\nCordialement,"));
    // The attachment travels as a parameter of the link, and its path has to come through the
    // launcher's quoting unchanged.
    const QString joint = requete.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded);
    QCOMPARE(QFileInfo(joint).fileName(), QStringLiteral("Facture-Le-Moulin_2025-001.pdf"));
    // Still there once the launcher has returned.
    QCOMPARE(lire(joint), pdf);
}

// The GUI variant, where the test of the figures does without: this one draws and reads PDFs, and
// Qt needs a GUI application object to use fonts.
TAVRONIK_TEST_MAIN_GUI(FactureRendusTest)
#include "tst_facturerendus.moc"

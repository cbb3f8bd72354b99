// The contract as a PDF read back (texts in order, pages, its annex, a long
// text going on to a second page) and its generation: the owner check, the
// file in Documents/Contrats, the save panel, the notice.
#include "BancContrat.h"
#include "ConsoleCapture.h"
#include "LecturePdf.h"
#include "RecordingAlertPresenter.h"
#include "RecordingNotifications.h"
#include "RecordingPanelPresenter.h"
#include "TestMain.h"

#include "documents/ConditionsContrat.h"
#include "documents/EtatDescriptifAnnexe.h"
#include "documents/GenerationContrat.h"
#include "documents/PdfContrat.h"
#include "model/DataFolder.h"
#include "platform/FolderBookmark.h"
#include "platform/pdf/DocumentPdf.h"
#include "rules/TexteMontant.h"
#include "ui/OuvertureHebergement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

namespace {

// Each text found after the previous one; the first missing one otherwise.
QString premierAbsent(const QString& tout, const QStringList& textes)
{
    // Where the next search begins. It moves past each text found, so the order counts and one
    // occurrence cannot serve twice: after "Fait à", "Le Bailleur" has to be the one of the
    // signature, not the row at the top.
    qsizetype depuis = 0;
    for (const QString& t : textes) {
        const qsizetype i = tout.indexOf(t, depuis);
        if (i < 0)
            return t;
        depuis = i + t.size();
    }
    // Null when all were found in order, which is what the tests check with isNull().
    return QString();
}

// pdftotext -layout puts runs of spaces between columns: one space instead.
QString simplifie(const QString& texte)
{
    // No-break spaces become plain ones, then runs of spaces and line breaks shrink to one space.
    // A sentence wrapped over two lines can thus be searched as one, provided the expected amounts
    // go through here too.
    QString s = texte;
    s.replace(QChar(0x00A0), QLatin1Char(' '));
    s.replace(QChar(0x202F), QLatin1Char(' '));
    return s.simplified();
}

// An annex of two pages, as a PDF made here.
QByteArray annexeDeDeuxPages()
{
    // Each page has a text of its own, so a test can tell which page of the annex it has found.
    DocumentPdf doc;
    doc.dessinerTexte(QStringLiteral("ANNEXE PREMIÈRE PAGE"), StyleTexte(), QRectF(40, 40, 515, 20));
    doc.nouvellePage();
    doc.dessinerTexte(QStringLiteral("ANNEXE SECONDE PAGE"), StyleTexte(), QRectF(40, 40, 515, 20));
    // Should the drawing fail, the empty result counts as -1 pages in nombrePages(), and the test
    // that expects 2 stops there.
    return doc.terminer().value_or(QByteArray());
}

int nombrePages(const QByteArray& pdf)
{
    // -1 for bytes that do not load as a PDF, so that an unreadable document cannot pass for one
    // without pages.
    lecturepdf::Document d(pdf);
    return d.estCharge() ? d.pdf.pageCount() : -1;
}

} // namespace

// Most tests draw a contract or generate it through genererContrat(), then read the resulting
// bytes back with lecturepdf. The recorders stand in for alerts, panels and notifications; they
// are created before the call so that they see whatever it triggers.
class ContratPdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texteDansLOrdre_data();
    void texteDansLOrdre();
    void annexeFigee();
    void sansAnnexeFigee();
    void annexeDeLHebergement();
    void longuesConditionsSurDeuxPages_data();
    void longuesConditionsSurDeuxPages();
    void nomsDeFichier_data();
    void nomsDeFichier();
    void proprietaireManquant_data();
    void proprietaireManquant();
    void enregistreDansContrats();
    void dossierContratsInutilisable();
    void panneauEnregistrer();
};

void ContratPdfTest::texteDansLOrdre_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<QStringList>("textes");
    QTest::addColumn<QStringList>("absents");
    const QString eur = QStringLiteral("EUR");
    const QString cad = QStringLiteral("CAD");
    // Amounts are simplified like the text of the page, otherwise a no-break space in the
    // formatted amount would never match.
    const auto m = [](const QString& devise, double x) {
        return simplifie(textemontant::formaterMontantDevise(devise, 2, x));
    };
    // The list follows the page from top to bottom, since premierAbsent() checks the order. 500 in
    // total, less 10 of tax and 40 of cleaning, gives the rent of 450.
    QTest::newRow("France") << QStringLiteral("france")
                            << QStringList{QStringLiteral("CONTRAT DE LOCATION SAISONNIÈRE"),
                                           QStringLiteral("ENTRE LES SOUSSIGNÉS"),
                                           QStringLiteral("Le Bailleur : Marie Roy"),
                                           QStringLiteral("SIRET : 123 456 789"),
                                           QStringLiteral("ET"),
                                           QStringLiteral("Le Locataire : Léa Roux-Lefèvre"),
                                           QStringLiteral("DÉSIGNATION DU BIEN"),
                                           QStringLiteral("Bien loué : Gîte des Lilas"),
                                           QStringLiteral("Capacité : 4 personne(s) maximum"),
                                           QStringLiteral("Occupants : 2 adulte(s) et 1 mineur(s)"),
                                           QStringLiteral("DURÉE DE LA LOCATION"),
                                           QStringLiteral("Arrivée : 14 juillet 2026"),
                                           QStringLiteral("Départ : 21 juillet 2026"),
                                           QStringLiteral("Durée : 7 nuit(s)"),
                                           QStringLiteral("CONDITIONS FINANCIÈRES"),
                                           QStringLiteral("Montant de la location : ") + m(eur, 450),
                                           QStringLiteral("Forfait ménage : ") + m(eur, 40),
                                           QStringLiteral("Taxe de séjour : ") + m(eur, 10),
                                           QStringLiteral("Total général : ") + m(eur, 500),
                                           QStringLiteral("Dépôt de garantie : ") + m(eur, 300),
                                           QStringLiteral("Le dépôt de garantie n'est pas inclus"),
                                           QStringLiteral("CONDITIONS D'ANNULATION"),
                                           QStringLiteral("Pour toute annulation au moins 14 jours"),
                                           QStringLiteral("CONDITIONS GÉNÉRALES"),
                                           QStringLiteral("• Les draps et le linge de toilette sont fournis."),
                                           QStringLiteral("• La capacité maximale d'accueil doit être respectée."),
                                           QStringLiteral("Fait à Sarlat-la-Canéda, le 10/05/2026"),
                                           QStringLiteral("Le Bailleur"),
                                           QStringLiteral("Le Locataire"),
                                           QStringLiteral("(Signature précédée de « lu et approuvé »)")}
                            << QStringList{QStringLiteral("TPS"), QStringLiteral("État descriptif")};
    // 1149.75 splits into 1000, 50 and 99.75 because the accommodation is liable. No cleaning fee
    // is entered, so its row must be absent, and NEQ takes the place of SIRET.
    QTest::newRow("Québec") << QStringLiteral("quebec")
                            << QStringList{QStringLiteral("NEQ : 123 456 789"),
                                           QStringLiteral("Montant de la location : ") + m(cad, 1000),
                                           QStringLiteral("Taxe sur l'hébergement : "),
                                           QStringLiteral("TPS (5 %) : ") + m(cad, 50),
                                           QStringLiteral("TVQ (9,98 %) : ") + m(cad, 99.75),
                                           QStringLiteral("Total général : ") + m(cad, 1149.75),
                                           QStringLiteral("Fait à Montréal, le 10/05/2026")}
                            << QStringList{QStringLiteral("Forfait ménage"), QStringLiteral("SIRET")};
}

void ContratPdfTest::texteDansLOrdre()
{
    QFETCH(QString, pays);
    QFETCH(QStringList, textes);
    QFETCH(QStringList, absents);
    BancContrat b;
    Settings* g = b.gite(QStringLiteral("Gîte des Lilas"), pays);
    g->setOwnerName(QStringLiteral("Marie Roy"));
    g->setOwnerSiret(QStringLiteral("123 456 789"));
    g->setMaxCapacity(4);
    Reservation* r = b.sejour(g, QDate(2026, 7, 14), 7);
    r->setClient(b.client(QStringLiteral("Léa"), QStringLiteral("Roux-Lefèvre")));
    r->setNbAdultes(2);
    r->setNbMineurs(1);
    // The address changes with the country because the town of signature is drawn from it, and the
    // tax flag is set under the key of this accommodation.
    if (pays == QStringLiteral("quebec")) {
        UserDefaults::standard().setBoolean(QStringLiteral("tva_assujetti_") + g->giteID(), true);
        g->setAddress(QStringLiteral("450 rue Saint-Paul, Montréal (Québec) H2Y 1H5, Canada"));
        r->setTotalPrice(1149.75);
    } else {
        g->setAddress(QStringLiteral("12 rue des Lilas, 24200 Sarlat-la-Canéda"));
        r->setTotalPrice(500);
        r->setTaxeSejour(10);
        r->setCleaningFee(40);
        r->setSecurityDeposit(300);
    }
    b.enregistrer();

    const std::optional<QByteArray> pdf = pdfcontrat::pdfContrat(*r, g);
    QVERIFY(pdf);
    lecturepdf::Document d(*pdf);
    QVERIFY(d.estCharge());
    // All of it has to fit on one page, A4 in whole points. The Québec contract, with its two tax
    // rows, must fit as well.
    QCOMPARE(d.pdf.pageCount(), 1);
    QCOMPARE(d.pdf.pagePointSize(0), QSizeF(595, 842));
    const QString texte = simplifie(lecturepdf::pdftotext(*pdf));
    // On failure the message gives the first text not found in its place, then the whole page,
    // which shows whether it is absent or out of order.
    QVERIFY2(premierAbsent(texte, textes).isNull(), qPrintable(premierAbsent(texte, textes) + u"\n" + texte));
    for (const QString& absent : absents)
        QVERIFY2(!texte.contains(absent), qPrintable(absent));
    // The title at its place, the first row under the first band.
    const std::optional<QRectF> titre = d.position(0, QStringLiteral("CONTRAT DE LOCATION"));
    QVERIFY(titre);
    // Positions are in points from the top of the page: the title lies between 40, the margin, and
    // 62.
    QVERIFY(titre->top() >= 40 && titre->bottom() <= 62);
    const std::optional<QRectF> bailleur = d.position(0, QStringLiteral("Le Bailleur :"));
    // A change in the height of the title or of the bands moves this row out of its five points
    // and fails here.
    QVERIFY(bailleur && bailleur->top() >= 95 && bailleur->top() < 100);
}

void ContratPdfTest::annexeFigee()
{
    BancContrat b;
    Settings* g = b.gite(QStringLiteral("Gîte des Lilas"));
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    b.enregistrer();
    // Frozen before the annex is laid down: for a stay not frozen, pdfContrat() deletes such a
    // copy, as sansAnnexeFigee() shows.
    QVERIFY(conditionscontrat::figerConditionsContrat(*r, g));
    const QByteArray annexe = annexeDeDeuxPages();
    // Checks the helper itself, so that the count of three pages below can be trusted to speak of
    // the contract.
    QCOMPARE(nombrePages(annexe), 2);
    // Puts the two pages where the frozen copy of this stay is looked for; the accommodation
    // itself has no annex here.
    b.annexeFigee(*r, annexe);

    const std::optional<QByteArray> pdf = pdfcontrat::pdfContrat(*r, g);
    QVERIFY(pdf);
    // The contract's page, then the annex's two.
    QCOMPARE(nombrePages(*pdf), 3);
    const QString texte = simplifie(lecturepdf::pdftotext(*pdf));
    QVERIFY(texte.contains(QStringLiteral("État descriptif : annexé au présent contrat, dont il fait partie "
                                          "intégrante")));
    // Pages are counted from 1, so page 3 is the second page of the annex: both follow the
    // contract, and in order.
    QVERIFY(simplifie(lecturepdf::pdftotext(*pdf, 3)).contains(QStringLiteral("ANNEXE SECONDE PAGE")));

    // A frozen annex that is not a PDF: neither row nor pages.
    b.annexeFigee(*r, QByteArrayLiteral("pas un PDF"));
    // An unreadable annex does not stop the contract. The row goes together with the pages,
    // otherwise the contract would announce an annex that does not follow.
    const std::optional<QByteArray> sansAnnexe = pdfcontrat::pdfContrat(*r, g);
    QVERIFY(sansAnnexe);
    QCOMPARE(nombrePages(*sansAnnexe), 1);
    QVERIFY(!simplifie(lecturepdf::pdftotext(*sansAnnexe)).contains(QStringLiteral("État descriptif")));
}

void ContratPdfTest::sansAnnexeFigee()
{
    BancContrat b;
    Settings* g = b.gite(QStringLiteral("Gîte des Lilas"));
    Reservation* figee = b.sejour(g, QDate(2026, 7, 14));
    // Never frozen, in contrast with the first stay, to compare what happens to a frozen copy in
    // the two states.
    Reservation* libre = b.sejour(g, QDate(2026, 8, 14));
    b.enregistrer();
    QVERIFY(conditionscontrat::figerConditionsContrat(*figee, g));
    // Deleted by hand: no annex, although the frozen stay had one.
    QVERIFY(!QFile::exists(etatdescriptiffichiers::urlFige(*figee).value_or(QString())));
    // The file does not exist, yet the contract is still made, with its single page.
    const std::optional<QByteArray> pdf = pdfcontrat::pdfContrat(*figee, g);
    QVERIFY(pdf);
    QCOMPARE(nombrePages(*pdf), 1);

    // A stay not frozen loses a leftover frozen copy.
    const QString reste = b.annexeFigee(*libre, annexeDeDeuxPages());
    QVERIFY(QFile::exists(reste));
    // Drawing is not free of effects on disk: for a stay not frozen it removes the leftover copy,
    // so that an old annex cannot come back at a later freezing.
    QVERIFY(pdfcontrat::pdfContrat(*libre, g));
    QVERIFY(!QFile::exists(reste));
}

void ContratPdfTest::annexeDeLHebergement()
{
    BancContrat b;
    Settings* g = b.gite(QStringLiteral("Gîte des Lilas"));
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    b.enregistrer();
    // The mode chooses where the annex comes from, here a text typed for the accommodation, which
    // is then laid out as a PDF.
    etatdescriptiffichiers::enregistrerModeDescriptif(etatdescriptiffichiers::Mode::texte, g);
    etatdescriptiffichiers::enregistrerTexteDescriptif(QStringLiteral("ÉQUIPEMENTS\nCuisine équipée, lave-linge."), g);
    // The annex drawn by itself gives its number of pages, so the counts below do not depend on
    // how its text is laid out.
    const std::optional<QByteArray> annexe = etatdescriptifannexe::pdfDescriptif(g);
    QVERIFY(annexe);
    const int pagesAnnexe = nombrePages(*annexe);
    QVERIFY(pagesAnnexe >= 1);

    // Not frozen: the annex in force, after the contract's page.
    std::optional<QByteArray> pdf = pdfcontrat::pdfContrat(*r, g);
    QVERIFY(pdf);
    QCOMPARE(nombrePages(*pdf), 1 + pagesAnnexe);
    QString texte = simplifie(lecturepdf::pdftotext(*pdf));
    QVERIFY(texte.contains(QStringLiteral("État descriptif : annexé au présent contrat")));
    // The annex begins on page 2, right after the single page of the contract.
    QVERIFY(simplifie(lecturepdf::pdftotext(*pdf, 2)).contains(QStringLiteral("Cuisine équipée, lave-linge.")));

    // Frozen: the copy of that moment, whatever the accommodation has since.
    QVERIFY(conditionscontrat::figerConditionsContrat(*r, g));
    // The text changes after the freezing. The copy made when figerConditionsContrat() ran must be
    // the one printed.
    etatdescriptiffichiers::enregistrerTexteDescriptif(QStringLiteral("ÉQUIPEMENTS\nPiscine chauffée."), g);
    // Drawing the contract earlier did not freeze it: the call to figerConditionsContrat() above
    // still returned true.
    pdf = pdfcontrat::pdfContrat(*r, g);
    QVERIFY(pdf);
    QCOMPARE(nombrePages(*pdf), 1 + pagesAnnexe);
    texte = simplifie(lecturepdf::pdftotext(*pdf));
    QVERIFY(texte.contains(QStringLiteral("Cuisine équipée")));
    // The absence matters as much as the presence of the old text: both annexes must not be
    // joined.
    QVERIFY(!texte.contains(QStringLiteral("Piscine chauffée")));

    // Regenerated: the annex in force again.
    QVERIFY(conditionscontrat::reinitialiserContrat(*r));
    // Should the drawing fail, the empty bytes hold no text and the check below fails.
    texte = simplifie(lecturepdf::pdftotext(pdfcontrat::pdfContrat(*r, g).value_or(QByteArray())));
    QVERIFY(texte.contains(QStringLiteral("Piscine chauffée")));

    // A contract on two pages: the annex after the second.
    QStringList lignes;
    // Sixty lines, enough to push the end of the contract to a second page.
    for (int i = 1; i <= 60; ++i)
        lignes.append(QStringLiteral("Condition %1.").arg(i));
    // Taken into account at once, because the reset above left the stay unfrozen; frozen terms
    // would have hidden the new ones.
    g->setTermsAndConditions(lignes.join(QLatin1Char('\n')));
    pdf = pdfcontrat::pdfContrat(*r, g);
    QVERIFY(pdf);
    QCOMPARE(nombrePages(*pdf), 2 + pagesAnnexe);
    // The signature is on page 2 and the annex starts on page 3: it comes after the last page of
    // the contract, not after the first.
    QVERIFY(simplifie(lecturepdf::pdftotext(*pdf, 2)).contains(QStringLiteral("Le Locataire")));
    QVERIFY(simplifie(lecturepdf::pdftotext(*pdf, 3)).contains(QStringLiteral("Piscine chauffée")));

    // No annex any more: no row, the contract's pages alone.
    g->setTermsAndConditions(QString());
    // With the mode at none, neither the row nor the pages remain, although a text was stored for
    // this accommodation.
    etatdescriptiffichiers::enregistrerModeDescriptif(etatdescriptiffichiers::Mode::aucun, g);
    pdf = pdfcontrat::pdfContrat(*r, g);
    QVERIFY(pdf);
    QCOMPARE(nombrePages(*pdf), 1);
    QVERIFY(!simplifie(lecturepdf::pdftotext(*pdf)).contains(QStringLiteral("État descriptif")));
}

void ContratPdfTest::longuesConditionsSurDeuxPages_data()
{
    // The filler phrase is 35 characters long with its last space: 20 times makes 700 characters,
    // 300 times 10,500, which is more than a page holds.
    QTest::addColumn<int>("conditions");
    QTest::addColumn<int>("mots");
    QTest::addColumn<int>("pages");
    QTest::newRow("sixty conditions") << 60 << 20 << 2;
    // A cancellation text taller than a page fills the first one and goes on.
    QTest::newRow("cancellation taller than a page") << 10 << 300 << 3;
}

void ContratPdfTest::longuesConditionsSurDeuxPages()
{
    QFETCH(int, conditions);
    QFETCH(int, mots);
    QFETCH(int, pages);
    BancContrat b;
    Settings* g = b.gite(QStringLiteral("Gîte des Lilas"));
    QStringList lignes;
    // Words follow the number on purpose: without them "Condition numéro 1" would also be found in
    // 10 to 19, and the count of one per line below would fail.
    for (int i = 1; i <= conditions; ++i)
        lignes.append(QStringLiteral("Condition numéro %1 du séjour.").arg(i));
    // The beginning and the end have wording of their own, so that a text cut short at a page's
    // bottom shows up.
    g->setCancellationPolicy(QStringLiteral("Annulation détaillée ") +
                             QStringLiteral("avec beaucoup de mots pour remplir ").repeated(mots) +
                             QStringLiteral("fin de l'annulation."));
    g->setTermsAndConditions(lignes.join(QLatin1Char('\n')));
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    b.enregistrer();

    const std::optional<QByteArray> pdf = pdfcontrat::pdfContrat(*r, g);
    QVERIFY(pdf);
    QCOMPARE(nombrePages(*pdf), pages);
    // The last page is read separately because the signature has to be found there and nowhere
    // earlier would do.
    const QString derniere = simplifie(lecturepdf::pdftotext(*pdf, pages));
    // All pages in one text, line breaks turned into spaces, so a phrase that wraps or runs over
    // to the next page is still counted.
    const QString tout = simplifie(lecturepdf::pdftotext(*pdf));
    QStringList attendus{QStringLiteral("CONDITIONS D'ANNULATION"), QStringLiteral("Annulation détaillée"),
                         QStringLiteral("fin de l'annulation."), QStringLiteral("CONDITIONS GÉNÉRALES")};
    // The conditions are stored without bullets and printed with them, in the order in which they
    // were typed.
    for (const QString& l : lignes)
        attendus.append(QStringLiteral("• ") + l);
    attendus << QStringLiteral("Fait à") << QStringLiteral("Le Bailleur") << QStringLiteral("Le Locataire")
             << QStringLiteral("(Signature précédée de « lu et approuvé »)");
    // The signature comes last in the list, so it must follow the last condition even when the
    // text runs over several pages.
    QVERIFY2(premierAbsent(tout, attendus).isNull(), qPrintable(premierAbsent(tout, attendus)));
    // Every line once: none lost at a page's bottom, none drawn twice.
    QCOMPARE(tout.count(QStringLiteral("avec beaucoup de mots pour remplir")), mots);
    // Complements the check on order, which would not notice a line drawn at the bottom of one
    // page and again at the top of the next.
    for (const QString& l : lignes)
        QCOMPARE(tout.count(l), 1);
    // The signature block whole on the last page, nothing below the margin.
    QVERIFY(derniere.contains(QStringLiteral("Fait à")));
    // First and last lines of the block on the same page: it is moved whole rather than split
    // between two pages.
    QVERIFY(derniere.contains(QStringLiteral("(Signature précédée de « lu et approuvé »)")));
    // The bottom margin is 40 points on a page of 842, and one more point is allowed for the box
    // around a word: nothing may reach below 803.
    for (const lecturepdf::Mot& mot : lecturepdf::mots(*pdf))
        QVERIFY2(mot.cadre.bottom() <= 842 - 40 + 1, qPrintable(mot.texte));
}

void ContratPdfTest::nomsDeFichier_data()
{
    QTest::addColumn<QString>("gite");
    QTest::addColumn<QString>("locataire");
    QTest::addColumn<QDate>("arrivee");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("propose");
    const QDate juillet(2025, 7, 14);
    // Accents are dropped in both names. A space becomes a hyphen in the name of the
    // accommodation, while in the tenant's name spaces and hyphens both become underscores.
    QTest::newRow("accents and hyphen") << QStringLiteral("Gîte des Lilas") << QStringLiteral("Léa Roux-Lefèvre")
                                        << juillet
                                        << QStringLiteral("Contrat_Gite-des-Lilas_Lea_Roux_Lefevre_2025-07-14.pdf")
                                        << QStringLiteral("Contrat_Gite-des-Lilas_Lea_Roux_Lefevre.pdf");
    // Characters are replaced one for one, without merging: two spaces give two underscores, and
    // the final stop gives one more before the separator of the date.
    QTest::newRow("two spaces, final stop")
        << QStringLiteral("Gîte") << QStringLiteral("Léa  Roux.") << juillet
        << QStringLiteral("Contrat_Gite_Lea__Roux__2025-07-14.pdf") << QStringLiteral("Contrat_Gite_Lea__Roux_.pdf");
    // The dash that stands for a missing tenant becomes an underscore between two separators,
    // hence three in a row before the date, and two in the proposed name.
    QTest::newRow("no tenant") << QStringLiteral("Gîte") << QStringLiteral("—") << juillet
                               << QStringLiteral("Contrat_Gite___2025-07-14.pdf")
                               << QStringLiteral("Contrat_Gite__.pdf");
    // Nothing usable is left of the accommodation's name, so that part goes together with its
    // separator.
    QTest::newRow("punctuation-only name")
        << QStringLiteral("***") << QStringLiteral("Léa") << juillet << QStringLiteral("Contrat_Lea_2025-07-14.pdf")
        << QStringLiteral("Contrat_Lea.pdf");
    // The date of the test clock replaces a missing arrival. The proposed name has no date in any
    // row, so it does not change.
    QTest::newRow("no arrival: today") << QStringLiteral("Gîte") << QStringLiteral("Léa") << QDate()
                                       << QStringLiteral("Contrat_Gite_Lea_2026-05-10.pdf")
                                       << QStringLiteral("Contrat_Gite_Lea.pdf");
}

void ContratPdfTest::nomsDeFichier()
{
    QFETCH(QString, gite);
    QFETCH(QString, locataire);
    QFETCH(QDate, arrivee);
    QFETCH(QString, fichier);
    QFETCH(QString, propose);
    BancContrat b;
    Settings* g = b.gite(gite);
    // The name takes the date alone from the arrival; the hour does not appear in it.
    const QDateTime debut = arrivee.isValid() ? QDateTime(arrivee, QTime(16, 0)) : QDateTime();
    QCOMPARE(generationcontrat::nomFichierContrat(locataire, g, debut), fichier);
    QCOMPARE(generationcontrat::nomProposeContrat(locataire, g), propose);
}

void ContratPdfTest::proprietaireManquant_data()
{
    QTest::addColumn<bool>("avecGite");
    QTest::addColumn<QString>("proprietaire");
    QTest::addColumn<bool>("ouvreur");
    QTest::newRow("no accommodation") << false << QString() << true;
    QTest::newRow("no owner") << true << QString() << true;
    QTest::newRow("no owner, no opener") << true << QString() << false;
    // Spaces, tabs and line breaks count as no name. The address is filled in whenever there is an
    // accommodation, so the name on its own is enough to stop the generation.
    QTest::newRow("blank owner, address filled") << true << QStringLiteral(" \t\n ") << true;
}

void ContratPdfTest::proprietaireManquant()
{
    QFETCH(bool, avecGite);
    QFETCH(QString, proprietaire);
    QFETCH(bool, ouvreur);
    BancContrat b;
    RecordingAlertPresenter alertes;
    QStringList ouverts;
    // The opener belongs to the whole program, not to the test: it is installed or removed
    // explicitly so that each row starts from a known state.
    if (ouvreur)
        ouverturehebergement::ouvreurProprietaire().installer(
            [&](const QString& giteID, QWidget*) { ouverts.append(giteID); });
    else
        ouverturehebergement::ouvreurProprietaire().retirer();
    // The owner asks for the card.
    alertes.choices = {1};
    // Nothing is expected from these two; they are there to show that no panel opens and no notice
    // is posted.
    RecordingPanelPresenter panneaux;
    RecordingNotificationCentre notifications;
    Settings* g = avecGite ? b.gite(QStringLiteral("Gîte")) : nullptr;
    if (g) {
        g->setOwnerName(proprietaire);
        g->setOwnerAddress(QStringLiteral("1 place du Marché"));
    }
    Reservation* r = b.sejour(g, QDate(2026, 7, 14));
    b.enregistrer();
    int appels = 0;
    // The last argument is called after a contract has been saved, so the counter must stay at 0
    // here.
    generationcontrat::genererContrat(*r, g, nullptr, [&] { ++appels; });
    // Posted, not shown while the caller runs.
    QVERIFY(alertes.alertsShown.isEmpty());
    // Runs the event loop until the posted alert appears.
    QTRY_COMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown[0].title, QStringLiteral("Propriétaire manquant"));
    QCOMPARE(alertes.alertsShown[0].text,
             QStringLiteral("Veuillez renseigner le nom et l'adresse du propriétaire dans la carte « Propriétaire » "
                            "de la page Hébergements avant de générer le contrat."));
    QCOMPARE(alertes.alertsShown[0].style, AlertRequest::Style::Warning);
    QStringList boutons;
    for (const AlertRequest::Button& bouton : alertes.alertsShown[0].buttons)
        boutons.append(bouton.title);
    // The second button needs both an accommodation to open and somebody to open it. Otherwise the
    // alert has a single OK.
    if (avecGite && ouvreur) {
        QCOMPARE(boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Ouvrir la carte Propriétaire")}));
        // Choosing the second button passes on the giteID, so the page opens at the right
        // accommodation.
        QCOMPARE(ouverts, QStringList{g->giteID()});
    } else {
        QCOMPARE(boutons, QStringList{QStringLiteral("OK")});
        QVERIFY(ouverts.isEmpty());
    }
    // The installed function holds a reference to a local list: left in place, it would write to a
    // list that no longer exists.
    ouverturehebergement::ouvreurProprietaire().retirer();
    // Gives any posted work the time to run before the test concludes that nothing happened.
    QTest::qWait(20);
    QCOMPARE(appels, 0);
    // The owner is checked before the freezing. In the other order a refused contract would leave
    // its conditions fixed.
    QVERIFY(r->contractTerms().isNull());
    QVERIFY(panneaux.saveRequests.isEmpty());
    QVERIFY(notifications.poster.posted.isEmpty());
}

void ContratPdfTest::enregistreDansContrats()
{
    BancContrat b;
    RecordingPanelPresenter panneaux;
    RecordingNotificationCentre notifications;
    QTemporaryDir racine;
    // The folder of the data is known through a bookmark. With it in place the contract is saved
    // without asking; panneauEnregistrer() covers the case where there is none.
    UserDefaults::standard().setData(datafolder::kCleSignetStockage, folderbookmark::create(racine.path()).value());
    Settings* g = b.gite(QStringLiteral("Gîte des Lilas"));
    g->setOwnerName(QStringLiteral("Marie Roy"));
    Reservation* r = b.sejour(g, QDate(2025, 7, 14), 7, QStringLiteral("Léa Roux-Lefèvre"));
    b.enregistrer();

    int appels = 0;
    // The call returns before the file is written, so the caller must not expect it until the
    // completion has run.
    generationcontrat::genererContrat(*r, g, nullptr, [&] { ++appels; });
    // Frozen and drawn at once, saved at the next turn.
    QVERIFY(r->contractGeneratedAt().isValid());
    QCOMPARE(appels, 0);
    QTRY_COMPARE(appels, 1);
    // Neither Documents nor Contrats exists under the new folder: saving creates both. The name
    // carries the date of arrival.
    const QString chemin = racine.filePath(QStringLiteral("Documents/Contrats/"
                                                          "Contrat_Gite-des-Lilas_Lea_Roux_Lefevre_2025-07-14.pdf"));
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    // Read whole and closed, because the same QFile is opened again after the second generation.
    const QByteArray premier = fichier.readAll();
    fichier.close();
    QVERIFY(simplifie(lecturepdf::pdftotext(premier)).contains(QStringLiteral("Le Locataire : Léa Roux-Lefèvre")));
    QVERIFY(panneaux.saveRequests.isEmpty());
    // One notice for one contract, and its text names the folder since the user was not asked for
    // a place.
    QCOMPARE(notifications.poster.posted.size(), 1);
    const NotificationRequest avis = notifications.poster.posted[0];
    QCOMPARE(avis.title, QStringLiteral("Contrat généré"));
    QCOMPARE(avis.body, QStringLiteral("Le contrat de Léa Roux-Lefèvre a été enregistré dans le dossier Contrats."));
    QVERIFY(avis.sound);
    QVERIFY(!QUuid(avis.identifier).isNull());
    // The notice is delivered at once, not left waiting for a later time.
    QVERIFY(notifications->pendingRequests().isEmpty());

    // Again: the file replaced, the conditions those of the first time.
    const QString termes = r->contractTerms();
    // A change that would show in the second PDF if the frozen conditions were not used.
    g->setTermsAndConditions(QStringLiteral("• Nouvelle condition"));
    generationcontrat::genererContrat(*r, g, nullptr, [&] { ++appels; });
    QTRY_COMPARE(appels, 2);
    QCOMPARE(r->contractTerms(), termes);
    // Same tenant, accommodation and arrival, therefore the same name: the second contract takes
    // the place of the first and no copy is added.
    QCOMPARE(QDir(racine.filePath(QStringLiteral("Documents/Contrats"))).entryList(QDir::Files).size(), 1);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QString second = simplifie(lecturepdf::pdftotext(fichier.readAll()));
    QVERIFY(second.contains(QStringLiteral("Le Locataire : Léa Roux-Lefèvre")));
    QVERIFY(!second.contains(QStringLiteral("Nouvelle condition")));
    QCOMPARE(notifications.poster.posted.size(), 2);
    // Identifiers differ, because a notice posted again under the same one would replace the first
    // instead of adding to it.
    QVERIFY(notifications.poster.posted[1].identifier != avis.identifier);
}

void ContratPdfTest::dossierContratsInutilisable()
{
    BancContrat b;
    ConsoleCapture console;
    RecordingPanelPresenter panneaux;
    RecordingNotificationCentre notifications;
    QTemporaryDir racine;
    // "Contrats" is a file: the folder cannot be made.
    QVERIFY(QDir(racine.path()).mkpath(QStringLiteral("Documents")));
    // A plain file takes the name that the folder needs, which makes the saving fail on every
    // platform without touching permissions.
    QFile bloque(racine.filePath(QStringLiteral("Documents/Contrats")));
    QVERIFY(bloque.open(QIODevice::WriteOnly));
    bloque.close();
    UserDefaults::standard().setData(datafolder::kCleSignetStockage, folderbookmark::create(racine.path()).value());
    Settings* g = b.gite(QStringLiteral("Gîte"));
    g->setOwnerName(QStringLiteral("Marie Roy"));
    Reservation* r = b.sejour(g, QDate(2025, 7, 14), 3, QStringLiteral("Léa"));
    b.enregistrer();

    int appels = 0;
    generationcontrat::genererContrat(*r, g, nullptr, [&] { ++appels; });
    // The failure is not the end: the contract already drawn is offered through the save panel,
    // and the cause goes to the console.
    QTRY_COMPARE(panneaux.saveRequests.size(), 1);
    QCOMPARE(console.output.size(), 1);
    QVERIFY(console.output[0].startsWith(QStringLiteral("Erreur d'enregistrement du contrat : ")));
    // No path stands for a cancelled panel.
    QVERIFY(panneaux.answerSave(std::nullopt));
    QTest::qWait(20);
    // Cancelled after the failure, the generation ends without completion and without notice, so
    // the caller is not told of a file that does not exist.
    QCOMPARE(appels, 0);
    QVERIFY(notifications.poster.posted.isEmpty());
}

void ContratPdfTest::panneauEnregistrer()
{
    BancContrat b;
    RecordingAlertPresenter alertes;
    RecordingPanelPresenter panneaux;
    RecordingNotificationCentre notifications;
    // No bookmark is stored in this test, so every generation goes through the panel.
    Settings* g = b.gite(QStringLiteral("Gîte des Lilas"));
    g->setOwnerName(QStringLiteral("Marie Roy"));
    Reservation* r = b.sejour(g, QDate(2025, 7, 14), 3, QStringLiteral("Léa Roux"));
    b.enregistrer();
    int appels = 0;

    // No bookmark: the panel, the name without the date; cancelled: nothing.
    generationcontrat::genererContrat(*r, g, nullptr, [&] { ++appels; });
    QTRY_COMPARE(panneaux.saveRequests.size(), 1);
    QCOMPARE(panneaux.saveRequests[0].title, QStringLiteral("Enregistrer le contrat"));
    // The user picks the place, and the proposed name leaves out the date that the automatic one
    // carries.
    QCOMPARE(panneaux.saveRequests[0].proposedName, QStringLiteral("Contrat_Gite-des-Lilas_Lea_Roux.pdf"));
    QCOMPARE(panneaux.saveRequests[0].allowedTypes.size(), 1);
    QCOMPARE(panneaux.saveRequests[0].allowedTypes[0].extensions, QStringList{QStringLiteral("pdf")});
    // Cancelling is a choice, not an error: nothing is written and the completion is not called.
    QVERIFY(panneaux.answerSave(std::nullopt));
    QCOMPARE(appels, 0);

    // A place that cannot be written: the alert, no completion.
    QTemporaryDir ailleurs;
    generationcontrat::genererContrat(*r, g, nullptr, [&] { ++appels; });
    // Counts the panels open now, whereas saveRequests keeps those already answered. Since the
    // cancelled one is closed, 1 means that the new panel is there.
    QTRY_COMPARE(panneaux.openSavePanels(), 1);
    // The folder "absent" does not exist and is not created for a place chosen in the panel, so
    // the writing fails.
    QVERIFY(panneaux.answerSave(ailleurs.filePath(QStringLiteral("absent/contrat.pdf"))));
    // The alert is there as soon as the panel has been answered, with no turn of the event loop in
    // between.
    QCOMPARE(alertes.alertsShown.size(), 1);
    QCOMPARE(alertes.alertsShown[0].title, QStringLiteral("Enregistrement impossible"));
    QVERIFY(!alertes.alertsShown[0].text.isEmpty());
    QCOMPARE(appels, 0);
    // Neither the cancelled nor the failed attempt has posted anything, which is why exactly one
    // notice is expected below.
    QVERIFY(notifications.poster.posted.isEmpty());

    // Written: the notice, then the completion.
    generationcontrat::genererContrat(*r, g, nullptr, [&] {
        // A QCOMPARE that fails inside the lambda leaves the lambda alone. The counter then stays
        // at 0 and the check after the panel fails in its turn.
        QCOMPARE(notifications.poster.posted.size(), 1);
        ++appels;
    });
    QTRY_COMPARE(panneaux.openSavePanels(), 1);
    const QString chemin = ailleurs.filePath(QStringLiteral("mon contrat.pdf"));
    QVERIFY(panneaux.answerSave(chemin));
    // The file is written and the completion called while the panel is being answered, so no
    // waiting is needed.
    QCOMPARE(appels, 1);
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(nombrePages(f.readAll()), 1);
    QCOMPARE(notifications.poster.posted[0].title, QStringLiteral("Contrat généré"));
    // The place was chosen by the user, so the sentence does not mention the Contrats folder.
    QCOMPARE(notifications.poster.posted[0].body, QStringLiteral("Le contrat de Léa Roux a été enregistré."));
}

// Drawing and measuring text needs the fonts of a GUI application, unlike the tests on the
// contents alone.
TAVRONIK_TEST_MAIN_GUI(ContratPdfTest)
#include "tst_contratpdf.moc"

/*
 * Lays out an invoice as a PDF and returns it as bytes or writes it to a path, both ways through
 * dessinerFacture. That function first installs the invoice's tax settings in the shared
 * reglagesParDefaut, computes the figures once, then works down the page. MiseEnPage holds the
 * running height y and breaks pages; its text methods draw and return a height, and the caller
 * advances y. Text is composed before it is drawn because its height decides the page break.
 * Anything drawn without those text methods needs a call to prevoir first, and y must be read
 * after it, since a break moves it back to the top.
 */
#include "invoices/FacturePdf.h"

#include "invoices/ChiffresFacture.h"

#include "platform/pdf/CouleurDocument.h"
#include "platform/pdf/DocumentPdf.h"

#include <QStringList>

#include <algorithm>

namespace facturepdf {
namespace {

using Alignement = StyleTexte::Alignement;

// The text column, its halves and its centre.
constexpr double kGauche = 55;
// These values depend on one another: 55 + 485 = 540, and the centre is 55 + 485 / 2 = 297.5. The
// left half ends at 55 + 252.5 = 307.5, the right one runs from 317.5 to 540, with 10 points
// between them. Change one and the others must follow.
constexpr double kLargeur = 485;
constexpr double kDroite = 540;
constexpr double kCentre = 297.5;
constexpr double kLargeurDemiColonne = 252.5;
constexpr double kColonneDroite = 317.5;
constexpr double kLargeurColonneDroite = 222.5;
// The totals, right-aligned from x 280 to the column's right edge.
constexpr double kGaucheTotaux = 280;
constexpr double kLargeurTotaux = kDroite - kGaucheTotaux;

// The height limit given to composer for the blocks made by composerBloc. It is well under the 740
// points between kHautDePage and the content limit, so a block within it fits on a fresh page.
constexpr double kHauteurMaxBloc = 400;
// Where the title starts, and where the content starts again on a further page.
constexpr double kHautDePage = 44;
constexpr double kRegleBasDePage = 794;
constexpr double kTexteBasDePage = 802;
// The content stops this far above the footer's rule: a block that would
// reach lower goes to the top of the next page.
constexpr double kLimiteContenu = kRegleBasDePage - 10;

const QColor& accent()
{
    static const QColor c = couleurdocument::accent();
    return c;
}

QColor accentAlpha(double alpha)
{
    // A copy: the shared accent keeps its full opacity.
    QColor c = accent();
    c.setAlphaF(float(alpha));
    return c;
}

// A grey from 0 (black) to 1 (white): 0.2 is dark text, 0.97 a barely tinted band.
QColor blanc(double niveau)
{
    return QColor::fromRgbF(float(niveau), float(niveau), float(niveau));
}

const QColor kNoir = Qt::black;

QColor fonce()
{
    return blanc(0.2);
}

QColor gris()
{
    return blanc(0.45);
}

QColor grisPale()
{
    return blanc(0.6);
}

QColor vert()
{
    return QColor::fromRgbF(0.2f, 0.6f, 0.2f);
}

QFont police(double taille, QFont::Weight graisse = QFont::Normal)
{
    return policedocument::police(taille, graisse);
}

// Measures without drawing, so that the caller can ask for room with the block's height and only
// then place it.
BlocTexte composerBloc(const DocumentPdf& page, const QString& texte, const QFont& police, const QColor& couleur,
                       Alignement alignement, double largeur)
{
    StyleTexte style;
    style.police = police;
    style.couleur = couleur;
    style.alignement = alignement;
    return page.composer(texte, style, largeur, kHauteurMaxBloc);
}

void dessinerBloc(DocumentPdf& page, const BlocTexte& bloc, Alignement alignement, double x, double y)
{
    // For centred text x is the middle: a block 100 wide at 297.5 starts at 247.5. For the other
    // alignments x is the left edge, and right alignment comes from the composition within its
    // width.
    page.dessiner(bloc, QPointF(alignement == Alignement::Centre ? x - bloc.largeur() / 2 : x, y));
}

// The running position down the pages. A block that would reach into the
// footer starts the next page instead (the footer is drawn on every page);
// a block already at the top of a page stays there whatever its height.
class MiseEnPage
{
public:
    MiseEnPage(DocumentPdf& page, QString piedDePage) : m_page(page), m_piedDePage(std::move(piedDePage)) {}

    // The top of the next block. dessinerFacture moves it through a reference; in this class only
    // prevoir changes it, to go back to the top of a page.
    double y = kHautDePage;

    // Room for hauteur points below y, on this page or the next.
    void prevoir(double hauteur)
    {
        // With y at 700, a block of 84 ends at 784 and stays, while one of 85 moves to the next
        // page. The second test avoids leaving an empty page behind for a block too tall for any
        // page.
        if (y + hauteur > kLimiteContenu && y > kHautDePage) {
            // Before nouvellePage, since what is drawn afterwards lands on the new page.
            dessinerPiedDePage();
            m_page.nouvellePage();
            y = kHautDePage;
        }
    }

    // A text block at y, on the next page when it does not fit; returns its height.
    double texte(const QString& texte, const QFont& police, const QColor& couleur, Alignement alignement, double x,
                 double largeur)
    {
        // Composed first for its height; y is read only after prevoir, which may have reset it.
        const BlocTexte bloc = composerBloc(m_page, texte, police, couleur, alignement, largeur);
        prevoir(bloc.hauteur());
        dessinerBloc(m_page, bloc, alignement, x, y);
        return bloc.hauteur();
    }

    double texteColonne(const QString& t, const QFont& police, const QColor& couleur)
    {
        return texte(t, police, couleur, Alignement::Gauche, kGauche, kLargeur);
    }

    double texteCentre(const QString& t, const QFont& police, const QColor& couleur)
    {
        return texte(t, police, couleur, Alignement::Centre, kCentre, kLargeur);
    }

    double texteTotaux(const QString& t, const QFont& police)
    {
        return texte(t, police, gris(), Alignement::Droite, kGaucheTotaux, kLargeurTotaux);
    }

    // Neither checks for room nor moves y: callers reserve the height with prevoir beforehand.
    void regle(double yRegle, const QColor& couleur, double epaisseur)
    {
        m_page.tracerLigne(QPointF(kGauche, yRegle), QPointF(kDroite, yRegle), couleur, epaisseur);
    }

    void dessinerPiedDePage()
    {
        regle(kRegleBasDePage, accentAlpha(0.4), 0.8);
        // Drawn at a fixed height by dessinerTexte. Going through texte would call prevoir, which
        // near the bottom of a page calls this method again with y unchanged, without end.
        dessinerTexte(m_page, m_piedDePage, police(8), gris(), Alignement::Centre, kCentre, kTexteBasDePage, kLargeur);
    }

    DocumentPdf& page() { return m_page; }

private:
    // Held by reference: the document must outlive this object.
    DocumentPdf& m_page;
    QString m_piedDePage;
};

// A figure of the detail table, on one line: the document font is wider
// than the column allows for some amounts ("1 000,00 $CA" in semibold), which
// then reach left of their column rather than break under it.
void celluleSurUneLigne(DocumentPdf& page, const QString& texte, const QFont& police, const QColor& couleur,
                        Alignement alignement, double x, double y, double largeur)
{
    StyleTexte style;
    style.police = police;
    style.couleur = couleur;
    // Without a width limit the text cannot wrap; the alignment is then worked out here from the
    // measured width.
    const BlocTexte bloc = page.composer(texte, style, BlocTexte::kSansLimite);
    // On the right, a cell at 485 of width 55 ends at 540, so a figure 60 wide starts at 480. When
    // centred, x is the middle and largeur plays no part.
    double gauche = x;
    if (alignement == Alignement::Centre)
        gauche = x - bloc.largeur() / 2;
    else if (alignement == Alignement::Droite)
        gauche = x + largeur - bloc.largeur();
    page.dessiner(bloc, QPointF(gauche, y));
}

// A row of the detail table: its band, then its four cells at y + decalage.
void ligneTableau(MiseEnPage& mise, double hauteurBande, const QColor& fond, double decalage, const QString& libelle,
                  const QString& nuits, const QString& prixNuit, const QString& montant)
{
    // The band and its cells stay on one page. y is left at the top of the band: callers add its
    // height and a 4-point gap, 26 + 4 = 30 for the stay and 24 + 4 = 28 for a supplement.
    mise.prevoir(hauteurBande);
    DocumentPdf& page = mise.page();
    const double y = mise.y;
    page.remplirRectangle(QRectF(kGauche, y, kLargeur, hauteurBande), fond);
    const double yTexte = y + decalage;
    dessinerTexte(page, libelle, police(9), kNoir, Alignement::Gauche, 61, yTexte, 250);
    celluleSurUneLigne(page, nuits, police(9), gris(), Alignement::Centre, 360, yTexte, 50);
    celluleSurUneLigne(page, prixNuit, police(9), gris(), Alignement::Centre, 420, yTexte, 70);
    celluleSurUneLigne(page, montant, police(9, QFont::DemiBold), kNoir, Alignement::Droite, 485, yTexte, 55);
}

// Nights and price per night do not apply to a supplement, hence the dashes in these two columns.
void ligneSupplement(MiseEnPage& mise, const QString& libelle, double montant)
{
    ligneTableau(mise, 24, blanc(0.99), 6, libelle, QStringLiteral("-"), QStringLiteral("-"),
                 factureservice::texteMontant(montant));
    mise.y += 28;
}

void dessinerFacture(DocumentPdf& page, const FactureSaisonniere& f, const factureservice::InfosBailleur& infos)
{
    // Must come before the figures and the amounts: reglages refers to this shared object, and
    // texteMontant is given an amount without any settings. The invoice's settings stay in place
    // after the drawing.
    factureservice::reglagesParDefaut() = factureservice::reglagesFiscauxFacture(f, infos);
    const RéglagesFiscaux& reglages = factureservice::reglagesParDefaut();
    const ChiffresFacture c = ChiffresFacture::calculer(f, reglages);
    const QString separateurPied = QStringLiteral("  ·  ");
    MiseEnPage mise(page, QStringLiteral("Facture N° ") + f.numero + separateurPied + infos.nomBien + separateurPied +
                              infos.nom);
    // An alias, not a copy: the page breaks made inside mise are seen here at once.
    double& y = mise.y;

    // The header: the owner, the accommodation.
    y = kHautDePage;
    // The call may start a new page and reset y. In a compound assignment the right side is
    // evaluated first, so the height is added to the new y; written as y = y + …, the old value
    // could be read before the break.
    y += mise.texteCentre(infos.nom, police(15, QFont::DemiBold), accent()) + 5;
    if (!infos.adresseProprietaire.isEmpty())
        y += mise.texteCentre(infos.adresseProprietaire, police(9.5), gris()) + 3;
    if (!infos.siret.isEmpty())
        y += mise.texteCentre(reglages.pays.libelleIdentifiantEntreprise() + QStringLiteral(" : ") + infos.siret,
                              police(8), gris()) +
             2;
    // Reserves the rule's height before it is drawn: after a break, y is 44 and the rule falls at
    // 56.
    mise.prevoir(12);
    mise.regle(y + 12, accentAlpha(0.4), 0.8);
    y += 24;
    y += mise.texteCentre(QStringLiteral("Hébergement : ") + infos.nomBien, police(11, QFont::Medium), fonce()) + 90;

    // Two columns side by side: the invoice on the left, the guest on the right.
    const BlocTexte numero = composerBloc(page, QStringLiteral("FACTURE N° ") + f.numero, police(10, QFont::Bold),
                                          fonce(), Alignement::Gauche, kLargeurDemiColonne);
    const BlocTexte emission =
        composerBloc(page, QStringLiteral("Émise le ") + factureservice::formaterDateLongue(f.dateEmission), police(9),
                     gris(), Alignement::Gauche, kLargeurDemiColonne);
    const BlocTexte client = composerBloc(page, QStringLiteral("CLIENT"), police(8, QFont::Bold), kNoir,
                                          Alignement::Gauche, kLargeurColonneDroite);
    const BlocTexte voyageur =
        composerBloc(page, f.nomVoyageur, police(10, QFont::Bold), gris(), Alignement::Gauche, kLargeurColonneDroite);
    const BlocTexte adresse =
        composerBloc(page, f.adresse, police(9), gris(), Alignement::Gauche, kLargeurColonneDroite);
    // Both heights repeat the gaps used in the drawing below; a gap changed in one place must
    // change in the other, or the room reserved is wrong.
    const double hauteurGauche = numero.hauteur() + 4 + emission.hauteur();
    const double hauteurDroite =
        client.hauteur() + 4 + voyageur.hauteur() + 2 + (f.adresse.isEmpty() ? 0 : adresse.hauteur() + 2);
    // One reservation for the taller column keeps the two side by side on the same page; haut is
    // read only after it.
    mise.prevoir(std::max(hauteurGauche, hauteurDroite));
    const double haut = y;
    double yGauche = haut;
    dessinerBloc(page, numero, Alignement::Gauche, kGauche, yGauche);
    yGauche += numero.hauteur() + 4;
    dessinerBloc(page, emission, Alignement::Gauche, kGauche, yGauche);
    yGauche += emission.hauteur();
    double yDroite = haut;
    dessinerBloc(page, client, Alignement::Gauche, kColonneDroite, yDroite);
    yDroite += client.hauteur() + 4;
    dessinerBloc(page, voyageur, Alignement::Gauche, kColonneDroite, yDroite);
    yDroite += voyageur.hauteur() + 2;
    if (!f.adresse.isEmpty()) {
        dessinerBloc(page, adresse, Alignement::Gauche, kColonneDroite, yDroite);
        yDroite += adresse.hauteur() + 2;
    }
    // The content goes on below the longer column, whichever it is.
    y = std::max(yGauche, yDroite);
    mise.prevoir(18);
    mise.regle(y + 18, accentAlpha(0.4), 0.8);
    y += 18 + 14;

    // The accommodation.
    y += mise.texteColonne(QStringLiteral("BIEN LOUÉ"), police(9, QFont::Bold), accent()) + 6;
    QString bien = infos.nomBien;
    // A capacity below 1 counts as not given and leaves the name alone.
    if (infos.capaciteBien >= 1)
        bien += QStringLiteral(" — capacité ") + QString::number(infos.capaciteBien) + QStringLiteral(" personnes");
    y += mise.texteColonne(bien, police(10), kNoir) + 3;
    if (!infos.adresseBien.isEmpty())
        y += mise.texteColonne(infos.adresseBien, police(9), gris()) + 3;
    QStringList mentions;
    if (!infos.numeroEnregistrement.isEmpty())
        mentions << QStringLiteral("N° d'enregistrement : ") + infos.numeroEnregistrement;
    if (!infos.classement.isEmpty())
        mentions << QStringLiteral("Classement : ") + infos.classement;
    // Joined so that the separator appears only when both mentions are there, and an invoice with
    // neither leaves no blank line.
    if (!mentions.isEmpty())
        y += mise.texteColonne(mentions.join(QStringLiteral("   ·   ")), police(9), gris()) + 3;
    y += 13;

    // The detail table; its title stays with its header and first row.
    const BlocTexte detail =
        composerBloc(page, QStringLiteral("DÉTAIL"), police(9, QFont::Bold), accent(), Alignement::Gauche, kLargeur);
    // Title, its gap of 8, the header of 24 and the first row of 26: with all this reserved, the
    // row's own prevoir finds its room and does not part it from the header.
    mise.prevoir(detail.hauteur() + 8 + 24 + 26);
    dessinerBloc(page, detail, Alignement::Gauche, kGauche, y);
    y += detail.hauteur() + 8;
    page.remplirRectangle(QRectF(kGauche, y, kLargeur, 24), accentAlpha(0.08));
    const QFont entete = police(9, QFont::Bold);
    // The header's cells are given by their left edge, centred within their width.
    dessinerTexte(page, QStringLiteral("Description"), entete, accent(), Alignement::Gauche, 61, y + 7, 220);
    // A centred text is placed by its middle: 335 + 25 = 360 and 385 + 35 = 420, the same
    // positions as the cells of ligneTableau, which must move with these.
    dessinerTexte(page, QStringLiteral("Nuits"), entete, accent(), Alignement::Centre, 335 + 50 / 2.0, y + 7, 50);
    dessinerTexte(page, QStringLiteral("Prix/nuit"), entete, accent(), Alignement::Centre, 385 + 70 / 2.0, y + 7, 70);
    dessinerTexte(page, QStringLiteral("Montant"), entete, accent(), Alignement::Droite, 485, y + 7, 55);
    y += 24;
    ligneTableau(mise, 26, blanc(0.97), 7, QStringLiteral("Location ") + f.periodeCourte(), QString::number(c.nuits),
                 factureservice::texteMontant(c.prixParNuit), factureservice::texteMontant(c.montantLocation));
    y += 30;
    if (c.menage > 0)
        ligneSupplement(mise, QStringLiteral("Forfait ménage"), c.menage);
    // Options are listed whatever their price, zero included, unlike the cleaning fee and the
    // tourist tax, which need an amount above 0.
    for (const OptionFacture& option : f.options)
        ligneSupplement(mise, QStringLiteral("Option : ") + option.nom, option.prix);
    if (f.taxeSejour > 0)
        ligneSupplement(mise, c.libelleTaxeSejour, f.taxeSejour);
    mise.prevoir(6);
    mise.regle(y + 6, blanc(0.88), 0.5);
    y += 12;

    // The totals.
    if (c.assujetti) {
        y += mise.texteTotaux(c.libelleSousTotal + QStringLiteral(" : ") + factureservice::texteMontant(c.montantHT),
                              police(9)) +
             4;
        for (const RéglagesFiscaux::LigneTaxe& ligne : c.lignesTaxes)
            y += mise.texteTotaux(ligne.libellé + QStringLiteral(" : ") + factureservice::texteMontant(ligne.montant),
                                  police(9)) +
                 4;
        if (!c.numeroTVA.isEmpty())
            y +=
                mise.texteTotaux(reglages.pays.libelleNumeroTVA() + QStringLiteral(" : ") + c.numeroTVA, police(8)) + 4;
        if (!c.numeroTVQ.isEmpty())
            y += mise.texteTotaux(QStringLiteral("N° TVQ : ") + c.numeroTVQ, police(8)) + 4;
        // The last line has already left 4 points: with these 10 the gap before the total is 14,
        // the same as after the mention in the other branch.
        y += 10;
    } else {
        y += mise.texteColonne(c.mentionNonAssujetti, police(8), grisPale()) + 14;
    }
    // The rule above the total stays with it.
    const BlocTexte total =
        composerBloc(page, c.libelleTotal + QStringLiteral(" : ") + factureservice::texteMontant(c.total),
                     police(13, QFont::Bold), accent(), Alignement::Gauche, kLargeur);
    // The 12 points between the rule and the total are reserved with the text, so a break cannot
    // fall between them.
    mise.prevoir(12 + total.hauteur());
    mise.regle(y, accent(), 1.2);
    y += 12;
    dessinerBloc(page, total, Alignement::Gauche, kGauche, y);
    y += total.hauteur() + 6;

    // The payments.
    if (c.depotGarantie) {
        QString depot = QStringLiteral("Dépôt de garantie : ") + factureservice::texteMontant(*c.depotGarantie);
        if (!c.modeDepot.isEmpty())
            depot += QStringLiteral(" (") + c.modeDepot + QLatin1Char(')');
        depot += QStringLiteral(" — non inclus dans le total");
        y += mise.texteColonne(depot, police(9), gris()) + 6;
    }
    // Either amount is enough to show both lines. montantSolde serves only for this test; the
    // balance printed is worked out below.
    if (f.montantAcompte > 0 || f.montantSolde > 0) {
        QString acompte = QStringLiteral("Acompte réglé : ") + factureservice::texteMontant(f.montantAcompte);
        if (f.dateAcompte)
            acompte += QStringLiteral(" le ") + factureservice::formaterDateLongue(*f.dateAcompte);
        y += mise.texteColonne(acompte, police(9), gris()) + 3;
        // For an amount of 500 and a deposit of 150, 350 remains; a deposit of 600 gives 0 and not
        // a negative balance. estPayee then decides whether it reads as paid or as still due.
        const double reste = std::max(0.0, f.montant - f.montantAcompte);
        QString solde;
        if (f.estPayee) {
            solde = QStringLiteral("Solde réglé : ") + factureservice::texteMontant(reste);
            if (f.dateSolde)
                solde += QStringLiteral(" le ") + factureservice::formaterDateLongue(*f.dateSolde);
        } else {
            solde = QStringLiteral("Reste à régler : ") + factureservice::texteMontant(reste);
        }
        y += mise.texteColonne(solde, police(9), gris()) + 8;
    }
    // The height is kept aside and y stays at the top of this line, since only the notes, when
    // there are some, are placed below it.
    const double hauteurReglement =
        f.estPayee ? mise.texteColonne(QStringLiteral("✓ Soldé et réglé par ") + f.modePaiement, police(10), vert())
                   : mise.texteColonne(QStringLiteral("Mode de règlement : ") + c.modePaiement, police(10), gris());

    // The notes, under their own rule.
    if (!f.notes.isEmpty()) {
        y += hauteurReglement;
        const BlocTexte notes =
            composerBloc(page, QStringLiteral("Notes : ") + f.notes, police(9), gris(), Alignement::Gauche, kLargeur);
        // 16 points down to the rule, 10 more to the text, then the text itself: the notes start
        // at y + 26, on the same page as their rule.
        mise.prevoir(16 + 10 + notes.hauteur());
        mise.regle(y + 16, blanc(0.85), 0.5);
        dessinerBloc(page, notes, Alignement::Gauche, kGauche, y + 26);
    }

    // prevoir draws the footer only on a page it leaves, so the last page, or the single one, gets
    // its own here.
    mise.dessinerPiedDePage();
}

} // namespace

// Draws at the given y with no page break: the caller sees to the room. Returns the height drawn,
// or 0 on an invalid document.
double dessinerTexte(DocumentPdf& page, const QString& texte, const QFont& police, const QColor& couleur,
                     StyleTexte::Alignement alignement, double x, double y, double largeur)
{
    if (!page.estValide())
        return 0;
    const BlocTexte bloc = composerBloc(page, texte, police, couleur, alignement, largeur);
    dessinerBloc(page, bloc, alignement, x, y);
    return bloc.hauteur();
}

std::optional<QByteArray> genererPDFFacture(const FactureSaisonniere& facture,
                                            const factureservice::InfosBailleur& infos)
{
    DocumentPdf page;
    // Nothing is drawn on a document that could not be started, and the shared settings are then
    // left untouched.
    if (!page.estValide())
        return std::nullopt;
    dessinerFacture(page, facture, infos);
    return page.terminer();
}

bool ecrirePDFFacture(const FactureSaisonniere& facture, const factureservice::InfosBailleur& infos,
                      const QString& chemin, QString* erreur)
{
    DocumentPdf page;
    // Only the drawing is skipped for an invalid document: terminerDans is called either way, and
    // its result and erreur are what the caller receives.
    if (page.estValide())
        dessinerFacture(page, facture, infos);
    return page.terminerDans(chemin, erreur);
}

} // namespace facturepdf

/*
 * Builds an invoice as one self-contained HTML page, style sheet included, then returns it as text
 * or writes it to a file. The fiscal settings of the invoice are fixed first, the figures are
 * calculated from them, and the page is put together from top to bottom as indented lines. Text
 * typed by the owner is escaped at the point where it is inserted, because the row and cell
 * helpers add their content as it is. The file functions draw the page through the same text
 * function, so each output has the same content.
 */
#include "invoices/FactureHtml.h"

#include "invoices/ChiffresFacture.h"
#include "invoices/FactureNomFichier.h"
#include "platform/AtomicFile.h"
#include "platform/PrivateFolders.h"
#include "rules/NomFichier.h"

#include <QStringList>

namespace facturehtml {
namespace {

// The class names here are repeated by hand in the markup below, so renaming one means changing
// both. The totals float to the right; "clear: both" on the legal block is what puts it under them
// instead of beside them.
const char* const kFeuilleDeStyle[] = {
    "body { font-family: Helvetica, Arial, sans-serif; margin: 40px; color: #333; }",
    "h1 { color: #EB8D65; text-align: center; font-size: 24px; margin-bottom: 8px; }",
    "hr.top-line { border: none; border-top: 1px solid rgba(235, 141, 101, 0.4); margin: 0 auto 15px auto; width: "
    "100%; }",
    ".subtitle { text-align: center; color: #666; font-size: 11px; margin-bottom: 30px; }",
    ".header-table { width: 100%; margin-bottom: 30px; border-collapse: collapse; }",
    ".header-table td { width: 50%; vertical-align: top; }",
    ".invoice-num { color: #1A70C4; font-weight: bold; font-size: 14px; }",
    ".section-title { color: #EB8D65; font-weight: bold; font-size: 11px; border-bottom: 1px solid #EB8D65; "
    "padding-bottom: 3px; margin-top: 20px; }",
    "table.details { width: 100%; border-collapse: collapse; margin-top: 10px; }",
    "table.details th { background-color: #F4F7FC; color: #EB8D65; text-align: left; padding: 8px; font-size: 11px; }",
    "table.details td { padding: 8px; font-size: 11px; border-bottom: 1px solid #eee; }",
    ".text-right { text-align: right; }",
    ".totals { margin-top: 20px; float: right; text-align: right; font-size: 12px; }",
    ".total-final { color: #EB8D65; font-weight: bold; font-size: 16px; margin-top: 5px; }",
    ".legal { font-size: 10px; color: #777; margin-top: 40px; clear: both; }",
};

// The document's lines, indented by four spaces per level.
class Lignes
{
public:
    void operator()(int niveau, const QString& ligne) { m_lignes << QString(niveau * 4, QLatin1Char(' ')) + ligne; }
    // Joining puts breaks between the lines only, so the last one is added here and the text ends
    // with a line break.
    QString texte() const { return m_lignes.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

private:
    QStringList m_lignes;
};

// contenu is inserted without escaping, since some callers pass markup such as the result of gras.
// Typed text has to go through echapperHTML first.
QString cellule(const QString& contenu, bool aDroite = true)
{
    return (aDroite ? QStringLiteral("<td class=\"text-right\">") : QStringLiteral("<td>")) + contenu +
           QStringLiteral("</td>");
}

QString gras(const QString& texte)
{
    return QStringLiteral("<strong>") + texte + QStringLiteral("</strong>");
}

// The four cells follow the order of the four table headings; a column added to one must be added
// to the other. The row sits at level 2 and its cells at level 3, that is 8 and 12 spaces.
void ligneTableau(Lignes& l, const QString& description, const QString& nuits, const QString& prixNuit,
                  const QString& montant)
{
    l(2, QStringLiteral("<tr>"));
    l(3, cellule(description, false));
    l(3, cellule(nuits));
    l(3, cellule(prixNuit));
    l(3, cellule(montant));
    l(2, QStringLiteral("</tr>"));
}

// Opens a span that it does not close: whoever uses it must end the text with </span>. The leading
// <br> puts each payment on a line of its own.
const QString kStylePaiement = QStringLiteral("<br><span style='font-size:11px; color:#666;'>");

} // namespace

QString echapperHTML(const QString& texte)
{
    QString t = texte;
    // The ampersand must come first. Replaced last, it would also change the entities just
    // written: "<" would become "&lt;", then "&amp;lt;", and the reader would see "&lt;" instead
    // of the sign.
    t.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    t.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    t.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    t.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return t;
}

// Reads the deposit from the invoice itself, with the same conditions as
// ChiffresFacture::calculer: above 0, and the mode trimmed. The two must change together, or the
// HTML could show a deposit that those figures leave out. An empty result means no line, which the
// caller relies on when it tests whether there is anything to print.
QString ligneDepotGarantieHTML(const FactureSaisonniere& facture)
{
    if (!facture.depotGarantie || *facture.depotGarantie <= 0)
        return QString();
    const QString mode = facture.modeDepot.value_or(QString()).trimmed();
    QString ligne =
        kStylePaiement + QStringLiteral("Dépôt de garantie : ") + factureservice::texteMontant(*facture.depotGarantie);
    if (!mode.isEmpty())
        ligne += QStringLiteral(" (") + echapperHTML(mode) + QLatin1Char(')');
    return ligne + QStringLiteral(" — non inclus dans le total</span>");
}

QString texteHTMLFacture(const FactureSaisonniere& f, const factureservice::InfosBailleur& infos)
{
    // This assignment replaces the settings shared through reglagesParDefaut, and they stay
    // replaced after the call. It has to come before the figures and the texts below. reglages
    // refers to that same object and is not a copy, so nothing may reassign it while the page is
    // being built, or the labels at the end could belong to other settings than the figures.
    factureservice::reglagesParDefaut() = factureservice::reglagesFiscauxFacture(f, infos);
    const RéglagesFiscaux& reglages = factureservice::reglagesParDefaut();
    const ChiffresFacture c = ChiffresFacture::calculer(f, reglages);
    const auto e = echapperHTML;

    Lignes l;
    l(0, QStringLiteral("<!DOCTYPE html>"));
    l(0, QStringLiteral("<html>"));
    l(0, QStringLiteral("<head>"));
    l(1, QStringLiteral("<meta charset=\"utf-8\">"));
    l(1, QStringLiteral("<style>"));
    for (const char* regle : kFeuilleDeStyle)
        l(2, QString::fromUtf8(regle));
    l(1, QStringLiteral("</style>"));
    l(0, QStringLiteral("</head>"));
    l(0, QStringLiteral("<body>"));

    l(1, QStringLiteral("<h1>") + e(infos.nomBien) + QStringLiteral("</h1>"));
    l(1, QStringLiteral("<hr class=\"top-line\">"));
    QString sousTitre = e(infos.nom) + QStringLiteral(" — ") + e(infos.adresseProprietaire) + QStringLiteral("<br>");
    if (!infos.siret.isEmpty())
        sousTitre += reglages.pays.libelleIdentifiantEntreprise() + QStringLiteral(" : ") + e(infos.siret);
    l(1, QStringLiteral("<div class=\"subtitle\">") + sousTitre + QStringLiteral("</div>"));

    l(1, QStringLiteral("<table class=\"header-table\">"));
    l(2, QStringLiteral("<tr>"));
    l(3, QStringLiteral("<td>"));
    l(4, QStringLiteral("<span class=\"invoice-num\">FACTURE N° ") + e(f.numero) + QStringLiteral("</span><br>"));
    l(4, QStringLiteral("<span style=\"color: #666; font-size: 11px;\">Émise le ") +
             factureservice::formaterDateLongue(f.dateEmission) + QStringLiteral("</span>"));
    l(3, QStringLiteral("</td>"));
    l(3, QStringLiteral("<td>"));
    l(4, QStringLiteral("<strong>CLIENT :</strong><br>"));
    l(4, e(f.nomVoyageur) + QStringLiteral("<br>"));
    l(4, QStringLiteral("<span style=\"color: #666;\">") + e(f.adresse) + QStringLiteral("</span>"));
    l(3, QStringLiteral("</td>"));
    l(2, QStringLiteral("</tr>"));
    l(1, QStringLiteral("</table>"));

    l(1, QStringLiteral("<div class=\"section-title\">BIEN LOUÉ</div>"));
    QString bien = e(infos.nomBien) + QLatin1Char(' ');
    // A capacity below 1 counts as not given, and the name then stands alone.
    if (infos.capaciteBien >= 1)
        bien += QStringLiteral("— capacité ") + QString::number(infos.capaciteBien) + QStringLiteral(" personnes");
    if (!infos.numeroEnregistrement.isEmpty())
        bien += QStringLiteral("<br><span style=\"color:#666;\">N° d'enregistrement : ") +
                e(infos.numeroEnregistrement) + QStringLiteral("</span>");
    if (!infos.classement.isEmpty())
        bien += QStringLiteral("<br><span style=\"color:#666;\">Classement : ") + e(infos.classement) +
                QStringLiteral("</span>");
    l(1, QStringLiteral("<p>") + bien + QStringLiteral("</p>"));

    l(1, QStringLiteral("<div class=\"section-title\">DÉTAIL DU SÉJOUR</div>"));
    l(1, QStringLiteral("<table class=\"details\">"));
    l(2, QStringLiteral("<tr>"));
    l(3, QStringLiteral("<th>Description</th>"));
    l(3, QStringLiteral("<th class=\"text-right\">Nuits</th>"));
    l(3, QStringLiteral("<th class=\"text-right\">Prix/nuit</th>"));
    l(3, QStringLiteral("<th class=\"text-right\">Montant</th>"));
    l(2, QStringLiteral("</tr>"));
    // Printed for every invoice, even at 0. The nights appear as counted while the price uses the
    // divisor: for 0 nights and a letting of 400, the row shows 0 nights at 400.
    ligneTableau(l, QStringLiteral("Location ") + f.periodeCourte(), QString::number(c.nuits),
                 factureservice::texteMontant(c.prixParNuit), gras(factureservice::texteMontant(c.montantLocation)));
    // The dash fills the columns that make no sense for a flat amount. With a tourist tax of 0 or
    // more and a letting amount that was not raised to 0, the rows add up to
    // montantAvantTaxesQuebec, before rounding. Options are listed whatever their price, because
    // calculer counted them all; cleaning and tourist tax appear only above 0.
    const QString tiret = QStringLiteral("-");
    if (c.menage > 0)
        ligneTableau(l, QStringLiteral("Forfait ménage"), tiret, tiret, factureservice::texteMontant(c.menage));
    for (const OptionFacture& option : f.options)
        ligneTableau(l, QStringLiteral("Option : ") + e(option.nom), tiret, tiret,
                     gras(factureservice::texteMontant(option.prix)));
    if (f.taxeSejour > 0)
        ligneTableau(l, c.libelleTaxeSejour, tiret, tiret, gras(factureservice::texteMontant(f.taxeSejour)));
    l(1, QStringLiteral("</table>"));

    l(1, QStringLiteral("<div class=\"totals\">"));
    // An owner who is not liable gets the final total alone; the reason is given in the legal
    // block further down.
    if (c.assujetti) {
        l(2, c.libelleSousTotal + QStringLiteral(" : ") + factureservice::texteMontant(c.montantHT) +
                 QStringLiteral("<br>"));
        for (const RéglagesFiscaux::LigneTaxe& ligne : c.lignesTaxes)
            l(2, ligne.libellé + QStringLiteral(" : ") + factureservice::texteMontant(ligne.montant) +
                     QStringLiteral("<br>"));
    }
    // The invoice's own amount, not a sum of the rows or of the tax lines, so rounding in those
    // cannot shift it.
    l(2, QStringLiteral("<div class=\"total-final\">") + c.libelleTotal + QStringLiteral(" :  ") +
             factureservice::texteMontant(c.total) + QStringLiteral("</div>"));
    // Gathered first so that no blank line is written when there is nothing to show. A down
    // payment of 150 and a balance of 350 give two spans on one source line, each starting with
    // its own <br>. Neither is subtracted from the total above.
    QString paiements;
    if (f.montantAcompte > 0)
        paiements += kStylePaiement + QStringLiteral("Acompte réglé : ") +
                     factureservice::texteMontant(f.montantAcompte) + QStringLiteral("</span>");
    if (f.montantSolde > 0)
        paiements += kStylePaiement + QStringLiteral("Solde réglé : ") + factureservice::texteMontant(f.montantSolde) +
                     QStringLiteral("</span>");
    paiements += ligneDepotGarantieHTML(f);
    if (!paiements.isEmpty())
        l(2, paiements);
    l(1, QStringLiteral("</div>"));

    QString legal;
    if (c.assujetti) {
        // Each number has its own test: either can be absent, and its label must then not be
        // printed alone.
        if (!c.numeroTVA.isEmpty())
            legal += reglages.pays.libelleNumeroTVA() + QStringLiteral(" : ") + e(c.numeroTVA) + QStringLiteral("<br>");
        if (!c.numeroTVQ.isEmpty())
            legal += QStringLiteral("N° TVQ : ") + e(c.numeroTVQ) + QStringLiteral("<br>");
    } else {
        legal += e(c.mentionNonAssujetti) + QStringLiteral("<br>");
    }
    // modePaiement is never empty here, since calculer puts "À définir" in its place, so the legal
    // block always has at least this line.
    legal += QStringLiteral("Mode de règlement : ") + e(c.modePaiement);
    if (!f.notes.isEmpty())
        legal += QStringLiteral("<br>Notes : ") + e(f.notes);
    l(1, QStringLiteral("<div class=\"legal\">"));
    l(2, legal);
    l(1, QStringLiteral("</div>"));
    l(0, QStringLiteral("</body>"));
    l(0, QStringLiteral("</html>"));
    return l.texte();
}

bool ecrireHTMLFacture(const FactureSaisonniere& facture, const factureservice::InfosBailleur& infos,
                       const QString& chemin, QString* erreur)
{
    // The page is complete in memory before the write begins; toUtf8 matches the charset declared
    // in its head.
    return writeFileAtomically(chemin, texteHTMLFacture(facture, infos).toUtf8(), erreur);
}

std::optional<QString> genererHTMLFacture(const FactureSaisonniere& facture, const factureservice::InfosBailleur& infos)
{
    // Tested before the page is drawn: without a private folder there is nowhere to write, and the
    // shared settings are left alone.
    const QString dossier = privatefolders::lastingFolder();
    if (dossier.isEmpty())
        return std::nullopt;
    // No separate folder is made for each call, so producing the same invoice again aims at the
    // same path and replaces the earlier page. The "Facture_" argument is given here and not by
    // the export in ActionsFacture.cpp.
    const std::optional<QString> chemin = nomfichier::cheminDansDossier(
        dossier, facturenomfichier::nomFichierFacture(infos.nomBien, facture.numero, QStringLiteral(".html"),
                                                      QStringLiteral("Facture_")));
    // The reason for a failed write is not collected; the caller only learns that there is no
    // file.
    if (!chemin || !ecrireHTMLFacture(facture, infos, *chemin))
        return std::nullopt;
    return chemin;
}

} // namespace facturehtml

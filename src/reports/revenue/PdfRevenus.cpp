#include "reports/revenue/PdfRevenus.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Panels.h"
#include "platform/pdf/CouleurDocument.h"
#include "platform/pdf/DocumentPdf.h"
#include "reports/ExportTaxeSejour.h"
#include "reports/revenue/ExportRevenusCSV.h"
#include "reports/revenue/FiguresRevenus.h"
#include "reports/revenue/LignesRevenus.h"
#include "rules/Graphemes.h"
#include "rules/Textes.h"

#include <memory>

namespace pdfrevenus {
namespace {

// Every position below is in points from the bottom-left corner of the page,
// y growing upwards, and names the text line of a row: its background starts
// a little under it.
constexpr double kMarge = 40; // left margin, first line from the top, bottom limit
constexpr double kEcartPremiereSection = 40;
constexpr double kEcartEntetes = 30;
constexpr double kPasRangee = 22;
// A section title keeps this much room under it on its page, a header row
// and an ordinary row this much under their line.
constexpr double kPlaceSection = 60;
constexpr double kPlaceEntetes = 40;
constexpr double kPlaceRangee = 24;
constexpr double kHauteurFond = 18;
constexpr double kFondSousEntetes = 4;
constexpr double kFondSousRangee = 2;
constexpr double kContour = 0.4;
constexpr double kRetraitGauche = 4;
constexpr double kRetraitDroite = 6;
// A cell's text stops this short of its column's width.
constexpr double kJeuCellule = 10;

const QString kTiret = QStringLiteral("—");
const QString kPoints = QStringLiteral("…");

QFont gras(double taille)
{
    return policedocument::police(taille, QFont::Bold);
}

enum class Rangee
{
    Entetes,
    Ordinaire,
    Total
};

// A cell prints on one line: a name typed with a line break would otherwise
// climb into the row above.
QString surUneLigne(QString texte)
{
    for (const QChar saut : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        texte.replace(saut, QLatin1Char(' '));
    return texte;
}

// The running line down the pages. Nothing is repeated on a new page:
// neither the title nor the column headers.
class Dessin
{
public:
    explicit Dessin(DocumentPdf& document) : y(haut(document)), m_document(document) {}

    double y;

    void texte(const QString& texte, const QFont& police, const QColor& couleur, double x)
    {
        m_document.dessiner(bloc(texte, police, couleur), QPointF(x, y));
    }

    // The title of a section `ecart` below the line, on a new page when it
    // would leave too little room under it.
    void titreSection(const QString& titre, double ecart)
    {
        const double t = y - ecart;
        if (t - kPlaceSection < kMarge)
            nouvellePage();
        else
            y = t;
        texte(titre, gras(12), couleurdocument::accent(), kMarge);
    }

    // A section: its title, its column headers 30 points below it, then its
    // rows 22 points apart from 22 points below the headers. The line is left
    // a row below the last one.
    void tableau(const QString& titre, double ecart, const TableauPdf& tableau)
    {
        titreSection(titre, ecart);
        y -= kEcartEntetes;
        rangee(tableau.entetes, tableau.largeurs, Rangee::Entetes);
        y -= kPasRangee;
        for (const QStringList& ligne : tableau.lignes) {
            rangee(ligne, tableau.largeurs, Rangee::Ordinaire);
            y -= kPasRangee;
        }
    }

    void rangee(const QStringList& cellules, const QList<double>& largeurs, Rangee genre)
    {
        const bool entetes = genre == Rangee::Entetes;
        if (y - (entetes ? kPlaceEntetes : kPlaceRangee) < kMarge)
            nouvellePage();
        const QRectF fond(kMarge, y - (entetes ? kFondSousEntetes : kFondSousRangee),
                          m_document.taillePage().width() - 2 * kMarge, kHauteurFond);
        if (entetes) {
            m_document.remplirRectangle(fond, couleurdocument::accent(0.15));
        } else {
            m_document.remplirRectangle(fond, couleurdocument::accent(0.05));
            m_document.tracerRectangle(fond, couleurdocument::accent(), kContour);
        }
        const QFont police =
            genre == Rangee::Ordinaire ? policedocument::police(8.5) : gras(genre == Rangee::Total ? 8.5 : 10);
        const QColor couleur = entetes ? couleurdocument::accent() : QColor(Qt::black);
        double x = kMarge;
        for (qsizetype i = 0; i < largeurs.size(); ++i) {
            const double largeur = largeurs.at(i);
            const double largeurMax = largeur - kJeuCellule;
            const QString cellule = surUneLigne(cellules.value(i));
            BlocTexte b = bloc(cellule, police, couleur);
            if (b.largeur() > largeurMax)
                b = bloc(tronquerTexte(m_document, cellule, police, largeurMax), police, couleur);
            const bool derniere = i == largeurs.size() - 1;
            const double gauche = derniere ? x + largeur - b.largeur() - kRetraitDroite : x + kRetraitGauche;
            m_document.dessiner(b, QPointF(gauche, y));
            x += largeur;
        }
    }

    void nouvellePage()
    {
        m_document.nouvellePage();
        y = haut(m_document);
    }

private:
    static double haut(const DocumentPdf& document) { return document.taillePage().height() - kMarge; }

    BlocTexte bloc(const QString& texte, const QFont& police, const QColor& couleur) const
    {
        StyleTexte style;
        style.police = police;
        style.couleur = couleur;
        return m_document.composer(texte, style, BlocTexte::kSansLimite);
    }

    DocumentPdf& m_document;
};

QString enteteMontant(const FiguresRevenus& f)
{
    return QStringLiteral("Total (") + f.symboleDevise + QLatin1Char(')');
}

QString date(const QDateTime& d)
{
    return d.isValid() ? lignesrevenus::dateCourteRevenus(d) : kTiret;
}

QString ouTiret(const QString& texte)
{
    return texte.isEmpty() ? kTiret : texte;
}

} // namespace

ContenuPdfRevenus contenu(const FiguresRevenus& f)
{
    ContenuPdfRevenus c;
    c.titre =
        QStringLiteral("Revenus - ") + (f.annee ? QString::number(*f.annee) : QStringLiteral("Toutes les années"));
    if (f.plusieursDevises())
        c.titre += QStringLiteral(" (") + f.deviseActive + QLatin1Char(')');

    const QString total = enteteMontant(f);
    c.mensuel.largeurs = {200, 120, 120};
    c.mensuel.entetes = {QStringLiteral("Mois"), QStringLiteral("Réservations"), total};
    for (const MoisRevenus& m : f.revenusParMois)
        c.mensuel.lignes.append({m.label, QString::number(m.count), textes::montantCSV(m.net)});
    if (!f.reservationsSansDates.isEmpty())
        c.mensuel.lignes.append({QStringLiteral("À reprogrammer"), QString::number(f.reservationsSansDates.size()),
                                 textes::montantCSV(f.totalSansDates)});
    c.totalMensuel = {QStringLiteral("TOTAL"), QString::number(f.nombreTotalPeriode),
                      textes::montantCSV(f.totalPeriode)};

    if (f.afficherGite) {
        c.detail.largeurs = {120, 120, 195, 80};
        c.detail.entetes = {QStringLiteral("Voyageur"), QStringLiteral("Hébergement"), QStringLiteral("Séjour"), total};
    } else {
        c.detail.largeurs = {240, 195, 80};
        c.detail.entetes = {QStringLiteral("Voyageur"), QStringLiteral("Séjour"), total};
    }
    c.detail.lignes.reserve(f.detailReservations.size());
    for (const SejourRevenu* s : f.detailReservations) {
        QStringList ligne{ouTiret(s->reservation->guestName())};
        if (f.afficherGite)
            ligne.append(s->gite ? s->gite->nomAffiche() : kTiret);
        ligne.append(date(s->arrivee) + QStringLiteral(" → ") + date(s->reservation->endDate()));
        ligne.append(textes::montantCSV(s->net));
        c.detail.lignes.append(std::move(ligne));
    }

    c.sources.largeurs = {200, 120, 120};
    c.sources.entetes = {QStringLiteral("Source"), QStringLiteral("Réservations"), total};
    for (const SourceRevenus& s : f.revenusParSource)
        c.sources.lignes.append({s.source, QString::number(s.count), textes::montantCSV(s.net)});
    return c;
}

void dessinerPDF(DocumentPdf& document, const ContenuPdfRevenus& c)
{
    Dessin d(document);
    d.texte(c.titre, gras(16), couleurdocument::accent(), kMarge);

    d.tableau(QStringLiteral("Revenus mensuels"), kEcartPremiereSection, c.mensuel);
    // The line stays on the total row: the next section starts from it.
    d.rangee(c.totalMensuel, c.mensuel.largeurs, Rangee::Total);
    d.tableau(QStringLiteral("Détail des réservations"), kPasRangee + kEcartEntetes, c.detail);
    // The line is already a row below the last stay.
    d.tableau(QStringLiteral("Revenus par source"), kEcartEntetes, c.sources);
}

std::optional<QByteArray> genererPDF(const ContenuPdfRevenus& c)
{
    DocumentPdf document(DocumentPdf::Repere::OrigineEnBas, DocumentPdf::kA4);
    dessinerPDF(document, c);
    return document.terminer();
}

std::optional<QString> enregistrerPDF(const ContenuPdfRevenus& c, const QString& chemin)
{
    DocumentPdf document(DocumentPdf::Repere::OrigineEnBas, DocumentPdf::kA4);
    dessinerPDF(document, c);
    if (!document.terminerDans(chemin))
        return kEchecCreation;
    return std::nullopt;
}

QString tronquerTexte(const DocumentPdf& document, const QString& texte, const QFont& police, double largeurMax)
{
    if (largeurMax >= document.largeurTexte(texte, police))
        return texte;
    const QList<qsizetype> limites = graphemes::limites(texte);
    const auto tient = [&](qsizetype caracteres) {
        return document.largeurTexte(texte.left(limites.at(caracteres)) + kPoints, police) <= largeurMax;
    };
    // The most characters that fit with the "…": the width grows with each
    // character added, so the first that does not fit bounds the search.
    qsizetype garde = 0;
    qsizetype trop = limites.size();
    while (trop - garde > 1) {
        const qsizetype milieu = garde + (trop - garde) / 2;
        if (tient(milieu))
            garde = milieu;
        else
            trop = milieu;
    }
    return texte.left(limites.at(garde)) + kPoints;
}

void exporterPDF(const FiguresRevenus& figures, QObject* contexte, std::function<void(const QString& message)> echec)
{
    SavePanelRequest panneau;
    panneau.title = QStringLiteral("Exporter les revenus en PDF");
    panneau.proposedName = exportrevenuscsv::nomFichier(QStringLiteral("Revenus"), figures, QStringLiteral("pdf"));
    panneau.allowedTypes = {FileType{QStringLiteral("Document PDF"), {QStringLiteral("pdf")}}};
    // The report of the moment of the click, whatever changes while the
    // panel is open.
    auto rapport = std::make_shared<const ContenuPdfRevenus>(contenu(figures));
    if (!echec)
        echec = exporttaxesejour::alerterEchec;
    panels::showSavePanel(panneau, contexte, [rapport, echec = std::move(echec)](const std::optional<QString>& chemin) {
        if (!chemin || chemin->isEmpty())
            return;
        if (const std::optional<QString> message = enregistrerPDF(*rapport, *chemin))
            echec(*message);
    });
}

} // namespace pdfrevenus

#pragma once

#include "platform/pdf/BlocTexte.h"
#include "platform/pdf/StyleTexte.h"

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QTextDocument;

// A PDF document drawn page by page into memory, in points (72 dpi) on pages
// of a fixed size with no margins, for the invoice, the contract, the annex
// and the revenue report. The first page is open from the start; terminer()
// gives the bytes. Every coordinate is read in the document's Repere, chosen
// once: the kit alone turns it into the page's own.
//     DocumentPdf doc;                                   // A4, origin at the top left
//     const BlocTexte titre = doc.composer(texte, style, 485);
//     doc.dessiner(titre, {55, 44});                     // occupies y 44 to 44 + titre.hauteur()
//     doc.tracerLigne({55, 90}, {540, 90}, couleur, 0.8);
//     std::optional<QByteArray> pdf = doc.terminer();
// Main thread only (fonts). When the PDF output cannot be made, estValide()
// is false, every drawing does nothing and terminer() gives no bytes.
class DocumentPdf
{
public:
    enum class Repere
    {
        // Origin at the top left, y growing downwards: a rectangle's y is its
        // top edge, a text placed at y occupies the band from y downwards.
        OrigineEnHaut,
        // Origin at the bottom left, y growing upwards (PDF's own): a
        // rectangle's y is its bottom edge, a text placed at a point has its
        // lower-left corner there.
        OrigineEnBas
    };

    // A4 in points.
    static constexpr QSizeF kA4{595, 842};

    explicit DocumentPdf(Repere repere = Repere::OrigineEnHaut, QSizeF taillePage = kA4);
    ~DocumentPdf();
    DocumentPdf(const DocumentPdf&) = delete;
    DocumentPdf& operator=(const DocumentPdf&) = delete;

    bool estValide() const;
    Repere repere() const { return m_repere; }
    QSizeF taillePage() const { return m_taille; }
    // Pages begun so far (1 from the start).
    int nombrePages() const { return m_pages; }

    // Ends the page under way and begins the next one.
    void nouvellePage();

    // Shapes in a colour (its alpha included); lines and outlines of a width
    // in points, with square ends flush with their points.
    void remplirRectangle(const QRectF& rectangle, const QColor& couleur);
    void tracerRectangle(const QRectF& rectangle, const QColor& couleur, double epaisseur);
    void tracerLigne(QPointF depart, QPointF arrivee, const QColor& couleur, double epaisseur);

    // The text laid out in a column of that width, keeping the whole lines
    // that fit within hauteurMax. largeur BlocTexte::kSansLimite: one line per
    // line of the text, as wide as it is (left-aligned). Measures only.
    BlocTexte composer(const QString& texte, const StyleTexte& style, double largeur,
                       double hauteurMax = BlocTexte::kSansLimite) const;
    // The width of the text on one line, in points.
    double largeurTexte(const QString& texte, const QFont& police) const;

    // Draws the block with the top-left corner of its column at coin
    // (OrigineEnHaut), or its lower-left corner (OrigineEnBas).
    void dessiner(const BlocTexte& bloc, QPointF coin);
    // The text inside the rectangle: broken at its width, from its top edge,
    // the lines that do not wholly fit in its height left out (a long value
    // never spills over what follows). Returns the height drawn.
    double dessinerTexte(const QString& texte, const StyleTexte& style, const QRectF& rectangle);

    // Flows a long text (TexteLong::document()) through the same frame on
    // successive pages: the current page first, then as many new pages as
    // the text needs; a line is never split between two pages. Returns the
    // number of pages drawn on (0 for an empty text). The last page holds
    // at least lignesFinales lines of the text (all of them when it has
    // fewer): when the break would leave fewer there, the lines just before
    // go along, so that a closing note never stands alone on a page or with
    // one last line.
    int dessinerTextePagine(QTextDocument& texte, const QRectF& cadre, int lignesFinales = 1);

    // Ends the last page and gives the document's bytes; no bytes when the
    // output could not be made. Nothing can be drawn afterwards.
    std::optional<QByteArray> terminer();
    // terminer(), then the bytes written atomically to the path. False with
    // the reason when there were no bytes or the write failed.
    bool terminerDans(const QString& chemin, QString* erreur = nullptr);

private:
    struct Sortie;

    // The one conversion from the document's Repere to the page's (origin
    // at the top left, y down).
    QRectF versPage(const QRectF& rectangle) const;
    QPointF versPage(QPointF point) const;

    Repere m_repere;
    QSizeF m_taille;
    int m_pages = 1;
    std::unique_ptr<Sortie> m_sortie;
};

#include "platform/pdf/TexteLong.h"

#include "platform/pdf/GlyphesDocument.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

TexteLong::TexteLong() : m_document(std::make_unique<QTextDocument>())
{
    m_document->setDefaultFont(glyphesdocument::pourDessin(policedocument::police(10)));
    m_document->setDocumentMargin(0);
    m_document->setUseDesignMetrics(true);
}

TexteLong::~TexteLong() = default;

void TexteLong::ajouterParagraphe(const QString& texte, const StyleTexte& style, double espaceAvant, double espaceApres)
{
    QTextBlockFormat bloc;
    switch (style.alignement) {
    case StyleTexte::Alignement::Gauche:
        bloc.setAlignment(Qt::AlignLeft);
        break;
    case StyleTexte::Alignement::Centre:
        bloc.setAlignment(Qt::AlignHCenter);
        break;
    case StyleTexte::Alignement::Droite:
        bloc.setAlignment(Qt::AlignRight);
        break;
    }
    // Qt keeps the larger of a bottom margin and the next top margin: the
    // previous paragraph's space is added here so that the two add up.
    bloc.setTopMargin(espaceAvant + m_espaceApres);
    bloc.setBottomMargin(espaceApres);
    m_espaceApres = espaceApres;
    if (style.interligne > 0 && style.interligne != 1)
        bloc.setLineHeight(style.interligne * 100, QTextBlockFormat::ProportionalHeight);

    QTextCharFormat caracteres;
    caracteres.setFont(glyphesdocument::pourDessin(style.police));
    caracteres.setForeground(style.couleur);

    QString lignes = texte;
    lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lignes.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lignes.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextCursor curseur(m_document.get());
    curseur.movePosition(QTextCursor::End);
    // The document starts with one empty block: the first paragraph takes it.
    if (m_paragraphes == 0) {
        curseur.setBlockFormat(bloc);
        curseur.setBlockCharFormat(caracteres);
    } else {
        curseur.insertBlock(bloc, caracteres);
    }
    curseur.insertText(lignes, caracteres);
    ++m_paragraphes;
}

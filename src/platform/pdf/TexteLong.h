#pragma once

#include "platform/pdf/StyleTexte.h"

#include <QString>

#include <memory>

class QTextDocument;

// A long styled text built paragraph by paragraph (the annex of a contract),
// to be flowed through the frames of several pages
// (DocumentPdf::dessinerTextePagine).
class TexteLong
{
public:
    TexteLong();
    ~TexteLong();
    TexteLong(const TexteLong&) = delete;
    TexteLong& operator=(const TexteLong&) = delete;

    // One paragraph in its style, with space before and after it in points;
    // its own line breaks stay line breaks inside it. The space after a
    // paragraph and the space before the next one add up, as a word
    // processor's paragraph spacing does.
    void ajouterParagraphe(const QString& texte, const StyleTexte& style, double espaceAvant = 0,
                           double espaceApres = 0);
    bool estVide() const { return m_paragraphes == 0; }
    int nombreParagraphes() const { return m_paragraphes; }

    QTextDocument& document() { return *m_document; }

private:
    std::unique_ptr<QTextDocument> m_document;
    int m_paragraphes = 0;
    double m_espaceApres = 0;
};

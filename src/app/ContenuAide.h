#pragma once

#include <QList>
#include <QString>

// The texts of the help: fixed French text compiled into the application,
// read by HelpView. Widget-free, so that the cards and their order can be
// checked without a display.

// One titled paragraph group of a card. The details are shown as written
// (no markup): paragraphs separated by line feeds, each beginning with "• "
// or with a step number.
struct HelpSubSection
{
    QString title;
    QString details;
};

// One card of the help: its symbol (a platform symbol name of
// src/ui/symbols.txt), title, one-line description and sub-sections.
struct CarteAide
{
    QString icon;
    QString title;
    QString description;
    QList<HelpSubSection> sousSections;
};

// A text of the calendar card's introduction: a bold lead (empty for none)
// followed, in the same paragraph, by the rest.
struct TexteIntroduit
{
    QString gras;
    QString suite;
};

namespace contenuaide {

// The card on the accommodation selector, then one card per page of the
// sidebar in sidebar order, the calendar card and the settings card.
const QList<CarteAide>& cartes();

// The calendar card, whose body opens with a lead sentence and three texts
// before its two sub-sections.
const QString& titreCarteCalendrier();
const QString& phraseCalendrier();
const QList<TexteIntroduit>& textesCalendrier();

// The About card.
inline const QString kTitreAPropos = QStringLiteral("À propos de Tavronik");
inline const QString kSousTitreAPropos = QStringLiteral("Application de gestion de locations saisonnières");

} // namespace contenuaide

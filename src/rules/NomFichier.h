#pragma once

#include <QString>

class Settings;

// The accommodation part of generated file names (contracts, invoices,
// annexes), also used to recognise the accommodation of a document by its
// name.
namespace textes {

// The text trimmed, its diacritics removed (case kept; letters with no
// accented form such as œ or ß stay), every run of characters other than
// letters, marks and digits turned into one "-": "Gîte « Les Tilleuls »"
// gives "Gite-Les-Tilleuls". Empty for an absent, blank or punctuation-only
// text.
QString slugNomFichier(const QString& texte);

// The slug of the accommodation's name followed by "_", or the empty text
// when that slug is empty or there is no accommodation.
QString prefixeFichierGite(const Settings* gite);

} // namespace textes

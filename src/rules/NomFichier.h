#pragma once

#include <QString>

#include <optional>

class Settings;

// The accommodation part of generated file names (contracts, invoices,
// annexes), also used to recognise the accommodation of a document by its
// name.
namespace nomfichier {

// The text trimmed, its diacritics removed (case kept; letters with no
// accented form such as œ or ß stay), every run of characters other than
// letters, marks and digits turned into one "-": "Gîte « Les Tilleuls »"
// gives "Gite-Les-Tilleuls". Empty for an absent, blank or punctuation-only
// text.
QString slugNomFichier(const QString& texte);

// The slug of the accommodation's name followed by "_", or the empty text
// when that slug is empty or there is no accommodation.
QString prefixeFichierGite(const Settings* gite);

// The guest part of the file names of one stay (its iCalendar file, its
// contract): the text with its diacritics removed and every character other
// than a letter or a digit replaced by "_", one for one, so that "Équipe
// Été-2026" gives "Equipe_Ete_2026" and two separators in a row give "__".
// Not trimmed.
QString nomFichierVoyageur(const QString& texte);

// The longest name a Linux file system takes, in bytes of UTF-8.
inline constexpr qsizetype kOctetsNomFichierMaximum = 255;

// prefixe + partie + suffixe, where partie (the free text: a guest's or an
// accommodation's name) is cut at the last boundary between user-perceived
// characters that keeps the whole name within kOctetsNomFichierMaximum;
// prefixe and suffixe (date, extension) are kept whole.
QString nomFichierBorne(const QString& prefixe, const QString& partie, const QString& suffixe);

// The text with "/", "\", NUL and every other control character replaced by
// "-": typed by the owner (an invoice number), it can then be part of one
// file name and never name another folder. The printed text stays as typed.
QString sansSeparateurs(const QString& texte);

// The path of the file nom directly inside dossier; none when nom is empty,
// "." or "..", holds a separator or a control character, or would otherwise
// lead outside the folder.
std::optional<QString> cheminDansDossier(const QString& dossier, const QString& nom);

} // namespace nomfichier

#pragma once

#include "documents/Attributions.h"
#include "model/Palette.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What a row of the documents list shows of its file and offers in its
// accommodation menu, without widgets.
namespace lignedocument {

// The text after the file name's last dot, empty without one.
QString extension(const QString& nom);

// The type symbol and its colour, by the lower-cased extension: "pdf" a red
// rich text, "docx" a blue text, "doc" the same in grey, "pages" a filled
// text in orange (1.0, 0.6, 0.1), images purple, anything else a grey page.
QString icôneFichier(const QString& nom);
Rgb couleurFichier(const QString& nom);

// The extension in capitals ("HEIC"), empty without one.
QString badge(const QString& nom);

// "15 janv. 2025, 14:30".
QString texteDate(const QDateTime& date);

// The accommodations a row may be attributed to: those with an identifier,
// by name as a file browser orders names ("Abri", "gîte 2", "Gîte 10"; no
// name first), equal names in the given order.
QList<attributions::GiteDocument> hébergementsAttribuables(const QList<attributions::GiteDocument>& gites);

// The name of the first of gites whose identifier is giteIDActuel; none
// without one, without such an accommodation or when it has no name.
std::optional<QString> nomHébergementActuel(const QList<attributions::GiteDocument>& gites,
                                            const std::optional<QString>& giteIDActuel);

// The menu's label: the current name, else "Attribuer".
QString libelleMenu(const QList<attributions::GiteDocument>& gites, const std::optional<QString>& giteIDActuel);

inline const QString kInfoBulleMenu =
    QStringLiteral("Choisir l'hébergement de ce document. Le fichier n'est pas renommé.");
inline const QString kAucunHebergement = QStringLiteral("Aucun hébergement");

// The name of an accommodation in the menu: "Hébergement" without one.
QString nomDansMenu(const attributions::GiteDocument& gite);

} // namespace lignedocument

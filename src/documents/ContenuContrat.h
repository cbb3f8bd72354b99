#pragma once

#include <QList>
#include <QString>

class Reservation;
class Settings;

// What a stay's rental contract says, block by block in reading order, before
// it is laid out on pages (PdfContrat): the parties, the accommodation, the
// dates, the figures, the conditions and the signature.
namespace contenucontrat {

struct Bloc
{
    enum class Genre
    {
        // A band with its text; `ecart` is the room it takes below its top.
        entete,
        // `libelle` and `valeur` on one line.
        rangee,
        // The "ET" between the two parties.
        et,
        // A wrapped paragraph, `ecart` points of room after it, its lines
        // spaced by `interligne`.
        paragraphe,
        // `ecart` points of room.
        espace,
        // The rule, "Fait à …, le …" (`valeur`) and the two signature places.
        signature
    };

    Genre genre = Genre::rangee;
    QString libelle;
    QString valeur;
    double ecart = 0;
    double interligne = 1;

    friend bool operator==(const Bloc&, const Bloc&) = default;
};

inline const QString kTitre = QStringLiteral("CONTRAT DE LOCATION SAISONNIÈRE");

// The blocks after the title. The row "État descriptif :" only when an annex
// follows the contract (avecAnnexe). The date of signature is today's.
QList<Bloc> blocs(const Reservation& sejour, const Settings* gite, bool avecAnnexe);

} // namespace contenucontrat

#pragma once

#include "documents/ContenuContrat.h"

#include <QByteArray>
#include <QList>

#include <optional>

class Reservation;
class Settings;

// The rental contract of a stay as a PDF on A4 pages, followed by the pages of
// its état descriptif annex. Nothing is saved here.
namespace pdfcontrat {

// The annex of the stay's contract. A frozen stay (contractTerms holds a
// character) has only its frozen copy, when it can be read; a stay not frozen
// loses any leftover frozen copy and takes the accommodation's annex in force.
std::optional<QByteArray> annexeContrat(const Reservation& sejour, const Settings* gite);

// The contract's own pages: the title and the blocks. Content that reaches
// the bottom of a page goes on at the top of the next, a row or a line never
// split, so that no condition and no signature place is ever lost; a header
// keeps its first line with it and the signature block stays whole. None when
// the PDF cannot be made.
std::optional<QByteArray> dessinerContrat(const QList<contenucontrat::Bloc>& blocs);

// The contract followed by its annex; the row "État descriptif :" only when
// the annex is one that can be appended. None when the PDF cannot be made.
std::optional<QByteArray> pdfContrat(const Reservation& sejour, const Settings* gite);

} // namespace pdfcontrat

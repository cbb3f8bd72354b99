#pragma once

#include "invoices/FactureSaisonniere.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// Invoice numbers and the amounts typed in the invoice form. A number made
// by the application is the year, "-", and a sequence of at least three
// digits ("2026-001", "2026-1000"); numbers are unique over every invoice of
// every accommodation, compared without regard to letter case, and the
// sequence starts again each calendar year. The owner may type any other
// number: only those of that shape take part in the sequence.
namespace numerotationfacture {

// The year of the date in the local time zone, then "-".
QString prefixe(const QDateTime& dateEmission);

// The sequence part of a number after its prefix, read as a whole as a
// 64-bit integer (an optional sign, then ASCII digits and nothing else);
// none for anything else, and for a number beyond the 64-bit range.
std::optional<qint64> lireSequence(QStringView reste);

// The number to propose for an invoice issued on that date: the prefix, then
// the largest sequence among the numbers of the list that begin with it
// (exact comparison), plus one, on at least three digits. Gaps are not
// filled. A sequence at the largest 64-bit integer cannot be followed and is
// passed over, as if the number had another shape.
QString prochainNumero(const QDateTime& dateEmission, const QList<FactureSaisonniere>& factures);

// The number typed (trimmed) is the stored invoice's number (as stored),
// ignoring letter case, and that invoice is not the one being corrected.
bool memeNumero(const QString& numeroSaisi, const FactureSaisonniere& stockee, const std::optional<QUuid>& idCorrigee);

// Some invoice of the list satisfies memeNumero.
bool numeroDejaUtilise(const QString& numeroSaisi, const QList<FactureSaisonniere>& factures,
                       const std::optional<QUuid>& idCorrigee);

// An amount typed in the form: every "," read as ".", then the whole text
// must be a decimal number (optional sign, digits with at most one point,
// optional exponent). Spaces anywhere, a currency sign, a thousands
// separator, "inf", "nan" or hexadecimal do not read, nor the empty text.
// Nor does an amount of lecturemontant::kMontantMaximum or more in size, so
// that the total of three amounts is always a finite number.
std::optional<double> lireMontantStrict(const QString& texte);

// An amount with two decimals and a point ("427.60"), as the fields are
// pre-filled.
QString texteDeuxDecimales(double montant);

// The shortest decimal writing that reads back the same number, always with
// a point ("3.5", "12.0"); an exponent below 1e-4 and from 1e16 ("1e+16").
QString texteCourt(double montant);

} // namespace numerotationfacture

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class Reservation;
class Settings;

// The état descriptif as an annex: rendered from the written text or taken
// from the imported PDF, frozen on a stay with its first contract, appended
// to a contract and sent to the guest by e-mail.
namespace etatdescriptifannexe {

// Whether a line of the written annex, trimmed of spaces and tabs, is one of
// its headings: not empty, at most 60 characters, no ":", at least one
// letter, and written in capitals ("ÉQUIPEMENTS"; not "WIFI : OUI", "2024").
bool estTitreAnnexe(const QString& ligne);

// The written annex rendered as A4 pages; none only when the PDF cannot be
// produced.
std::optional<QByteArray> genererPDFDescriptif(const QString& texte, const Settings* gite);

// The annex in force for the accommodation (its key, or "default" without
// one); none when it has no annex.
std::optional<QByteArray> pdfDescriptif(const Settings* gite);

// Writes the accommodation's annex in force as the stay's frozen copy, or
// removes the frozen copy when there is no annex.
void figerDescriptif(const Reservation& sejour, const Settings* gite);

// Whether the bytes are a PDF that opens and has at least one page: only
// such an annex is appended to a contract.
bool annexeLisible(const QByteArray& annexe);

// The contract followed by the annex's pages; the contract unchanged without
// an annex or when either cannot be read.
QByteArray fusionnerPDF(const QByteArray& contrat, const std::optional<QByteArray>& annexe);

// Opens an e-mail draft to the guest with the stay's annex attached; false,
// having done nothing, when there is no annex or its file cannot be written.
// Without a mail application (xdg-email missing, or no mail program set up),
// the annex is written under the attachment's name into the "Descriptifs"
// folder and shown there (maildraft::signalerSansMessagerie).
bool envoyerDescriptifParMail(Reservation& sejour, const Settings* gite);

// The guest's first and last names, else the stay's guest name, else empty.
QString nomDuClient(const Reservation& sejour);

} // namespace etatdescriptifannexe

#pragma once

#include <QByteArray>

#include <optional>

// PDF documents made elsewhere (an imported annex) read and assembled page
// by page with qpdf: whether they open, how many pages they have, and one
// document followed by the pages of another.
namespace pagespdf {

// The number of pages of the PDF in those bytes; none when they do not open
// as a PDF: not a PDF, damaged beyond repair, or locked by a password that
// opening asks for. A PDF with only an owner password (printing or copying
// restricted) opens.
std::optional<int> nombrePages(const QByteArray& pdf);

// Whether the bytes open as a PDF with at least one page.
bool estLisible(const QByteArray& pdf);

// Whether the bytes are a PDF that opening refuses for want of its password
// (a user password); one restricted by an owner password alone opens.
bool protegeParMotDePasse(const QByteArray& pdf);

// The document debut followed by a copy of every page of suite, in order;
// none when either does not open or the result cannot be written.
std::optional<QByteArray> ajouterPages(const QByteArray& debut, const QByteArray& suite);

} // namespace pagespdf

#pragma once

#include <QByteArray>
#include <QFont>

// Qt embeds a font in a PDF by loading every glyph it needs again through
// the face's hinting programs, at the size of the face's design grid: most
// of the time a document takes. The documents are therefore laid out and
// drawn with copies of the document faces that carry no hinting programs
// (the same outlines, advances, kerning and character map: the same lines,
// positions and glyphs), and the glyphs embedded from the copies are then
// replaced by those Qt makes from the installed faces, each made once and
// kept for the rest of the session.
//     const QFont police = glyphesdocument::pourDessin(style.police);   // lay out and draw
//     pdf = glyphesdocument::retablir(pdf);                             // once the document is ended
// Main thread only (fonts).
namespace glyphesdocument {

// The font to lay out and draw a document's text with: the copy of its face
// at the same size, weight and options; the font itself when it is not
// a face of the document family that has a copy, or no copy could be made.
QFont pourDessin(const QFont& police);

// The PDF with the glyphs embedded from the copies replaced by the installed
// faces' own. The bytes as they stand when none came from a copy, or when
// they cannot be read or the installed glyphs cannot be made: the copies'
// glyphs then stay, a fraction of a point from the installed ones at most.
QByteArray retablir(const QByteArray& pdf);

} // namespace glyphesdocument

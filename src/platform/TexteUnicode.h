#pragma once

#include <QString>

namespace texteunicode {

// The text with each lone UTF-16 surrogate (a high one without its low one,
// or a low one alone) replaced by U+FFFD. SQLite and the JSON files would
// otherwise keep a malformed sequence that reads back as another character.
QString texteValide(const QString& texte);

} // namespace texteunicode

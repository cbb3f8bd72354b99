#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The letter column beside the directory, without its widget: which letter a
// click or a drag is on. Each letter takes a 16-point band (a 14-point cell
// and 2 points of spacing) counted from the top edge of the column, margin
// included.
class EtatIndexAlphabetique
{
public:
    static constexpr double kHauteurBande = 16;

    void setLetters(const QStringList& letters) { m_letters = letters; }
    const QStringList& letters() const { return m_letters; }
    const std::optional<QString>& pressedLetter() const { return m_pressedLetter; }

    // The band under a point y points below the top edge; truncated toward
    // zero, so a point just above the edge is still the first band. Out of
    // the letters: no value.
    std::optional<int> position(double y) const;

    // At the start and at each move of a drag: the letter to jump to when the
    // pointer has entered another letter, else no value.
    std::optional<QString> deplacement(double y);
    // The drag is over: no letter is pressed any more.
    void fin() { m_pressedLetter.reset(); }

private:
    QStringList m_letters;
    std::optional<QString> m_pressedLetter;
};

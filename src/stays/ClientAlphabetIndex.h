#pragma once

#include "stays/EtatIndexAlphabetique.h"

#include <QWidget>

// The column of section letters beside the directory. A click or a drag
// jumps to the letter under the pointer, once per letter entered.
class ClientAlphabetIndex : public QWidget
{
    Q_OBJECT
public:
    explicit ClientAlphabetIndex(QWidget* parent = nullptr);

    void setLetters(const QStringList& letters);
    QStringList letters() const { return m_etat.letters(); }
    std::optional<QString> pressedLetter() const { return m_etat.pressedLetter(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void letterSelected(const QString& letter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void suivre(double y);

    EtatIndexAlphabetique m_etat;
};

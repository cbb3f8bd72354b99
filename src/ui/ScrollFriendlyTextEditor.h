#pragma once

#include <QTextEdit>

// What the editor's scroll view does with one scroll-wheel movement: scroll
// the text itself, or hand the movement over to the page around it once the
// text cannot scroll further that way. Heights and offset in pixels; a
// positive delta scrolls towards the top.
namespace scrollfriendlytexteditor {
enum class Molette
{
    Editeur,
    Transmettre
};
Molette decider(double hauteurDocument, double hauteurVisible, double decalage, double deltaVertical);
} // namespace scrollfriendlytexteditor

// The multi-line plain-text editor of the pages (notes of a stay, conditions,
// état descriptif…). It has its own vertical scroll bar and passes the
// scroll wheel on to the enclosing scroll area when the text is at its end,
// so that the page keeps scrolling under the pointer.
//     auto* notes = new ScrollFriendlyTextEditor(fonts::systeme(13), this);
//     notes->updateText(reservation->notes());        // whenever the page reloads
//     connect(notes, &ScrollFriendlyTextEditor::textEdited, …); // each typed change
//     connect(notes, &ScrollFriendlyTextEditor::editingEnded, …); // focus lost
// The text is plain: pasted styled text keeps only its characters.
class ScrollFriendlyTextEditor : public QTextEdit
{
    Q_OBJECT
public:
    explicit ScrollFriendlyTextEditor(const QFont& font, QWidget* parent = nullptr);
    explicit ScrollFriendlyTextEditor(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // Replaces the content only when it differs, so that redrawing a page with
    // the same text keeps the selection and the insertion point.
    void updateText(const QString& text);

Q_SIGNALS:
    // After each change made by the owner (not after updateText).
    void textEdited(const QString& text);
    // When the editor loses the keyboard focus.
    void editingEnded();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void appliquerMarges();
    void transmettre(QWheelEvent* event);

    bool m_miseAJour = false;
};

/*
 * A plain-text editor that shares the wheel with the page around it. wheelEvent turns the scroll
 * bar's state into heights and an offset, decider chooses who scrolls, and transmettre sends the
 * movement to the nearest enclosing scroll area. Changes made by updateText are hidden from
 * textEdited by the flag m_miseAJour.
 */
#include "ui/ScrollFriendlyTextEditor.h"

#include "ui/Fonts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTextFrame>
#include <QWheelEvent>

namespace scrollfriendlytexteditor {

Molette decider(double hauteurDocument, double hauteurVisible, double decalage, double deltaVertical)
{
    // With a document of 500 and 200 visible, the range is 300: a downward movement scrolls the
    // text at offset 298 and goes to the page from 299. The one-pixel tolerance absorbs rounding.
    const double etendue = hauteurDocument - hauteurVisible;
    if (etendue <= 1)
        return Molette::Transmettre;
    if (deltaVertical > 0 && decalage <= 0)
        return Molette::Transmettre;
    // A movement without a vertical part stays with the editor when its text can scroll.
    if (deltaVertical >= 0)
        return Molette::Editeur;
    return decalage < etendue - 1 ? Molette::Editeur : Molette::Transmettre;
}

} // namespace scrollfriendlytexteditor

ScrollFriendlyTextEditor::ScrollFriendlyTextEditor(QWidget* parent)
    : ScrollFriendlyTextEditor(fonts::systeme(13), parent)
{}

ScrollFriendlyTextEditor::ScrollFriendlyTextEditor(const QFont& font, QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setFont(font);
    document()->setDefaultFont(font);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // No background of its own: the page's card shows through.
    viewport()->setAutoFillBackground(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    appliquerMarges();
    // Connected after the margins are set, since a change of format can also emit textChanged.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_miseAJour)
            Q_EMIT textEdited(toPlainText());
    });
}

void ScrollFriendlyTextEditor::appliquerMarges()
{
    // 4 points left and right, 6 above and below, inside the scrolled area.
    document()->setDocumentMargin(0);
    QTextFrameFormat format = document()->rootFrame()->frameFormat();
    format.setLeftMargin(4);
    format.setRightMargin(4);
    format.setTopMargin(6);
    format.setBottomMargin(6);
    document()->rootFrame()->setFrameFormat(format);
}

void ScrollFriendlyTextEditor::updateText(const QString& text)
{
    if (toPlainText() == text)
        return;
    // The flag covers both calls, as either can emit textChanged. setPlainText starts again from a
    // new root frame, so the margins must be put back.
    m_miseAJour = true;
    setPlainText(text);
    appliquerMarges();
    m_miseAJour = false;
}

void ScrollFriendlyTextEditor::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // Sent for every loss of focus, including to a context menu or another window, so it may come
    // several times during one edit.
    Q_EMIT editingEnded();
}

void ScrollFriendlyTextEditor::wheelEvent(QWheelEvent* event)
{
    const QScrollBar* barre = verticalScrollBar();
    const double visible = viewport()->height();
    // The bar's range is the part out of view, so adding the visible height gives the full height:
    // 200 visible and a range of 300 make 500.
    const double document = visible + (barre->maximum() - barre->minimum());
    const double decalage = barre->value() - barre->minimum();
    // Touchpads may give pixels where a plain wheel gives only angles; the units do not matter, as
    // decider looks only at the sign.
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() : event->pixelDelta();
    if (scrollfriendlytexteditor::decider(document, visible, decalage, delta.y()) ==
        scrollfriendlytexteditor::Molette::Editeur) {
        QTextEdit::wheelEvent(event);
        return;
    }
    transmettre(event);
}

void ScrollFriendlyTextEditor::transmettre(QWheelEvent* event)
{
    QAbstractScrollArea* englobante = nullptr;
    // The search starts at the parent because this editor is itself a QAbstractScrollArea.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            englobante = area;
            break;
        }
    }
    if (!englobante) {
        // The next one up the widget chain gets it.
        event->ignore();
        return;
    }
    QWidget* cible = englobante->viewport();
    const QPointF position = cible->mapFromGlobal(event->globalPosition());
    // The copy carries a position in the target viewport's coordinates; the rest is taken over
    // unchanged.
    QWheelEvent copie(position, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                      event->modifiers(), event->phase(), event->inverted(), event->source(), event->pointingDevice());
    QApplication::sendEvent(cible, &copie);
    // Accepting the original keeps it from also climbing the parents and scrolling the page twice.
    event->accept();
}

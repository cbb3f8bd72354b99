#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class QTextLayout;

// A label of plain text in which some ranges are drawn in bold, wrapped to
// its width. The text is never read as markup: a name typed by the owner is
// shown exactly as typed, whatever characters it holds.
//     label->setText(QStringLiteral("Aucune réservation pour ") + nom + …,
//                    {{debut, int(nom.size())}});
class FormattedLabel : public QWidget
{
    Q_OBJECT
public:
    struct Plage
    {
        int debut = 0;
        int longueur = 0;
    };

    explicit FormattedLabel(QWidget* parent = nullptr);
    ~FormattedLabel() override;

    void setText(const QString& text, const QList<Plage>& gras = {});
    // Space added between two lines, in logical pixels (0 by default).
    void setInterligne(double supplement);
    double interligne() const { return m_interligne; }
    QString text() const { return m_text; }
    QList<Plage> gras() const { return m_gras; }
    // The text of the bold ranges, in order (tests, accessibility).
    QStringList textesEnGras() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lays the text out at that width; returns the height used.
    double disposer(QTextLayout& layout, double width) const;
    // The text shaped again at the next paint.
    void oublierDisposition();

    QString m_text;
    QList<Plage> m_gras;
    double m_interligne = 0;
    // What the last paint drew, shaped and broken at that width: a page
    // painted again (a page shown anew, a scroll) draws it as it is.
    std::unique_ptr<QTextLayout> m_disposition;
    int m_largeurDisposee = -1;
};

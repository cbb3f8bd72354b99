/*
 * Builds the sheet's controls from the initial values of m_form, then keeps the two in step in one
 * direction: a control's signal writes its field of the form, and rafraichir redraws from the form
 * all that depends on it. The form alone decides whether the name is a duplicate and whether
 * adding is possible. The sheet ends either through creer, which hands the form's result to
 * sheetlayout, or through reject.
 */
#include "ui/NewSourceSheet.h"

#include "ui/ColorPickerRow.h"
#include "ui/Colors.h"
#include "ui/SheetLayout.h"
#include "ui/TextStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Width of the preview chip in pixels, shared by the label's fixed width and the eliding of its
// text, which must agree.
constexpr int kLargeurApercu = 88;

// Adds a nested layout to the column, so that a title, its control and its message can sit at a
// spacing of their own. The column takes ownership of it.
QVBoxLayout* groupe(QVBoxLayout* column, int spacing)
{
    auto* g = new QVBoxLayout();
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(spacing);
    column->addLayout(g);
    return g;
}

// The explanation under a box, indented past the box.
QLabel* explication(QVBoxLayout* g, QWidget* parent)
{
    QLabel* l = textstyle::label(QString(), 11, QFont::Normal, textstyle::secondaire(), parent);
    l->setWordWrap(true);
    l->setContentsMargins(20, 0, 0, 0);
    g->addWidget(l);
    return l;
}

// The state is set here, before the constructor connects toggled, so the initial value does not
// come back to the form as a change.
QCheckBox* caseACocher(const QString& text, bool checked, QVBoxLayout* g, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setFont(textstyle::font(12));
    box->setChecked(checked);
    g->addWidget(box);
    return box;
}

} // namespace

NewSourceSheet::NewSourceSheet(std::function<void(const QString&)> onCreated, std::function<void()> onCancel,
                               QWidget* parent)
    : QDialog(parent), m_onCreated(std::move(onCreated)), m_onCancel(std::move(onCancel))
{
    QVBoxLayout* column = sheetlayout::preparer(this, QStringLiteral("Nouvelle source"), 440, 18);
    // The widget that carries the column is the parent of the controls below, not the dialog
    // itself.
    QWidget* content = column->parentWidget();

    QVBoxLayout* nom = groupe(column, 6);
    nom->addWidget(textstyle::label(QStringLiteral("Nom"), 12, QFont::Medium, textstyle::secondaire(), content));
    m_nom = new QLineEdit(content);
    m_nom->setPlaceholderText(QStringLiteral("Ex : Booking, Gîtes de France…"));
    nom->addWidget(m_nom);
    m_existeDeja =
        textstyle::label(QStringLiteral("Cette source existe déjà."), 11, QFont::Normal, textstyle::rouge(), content);
    nom->addWidget(m_existeDeja);

    QVBoxLayout* couleur = groupe(column, 8);
    couleur->addWidget(
        textstyle::label(QStringLiteral("Couleur"), 12, QFont::Medium, textstyle::secondaire(), content));
    m_couleurs = new ColorPickerRow(m_form.colorKey, content);
    couleur->addWidget(m_couleurs);

    QVBoxLayout* versement = groupe(column, 4);
    m_versement = caseACocher(QStringLiteral("La plateforme encaisse et me reverse un montant"),
                              m_form.versementPlateforme, versement, content);
    m_explicationVersement = explication(versement, content);

    QVBoxLayout* collecte = groupe(column, 4);
    m_collecte = caseACocher(QStringLiteral("La plateforme collecte et reverse la taxe de séjour"),
                             m_form.collecteTaxeSejour, collecte, content);
    m_explicationCollecte = explication(collecte, content);

    auto* apercu = new QHBoxLayout();
    apercu->setSpacing(8);
    apercu->addWidget(
        textstyle::label(QStringLiteral("Aperçu :"), 12, QFont::Normal, textstyle::secondaire(), content));
    m_apercu = textstyle::label(QString(), 11, QFont::Medium, textstyle::primaire(), content);
    // A fixed width keeps the chip from growing and shrinking while the name is typed.
    m_apercu->setFixedWidth(kLargeurApercu);
    m_apercu->setAlignment(Qt::AlignCenter);
    m_apercu->setContentsMargins(0, 2, 0, 2);
    m_apercu->setAutoFillBackground(false);
    apercu->addWidget(m_apercu, 0, Qt::AlignVCenter);
    apercu->addStretch(1);
    column->addLayout(apercu);

    const sheetlayout::Boutons boutons = sheetlayout::ajouterBoutons(this, column, QStringLiteral("Ajouter"));
    m_annuler = boutons.annuler;
    m_ajouter = boutons.valider;

    // The form's field must be written before rafraichir, which reads the form and never the
    // controls; the three connections below keep the same order.
    connect(m_nom, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.name = text;
        rafraichir();
    });
    connect(m_couleurs, &ColorPickerRow::colorKeyChanged, this, [this](const QString& key) {
        m_form.colorKey = key;
        rafraichir();
    });
    connect(m_versement, &QCheckBox::toggled, this, [this](bool on) {
        m_form.versementPlateforme = on;
        rafraichir();
    });
    connect(m_collecte, &QCheckBox::toggled, this, [this](bool on) {
        m_form.collecteTaxeSejour = on;
        rafraichir();
    });
    connect(m_ajouter, &QPushButton::clicked, this, &NewSourceSheet::creer);

    m_nom->setFocus();
    // The explanations and the preview were created with empty texts: this first call fills them
    // and sets the state of the add button before any signal arrives.
    rafraichir();
}

// Recomputes everything on each change, whichever field moved, so a new rule in the form needs no
// wiring of its own here.
void NewSourceSheet::rafraichir()
{
    m_existeDeja->setVisible(m_form.nomExisteDeja());
    m_explicationVersement->setText(m_form.explicationVersement());
    m_explicationCollecte->setText(m_form.explicationCollecte());
    // The text is cut to 80 of the chip's 88 pixels, which leaves room at its sides; the tooltip
    // keeps the whole text.
    m_apercu->setText(m_apercu->fontMetrics().elidedText(m_form.texteApercu(), Qt::ElideRight, kLargeurApercu - 8));
    m_apercu->setToolTip(m_form.texteApercu());
    const QColor fond = colors::toQColor(m_form.couleurApercu(), 0.18);
    // The style sheet is rebuilt each time because the colour is written into it; alpha() gives
    // the opacity on a scale of 0 to 255.
    m_apercu->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(%1, %2, %3, %4); border-radius: 4px; }")
                                .arg(fond.red())
                                .arg(fond.green())
                                .arg(fond.blue())
                                .arg(fond.alpha()));
    m_ajouter->setEnabled(m_form.peutAjouter());
}

void NewSourceSheet::creer()
{
    // The form's creer runs first, as an argument; terminer then receives its result together with
    // the callback.
    sheetlayout::terminer(this, m_form.creer(), m_onCreated);
}

// QDialog also comes here for Escape and for the window's close button, so onCancel covers those
// ways out too.
void NewSourceSheet::reject()
{
    // onCancel is empty by default, and calling an empty std::function throws. It runs while the
    // sheet is still open.
    if (m_onCancel)
        m_onCancel();
    QDialog::reject();
}

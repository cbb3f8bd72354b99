#pragma once

#include "documents/EtatDescriptifFichiers.h"

#include <QObject>
#include <QString>

#include <optional>

class DeferredTask;
class Settings;

// The blank état descriptif offered to start from: 48 lines, those in
// capitals becoming the annex's headings.
QString modeleEtatDescriptif();

// The état descriptif of one accommodation as its card edits it: the mode
// chosen, the written text, whether a PDF is imported, and the text's save
// 0.8 s after the last change. A text waiting to be saved is written at once
// when the card leaves, before a preview and when this ends: what was typed
// is never dropped, whenever the application quits. A text or a mode that
// cannot be written (a full disk, a read-only folder) stays here, not
// replaced by the files at the next load; the owner is told once, and the
// write is tried again at the next change and when the card leaves.
class DescriptifHebergement : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDelaiEnregistrementMs = 800;

    explicit DescriptifHebergement(Settings& gite, QObject* parent = nullptr);
    ~DescriptifHebergement() override;

    etatdescriptiffichiers::Mode mode() const { return m_mode; }
    const QString& texte() const { return m_texte; }
    bool pdfPresent() const { return m_pdfPresent; }
    bool enregistrementEnAttente() const;
    // Why the last write failed, while the text or the mode shown is not in
    // its file; empty once everything shown is stored.
    const QString& echecEnregistrement() const { return m_echec; }

    // Reads the mode (no annex when its file is missing or unreadable), the
    // text and the presence of the PDF, after writing any text still waiting.
    void charger();
    // Writes the mode chosen; the written mode with no text yet starts from
    // the template, written at once. The other files stay as they are.
    void changerMode(etatdescriptiffichiers::Mode mode);
    // The owner changed the text: it is written 0.8 s after the last change.
    void modifierTexte(const QString& texte);
    // Writes the text still waiting, now, and tries again what could not be
    // written.
    void terminerEnregistrementDiffere();
    // Asks before putting the template back in place of the text; true when
    // it was put back (and written).
    bool demanderRemettreModele();
    // The annex in force written to the preview file and opened in the PDF
    // viewer; false, doing nothing, without an annex.
    bool apercu();
    // The open panel for a PDF to import, over the window of contexte.
    void choisirPDF(QObject* contexte);
    // Imports that PDF; tells the owner when it cannot be read.
    bool importerPDF(const QString& source);
    // Sends the imported PDF to the trash; the mode stays. A PDF that stays
    // in place (neither trashed nor deleted) is still shown as present.
    void retirerPDF();

Q_SIGNALS:
    // The mode, the text or the presence of the PDF changed here.
    void changed();

private:
    struct TexteNonEnregistre
    {
        QString chemin;
        QString texte;
    };
    void ecrireTexte(const QString& chemin, const QString& texte);
    void ecrireMode();
    void enregistrerTexte();
    void reessayer();
    // Records the outcome of a write: the reason of a failure, told once
    // until everything is written again.
    void noterEcriture(const QString& erreur);

    Settings& m_gite;
    etatdescriptiffichiers::Mode m_mode = etatdescriptiffichiers::Mode::aucun;
    QString m_texte;
    bool m_pdfPresent = false;
    DeferredTask* m_enregistrement = nullptr;
    std::optional<TexteNonEnregistre> m_texteNonEnregistre;
    bool m_modeNonEnregistre = false;
    QString m_echec;
    bool m_echecSignale = false;
    // In the destructor: nothing is signalled any more.
    bool m_fin = false;
};
